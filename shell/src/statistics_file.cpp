// The statistics output files: the report of one route (Result), the file of
// one route from the dialog's Save, and the file of every gauged route
// (ST_AllRoutes), saved or printed.
//
// Each file is a safe output file: the name is settled first (CHECKO), and
// the report takes the old file's place only when all of it was written.

#include <string>
#include <vector>

#include "modules/families.h"
#include "network/network.h"
#include "services/message.h"
#include "services/output_file.h"
#include "services/services.h"
#include "services/text.h"
#include "shell/route_statistics.h"
#include "statistics/report.h"
#include "catalogue/ids.h"

namespace qavo {

namespace {

// The program's own texts.
constexpr const char* kRouteFileLabel = "The Statistics Output File";
// The name is the same for every print, so each print replaces the file of the one before.
constexpr const char* kPrintFile = "QAVO2000.prt";
// Joined directly to the trimmed network name: a network ABC gives ABCALL.OUT.
constexpr const char* kAllRoutesSuffix = "ALL.OUT";
// Room for the observations line with a 100-character file name: 5 + 18 + 100 = 123 columns.
constexpr int kPrintWidth = 124;
constexpr std::size_t kFileNameWidth = 100;

}  // namespace

// Writes the report of one route to a unit the caller has already opened, and returns 1, or 0 with
// a message when it refuses. All the refusals come before the first write, so a refused route
// leaves nothing in the file and ST_AllRoutes can carry on with the next. A nonzero heading puts
// the parameter table in front.
int RouteStatistics::Result(int unitNumber, int firstYear, int lastYear, int route, int heading) {
    const SystemGlobals& sg = svc_.sg;
    const int station = net_.rt.RT_GetStation(route);
    const auto refuse = [&](int reason) {
        Message(svc_.es).clear().text(txt::kSubroutineResult).brk().text(reason).show(txt::kProgrammingError).clear();
        return 0;
    };
    // Another route's observed flows in the buffer would be reported as this
    // route's; a buffer left empty by a failed load only leaves the observed
    // part out.
    if (station > 0 && net_.od.route() != 0 && net_.od.OD_HasRoute(route) == 0) return refuse(txt::kWrongDataLoaded);
    UnitFile* file = svc_.units.file(unitNumber);
    if (file == nullptr || !file->writable()) return refuse(txt::kOutputNotOpened);
    if (lastYear < firstYear) return refuse(txt::kYearSequence);
    if (firstYear < sg.SG_GetStartYear() || lastYear > sg.SG_GetEndYear()) return refuse(txt::kYearOutOfRange);
    if (net_.rt.RT_Exists(route) == 0) return refuse(txt::kResultNoRoute);

    // A line lost fails the file's close, which keeps the old file.
    const auto write = [&](const std::vector<std::string>& lines) {
        for (const std::string& line : lines) file->writeLine(line);
    };
    const std::vector<std::string> title = statistics::titleBlock(sg.SG_GetNetName().trimmed());
    const Clock::DateTime now = svc_.clock.now();

    // A report without the parameter table starts on a new page. With it, the title opens the
    // first page, the parameters follow, and the form feed and a second title come after them.
    if (heading == 0) write({std::string(statistics::kFormFeedLine)});
    write(title);
    write({statistics::dateLine(now.year, now.month, now.day)});
    if (heading != 0) {
        // The table goes out through the unit number rather than write, so that number must be the
        // unit that file refers to.
        families_.ru.RU_WriteParams(unitNumber);
        write({std::string(statistics::kFormFeedLine)});
        write(title);
    }

    const statistics::PeriodRange range = statistics::periodsOf(sg.SG_GetStartYear(), firstYear, lastYear);
    const int p0 = range.firstPeriod;
    const int n = range.years;
    // Both calls refresh store_ for this route and period, and the tables below read their figures
    // from there. The observed series is computed only when observedFor accepts the route and
    // period, and the observed part is left out when STATX gives less than 1.
    STATX(route, p0, n, kSimulated);
    const bool observed = observedFor(route, p0, n) && STATX(route, p0, n, kObserved) >= 1;

    std::optional<std::string> observationsFile;
    if (station > 0) {
        FixedText name = net_.ob.OB_GetFileName(station);
        UPCASE(name);
        observationsFile = name.trimmed();
    }
    write(statistics::flowStatisticsHeading(route, observationsFile));
    const SeriesStatistics& sim = store_.simulated;
    const SeriesStatistics& obs = store_.observed;
    write(statistics::flowStatisticsTable(
        observed ? statistics::valueCells(obs.basic, obs.further) : statistics::blankCells(),
        sim.furtherFor(route, p0, n) ? statistics::valueCells(sim.basic, sim.further) : statistics::blankCells()));

    // MonthlyFlows holds only views of the flows, flags and station name, so these locals must
    // live until the section has been written.
    const std::vector<float> simulatedFlows = series(route, p0, n, kSimulated);
    std::vector<float> observedFlows;
    std::vector<char> flags;
    if (observed) {
        observedFlows = series(route, p0, n, kObserved);
        // One flag for each month in step with observedFlows: two years from period 61 give the 24
        // flags of periods 61 to 84.
        for (int p = p0; p < p0 + n * statistics::kMonths; ++p) flags.push_back(net_.od.OD_GetFlag(p));
    }
    const std::string stationName = station > 0 ? std::string(net_.ob.OB_GetName(station).view()) : std::string();
    statistics::MonthlyFlows monthly;
    monthly.route = route;
    monthly.label = stationName;
    monthly.firstYear = firstYear;
    monthly.simulated = simulatedFlows;
    // Without simulated statistics for this period the shares keep their zeros.
    if (sim.basicFor(route, p0, n)) monthly.simulatedShares = sim.basic.shares;
    monthly.gauged = observed;
    monthly.observed = observedFlows;
    monthly.flags = flags;
    // Set for an ungauged route too; monthlyFlowsSection reads them only when gauged is true.
    monthly.observedShares = obs.basic.shares;
    write(statistics::monthlyFlowsSection(monthly));
    return 1;
}

// Opens the file on the given unit, lets write fill it, and returns its name, or nothing if it was
// not opened, filled or closed. The callback must write to the same unit number. Only a failed
// close is reported here through tellFailure.
std::optional<std::string> RouteStatistics::writeFile(int unitNumber, std::string name, std::string_view label,
                                                      const std::function<bool()>& write) {
    OutputFile out(svc_, unitNumber);
    if (!out.open(name, &svc_.sg.flags().overwriteAll, label)) return std::nullopt;
    if (!write()) {
        out.discard();
        return std::nullopt;
    }
    if (!out.close()) {
        out.tellFailure();
        return std::nullopt;
    }
    // The name comes from the output file itself, so messages and printing use the one that was
    // settled on opening.
    return out.name();
}

void RouteStatistics::saveRoute(int route, int firstYear, int lastYear) {
    const SystemGlobals& sg = svc_.sg;
    FixedText name(kFileNameWidth);
    svc_.files.MakeMFN(name, sg.SG_GetNetName().trimmed(), ModuleCode::RT, route, ".OUT");
    svc_.files.MakePath(name, sg.SG_GetOutDir().trimmed());
    // Heading 0 leaves the parameter table out of a single route's file. If Result refuses,
    // writeFile discards the output and no confirmation is shown.
    const std::optional<std::string> written =
        writeFile(unit::kStatisticsOne, name.trimmed(), kRouteFileLabel,
                  [&] { return Result(unit::kStatisticsOne, firstYear, lastYear, route, 0) >= 1; });
    if (!written) return;

    Message(svc_.es)
        .clear()
        .text(txt::kStatisticsForRoute)
        .number(route)
        .text(txt::kRouteWrittenTo)
        .brk()
        .value(trimmedText(*written))
        .show(txt::kRouteWrittenTitle)
        .clear();
}

// Reports each gauged route over the years of its own observation record, then prints the file or
// tells the user where it is. The result is 1 only when the file was written and holds at least
// one route.
int RouteStatistics::ST_AllRoutes(int print) {
    SystemGlobals& sg = svc_.sg;
    FixedText name(kFileNameWidth);
    if (print != 0) {
        name.assign(kPrintFile);
        sg.flags().overwriteAll = 1;
    } else {
        name.assign(sg.SG_GetNetName().trimmed() + kAllRoutesSuffix);
    }
    svc_.files.MakePath(name, sg.SG_GetOutDir().trimmed());

    // It counts reports written, not routes visited. If the first two gauged routes are skipped,
    // the parameter table still comes before the third.
    int reported = 0;
    const auto writeAll = [&] {
        for (int k = 1; k <= net_.rt.RT_GetCount(); ++k) {
            const int route = net_.rt.RT_GetSortedNr(k);
            const int station = net_.rt.RT_GetStation(route);
            if (station <= 0) continue;
            const int firstYear = net_.ob.OB_GetStartYear(station);
            const int lastYear = net_.ob.OB_GetEndYear(station);
            // Stats must run before Result for each route, because Result refuses when the
            // observed flows in the buffer belong to another route.
            if (Stats(route, firstYear, lastYear) < 1) continue;
            // The parameter table goes before the first route reported.
            if (Result(unit::kStatisticsAll, firstYear, lastYear, route, reported == 0 ? 1 : 0) >= 1) ++reported;
        }
        // A skipped or refused route does not fail the file, so the reports of the other routes
        // are kept.
        return true;
    };
    const std::optional<std::string> written =
        writeFile(unit::kStatisticsAll, name.trimmed(), svc_.lg.text(txt::kStatisticsFileLabel), writeAll);

    if (print != 0) {
        // Lowered whether or not the file was written, so that the setting does not carry over to
        // later output.
        sg.flags().overwriteAll = 0;
        if (written) svc_.printing.MN_PrintTextFile(*written, kPrintWidth);
    } else if (written) {
        Message(svc_.es)
            .clear()
            .text(txt::kAllGaugedRoutes)
            .brk()
            .text(txt::kAllWrittenTo)
            .brk()
            .value(trimmedText(*written))
            .show(txt::kAllWrittenTitle)
            .clear();
    }
    return written && reported > 0 ? 1 : 0;
}

}  // namespace qavo
