// The Observed Flows Buffer: the observed flows of one route at a time, read
// from a Gauging Station file.
//
// Gauging Station file: one line per hydrological year, October first:
//   columns 1-4 not read, 5-8 the year, 9 not read, then 12 groups of a
//   value in 7 columns (10-16, 18-24, ...) and its flag character (17, 25,
//   ...). A blank value, or one missing because the line ends early, is 0; a
//   value without a decimal point is a whole number.
// Reading goes on to the end of the file or the first line that cannot be
// read; years outside the simulation period are passed over. A file that
// stops before its end (but after usable values) is told in one warning
// with the line and the last year read; what was read is used.

#include <algorithm>
#include <array>

#include "catalogue/ids.h"
#include "network/network.h"
#include "services/fortran_read.h"
#include "services/message.h"
#include "services/text.h"

namespace qavo {

namespace {

constexpr float kUsable = 0.001f;      // a flow of at least this makes a year usable
constexpr float kNegative = -0.001f;   // below this a value counts as negative

// The warning of a file that stops before its end.
constexpr const char* kStoppedAtLine = "Reading stopped at line";
constexpr const char* kOfTheFile = "of the Gauging Station file";
constexpr const char* kReadBeforeUsed = "The values read before that line are used.";

// The AVERAGE line that ends the monthly table of a flows file (a route
// flows file taken as observations): the end of the table, not a damage.
bool isAverageLine(const std::string& line) {
    const std::size_t first = line.find_first_not_of(' ');
    return first != std::string::npos && line.compare(first, 7, "AVERAGE") == 0;
}

}  // namespace

int ObservedFlows::OD_Clear() {
    route_ = 0;
    firstYear_ = 3000;
    lastYear_ = 0;
    values_.fill(0.0f);
    flags_.fill(' ');
    return 1;
}

int ObservedFlows::OD_Invalidate() {
    route_ = 0;
    return 1;
}

int ObservedFlows::OD_SetValue(int year, int month, float value, char flag) {
    const SystemGlobals& sg = svc_.sg;
    if (month < 1 || month > 12 || year < sg.SG_GetStartYear() || year > sg.SG_GetEndYear()) return 0;
    const int period = month + 12 * (year - sg.SG_GetStartYear());
    if (period < 1 || period > kPeriods) return 0;
    values_[static_cast<std::size_t>(period - 1)] = value;
    flags_[static_cast<std::size_t>(period - 1)] = flag;
    return 1;
}

float ObservedFlows::OD_GetValue(int period) const {
    if (period < 1 || period > kPeriods || route_ == 0) return 0.0f;
    return values_[static_cast<std::size_t>(period - 1)];
}

char ObservedFlows::OD_GetFlag(int period) const {
    if (period < 1 || period > kPeriods || route_ == 0) return ' ';
    return flags_[static_cast<std::size_t>(period - 1)];
}

int ObservedFlows::OD_HasRoute(int route) const { return route >= 1 && route_ == route ? 1 : 0; }

// Reads the lines of the file open on the observed-flows unit.
ObservedFlows::Reading ObservedFlows::readLines() {
    Reading reading;
    UnitFile* file = svc_.units.file(unit::kObservedFlows);
    if (file == nullptr) return reading;
    const int start = svc_.sg.SG_GetStartYear();
    const int end = svc_.sg.SG_GetEndYear();
    std::string line;
    int lineNumber = 0;
    while (file->readLine(line)) {
        ++lineNumber;
        fortran::FixedRecord rec(line, lineNumber);
        int year = 0;
        rec.I(year, 5, 4);
        if (!rec.ok()) {
            if (!isAverageLine(line)) reading.stoppedAt = lineNumber;
            break;
        }
        reading.lastYearRead = year;
        std::array<float, 12> v{};
        std::array<std::string, 12> f;
        for (int k = 0; k < 12; ++k) {
            rec.F(v[static_cast<std::size_t>(k)], 10 + 8 * k, 7);
            rec.A(f[static_cast<std::size_t>(k)], 17 + 8 * k, 1);
        }
        if (!rec.ok()) {
            reading.stoppedAt = lineNumber;
            break;
        }
        reading.lastWholeYear = year;

        if (year < start || year > end) continue;
        reading.negatives +=
            static_cast<int>(std::count_if(v.begin(), v.end(), [](float x) { return x < kNegative; }));
        if (!reading.usable) {
            if (std::none_of(v.begin(), v.end(), [](float x) { return x >= kUsable; })) continue;
            reading.usable = true;
        }
        for (int k = 0; k < 12; ++k) {
            const std::string& flag = f[static_cast<std::size_t>(k)];
            OD_SetValue(year, k + 1, v[static_cast<std::size_t>(k)], flag.empty() ? ' ' : flag[0]);
        }
        firstYear_ = std::min(firstYear_, year);
        lastYear_ = std::max(lastYear_, year);
    }
    return reading;
}

// A file that stops early says so once, then what was read is used.
void ObservedFlows::warnStoppedEarly(const std::string& name, const Reading& reading) {
    Message(svc_.es)
        .clear()
        .str(kStoppedAtLine)
        .number(reading.stoppedAt)
        .str(kOfTheFile)
        .brk()
        .value(name)
        .brk()
        .text(txt::kLastYearRead)
        .glue()
        .number(reading.lastWholeYear)
        .brk()
        .str(kReadBeforeUsed)
        .show(txt::kWarning)
        .clear();
}

int ObservedFlows::OD_Read(int route, std::string_view fileName) {
    Messages& es = svc_.es;
    std::string name = trimmedText(fileName);
    const std::string ready = svc_.lg.text(txt::kReady);
    // A read that fails leaves no route in the buffer, so that nothing takes
    // its zeros for observations.
    auto failed = [&] {
        OD_Clear();
        return 0;
    };

    if (name.empty()) {
        Message(es)
            .clear()
            .text(txt::kFunctionRead)
            .brk()
            .text(txt::kObservedZeroLength)
            .show(txt::kProgrammingError)
            .clear();
        return failed();
    }

    OD_Clear();
    if (route < 1) {
        Message(es)
            .clear()
            .text(txt::kErrorInRead)
            .brk()
            .text(txt::kObservedInvalidRoute)
            .number(route)
            .text(txt::kObservedPassed)
            .show(txt::kProgrammingError)
            .clear();
    } else {
        route_ = route;
    }

    if (svc_.files.EXISTS(name) == 0) {
        svc_.files.DFileMissing(name, filekind::kFlows);
        svc_.kit.setStatusText(2, ready);
        return failed();
    }

    int status = 1;
    svc_.files.CHECKI(unit::kObservedFlows, name, status);
    if (status != 0) {
        Message(es).clear().text(txt::kObservedNotRead).inform(txt::kInputError).clear();
        svc_.kit.setStatusText(2, ready);
        return failed();
    }

    const Reading reading = readLines();
    if (reading.stoppedAt > 0 && reading.usable) warnStoppedEarly(name, reading);

    int result = 1;
    if (!reading.usable) {
        Message(es)
            .clear()
            .text(txt::kNoValidValues)
            .brk()
            .value(name)
            .brk()
            .text(txt::kLastYearRead)
            .glue()
            .number(reading.lastYearRead)
            .show(txt::kStationError)
            .clear();
        result = 0;
    } else if (firstYear_ < 1) {
        Message(es).clear().text(txt::kStartYearIs).number(firstYear_).show(txt::kProgrammingError).clear();
        result = 0;
    } else if (lastYear_ >= 3000) {
        Message(es).clear().text(txt::kEndYearIs).number(lastYear_).show(txt::kProgrammingError).clear();
        result = 0;
    }

    if (reading.negatives > 0) {
        Message(es)
            .clear()
            .text(txt::kObservedThereWere)
            .number(reading.negatives)
            .text(txt::kObservedNegatives)
            .brk()
            .value(name)
            .text(txt::kExpectProblems)
            .show(txt::kWarning)
            .clear();
    }
    svc_.units.close(unit::kObservedFlows);
    svc_.kit.setStatusText(2, ready);
    return result == 1 ? 1 : failed();
}

}  // namespace qavo
