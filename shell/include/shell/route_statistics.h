// The route statistics of QAVO2000 (ST_): the statistics of the simulated
// flows of a route and of the observed flows of its gauging station over a
// range of whole hydrological years, the Route Statistics Store that holds
// them, the "Route Statistics" dialog (141) with its calibration advice, and
// the statistics output files of one route or of every gauged route.
//
// The figures themselves are the plain computations of shell/statistics;
// this family gathers the series from the routes and the Observed Flows
// Buffer, keeps what was computed, shows it and writes it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "statistics/statistics.h"
#include "statistics/suggestions.h"

namespace kit {
class Dialog;
}

namespace qavo {

struct Services;
struct NetworkModel;
struct Families;
class UnitFile;

// The statistics of one series, with the route and the periods they were
// computed for.
struct SeriesStatistics {
    int route = 0;
    int firstPeriod = 0;
    int years = 0;
    statistics::BasicStatistics basic;
    statistics::FurtherStatistics further;
    bool basicComputed = false;    // never cleared once set
    bool furtherComputed = false;  // never cleared once set
    bool furtherCurrent = false;   // the further statistics are those of the basic ones

    // True when the basic statistics are those of this route and periods.
    bool basicFor(int r, int p0, int n) const { return basicComputed && route == r && firstPeriod == p0 && years == n; }
    bool furtherFor(int r, int p0, int n) const { return basicFor(r, p0, n) && furtherCurrent; }
};

// The Route Statistics Store: the route last computed, observed and simulated.
struct RouteStatisticsStore {
    SeriesStatistics observed;   // icode 1
    SeriesStatistics simulated;  // icode 2
};

class RouteStatistics {
public:
    // Series codes of STCALC and STATX.
    static constexpr int kObserved = 1;
    static constexpr int kSimulated = 2;

    RouteStatistics(Services& svc, NetworkModel& net, Families& families);
    RouteStatistics(const RouteStatistics&) = delete;
    RouteStatistics& operator=(const RouteStatistics&) = delete;

    // The basic statistics of both series of the route over the years
    // (observed only when the route has a gauging station whose flows could
    // be loaded). 1 computed, 0 after a message.
    int Stats(int route, int firstYear, int lastYear);
    // The basic statistics of the observed (1) or simulated (2) series of N
    // years from period p0. 1 computed, 0 after a message.
    int STCALC(int route, int firstPeriod, int years, int icode);
    // The further statistics of the series, on the basic ones of the same
    // route and periods. 1 computed, 0 after a message.
    int STATX(int route, int firstPeriod, int years, int icode);

    // The "Route Statistics" dialog with its own loop: 1 when it was shown,
    // 0 when the system-ok flag was clear or the route list could not be had.
    int ST_Route();
    // Resets the result fields of the dialog, when results are shown.
    void ST_ShowValues(kit::Dialog& dialog);
    // The statistics of the route and years beside each other, and the
    // calibration advice, in the dialog.
    void ST_ShowResults(kit::Dialog& dialog, int route, int firstYear, int lastYear);

    // The report of one route into the file open on the unit: with heading
    // 1 the calibration-parameter table comes first, with 0 a form feed.
    // Needs the basic statistics of the same route and years (Stats). 1
    // written, 0 after a message (nothing written).
    int Result(int unit, int firstYear, int lastYear, int route, int heading = 1);
    // The reports of every gauged route into the all-routes file, or with
    // `print` into the print file, which is then printed. 1 when at least
    // one route was reported.
    int ST_AllRoutes(int print = 0);

    const RouteStatisticsStore& store() const { return store_; }
    const statistics::SuggestionMemory& suggestionMemory() const { return memory_; }

private:
    // The monthly flows of the series over the periods.
    std::vector<float> series(int route, int firstPeriod, int years, int icode) const;
    SeriesStatistics& of(int icode) { return icode == kObserved ? store_.observed : store_.simulated; }
    // True when the observed statistics of these periods belong to the route
    // and its flows are in the Observed Flows Buffer.
    bool observedFor(int route, int firstPeriod, int years) const;

    // The years of the dialog and the route chosen, checked for Calculate and
    // Save: false after a message; `yearsRefused` when the years were wrong.
    bool takeChoice(kit::Dialog& dialog, int route, int& firstYear, int& lastYear, bool& yearsRefused);
    // The route's station and its years, or 0 and the simulation's years.
    void showRoute(kit::Dialog& dialog, int route);
    // The names of the calibration parameters with their meanings.
    void showMeanings(kit::Dialog& dialog);
    // "Save": the report of one route into its own file.
    void saveRoute(int route, int firstYear, int lastYear);

    // Writes a statistics output file as a safe output file: the name is
    // settled (CHECKO with the label), then `write` fills the file open on
    // the unit (false: nothing is to be written, the old file stays). Answers
    // the name written; nothing when nothing was written (after a message
    // when a write failed).
    std::optional<std::string> writeFile(int unit, std::string name, std::string_view label,
                                         const std::function<bool()>& write);

    Services& svc_;
    NetworkModel& net_;
    Families& families_;
    RouteStatisticsStore store_;
    statistics::SuggestionMemory memory_;
    bool displayed_ = false;  // the dialog shows results
};

}  // namespace qavo
