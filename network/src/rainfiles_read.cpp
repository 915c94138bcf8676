// Reading rainfiles: the recognition of the line layout and the reading of
// the years of the simulation period into a Rainfile Record.

#include <array>
#include <string>

#include "catalogue/ids.h"
#include "network/network.h"
#include "network/rainfiles.h"
#include "services/fortran_read.h"
#include "services/message.h"
#include "services/services.h"
#include "services/text.h"

namespace qavo {

namespace {

// The width of the file name a rainfile keeps.
constexpr std::size_t kRainfileNameWidth = 100;

// The title of the warning about years missing before the first year read,
// held by the program itself.
constexpr const char* kWarningTitle = "Warning";

constexpr int kMonths = 12;

// A field of the line, blank-padded when the line ends before it.
std::string columns(const std::string& line, std::size_t first, std::size_t width) {
    std::string field(width, ' ');
    for (std::size_t i = 0; i < width; ++i) {
        const std::size_t at = first - 1 + i;
        if (at < line.size()) field[i] = line[at];
    }
    return field;
}

// A file name as it is compared for sharing: a '\\' counts as '/'.
std::string comparable(std::string_view name) {
    std::string s(name);
    for (char& c : s) {
        if (c == '\\') c = '/';
    }
    return s;
}

// The same without regard to case or trailing blanks, as COMPARE compares:
// one text for all the names that share a rainfile.
std::string sharedForm(std::string_view name) {
    std::string s = comparable(name.substr(0, TRIMLEN(name)));
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

// One line of a rainfile in its layout: the year and the twelve values.
struct YearLine {
    int year = 0;
    std::array<float, kMonths> values{};
};

bool parseLine(const std::string& line, int lineNumber, int layout, YearLine& out) {
    fortran::FixedRecord r(line, lineNumber);
    out = YearLine{};
    if (layout == 1) {
        r.I(out.year, 8, 4);
        for (int m = 0; m < kMonths; ++m) r.F(out.values[static_cast<std::size_t>(m)], 12 + 7 * m, 7);
    } else {
        r.I(out.year, 7, 2);
        for (int m = 0; m < kMonths; ++m) r.F(out.values[static_cast<std::size_t>(m)], 9 + 6 * m, 6);
        out.year += 1900;
    }
    return r.ok();
}

}  // namespace

// ---------------------------------------------------------------- layout

int Rainfiles::RG_FFormat(std::string_view fileName) {
    auto& es = svc_.es;
    const std::string name = trimmedText(fileName);
    if (!svc_.units.openRead(unit::kRainfileTest, name)) {
        Message(es)
            .clear()
            .text(txt::kFFormatTheRainfile)
            .value(name)
            .text(txt::kCouldNotBeFound)
            .show(txt::kProgrammingError)
            .clear();
        return 0;
    }
    std::string line;
    int layout = 0;
    // An empty file has no first line: it is no rainfile.
    if (svc_.units.file(unit::kRainfileTest)->readLine(line)) {
        int value = 0;
        int ok = 0;
        ATON(columns(line, 8, 4), value, ok);
        if (ok) {
            if (value > 1700) layout = 1;
        } else {
            // Read again as columns 1-6 and 7-9.
            ATON(columns(line, 7, 3), value, ok);
            if (ok && value < 100) layout = 2;
        }
    }
    svc_.units.close(unit::kRainfileTest);
    if (layout == 0) {
        Message(es)
            .clear()
            .text(txt::kRainfileTheFile)
            .value(name)
            .brk()
            .text(txt::kNotARainfile)
            .show(txt::kInputError)
            .clear();
    }
    return layout;
}

// ---------------------------------------------------------------- reading

void Rainfiles::takeNameAndClose(Record& rec) {
    UnitFile* file = svc_.units.file(unit::kRainfile);
    std::string first;
    if (file != nullptr) {
        file->rewind();
        if (!file->readLine(first)) first.clear();
    }
    rec.name.assign(columns(first, 1, 5));
    svc_.units.close(unit::kRainfile);
}

void Rainfiles::readYears(Record& rec, UnitFile& file, int layout, const std::string& name) {
    auto& es = svc_.es;
    const int start = svc_.sg.SG_GetStartYear();
    const int last = svc_.sg.SG_GetEndYear();

    // The twelve values of a year of the period; nothing outside the 1800.
    auto setYear = [&](int year, const std::array<float, kMonths>* values) {
        const long long base = (static_cast<long long>(year) - start) * kMonths;
        if (base < 0 || base + kMonths > kPeriods) return;
        for (int m = 0; m < kMonths; ++m) {
            rec.values[static_cast<std::size_t>(base + m)] =
                values != nullptr ? (*values)[static_cast<std::size_t>(m)] : 0.0f;
        }
    };
    auto clearYears = [&](int from) {
        for (int year = from; year <= last; ++year) setYear(year, nullptr);
    };
    auto gapWarning = [&](int first, int lastMissing) {
        Message(es)
            .clear()
            .text(txt::kTheRainfileGap)
            .value(name)
            .brk()
            .text(txt::kRainfileNoDataYears)
            .number(first)
            .text(txt::kRainfileYearsTo)
            .number(lastMissing)
            .str(".")
            .show(kWarningTitle)
            .clear();
    };

    int y = start;
    bool stored = false;
    int lastStored = 0;
    bool missing = false;
    int firstMissing = 0;
    int lastMissing = 0;
    std::string line;
    int lineNumber = 0;
    YearLine parsed;

    while (true) {
        // End of file, or a line that cannot be read: the years from here on
        // have no data.
        if (!file.readLine(line) || !parseLine(line, ++lineNumber, layout, parsed)) break;
        if (parsed.year < y) continue;
        if (parsed.year > y) {
            if (stored) {
                Message(es)
                    .clear()
                    .text(txt::kErrorReadingRainfile)
                    .value(name)
                    .brk()
                    .text(txt::kDataForTheYear)
                    .number(y)
                    .text(txt::kRainfileWasNotFound)
                    .show(txt::kInputFileError)
                    .clear();
                clearYears(y);
                takeNameAndClose(rec);
                return;
            }
            // Years missing before the first one stored, up to the last
            // year of the period at most.
            while (y < parsed.year && y <= last) {
                setYear(y, nullptr);
                if (!missing) firstMissing = y;
                missing = true;
                lastMissing = y;
                ++y;
            }
            if (y > last) {
                // The file starts after the period: no data for any year of it.
                gapWarning(firstMissing, lastMissing);
                takeNameAndClose(rec);
                return;
            }
        }
        setYear(y, &parsed.values);
        if (!stored && missing) gapWarning(firstMissing, lastMissing);
        stored = true;
        lastStored = y;
        if (y >= last) {
            takeNameAndClose(rec);
            return;
        }
        ++y;
    }

    // The file ended before the last year of the period.
    const int firstWithout = stored ? lastStored + 1 : start;
    takeNameAndClose(rec);
    Message(es)
        .clear()
        .text(txt::kTheRainfileEnds)
        .value(name)
        .brk()
        .text(txt::kNoDataFrom)
        .number(firstWithout)
        .text(txt::kRainfileYearsTo)
        .number(last)
        .str(".")
        .show(txt::kWarning)
        .clear();
    clearYears(firstWithout);
}

int Rainfiles::heldUnder(const std::string& name) {
    // A record takes a file name only when no record holds it (RG_Read
    // below), so at most one record holds a name, and the number last
    // given the name is that record's while it still holds the name.
    const auto known = numberByName_.find(sharedForm(name));
    if (known == numberByName_.end()) return 0;
    const int position = RG_Find(known->second);
    const Record* r = at(position);
    if (r == nullptr || COMPARE(comparable(r->fileName.view()), comparable(name), 0) != 1) {
        numberByName_.erase(known);
        return 0;
    }
    return position;
}

int Rainfiles::RG_Read(std::string_view fileName) {
    const std::string name = trimmedText(fileName);
    if (name.empty()) return 0;
    auto& es = svc_.es;
    statusText(txt::kReadingRainfile);
    auto finish = [&](int answer) {
        statusText(txt::kReady);
        es.ES_Clear();
        return answer;
    };

    if (!svc_.files.nameFits(name, kRainfileNameWidth)) return finish(0);

    // A rainfile that a module holds already, by file name without regard
    // to case; the last match wins. Once read, it is shared as it was read,
    // without a look at the file again.
    int position = heldUnder(name);
    if (position != 0 && record(position)->valuesRead == 1) {
        Record& held = *record(position);
        ++held.users;
        return finish(held.number);
    }

    if (svc_.files.EXISTS(name) == 0) {
        svc_.files.DFileMissing(name, filekind::kRainfall);
        return finish(0);
    }
    const int layout = RG_FFormat(name);
    if (layout == 0) return finish(0);
    if (position == 0) {
        if (count() > 0 && at(count()) != nullptr && at(count())->fileName.blank()) {
            position = count();
        } else {
            position = RG_New();
        }
        if (position == 0) {
            Message(es)
                .clear()
                .text(txt::kRainfileNoSpace)
                .brk()
                .text(txt::kRainfile)
                .value(name)
                .show(txt::kOutOfMemoryTitle);
            return finish(0);
        }
        Record& taken = *record(position);
        taken.fileName.assign(name);
        taken.number = RG_NextNumber();
        numberByName_[sharedForm(name)] = taken.number;
    }
    Record& rec = *record(position);
    if (rec.valuesRead == 1) {
        ++rec.users;
        return finish(rec.number);
    }

    if (!svc_.units.openRead(unit::kRainfile, name)) {
        Message(es).clear().text(txt::kRainfileCouldNotOpen).value(name).show(txt::kProgrammingError);
        rec.name.clear();
        rec.values.fill(0.0f);
    } else {
        readYears(rec, *svc_.units.file(unit::kRainfile), layout, name);
    }
    rec.fileName.assign(name);
    rec.valuesRead = 1;
    ++rec.users;
    return finish(rec.number);
}

}  // namespace qavo
