// The route flow files: reading a Defined Flows File into a route, writing a
// route's values as a monthly table and the route lines of the Summary File.
// The "Save Route Flows" dialog is in routes_save_dialog.cpp.

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "catalogue/ids.h"
#include "network/monthly_table.h"
#include "network/network.h"
#include "services/fortran.h"
#include "services/fortran_read.h"
#include "services/message.h"
#include "services/output_file.h"
#include "services/text.h"

namespace qavo {

namespace {

// The width of the defined-flows file name a route keeps.
constexpr std::size_t kFlowsFileWidth = 100;

constexpr const char* kFlowsFileLabel = "The Flows File:";

// The year and the 12 values of a line of the monthly table as read: the year
// in columns 5-8, the values in columns 10-16, 18-24, ... 98-104, each
// followed by a flag that routes do not use.
bool readTableLine(const std::string& line, int number, int& year, std::array<float, 12>& values) {
    fortran::FixedRecord r(line, number);
    r.I(year, 5, 4);
    for (int k = 0; k < 12; ++k) r.F(values[static_cast<std::size_t>(k)], 10 + 8 * k, 7);
    return r.ok();
}

// Sets the status text of the second part of the status bar, and "Ready"
// when the reading is over, whichever way it ends.
class StatusWhileReading {
public:
    explicit StatusWhileReading(Services& svc) : svc_(svc) {
        svc_.kit.setStatusText(2, svc_.lg.text(txt::kReadingRoutes));
    }
    ~StatusWhileReading() { svc_.kit.setStatusText(2, svc_.lg.text(txt::kReady)); }
    StatusWhileReading(const StatusWhileReading&) = delete;
    StatusWhileReading& operator=(const StatusWhileReading&) = delete;

private:
    Services& svc_;
};

}  // namespace

// ---------------------------------------------------------------- reading defined flows

void Routes::zeroYear(RouteRecord& r, int year) {
    const int first = (year - svc_.sg.SG_GetStartYear()) * 12;
    float* supplied = suppliedOf(r.number);
    for (int p = first; p < first + 12; ++p) {
        if (p < 0 || p >= kMaxPeriods) continue;
        supplied[static_cast<std::size_t>(p)] = 0.0f;
        r.demandsMade()[static_cast<std::size_t>(p)] = 0.0f;
    }
}

int Routes::RT_Read(int route, std::string_view fileName, bool force) {
    StatusWhileReading status(svc_);
    const std::string name = trimmedText(fileName);

    if (route < 1 || route > 9999) {
        Message(svc_.es)
            .clear()
            .text(txt::kIllegalRoute)
            .number(route)
            .brk()
            .text(txt::kRouteRange)
            .show(txt::kRouteProgrammingError)
            .clear();
        return 0;
    }

    if (!svc_.files.nameFits(name, kFlowsFileWidth)) return 0;
    if (!name.empty() && svc_.files.EXISTS(name) == 0) {
        RT_MsgRouteNr(RT_Find(route));
        Message(svc_.es)
            .text(txt::kDefinedFlowsFile)
            .value(name)
            .brk()
            .text(txt::kRouteNotFound)
            .show(txt::kRouteInputError)
            .clear();
        return 0;
    }

    int position = RT_Find(route);
    bool created = false;
    if (position == 0) {
        if (store_.lastInUseIsFree()) {
            position = count();
        } else {
            position = RT_New();
        }
        if (position == 0) {
            Message(svc_.es).clear().text(txt::kRouteNoSpace).number(route).str(".").show(txt::kRouteWarning).clear();
            return 0;
        }
        takeNumber(at(position), route);
        created = true;
    }

    RouteRecord& r = at(position);
    if (r.fileFlows == 1 && !force) {
        // The flows of the file the route already holds are read already: a
        // route named with its flows file by both of its modules keeps them.
        if (COMPARE(r.fileName.trimmed(), name, 0) == 1) return 1;
        RT_MsgRouteNr(position);
        Message(svc_.es)
            .text(txt::kAlreadyRead)
            .brk()
            .value(r.fileName.trimmed())
            .brk()
            .text(txt::kRedefine)
            .brk()
            .value(name)
            .brk()
            .text(txt::kOperationRejected)
            .show(txt::kConflict)
            .clear();
        return 0;
    }

    if (name.size() < 2) {
        const int periods = std::clamp(svc_.sg.SG_GetNPeriods(), 0, kMaxPeriods);
        float* supplied = suppliedOf(r.number);
        std::fill(supplied, supplied + periods, 0.0f);
        if (r.demands) std::fill(r.demands->begin(), r.demands->begin() + periods, 0.0f);
        r.fileFlows = 0;
        return 1;
    }

    if (!svc_.units.openRead(unit::kDefinedFlows, name)) {
        RT_MsgRouteNr(position);
        Message(svc_.es).text(txt::kRouteCouldNotOpen).value(name).show(txt::kWarning).clear();
        if (created) {
            // Nothing was read: the record goes back to the free records.
            RT_Init(position);
            store_.giveBack();
        }
        return 0;
    }
    return readFlows(position, route, name);
}

int Routes::readFlows(int position, int route, const std::string& name) {
    RouteRecord& r = at(position);
    UnitFile& file = *svc_.units.file(unit::kDefinedFlows);
    const int startYear = svc_.sg.SG_GetStartYear();
    const int endYear = svc_.sg.SG_GetEndYear();

    auto warnYears = [&](int from, int to) {
        RT_MsgRouteNr(RT_Find(route));
        Message(svc_.es)
            .text(txt::kDefinedFlowsFile)
            .value(name)
            .brk()
            .text(txt::kFlowsNoDataYears)
            .number(from)
            .text(txt::kFlowsYearsTo)
            .number(to)
            .str(".")
            .show(txt::kRouteWarning)
            .clear();
    };

    int y = startYear;
    bool stored = false;
    bool complete = false;
    int firstMissing = 0;
    int lastMissing = 0;
    bool leadingGap = false;
    std::string line;
    int lineNumber = 0;
    while (file.readLine(line)) {
        ++lineNumber;
        int year = 0;
        std::array<float, 12> values{};
        if (!readTableLine(line, lineNumber, year, values)) break;
        if (year < y) continue;
        if (year > y && !stored) {
            // A leading gap, filled up to the line's year but never past the
            // last year of the simulation.
            while (y < year && y <= endYear) {
                zeroYear(r, y);
                if (!leadingGap) firstMissing = y;
                lastMissing = y;
                leadingGap = true;
                ++y;
            }
            if (y > endYear) break;  // the file starts after the period
        }
        if (year == y) {
            const int first = (y - startYear) * 12;
            float* supplied = suppliedOf(r.number);
            for (int k = 0; k < 12; ++k) {
                const int p = first + k;
                if (p < 0 || p >= kMaxPeriods) continue;
                supplied[static_cast<std::size_t>(p)] = values[static_cast<std::size_t>(k)];
                r.demandsMade()[static_cast<std::size_t>(p)] = values[static_cast<std::size_t>(k)];
            }
            if (!stored && leadingGap) warnYears(firstMissing, lastMissing);
            stored = true;
            if (y >= endYear) {
                complete = true;
                break;
            }
            ++y;
            continue;
        }
        // A gap after a stored year.
        RT_MsgRouteNr(RT_Find(route));
        Message(svc_.es)
            .text(txt::kDefinedFlowsFile)
            .value(name)
            .brk()
            .text(txt::kFlowsNoDataYear)
            .number(y)
            .str(".")
            .show(txt::kRouteWarning)
            .clear();
        break;
    }
    if (!complete) {
        // The years from the first without data to the end of the simulation.
        const int from = stored ? y : startYear;
        warnYears(from, endYear);
        for (int year = from; year <= endYear; ++year) zeroYear(r, year);
    }
    svc_.units.close(unit::kDefinedFlows);
    r.fileName.assign(name);
    r.fileFlows = 1;
    return 1;
}

// ---------------------------------------------------------------- writing a table

void Routes::RT_Write(int route, int kind, std::string_view fileName) {
    const std::string name = trimmedText(fileName);
    if (name.empty()) {
        Message(svc_.es).clear().text(txt::kRouteNoFile).show(txt::kProgrammingError).clear();
        return;
    }
    if (kind < 1 || kind > 3 || RT_Exists(route) == 0) {
        // Told once here rather than for every value of the table.
        RT_GetValue(route, 1, kind);
        if (RT_Exists(route) == 0) return;
        kind = 1;
    }
    const std::optional<int> negatives = writeFlowsFile(route, kind, name);
    if (negatives && *negatives > 0 && kind != 3) {
        Message(svc_.es).clear().number(*negatives).text(txt::kRouteNegatives).show(txt::kWarning).clear();
    }
}

std::optional<int> Routes::writeFlowsFile(int route, int kind, std::string name) {
    OutputFile out(svc_, unit::kRouteFlows, OutputOpen::Regenerable);
    if (!out.open(name, &svc_.sg.flags().overwriteAll, kFlowsFileLabel)) return std::nullopt;
    const RouteSeries s = series(route);  // the route looked up once for all its values
    const int negatives =
        kind == 1 && s.exists()
            ? writeMonthlyTable(*out.file(), svc_.sg.SG_GetStartYear(), svc_.sg.SG_GetEndYear(),
                                std::span<const float>(s.supplied, kMaxPeriods))
            : writeMonthlyTable(*out.file(), svc_.sg.SG_GetStartYear(), svc_.sg.SG_GetEndYear(),
                                [&](int period) { return value(s, period, kind); });
    if (!out.close()) {
        out.tellFailure();
        return std::nullopt;
    }
    return negatives;
}

// ---------------------------------------------------------------- the summary line

int Routes::RT_WriteSE(int unitNumber, int route, int period) {
    if (unitNumber < 1) return 0;
    if (RT_Exists(route) == 0 || period < 12 || period > kMaxPeriods) return 1;
    UnitFile* file = svc_.units.file(unitNumber);
    if (file == nullptr) return 1;
    static const fortran::Format routeLine("(1X,'RT',I4,1X,'Q',12F7.2)");
    std::array<float, 12> values{};
    for (int k = 0; k < 12; ++k) values[static_cast<std::size_t>(k)] = RT_GetValue(route, period - 11 + k, 1);
    file->writeLine(routeLine(route, values));
    return 1;
}

}  // namespace qavo
