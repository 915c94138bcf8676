// The result graphs of QAVO2000: the graph records of the screen graph
// windows, the builders of the ten graph types (which read the simulated
// route flows, the observed flows of the gauging stations, the reservoirs'
// drafts and storages and the rainfall stations of the last rainfile
// generation, and hand the series to graphs/series.h), GR_Plot, which draws
// a request by its graph type, and the window operations that open, redraw,
// refresh and close graph windows.
//
// How a graph reaches an output:
// - Screen: MN_PlotGraph with output 1 opens a graph window, stores the
//   request under its handle (GR_Add) and draws it (plotOnScreen). The
//   window's resize and expose events redraw it from the stored record
//   (MN_RedrawGraph); its close box closes it and deletes the record.
// - Hardcopy, file and clipboard: the device makes its output current, then
//   calls GR_Plot with a request whose handle is 0 and whose output is 2, 3
//   or 4; nothing is stored. MN_PlotGraph with output 2 hands the request to
//   the device plotter (setDevicePlotter), which does that.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "graphs/graph.h"
#include "graphs/series.h"
#include "kit/kit.h"
#include "shell/graph_drawing.h"
#include "shell/graph_records.h"
#include "shell/graph_windows.h"

namespace qavo {

struct Services;
struct NetworkModel;
class Reservoir;

// The rainfall stations of the last rainfile generation, as the station
// plots read them.
struct StationSource {
    struct Map {
        std::vector<graphs::StationPoint> stations;
        graphs::StationExtent extent;
    };
    // The station of each list entry and the extent; nullopt when there is
    // nothing to show (the read-outs have said why).
    std::function<std::optional<Map>()> map;
    // The number of stations with data in each year from the first to the last.
    std::function<std::vector<float>(int firstYear, int lastYear)> counts;
    // The number of stations listed for the generation.
    std::function<int()> listed;
};

class ResultGraphs {
public:
    // A device that draws a request on hardcopy: device 2 printer, 3 file,
    // 4 clipboard.
    using DevicePlotter = std::function<void(int device, const graphs::GraphRecord& request)>;

    ResultGraphs(Services& services, NetworkModel& network, Reservoir& reservoirs, GraphWindows& windows);
    ResultGraphs(const ResultGraphs&) = delete;
    ResultGraphs& operator=(const ResultGraphs&) = delete;

    GraphRecords& records() { return records_; }
    const GraphRecords& records() const { return records_; }
    GraphWindows& windows() { return windows_; }

    // ------------------------------------------------------------ drawing

    // Draws the graph of a request on the current output: with a record
    // stored under the request's handle, its graph type, line style,
    // proportional flag, number and years are drawn (handle and output stay
    // the request's). The builder's result: 1 drawn, 0 not.
    int GR_Plot(const graphs::GraphRecord& request);

    // The builders: each makes the request's window current (screen output)
    // and titles it, then, when the request is of its own type, reads its
    // series, fills the text block and draws. 1 drawn, 0 not (after a box
    // where the graph cannot be drawn).
    int GR_MonthlyHydrograph(const graphs::GraphRecord& request);
    int GR_YearlyHydrograph(const graphs::GraphRecord& request);
    int GR_MeanMonthlyFlows(const graphs::GraphRecord& request);
    int GR_GrossYield(const graphs::GraphRecord& request);
    int GR_ScatterDiagram(const graphs::GraphRecord& request);
    int GR_Histogram(const graphs::GraphRecord& request);
    int GR_CumulativeFrequency(const graphs::GraphRecord& request);
    int GR_ReservoirPlot(const graphs::GraphRecord& request);
    int GR_GeographicStationPlot(const graphs::GraphRecord& request);
    int GR_TemporalStationPlot(const graphs::GraphRecord& request);

    // ------------------------------------------------------------ windows

    // Plots a prepared request: output 1 opens a graph window (its handle is
    // written into the request), stores the request under it and draws it on
    // the screen; output 2 hands it to the device plotter for the printer.
    // Other outputs do nothing.
    void MN_PlotGraph(graphs::GraphRecord& request);
    // Screen output of a request whose handle names a graph window: the
    // status bar says where the plot goes, the graph is drawn (GR_Plot) and
    // "Ready" follows. Nothing for a handle of 0 or less.
    void plotOnScreen(const graphs::GraphRecord& request);
    // The resize or expose event of a graph window redraws its graph.
    void MN_RedrawGraph(const kit::Event& event) { windows_.MN_RedrawGraph(event); }
    // Closes the window of a stored graph, as its close box does; nothing
    // for a handle without a record.
    void MN_CloseGraph(int handle);
    // Redraws a stored graph; nothing for a handle without a record.
    void MN_RefreshGraph(int handle);
    // Closes every graph window and deletes its record (the results they
    // showed are gone).
    void closeAll();

    // ------------------------------------------------------------ connections

    void setDevicePlotter(DevicePlotter plotter) { device_ = std::move(plotter); }
    // The hardcopy driver selected now (1-12), for the status text of a plot.
    void setDriver(std::function<int()> driver) { driver_ = std::move(driver); }
    void setStationSource(StationSource source) { stations_ = std::move(source); }

private:
    struct RouteData {
        std::vector<float> simulated;
        std::vector<float> observed;
        int first = 0;  // the period of the first value
        int station = 0;
    };

    // The request's window becomes the current output and takes the type's
    // window title; true when the request is of that type.
    bool begin(const graphs::GraphRecord& request, graphs::GraphType type, int titleId);
    // The flows of the request's route over its years; nullopt after one box
    // when the route or the years cannot be read, or (needsStation) when the
    // route has no gauging station.
    std::optional<RouteData> readRoute(const graphs::GraphRecord& request, int noStationTextId);
    // The first period of the request's years; 0 with one box when they lie
    // outside the periods a route or reservoir holds.
    int firstPeriod(const graphs::GraphRecord& request, const std::function<void(int period)>& report) const;
    void draw(const graphs::GraphRecord& request, const graphs::Graph& graph, const std::string& stationLabel);
    std::string stationLabel(int station) const;
    // The histogram and the cumulative frequency curve.
    int frequency(const graphs::GraphRecord& request, graphs::GraphType type, int windowTitleId, int noStationTextId,
                  int titleId);
    void sorry(int textId);
    void redraw(int handle);

    Services& svc_;
    NetworkModel& net_;
    Reservoir& rv_;
    GraphWindows& windows_;
    GraphRecords records_;
    DevicePlotter device_;
    std::function<int()> driver_;
    StationSource stations_;
};

}  // namespace qavo
