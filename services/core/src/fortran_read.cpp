// List-directed reads, whole-line reads and fixed-column fields.
#include "services/fortran_read.h"

#include "services/units.h"

#include <cctype>
#include <charconv>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <type_traits>

namespace qavo::fortran {

namespace {

// Range is kept apart from Bad so that a well-formed number too large for its type is reported as
// out of range, not as malformed.
enum class Conversion { Ok, Bad, Range };

// Compares the characters directly, so a char with a negative value needs no cast, as it would for
// std::isdigit.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An optional sign and one or more digits, nothing else.
template <class T>
Conversion ToInteger(std::string_view text, T& out) {
    // Most numbers are plain digits with or without a minus: converted as
    // they stand.
    if (!text.empty() && text[0] != '+') {
        T value{};
        const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
        // Both tests matter: from_chars stops without an error at the first character it can't
        // use, so "12x" would pass as 12 if the end pointer were not checked. A failure of either
        // kind, overflow included, goes on to the code below, which tells Bad from Range.
        if (r.ec == std::errc() && r.ptr == text.data() + text.size()) {
            out = value;
            return Conversion::Ok;
        }
    }
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return Conversion::Bad;
    for (std::size_t k = i; k < text.size(); ++k)
        if (!IsDigit(text[k])) return Conversion::Bad;
    // from_chars takes a leading minus but no plus, so the digits are copied behind a minus or
    // nothing: "+42" is converted as "42".
    std::string digits = negative ? "-" : "";
    digits.append(text.substr(i));
    T value{};
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (r.ec == std::errc::result_out_of_range) return Conversion::Range;
    if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return Conversion::Bad;
    out = value;
    return Conversion::Ok;
}

// Fortran real syntax: [sign] (digits [. [digits]] | . digits) [exponent],
// the exponent being a letter E, D or Q with an optional sign and digits, or
// a sign and digits. Converted directly to the target type (one rounding).
template <class T>
Conversion ToReal(std::string_view text, T& out) {
    // The common form, [-] digits [. digits] [E [sign] digits] with a digit
    // before or after the point, converted as it stands (the same one
    // rounding); anything else, and a value out of range, the long way.
    {
        std::size_t k = 0;
        if (k < text.size() && text[k] == '-') ++k;
        std::size_t digits = 0;
        while (k < text.size() && IsDigit(text[k])) ++k, ++digits;
        if (k < text.size() && text[k] == '.') {
            ++k;
            while (k < text.size() && IsDigit(text[k])) ++k, ++digits;
        }
        // The scan checks the shape alone; the conversion then works on the whole text. Requiring
        // a digit also keeps out "inf" and "nan", which from_chars would accept. "1E" and "1D5"
        // clear the flag and take the long way, which rejects the first and reads the second.
        bool plain = digits > 0;
        if (plain && k < text.size()) {
            plain = text[k] == 'E' || text[k] == 'e';
            ++k;
            if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
            std::size_t exponentDigits = 0;
            while (k < text.size() && IsDigit(text[k])) ++k, ++exponentDigits;
            plain = plain && exponentDigits > 0 && k == text.size();
        }
        if (plain) {
            T value{};
            const auto r = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
            if (r.ec == std::errc() && r.ptr == text.data() + text.size()) {
                out = value;
                return Conversion::Ok;
            }
        }
    }
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::string whole;
    std::string fraction;
    while (i < text.size() && IsDigit(text[i])) whole += text[i++];
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) fraction += text[i++];
    }
    if (whole.empty() && fraction.empty()) return Conversion::Bad;
    long exponent = 0;
    if (i < text.size()) {
        // The cast is needed because toupper is undefined for negative values other than EOF.
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
        // A letter is stepped over, while a bare sign is left in place for the sign test below, so
        // "1.5+3" reads as 1500.
        if (c == 'E' || c == 'D' || c == 'Q') ++i;
        else if (c != '+' && c != '-') return Conversion::Bad;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        if (i == text.size()) return Conversion::Bad;
        for (; i < text.size(); ++i) {
            if (!IsDigit(text[i])) return Conversion::Bad;
            // Once the exponent has reached 100000, further digits are checked but not added. It
            // stays at 999999 or below, which can't overflow a long and is still far outside what
            // a float or double holds.
            if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
        }
        if (negativeExponent) exponent = -exponent;
    }
    // Puts the parts into a form from_chars accepts, with a digit on both sides of the point and
    // the letter e: "-.5D3" becomes "-0.5e3".
    std::string canonical = negative ? "-" : "";
    canonical += whole.empty() ? "0" : whole;
    canonical += '.';
    canonical += fraction.empty() ? "0" : fraction;
    canonical += 'e';
    canonical += std::to_string(exponent);
    T value{};
    const auto r = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value,
                                   std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large, or too small to be anything but zero: the position of
        // the first significant digit tells which.
        const std::string digits = whole + fraction;
        const std::size_t first = digits.find_first_not_of('0');
        // With no significant digit the value is zero whatever the exponent, and it keeps its
        // sign.
        if (first == std::string::npos) {
            out = negative ? -T(0) : T(0);
            return Conversion::Ok;
        }
        // Counts the places from the first significant digit to the decimal point once the
        // exponent is applied. "0.001E-50" has one whole digit and its first significant digit at
        // index 3, giving 1 - 3 - 50 = -52, which becomes zero. "1E50" gives 1 - 0 + 50 = 51 and
        // is Range for a float.
        const long magnitude = static_cast<long>(whole.size()) - static_cast<long>(first) + exponent;
        if (magnitude > 0) return Conversion::Range;
        out = negative ? -T(0) : T(0);
        return Conversion::Ok;
    }
    if (r.ec != std::errc() || r.ptr != canonical.data() + canonical.size()) return Conversion::Bad;
    out = value;
    return Conversion::Ok;
}

// A whole number for an integral T, a real otherwise.
template <class T>
Conversion ToNumber(std::string_view text, T& out) {
    // The choice has to be made at compile time: the from_chars overload with a chars_format in
    // ToReal exists for floating-point types only.
    if constexpr (std::is_integral_v<T>) {
        return ToInteger(text, out);
    } else {
        return ToReal(text, out);
    }
}

// The failure of a conversion to T that did not succeed.
template <class T>
ReadFailure FailureOf(Conversion c) {
    if (c == Conversion::Range) return ReadFailure::OutOfRange;
    return std::is_integral_v<T> ? ReadFailure::BadInteger : ReadFailure::BadReal;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
// The slash ends an unquoted value as well as the record: "1/2" yields the value 1, and the next
// request meets the slash.
bool IsSeparator(char c) { return IsBlank(c) || c == ',' || c == '/'; }

// Strips spaces but not tabs from both ends, and gives an empty string for a text of nothing but
// spaces.
std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

// ---------------------------------------------------------------------------

std::string ReadError::message() const {
    std::string where = "line " + std::to_string(line);
    // Errors from fixed columns carry a column and are located by it; list-directed errors have
    // column 0 and are located by the number of the value in the record.
    if (column > 0) where += ", column " + std::to_string(column);
    else if (item > 0) where += ", value " + std::to_string(item);
    const std::string quoted = "\"" + found + "\"";
    switch (failure) {
        case ReadFailure::EndOfFile:
            if (!found.empty()) return where + ": end of file in the text " + quoted;
            return "end of file after line " + std::to_string(line) + " where " +
                   (item > 0 ? "value " + std::to_string(item) + " (" + expected + ")" : expected) +
                   " was expected";
        case ReadFailure::BadInteger:
        case ReadFailure::BadReal:
            return where + ": " + expected + " was expected, found " + quoted;
        case ReadFailure::BadText:
            return where + ": the text " + quoted + " is not closed or not followed by a separator";
        case ReadFailure::OutOfRange:
            return where + ": " + quoted + " is out of range for " + expected;
        case ReadFailure::ZeroRepeat:
            return where + ": a repeat count of 0 in " + quoted;
    }
    return where;
}

// ---------------------------------------------------------------------------

namespace {
// The returned function holds a reference, so the stream must outlive the reader that uses it.
ListReader::LineSource StreamLines(std::istream& in) {
    return [&in](std::string& line) { return static_cast<bool>(std::getline(in, line)); };
}
}  // namespace

ListReader::ListReader(UnitFile& file) : source_([&file](std::string& line) { return file.readLine(line); }) {}

ListReader::ListReader(std::istream& in) : source_(StreamLines(in)) {}

// The line source refers to the stream, so the reader has to own it. As source_ is initialized
// from *owned_, owned_ must be declared before source_ in the class.
ListReader::ListReader(std::string text)
    : owned_(std::make_unique<std::istringstream>(std::move(text))), source_(StreamLines(*owned_)) {}

ListReader::ListReader(LineSource source) : source_(std::move(source)) {}

ListReader::~ListReader() = default;

bool ListReader::nextLine() {
    // Line and position change together: on success scanning starts at the front of the new line,
    // and at the end of the input both are left empty, so no stale text can be read again.
    pos_ = 0;
    if (!source_ || !source_(current_)) {
        current_.clear();
        return false;
    }
    if (!current_.empty() && current_.back() == '\r') current_.pop_back();
    ++lineNumber_;
    return true;
}

bool ListReader::readLine(std::string& line) {
    if (!nextLine()) return false;
    line = current_;
    current_.clear();
    return true;
}

ListReader::Record ListReader::record() { return Record(*this); }

// ---------------------------------------------------------------------------

struct ListReader::Record::Token {
    std::string text;
    // Remembered because a quoted value is refused where a number is wanted, even if it holds
    // digits, and is shown with quotes in messages.
    bool quoted = false;
    int line = 0;

    // The value as it stood in the file, for messages.
    std::string shown() const { return quoted ? "'" + text + "'" : text; }
};

namespace {
// The argument is a Want cast to int by Record::fail, so the case numbers must agree with the
// order of that enumeration.
const char* Expected(int want) {
    switch (want) {
        case 0:
            return "an integer";
        case 1:
            return "a real number";
        default:
            return "a text";
    }
}
}  // namespace

ListReader::Record::~Record() {
    // A record dropped without a call to end() still uses up its line, so the next record starts
    // on a fresh one.
    if (!ended_) end();
}

void ListReader::Record::fail(ReadFailure failure, Want want, std::string found, int line) {
    // The first failure is kept. Values requested later do not replace it.
    if (error_) return;
    error_ = ReadError{failure, line, item_, 0, Expected(static_cast<int>(want)), std::move(found)};
}

bool ListReader::Record::needLine(Want want) {
    if (started_) return true;
    // Set before the read, so that end() does not take a second line when this one fails. The line
    // is fetched at the first request, not when the record is created.
    started_ = true;
    if (reader_.nextLine()) return true;
    fail(ReadFailure::EndOfFile, want, "", reader_.lineNumber_);
    return false;
}

bool ListReader::Record::next(Want want, Token& token) {
    ++item_;
    // A false result covers a failure, a null value and a record ended by a slash. In each case
    // the getters leave the caller's variable as it was.
    if (error_ || slash_ || ended_) return false;
    if (!needLine(want)) return false;
    // Pending repeats come before the scan: after "3*5" has delivered its first 5, two more
    // requests are answered from the stored copy without moving the position.
    if (repeatLeft_ > 0) {
        --repeatLeft_;
        if (repeatNull_) return false;
        token.text = repeatText_;
        token.quoted = repeatQuoted_;
        token.line = repeatLine_;
        return true;
    }
    return scan(want, token);
}

bool ListReader::Record::scan(Want want, Token& token) {
    // These are references to the reader's own line and position, so a call to nextLine() in the
    // loops below refills the one and resets the other.
    std::string& s = reader_.current_;
    std::size_t& p = reader_.pos_;
    for (;;) {
        while (p < s.size() && IsBlank(s[p])) ++p;
        if (p == s.size()) {
            if (!reader_.nextLine()) {
                fail(ReadFailure::EndOfFile, want, "", reader_.lineNumber_);
                return false;
            }
            continue;
        }
        if (s[p] == ',') {
            ++p;
            // One comma after a value merely closes it; a further one stands for a null. In "1,,3"
            // the second request passes the first comma, returns null at the second, and the third
            // request finds 3.
            if (afterValue_) {  // the separator after the previous value
                afterValue_ = false;
                continue;
            }
            return false;  // null value
        }
        if (s[p] == '/') {
            // The position stays on the slash. The flag makes later requests return at once, and
            // end() discards the rest of the line.
            slash_ = true;
            return false;
        }
        break;
    }
    token.line = reader_.lineNumber_;

    // A repeat count: digits followed by an asterisk.
    int repeat = 1;
    std::size_t q = p;
    while (q < s.size() && IsDigit(s[q])) ++q;
    // Without the asterisk the digits are part of an ordinary value, and p still stands at its
    // start.
    const bool repeated = q > p && q < s.size() && s[q] == '*';
    if (repeated) {
        const std::string count = s.substr(p, q - p);
        std::size_t end = q + 1;
        while (end < s.size() && !IsSeparator(s[end])) ++end;
        // The count consists of digits alone, so the one way to fail is a number too large for an
        // int.
        if (ToInteger(count, repeat) != Conversion::Ok) {
            fail(ReadFailure::OutOfRange, want, s.substr(p, end - p), token.line);
            return false;
        }
        if (repeat == 0) {
            fail(ReadFailure::ZeroRepeat, want, s.substr(p, end - p), token.line);
            return false;
        }
        p = q + 1;
        // Makes a comma right after "r*" count as the separator that closes the nulls. With "2*,7"
        // two requests get null and the third gets 7.
        afterValue_ = true;
        if (p == s.size() || IsSeparator(s[p])) {  // r null values
            repeatLeft_ = repeat - 1;
            repeatNull_ = true;
            return false;
        }
    }

    token.text.clear();
    token.quoted = false;
    if (s[p] == '\'' || s[p] == '"') {
        const char delimiter = s[p++];
        const int startLine = token.line;
        token.quoted = true;
        for (;;) {
            if (p == s.size()) {  // the text goes on over the end of the line
                // The text continues directly with the next line, with nothing inserted at the
                // break. If the input ends first, the error names the line where the text began.
                if (!reader_.nextLine()) {
                    fail(ReadFailure::BadText, want, std::string(1, delimiter) + token.text, startLine);
                    return false;
                }
                continue;
            }
            if (s[p] == delimiter) {
                // A doubled delimiter stands for one character of the text: 'it''s' gives it's.
                // Both characters must be on the same line.
                if (p + 1 < s.size() && s[p + 1] == delimiter) {
                    token.text += delimiter;
                    p += 2;
                    continue;
                }
                ++p;
                break;
            }
            token.text += s[p++];
        }
        // A closed text must be followed by a separator or the end of the line; 'ab'c is refused
        // and reported with the trailing characters.
        if (p < s.size() && !IsSeparator(s[p])) {
            std::size_t end = p;
            while (end < s.size() && !IsSeparator(s[end])) ++end;
            fail(ReadFailure::BadText, want, token.shown() + s.substr(p, end - p), reader_.lineNumber_);
            return false;
        }
        token.line = startLine;
    } else {
        std::size_t end = p;
        while (end < s.size() && !IsSeparator(s[end])) ++end;
        token.text.assign(s, p, end - p);
        p = end;
    }
    afterValue_ = true;
    if (repeated) {
        // The present call delivers the first copy, so one less than the count remains for next().
        repeatLeft_ = repeat - 1;
        repeatNull_ = false;
        repeatText_ = token.text;
        repeatQuoted_ = token.quoted;
        repeatLine_ = token.line;
    }
    return true;
}

template <class T>
ListReader::Record& ListReader::Record::getNumber(T& value) {
    constexpr Want want = std::is_integral_v<T> ? Want::Integer : Want::Real;
    Token token;
    if (!next(want, token)) return *this;
    T v{};
    // A quoted value is refused without a conversion, so '12' is a bad integer. Converting into v
    // leaves the caller's variable untouched on failure.
    const Conversion c = token.quoted ? Conversion::Bad : ToNumber(token.text, v);
    if (c == Conversion::Ok) value = v;
    else fail(FailureOf<T>(c), want, token.shown(), token.line);
    return *this;
}

ListReader::Record& ListReader::Record::get(int& value) { return getNumber(value); }
ListReader::Record& ListReader::Record::get(long long& value) { return getNumber(value); }
ListReader::Record& ListReader::Record::get(float& value) { return getNumber(value); }
ListReader::Record& ListReader::Record::get(double& value) { return getNumber(value); }

ListReader::Record& ListReader::Record::get(std::string& text) {
    Token token;
    // Accepts quoted and unquoted values alike; an unquoted one ends at the first separator, so a
    // text with blanks or commas needs quotes.
    if (next(Want::Text, token)) text = std::move(token.text);
    return *this;
}

ListReader::Record& ListReader::Record::get(FixedText& text) {
    Token token;
    if (next(Want::Text, token)) text.assign(token.text);
    return *this;
}

ReadStatus ListReader::Record::end() {
    // Repeated calls return the same status and do not consume another line.
    if (!ended_) {
        ended_ = true;
        if (!started_ && !error_) {  // a READ of no values still takes a line
            started_ = true;
            if (!reader_.nextLine()) error_ = ReadError{ReadFailure::EndOfFile, reader_.lineNumber_, 0, 0, "a line", ""};
        }
        // Values left over on the line are dropped, as each READ starts on a new line.
        reader_.current_.clear();
        reader_.pos_ = 0;
    }
    return error_ ? ReadStatus(*error_) : ReadStatus();
}

// ---------------------------------------------------------------------------

std::string FixedRecord::field(int column, int width) const {
    const auto start = static_cast<std::size_t>(column - 1);
    const auto w = static_cast<std::size_t>(width);
    // Columns count from 1. A field that runs past the end of the line is cut there and then
    // filled with blanks to its full width, so a short line reads as if padded.
    std::string text = start < line_.size() ? std::string(line_.substr(start, w)) : std::string();
    text.resize(w, ' ');
    return text;
}

bool FixedRecord::begin(int column, int width) {
    // A bad column or width is a mistake in the calling code and throws, even after an earlier
    // failure, whereas bad data is recorded in the status.
    if (column < 1 || width < 1) throw std::invalid_argument("fixed-column field with a column or width below 1");
    ++item_;
    // After a failure the remaining fields of a chain are skipped and their variables keep their
    // values.
    return status_.ok();
}

void FixedRecord::fail(ReadFailure failure, const char* expected, int column, std::string found) {
    status_ = ReadStatus(ReadError{failure, lineNumber_, item_, column, expected, std::move(found)});
}

namespace {
// Blanks inside a number are not significant.
std::string WithoutBlanks(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}
}  // namespace

template <class T>
FixedRecord& FixedRecord::number(T& value, int column, int width) {
    if (!begin(column, width)) return *this;
    // The field as it stands in the line (the blanks past the end of the
    // line add nothing), its blanks dropped.
    const auto start = static_cast<std::size_t>(column - 1);
    const std::string_view text =
        start < line_.size() ? line_.substr(start, static_cast<std::size_t>(width)) : std::string_view();
    char small[32];
    std::string large;
    std::size_t n = 0;
    // A field of up to 32 characters is compacted on the stack; n can't pass the end because at
    // most text.size() characters are stored. Wider fields use the string.
    if (text.size() <= sizeof small) {
        for (char c : text)
            if (c != ' ') small[n++] = c;
    } else {
        large = WithoutBlanks(text);
        n = large.size();
    }
    const std::string_view digits = text.size() <= sizeof small ? std::string_view(small, n) : std::string_view(large);
    // A blank field, or one wholly beyond the end of the line, reads as zero. A list-directed
    // null, by contrast, leaves the variable unchanged.
    if (digits.empty()) {
        value = 0;
        return *this;
    }
    T v{};
    const Conversion c = ToNumber(digits, v);
    // The message shows the field with its inner blanks, although they were dropped for the
    // conversion: "1 2" reads as 12, while "1 x" is reported as it stands.
    if (c == Conversion::Ok) value = v;
    else fail(FailureOf<T>(c), std::is_integral_v<T> ? "an integer" : "a real number", column, Trimmed(text));
    return *this;
}

FixedRecord& FixedRecord::I(int& value, int column, int width) { return number(value, column, width); }
FixedRecord& FixedRecord::F(float& value, int column, int width) { return number(value, column, width); }
FixedRecord& FixedRecord::F(double& value, int column, int width) { return number(value, column, width); }

FixedRecord& FixedRecord::A(std::string& text, int column, int width) {
    if (begin(column, width)) text = field(column, width);
    return *this;
}

}  // namespace qavo::fortran
