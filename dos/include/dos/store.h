// The store of QAVO90: everything the program knows of the network, in
// fixed sizes. One store is owned by the program and lives for its run.
//
// Internal indices count from 1, as the program's messages show them; the
// accessors take them and check them.
#pragma once

#include <array>
#include <stdexcept>
#include <string>

#include "runoff/kernel.h"
#include "services/module_code.h"
#include "services/fixed_text.h"

namespace qavo::dos {

namespace limit {
constexpr int kNodes = 30;            // nodes (modules) in the network
constexpr int kNodeNumbers = 32;      // distinct node numbers: the nodes and the two open ends
constexpr int kMaxNodeNumber = 300;
constexpr int kOpenUpstream = 299;    // the open upstream end of a route
constexpr int kOpenDownstream = 300;  // the open downstream end
constexpr int kRoutes = 42;
constexpr int kMaxRouteNumber = 300;
constexpr int kObservationPoints = 6;
constexpr int kYears = 80;
constexpr int kMonths = 12 * kYears;
constexpr int kSummaryElements = 42;
constexpr int kRunoff = 6;
constexpr int kChannels = 6;
constexpr int kReservoirs = 6;
constexpr int kIrrigation = 12;
constexpr int kInputFiles = 6;        // distinct rainfall files
constexpr int kReachRoutes = 5;       // inflow or outflow routes of a reach or reservoir
constexpr int kTablePoints = 10;      // points of a yearly table
constexpr int kRunoffRoutes = 10;     // outflow routes of a runoff submodel
constexpr int kFolder = 30;           // input and output folder names
constexpr int kFileName = 55;         // file names built by the program
constexpr int kObservationFile = 25;  // observed-flows and rainfall file names in the files
constexpr int kSystemCode = 3;
constexpr int kModuleName = 20;
}  // namespace limit

// The fixed channel numbers under which files are opened.
namespace unit {
constexpr int kModule = 10;        // channel, irrigation and reservoir module files
constexpr int kYearFile = 11;      // observed-flows, defined-flows and rainfall files
constexpr int kNetwork = 12;
constexpr int kRunoffModule = 13;
constexpr int kStatistics = 14;
constexpr int kSummary = 15;
constexpr int kDebug = 16;
constexpr int kScratch = 32767;    // the folder test
}  // namespace unit

using Monthly = std::array<float, 12>;
using Series = std::array<float, limit::kMonths>;

// A yearly table: years (reals, as they are interpolated) and values.
struct YearTable {
    int count = 0;
    std::array<float, limit::kTablePoints> years{};
    std::array<float, limit::kTablePoints> values{};
};

struct Node {
    int number = 0;
    ModuleCode type = ModuleCode::None;  // one of the four module kinds
    char process = 'N';  // 'Y' read and computed, 'N' left out
    int module = 0;      // internal index of its module within its kind, once read
};

struct Route {
    int number = 0;
    int upstream = 0;    // node number of the TAIL (source)
    int downstream = 0;  // node number of the HEAD (sink)
    int fourth = 0;      // the route line's fourth value, kept and not used
    bool defined = false;     // values known in advance: defined flows, or a runoff outflow
    bool determined = false;  // a monthly model has set the value of the current month
    bool monthlyAbstractions = false;  // a reservoir outflow with monthly defined abstractions
    Series flows{};
};

struct ObservationPoint {
    int route = 0;
    FixedText file{limit::kObservationFile};
};

struct SummaryElement {
    std::string code;  // 2 characters
    int number = 0;
    char flag = ' ';
};

// The eleven calibration parameters, POW, SL, ST, FT, GW, ZMIN, ZMAX, PI,
// TL, GL, R, as the runoff model takes them.
using RunoffParameters = runoff::Parameters;

// The derived values and the run state of a runoff submodel, set by
// RUNINI; `derived.GL` is the groundwater lag the run uses.
struct RunoffState {
    runoff::Derived derived;
    runoff::SoilState soil;
};

struct RunoffSubmodel {
    int node = 0;
    FixedText name{limit::kModuleName};
    std::string file;  // the module file
    float area = 0;
    float map = 0;
    RunoffParameters params;
    Monthly evaporation{};
    Monthly pan{};
    YearTable afforestation;
    YearTable paved;
    int routeCount = 0;
    std::array<int, limit::kRunoffRoutes> routes{};  // route numbers
    std::array<float, limit::kRunoffRoutes> percentages{};
    int rainfile = 0;
    RunoffState state;
};

struct ChannelReach {
    int node = 0;
    FixedText name{limit::kModuleName};
    std::string file;
    float map = 0;
    float bedLoss = 0;
    float wetlandStorage = 0;
    float wetlandArea = 0;
    float recharge = 0;
    Monthly evaporation{};
    Monthly pan{};
    Monthly potentialEvap{};
    int primary = 0;
    int inflowCount = 0;
    std::array<int, limit::kReachRoutes> inflows{};
    int outflowCount = 0;
    std::array<int, limit::kReachRoutes> outflows{};
    int rainfile = 0;
    float wetlandNow = 0;
};

struct IrrigationBlock {
    int node = 0;
    FixedText name{limit::kModuleName};
    std::string file;
    float map = 0;
    YearTable growth;  // irrigated area by year
    Monthly pIndex{};
    Monthly evaporation{};
    Monthly pan{};
    Monthly potentialEvap{};
    float maxAllocation = 0;
    Monthly effectiveRain{};
    int abstraction = 0;
    int returnRoute = 0;  // 0: none
    float returnPercentage = 0;
    int rainfile = 0;
    float area = 0;       // irrigated area of the year
    Monthly demands{};
};

struct Reservoir {
    int node = 0;
    FixedText name{limit::kModuleName};
    std::string file;
    float map = 0;
    float power = 1;
    int curveCount = 0;
    std::array<float, limit::kTablePoints> years{};
    std::array<float, limit::kTablePoints> volumes{};
    std::array<float, limit::kTablePoints> areas{};
    Monthly evaporation{};
    Monthly pan{};
    Monthly potentialEvap{};
    int spillage = 0;
    int inflowCount = 0;
    std::array<int, limit::kReachRoutes> inflows{};
    int outflowCount = 0;
    std::array<int, limit::kReachRoutes> outflows{};
    // Per outflow route: monthly defined abstractions, minimum storage and
    // restriction factor.
    std::array<Monthly, limit::kReachRoutes> abstractions{};
    std::array<float, limit::kReachRoutes> minStorage{};
    std::array<float, limit::kReachRoutes> factor{};
    // The reservoir's own copy of the defined flows of its spillage route.
    bool ownSpill = false;
    Series spill{};
    int rainfile = 0;
    float startStorage = 0;
    float startArea = 0;
    // Run state.
    float storage = 0;
    float area = 0;
    float capacity = 0;     // full supply capacity of the year
    float fullArea = 0;     // area at full supply of the year
    Monthly monthly{};
    Series storages{};
};

// The observed flows of one route, with the years found in its file.
struct ObservedFlows {
    int route = 0;  // the route they are of (0: none read yet)
    Series values{};
    std::array<char, limit::kMonths> flags{};
    int firstYear = 0;
    int lastYear = 0;
};

struct Store {
    // The run's years.
    int firstYear = 0;
    int lastYear = 0;
    int years = 0;
    int months = 0;

    // Node map: node number to internal node index; route map: route
    // number to internal route index (0: not known).
    std::array<int, limit::kMaxNodeNumber + 1> nodeMap{};
    int nodeNumbers = 0;
    std::array<int, limit::kMaxRouteNumber + 1> routeMap{};
    int routeCount = 0;

    int nodeCount = 0;
    std::array<Node, limit::kNodes> nodes;
    std::array<Route, limit::kRoutes> routes;
    int observationCount = 0;
    std::array<ObservationPoint, limit::kObservationPoints> observations;
    int summaryCount = 0;
    std::array<SummaryElement, limit::kSummaryElements> summary;

    int runoffCount = 0;
    std::array<RunoffSubmodel, limit::kRunoff> runoff;
    int channelCount = 0;
    std::array<ChannelReach, limit::kChannels> channels;
    int irrigationCount = 0;
    std::array<IrrigationBlock, limit::kIrrigation> irrigation;
    int reservoirCount = 0;
    std::array<Reservoir, limit::kReservoirs> reservoirs;

    // The input-file table: rainfall files by name, their monthly values in
    // percent of M.A.P.
    int inputFileCount = 0;
    std::array<std::string, limit::kInputFiles> inputFiles;
    std::array<Series, limit::kInputFiles> rainfall{};

    ObservedFlows observed;

    Route& route(int index) { return routes.at(checked(index, limit::kRoutes)); }
    const Route& route(int index) const { return routes.at(checked(index, limit::kRoutes)); }
    // The route of a route number known to the store, nullptr otherwise.
    Route* routeOf(int number) {
        if (number < 1 || number > limit::kMaxRouteNumber || routeMap[static_cast<std::size_t>(number)] == 0) {
            return nullptr;
        }
        return &route(routeMap[static_cast<std::size_t>(number)]);
    }
    const Route* routeOf(int number) const { return const_cast<Store*>(this)->routeOf(number); }
    bool nodeKnown(int number) const {
        return number >= 1 && number <= limit::kMaxNodeNumber && nodeMap[static_cast<std::size_t>(number)] != 0;
    }

private:
    static std::size_t checked(int index, int size) {
        if (index < 1 || index > size) throw std::out_of_range("internal index");
        return static_cast<std::size_t>(index - 1);
    }
};

}  // namespace qavo::dos
