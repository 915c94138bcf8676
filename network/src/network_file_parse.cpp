// The two passes of the network file reader, into plain data.

#include <algorithm>
#include <string>

#include "network/network_file_data.h"
#include "services/fixed_text.h"
#include "services/fortran_read.h"
#include "services/text.h"

namespace qavo::netfile {

namespace {

std::string leftAdjusted(std::string_view s) {
    const std::size_t first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(s.substr(first));
}

// The first n characters of a line, padded with blanks.
std::string firstChars(const std::string& line, std::size_t n) {
    std::string s = line.substr(0, std::min(n, line.size()));
    s.resize(n, ' ');
    return s;
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>((c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c);
    return s;
}

// The option letter (line 4): "Y" or "D", in either case, is followed by a
// line of two integers, which is read and not used.
bool hasExtraLine(const std::string& option) {
    const char letter = option.empty() ? ' ' : option[0];
    return letter == 'Y' || letter == 'y' || letter == 'D' || letter == 'd';
}

// The file on a list-directed reader, line by line and in free format, with
// the line a failure names.
class Lines {
public:
    explicit Lines(fortran::ListReader& in) : in_(in) {}

    // One whole line; false (with the failing line noted) at the end of the file.
    bool line(std::string& text) {
        if (in_.readLine(text)) return true;
        errorLine_ = in_.line() + 1;
        return false;
    }
    // One list-directed read.
    template <class... T>
    bool read(T&... items) {
        const fortran::ReadStatus status = in_.read(items...);
        if (status) return true;
        const fortran::ReadError& e = status.error();
        errorLine_ = e.failure == fortran::ReadFailure::EndOfFile ? e.line + 1 : e.line;
        return false;
    }
    // Lines 4 and 5, with the extra line after an option letter Y or D.
    bool optionAndSummaryLetters() {
        std::string option;
        std::string summary;
        if (!line(option)) return false;
        if (hasExtraLine(option)) {
            int a = 0;
            int b = 0;
            if (!read(a, b)) return false;
        }
        return line(summary);
    }
    // `count` whole lines passed over.
    bool skip(long long count) {
        std::string skipped;
        for (long long i = 0; i < count; ++i) {
            if (!line(skipped)) return false;
        }
        return true;
    }
    // The line after the last one read.
    int nextLine() const { return in_.line() + 1; }
    int errorLine() const { return errorLine_; }

private:
    fortran::ListReader& in_;
    int errorLine_ = 0;
};

// A module line ("12CRY"): its first 8 characters, left-adjusted and
// upper-cased; the number, the code and the flag letter (not applied) from
// its end. Nothing for a line shorter than 3 characters or whose number
// part is not all digits.
std::optional<ModuleLine> moduleLine(const std::string& raw, int line) {
    FixedText text(8, leftAdjusted(firstChars(raw, 8)));
    UPCASE(text);
    const std::size_t length = text.trimmedLength();
    if (length < 3) return std::nullopt;
    const std::string t = text.trimmed();
    const std::string numberPart = t.substr(0, length - 3);
    int number = 0;
    int ok = 0;
    ATON(numberPart, number, ok);
    if (numberPart.empty() || ok != 1) return std::nullopt;
    return ModuleLine{t.substr(length - 3, 2), number, line};
}

// The errors of the second pass end it with what was read so far.
Contents stopped(Contents& c, const Lines& lines) {
    c.errorLine = lines.errorLine();
    return std::move(c);
}

}  // namespace

int fileVersion(const std::string& headerLine, const std::string& name) {
    const std::string raw = firstChars(headerLine, 7);
    std::string rest = raw;
    if (!name.empty()) {
        const std::size_t at = upper(raw).find(upper(name));
        if (at != std::string::npos) rest = raw.substr(at + name.size());
    }
    for (char& c : rest) {
        if (c < '0' || c > '9') c = ' ';
    }
    const std::size_t first = rest.find_first_not_of(' ');
    if (first == std::string::npos) return 0;
    const std::size_t last = rest.find_last_not_of(' ');
    const std::string digits = rest.substr(first, last - first + 1);
    if (digits.find(' ') != std::string::npos) return 0;
    int value = 0;
    int ok = 0;
    ATON(digits, value, ok);
    return ok == 1 ? value : 0;
}

Header readHeader(fortran::ListReader& in) {
    Header h;
    Lines lines(in);
    auto stop = [&] {
        h.errorLine = lines.errorLine();
        return h;
    };

    std::string text;
    if (!lines.line(text)) return stop();
    h.name = FixedText(3, leftAdjusted(firstChars(text, 3))).trimmed();
    h.version = fileVersion(text, *h.name);
    if (!lines.line(text)) return stop();
    h.dataFolder = leftAdjusted(firstChars(text, kFolderWidth));
    if (!lines.line(text)) return stop();
    h.resultFolder = leftAdjusted(firstChars(text, kFolderWidth));
    if (!lines.optionAndSummaryLetters()) return stop();

    // The module and station lines are only counted here. A count beyond
    // the file ends in the line error at its end.
    int modules = 0;
    if (!lines.read(modules) || !lines.skip(modules)) return stop();
    int stations = 0;
    if (!lines.read(stations) || !lines.skip(2LL * stations)) return stop();

    Header::Period period;
    if (!lines.read(period.startYear, period.endYear)) return stop();
    h.period = period;
    return h;
}

Contents readContents(fortran::ListReader& in, int version) {
    Contents c;
    Lines lines(in);

    // Lines 1 to 5 again; their values were taken in the first pass.
    std::string text;
    if (!lines.line(text) || !lines.line(text) || !lines.line(text) || !lines.optionAndSummaryLetters())
        return stopped(c, lines);

    int modules = 0;
    if (!lines.read(modules)) return stopped(c, lines);
    for (int i = 0; i < modules; ++i) {
        if (!lines.line(text)) return stopped(c, lines);
        if (std::optional<ModuleLine> m = moduleLine(text, lines.nextLine() - 1)) c.modules.push_back(*m);
    }

    int stations = 0;
    if (!lines.read(stations)) return stopped(c, lines);
    for (int i = 0; i < stations; ++i) {
        StationLines s;
        FixedText name(kStationNameWidth);
        if (!(version >= 1 ? lines.read(s.route, name) : lines.read(s.route))) return stopped(c, lines);
        // The whole name as written, so that one that does not fit is seen.
        std::string file;
        if (!lines.read(file)) return stopped(c, lines);
        s.name = std::string(name.view());
        s.file = std::move(file);
        c.stations.push_back(std::move(s));
    }

    // The period was applied in the first pass.
    int startYear = 0;
    int endYear = 0;
    int routes = 0;
    if (!lines.read(startYear, endYear) || !lines.read(routes)) return stopped(c, lines);
    for (int i = 0; i < routes; ++i) {
        RouteLine r;
        int unused = 0;
        if (!lines.read(r.route, r.up, r.down, unused)) return stopped(c, lines);
        c.routes.push_back(r);
    }

    int elements = 0;
    if (!lines.read(elements)) return stopped(c, lines);
    for (int i = 0; i < elements; ++i) {
        FixedText code(2);
        int number = 0;
        FixedText letter(1);
        if (!lines.read(code, number, letter)) return stopped(c, lines);
        UPCASE(code);
        c.summary.push_back({std::string(code.view()), number});
    }
    return c;
}

}  // namespace qavo::netfile
