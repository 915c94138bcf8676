// The station plots of the rainfile generator as the graph side sees them,
// and the graph side as the rainfile dialog sees it.
//
// The dialog's Screen and Printer buttons hand a request to the graphs: graph
// type 9 (Geographic Rainfall Station Plot: each list entry's station at its
// longitude and latitude, the station extent as the axis ranges) or 10
// (Temporal Rainfall Station Plot: one bar per year of the request's period
// with the number of stations of that year). The graphs draw them from the
// generator's read-outs; stationPoints and stationCounts gather those read-outs
// in the form the two plots take.
#pragma once

#include <vector>

namespace qavo {

class RainfileGenerator;

// The graph types of the station plots.
constexpr int kGeographicStationPlot = 9;
constexpr int kTemporalStationPlot = 10;

// Plot devices of a request.
constexpr int kPlotScreen = 1;
constexpr int kPlotPrinter = 2;

// A plot request: the eight words of a Graph Module Record, in its order.
struct StationPlotRequest {
    int handle = 0;  // the graph window that shows the plot; 0 when none
    int output = -1;
    int graphType = 0;
    int proportional = 0;
    int number = 0;
    int startYear = 0;
    int endYear = 0;
    int lineStyle = 0;
};

// What the rainfile dialog needs of the graph records and windows.
class StationPlotter {
public:
    virtual ~StationPlotter() = default;
    // Plots a prepared request: output 1 opens a graph window, stores the
    // request under the window's handle (written into the request) and draws
    // it on the screen; output 2 draws it on the printer; any other output
    // does nothing.
    virtual void plotGraph(StationPlotRequest& request) = 0;
    // The graph type stored under a window handle; 0 when no graph is
    // stored for it.
    virtual int storedGraphType(int handle) const = 0;
    // Closes the window of a stored graph; nothing for a handle without one.
    virtual void closeGraph(int handle) = 0;
    // Redraws a stored graph; nothing for a handle without one.
    virtual void refreshGraph(int handle) = 0;
    // The handle of a stored graph of that type, the last one found; 0 when none.
    virtual int findGraphType(int graphType) const = 0;
};

// ---------------------------------------------------------------- the plots' data

struct StationPoint {
    float longitude = 0.0f;
    float latitude = 0.0f;
};

// The geographic plot: the stations of the list entries that the last
// generation read a station block for, in list order (entries without one
// are left out), and the axis ranges.
struct StationMap {
    std::vector<StationPoint> stations;
    float minLongitude = 0.0f;
    float maxLongitude = 0.0f;
    float minLatitude = 0.0f;
    float maxLatitude = 0.0f;
};
StationMap stationPoints(RainfileGenerator& generator);

// The temporal plot: the number of stations with data in each year from
// startYear to endYear.
std::vector<float> stationCounts(RainfileGenerator& generator, int startYear, int endYear);

}  // namespace qavo
