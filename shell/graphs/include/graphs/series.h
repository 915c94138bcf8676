// The series of the result graphs as plain computations: each builder takes
// the monthly values it needs and gives the Graph Text Block and the Graph
// Values Array of one graph type. All arithmetic is in single precision, in
// the order the graphs have always summed.
//
// A year range runs from October of the start year to September of the end
// year; its monthly series hold 12 values a year, October first.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "graphs/graph.h"

namespace qavo::graphs {

struct YearRange {
    int start = 0;
    int end = 0;
    int years() const { return end >= start ? end - start + 1 : 0; }
    int months() const { return 12 * years(); }
};

// The monthly flows of one route over the year range.
struct RouteSeries {
    std::span<const float> simulated;  // the route's supplied flows
    std::span<const float> observed;   // its gauging station's observed flows; empty without a station
    bool hasObserved() const { return !observed.empty(); }
};

// ---------------------------------------------------------------- shared computations

// v rounded up to one significant digit and divided by 10 (5 gives 0.5, 51
// gives 6, 0.37 gives 0.04). Defined for positive finite values; any other
// value answers 0.
float GR_NiceRound(float v);

// The gross-yield search: for 20 reservoir capacities, 0.1 X to 2.0 X in
// ascending positions, the largest constant monthly draft that a reservoir
// full at the start delivers over `flows` without running empty, as an
// annual yield (12 x draft). A draft that has come down to 0 or below cannot
// be met at all: the search stops there and that capacity and every smaller
// one yield 0.
constexpr int kYieldPoints = 20;
void GR_CalcYield(std::span<const float> flows, float baseFlow, std::array<float, kYieldPoints>& capacities,
                  std::array<float, kYieldPoints>& yields);

// The frequency classes of the monthly flows for the histogram (type 6) and
// the cumulative frequency curve (type 7): 42 points for each of the two
// series, the text block's x maximum and y maximum.
enum class HistStatus {
    Done,
    MeanTooLow,   // the mean monthly observed flow is below 0.001
    RangeTooLow,  // the classes end below 0.5
};
constexpr int kHistPoints = 42;
constexpr int kHistClasses = 20;
HistStatus GR_CalcHist(GraphType type, const RouteSeries& series, GraphTextBlock& text, GraphValues& values);

// The coefficient of efficiency (Nash-Sutcliffe) of simulated against
// observed values; not finite when the observed values do not vary.
float efficiency(std::span<const float> observed, std::span<const float> simulated);

// ---------------------------------------------------------------- the graph types

// Type 1: every month of the range, at the end of its month; both series.
Graph monthlyHydrograph(YearRange range, const RouteSeries& series, const GraphLabels& labels);
// Type 2: the yearly totals, at the start of their year.
Graph yearlyHydrograph(YearRange range, const RouteSeries& series, const GraphLabels& labels);
// Type 3: the mean of each month (1 October ... 12 September) over the years.
Graph meanMonthlyFlows(YearRange range, const RouteSeries& series, const GraphLabels& labels);
// Type 4: gross yield against storage capacity; nothing when the mean annual
// observed flow is below 0.001 (or the route has no observed flows).
std::optional<Graph> grossYield(YearRange range, const RouteSeries& series, const GraphLabels& labels);
// Type 5: simulated against observed monthly flows, one series, with E.
Graph scatterDiagram(YearRange range, const RouteSeries& series, const GraphLabels& labels);
// Types 6 and 7: the classes of GR_CalcHist; `graph` holds them when Done.
HistStatus frequencyGraph(GraphType type, const RouteSeries& series, const GraphLabels& labels, Graph& graph);

// Type 8: the reservoir's monthly draft (series 1, upper panel) and its
// storage in % of the full supply capacity (series 2, lower panel, 0-100).
// A capacity of 0 gives an empty storage panel.
Graph reservoirPlot(YearRange range, std::span<const float> drafts, std::span<const float> storages,
                    float fullSupply, const GraphLabels& labels);

// Type 9: the rainfall stations at their longitude and latitude.
struct StationPoint {
    float longitude = 0;
    float latitude = 0;
};
struct StationExtent {
    float minLongitude = 0;
    float maxLongitude = 0;
    float minLatitude = 0;
    float maxLatitude = 0;
};
Graph geographicStationPlot(std::span<const StationPoint> stations, const StationExtent& extent,
                            const GraphLabels& labels);
// Type 10: the number of stations with data in each year of the range, as
// bars from 0 to `stations` (widened to the largest count).
Graph temporalStationPlot(YearRange range, std::span<const float> counts, float stations, const GraphLabels& labels);

}  // namespace qavo::graphs
