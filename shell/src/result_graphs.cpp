// The builders of the result graphs, GR_Plot and the window operations.

#include "shell/result_graphs.h"

#include <string>
#include <string_view>

#include "catalogue/ids.h"
#include "network/network.h"
#include "reservoir/reservoir.h"
#include "resources/ids/main_window.h"
#include "services/fortran.h"
#include "services/message.h"
#include "services/services.h"
#include "services/text.h"
#include "shell/status_bar.h"

namespace qavo {

namespace {

using graphs::GraphRecord;
using graphs::GraphType;

// The drivers by their place in the Drivers submenu.
constexpr int kPrinterDriver = cmd::kDriverPrintManager - cmd::kDriverBase;
constexpr int kMetafileDriver = cmd::kDriverMetafile - cmd::kDriverBase;
constexpr int kMonths = 12;
constexpr std::string_view kMillionCubicMetres = "Mm\xB3";

}  // namespace

ResultGraphs::ResultGraphs(Services& services, NetworkModel& network, Reservoir& reservoirs, GraphWindows& windows)
    : svc_(services), net_(network), rv_(reservoirs), windows_(windows), records_(services) {
    windows_.setRedraw([this](int handle) { redraw(handle); });
    windows_.setForget([this](int handle) { records_.GR_Delete(handle); });
}

// ---------------------------------------------------------------- drawing

int ResultGraphs::GR_Plot(const GraphRecord& request) {
    GraphRecord r = request;
    if (const GraphRecord* stored = records_.find(request.handle)) {
        r.graphType = stored->graphType;
        r.lineStyle = stored->lineStyle;
        r.proportional = stored->proportional;
        r.number = stored->number;
        r.startYear = stored->startYear;
        r.endYear = stored->endYear;
    }
    switch (r.graphType) {
    case graphs::typeNumber(GraphType::MonthlyHydrograph):
        return GR_MonthlyHydrograph(r);
    case graphs::typeNumber(GraphType::YearlyHydrograph):
        return GR_YearlyHydrograph(r);
    case graphs::typeNumber(GraphType::MeanMonthlyFlows):
        return GR_MeanMonthlyFlows(r);
    case graphs::typeNumber(GraphType::GrossYield):
        return GR_GrossYield(r);
    case graphs::typeNumber(GraphType::ScatterDiagram):
        return GR_ScatterDiagram(r);
    case graphs::typeNumber(GraphType::Histogram):
        return GR_Histogram(r);
    case graphs::typeNumber(GraphType::CumulativeFrequency):
        return GR_CumulativeFrequency(r);
    case graphs::typeNumber(GraphType::ReservoirPlot):
        return GR_ReservoirPlot(r);
    case graphs::typeNumber(GraphType::GeographicStationPlot):
        return GR_GeographicStationPlot(r);
    case graphs::typeNumber(GraphType::TemporalStationPlot):
        return GR_TemporalStationPlot(r);
    default:
        break;
    }
    Message(svc_.es).clear().text(txt::kUnknownGraphType).number(r.graphType).show(txt::kProgrammingError).clear();
    return 0;
}

bool ResultGraphs::begin(const GraphRecord& request, GraphType type, int titleId) {
    if (request.output == graphs::deviceNumber(graphs::PlotDevice::Screen)) {
        svc_.kit.graphics().selectWindow(request.handle);
        svc_.kit.setChildWindowTitle(request.handle, svc_.lg.text(titleId));
    }
    return request.isType(type);
}

void ResultGraphs::sorry(int textId) { Message(svc_.es).clear().text(textId).show(txt::kSorry).clear(); }

int ResultGraphs::firstPeriod(const GraphRecord& request, const std::function<void(int period)>& report) const {
    const graphs::YearRange range{request.startYear, request.endYear};
    if (range.years() == 0) return 0;
    const int first = kMonths * (request.startYear - svc_.sg.SG_GetStartYear()) + 1;
    const int last = first + range.months() - 1;
    // One message for the whole range, not one for every month.
    if (first < 1 || last > kMaxPeriods) {
        report(first < 1 ? first : last);
        return 0;
    }
    return first;
}

std::optional<ResultGraphs::RouteData> ResultGraphs::readRoute(const GraphRecord& request, int noStationTextId) {
    const int route = request.number;
    Routes& rt = net_.rt;
    // A route that has gone is reported once, as reading its first value would.
    if (rt.RT_Exists(route) == 0) {
        rt.RT_GetValue(route, 1);
        return std::nullopt;
    }
    const int first = firstPeriod(request, [&](int period) { rt.RT_GetValue(route, period); });
    if (first < 1) return std::nullopt;

    RouteData data;
    data.first = first;
    data.station = rt.RT_GetStation(route);
    if (data.station > 0 && net_.od.OD_HasRoute(route) == 0) net_.ob.OB_Transfer(data.station);
    if (noStationTextId != 0 && data.station <= 0) {
        sorry(noStationTextId);
        return std::nullopt;
    }
    if (svc_.sg.flags().systemOk == 0) return std::nullopt;

    const int months = graphs::YearRange{request.startYear, request.endYear}.months();
    data.simulated.reserve(static_cast<std::size_t>(months));
    for (int i = 0; i < months; ++i) data.simulated.push_back(rt.RT_GetValue(route, first + i));
    if (data.station > 0) {
        data.observed.reserve(static_cast<std::size_t>(months));
        for (int i = 0; i < months; ++i) data.observed.push_back(net_.od.OD_GetValue(first + i));
    }
    return data;
}

std::string ResultGraphs::stationLabel(int station) const {
    if (station <= 0) return {};
    std::string name = net_.ob.OB_GetName(station).trimmed();
    if (name.empty()) {
        // The file-name part of the observed-flows file, cut before its first ".".
        std::string part = FILEPART(svc_.es, net_.ob.OB_GetFileName(station).view()).trimmed();
        name = part.substr(0, part.find('.'));
    }
    return "(" + name + ")";
}

void ResultGraphs::draw(const GraphRecord& request, const graphs::Graph& graph, const std::string& label) {
    GraphCaption caption;
    caption.observed = svc_.lg.text(txt::kObservedLegend);
    caption.simulated = svc_.lg.text(txt::kSimulatedLegend);
    caption.stationLabel = label;
    caption.date = svc_.clock.now();
    drawGraph(svc_.kit.graphics(), request, graph, caption);
}

namespace {

graphs::RouteSeries seriesOf(const std::vector<float>& simulated, const std::vector<float>& observed) {
    return {simulated, observed};
}

}  // namespace

int ResultGraphs::GR_MonthlyHydrograph(const GraphRecord& request) {
    if (!begin(request, GraphType::MonthlyHydrograph, txt::kMonthlyHydrographWindow)) return 0;
    const auto data = readRoute(request, 0);
    if (!data) return 0;
    const std::string title = svc_.lg.text(txt::kMonthlyHydrographsTitle);
    const std::string x = svc_.lg.text(txt::kHydrologicalYearAxis);
    const std::string y = svc_.lg.text(txt::kMonthlyFlowAxis);
    draw(request,
         graphs::monthlyHydrograph({request.startYear, request.endYear}, seriesOf(data->simulated, data->observed),
                                   {title, x, y}),
         stationLabel(data->station));
    return 1;
}

int ResultGraphs::GR_YearlyHydrograph(const GraphRecord& request) {
    if (!begin(request, GraphType::YearlyHydrograph, txt::kYearlyHydrographWindow)) return 0;
    const auto data = readRoute(request, 0);
    if (!data) return 0;
    const std::string title = svc_.lg.text(txt::kYearlyHydrographsTitle);
    const std::string x = svc_.lg.text(txt::kHydrologicalYearAxis);
    const std::string y = svc_.lg.text(txt::kAnnualFlowAxis);
    draw(request,
         graphs::yearlyHydrograph({request.startYear, request.endYear}, seriesOf(data->simulated, data->observed),
                                  {title, x, y}),
         stationLabel(data->station));
    return 1;
}

int ResultGraphs::GR_MeanMonthlyFlows(const GraphRecord& request) {
    if (!begin(request, GraphType::MeanMonthlyFlows, txt::kMeanMonthlyFlowsWindow)) return 0;
    const auto data = readRoute(request, 0);
    if (!data) return 0;
    const std::string title = svc_.lg.text(txt::kMeanMonthlyFlowsTitle);
    const std::string x = svc_.lg.text(txt::kMonthAxis);
    const std::string y = svc_.lg.text(txt::kMeanFlowAxis);
    draw(request,
         graphs::meanMonthlyFlows({request.startYear, request.endYear}, seriesOf(data->simulated, data->observed),
                                  {title, x, y}),
         stationLabel(data->station));
    return 1;
}

int ResultGraphs::GR_GrossYield(const GraphRecord& request) {
    if (!begin(request, GraphType::GrossYield, txt::kGrossYieldWindow)) return 0;
    auto data = readRoute(request, txt::kGrossYieldNeedsStation);
    if (!data) return 0;
    // The search runs on the observed flows of the route: they are loaded
    // again when the buffer no longer holds them.
    if (net_.od.OD_HasRoute(request.number) == 0) {
        Message(svc_.es).clear().text(txt::kReloading).inform(txt::kYieldTitle).clear();
        net_.ob.OB_Transfer(data->station);
        for (std::size_t i = 0; i < data->observed.size(); ++i) {
            data->observed[i] = net_.od.OD_GetValue(data->first + static_cast<int>(i));
        }
    }
    const std::string title = svc_.lg.text(txt::kGrossYieldTitle);
    const std::string x = svc_.lg.text(txt::kStorageCapacityAxis);
    const std::string y = svc_.lg.text(txt::kGrossYieldAxis);
    const auto graph = graphs::grossYield({request.startYear, request.endYear},
                                          seriesOf(data->simulated, data->observed), {title, x, y});
    // A mean annual flow below 0.001 draws nothing, without a message.
    if (!graph) return 0;
    draw(request, *graph, stationLabel(data->station));
    return 1;
}

int ResultGraphs::GR_ScatterDiagram(const GraphRecord& request) {
    if (!begin(request, GraphType::ScatterDiagram, txt::kScatterDiagramWindow)) return 0;
    const auto data = readRoute(request, txt::kScatterNeedsStation);
    if (!data) return 0;
    const std::string title = svc_.lg.text(txt::kScatterDiagramTitle);
    const std::string x = svc_.lg.text(txt::kObservedFlowAxis);
    const std::string y = svc_.lg.text(txt::kSimulatedFlowAxis);
    draw(request,
         graphs::scatterDiagram({request.startYear, request.endYear}, seriesOf(data->simulated, data->observed),
                                {title, x, y}),
         stationLabel(data->station));
    return 1;
}

int ResultGraphs::frequency(const GraphRecord& request, GraphType type, int windowTitleId, int noStationTextId,
                            int titleId) {
    if (!begin(request, type, windowTitleId)) return 0;
    const auto data = readRoute(request, noStationTextId);
    if (!data) return 0;
    const std::string title = svc_.lg.text(titleId);
    const std::string x = svc_.lg.text(txt::kHistogramFlowAxis);
    const std::string y = svc_.lg.text(txt::kFrequencyAxis);
    graphs::Graph graph;
    switch (graphs::frequencyGraph(type, seriesOf(data->simulated, data->observed), {title, x, y}, graph)) {
    case graphs::HistStatus::MeanTooLow:
        sorry(txt::kObservedFlowsTooLow);
        return 0;
    case graphs::HistStatus::RangeTooLow:
        sorry(txt::kFlowsTooLow);
        return 0;
    case graphs::HistStatus::Done:
        break;
    }
    draw(request, graph, stationLabel(data->station));
    return 1;
}

int ResultGraphs::GR_Histogram(const GraphRecord& request) {
    return frequency(request, GraphType::Histogram, txt::kHistogramWindow, txt::kHistogramNeedsStation,
                     txt::kMonthlyHistogramTitle);
}

int ResultGraphs::GR_CumulativeFrequency(const GraphRecord& request) {
    return frequency(request, GraphType::CumulativeFrequency, txt::kCumulativeFrequencyWindow,
                     txt::kCumulativeNeedsStation, txt::kCumulativeFrequencyTitle);
}

int ResultGraphs::GR_ReservoirPlot(const GraphRecord& request) {
    if (!begin(request, GraphType::ReservoirPlot, txt::kReservoirPlotWindow)) return 0;
    const int module = request.number;
    // A reservoir that has gone is reported once, as reading its first
    // storage would.
    if (rv_.RV_Exists(module) == 0) {
        rv_.RV_GetValue(module, 1);
        return 0;
    }
    const int first = firstPeriod(request, [&](int period) { rv_.RV_GetValue(module, period); });
    if (first < 1 || svc_.sg.flags().systemOk == 0) return 0;

    const int months = graphs::YearRange{request.startYear, request.endYear}.months();
    std::vector<float> drafts;
    std::vector<float> storages;
    drafts.reserve(static_cast<std::size_t>(months));
    storages.reserve(static_cast<std::size_t>(months));
    for (int i = 0; i < months; ++i) {
        drafts.push_back(rv_.RV_GetDraft(module, first + i));
        storages.push_back(rv_.RV_GetValue(module, first + i));
    }
    const float fullSupply = rv_.RV_GetMaxCap(module);
    // The capacity with 2 decimals in 7 characters, left-adjusted.
    std::string capacity = fortran::F(fullSupply, 7, 2);
    capacity.erase(0, capacity.find_first_not_of(' '));
    const std::string name = rv_.RV_GetName(module).trimmed();
    const std::string upper = svc_.lg.text(txt::kActualDraftTitle);
    const std::string storage =
        svc_.lg.text(txt::kStorageStateTitle) + " " + capacity + " " + std::string(kMillionCubicMetres);
    const std::string x = svc_.lg.text(txt::kReservoirYearAxis);
    draw(request,
         graphs::reservoirPlot({request.startYear, request.endYear}, drafts, storages, fullSupply,
                               {name, x, " ", upper, storage}),
         {});
    return 1;
}

int ResultGraphs::GR_GeographicStationPlot(const GraphRecord& request) {
    if (!begin(request, GraphType::GeographicStationPlot, txt::kGeographicPlotWindow)) return 0;
    if (!stations_.map || svc_.sg.flags().systemOk == 0) return 0;
    const auto map = stations_.map();
    if (!map) return 0;
    const std::string title = svc_.lg.text(txt::kStationLocationsTitle);
    const std::string x = svc_.lg.text(txt::kLongitudeAxis);
    draw(request, graphs::geographicStationPlot(map->stations, map->extent, {title, x, " "}), {});
    return 1;
}

int ResultGraphs::GR_TemporalStationPlot(const GraphRecord& request) {
    if (!begin(request, GraphType::TemporalStationPlot, txt::kTemporalPlotWindow)) return 0;
    if (!stations_.counts || svc_.sg.flags().systemOk == 0) return 0;
    const std::vector<float> counts = stations_.counts(request.startYear, request.endYear);
    const float listed = stations_.listed ? static_cast<float>(stations_.listed()) : 0.0F;
    const std::string title = svc_.lg.text(txt::kTemporalDistributionTitle);
    const std::string x = svc_.lg.text(txt::kYearAxis);
    const std::string y = svc_.lg.text(txt::kNumberOfStationsAxis);
    draw(request,
         graphs::temporalStationPlot({request.startYear, request.endYear}, counts, listed, {title, x, y}), {});
    return 1;
}

// ---------------------------------------------------------------- windows

void ResultGraphs::plotOnScreen(const GraphRecord& request) {
    if (request.handle <= 0) return;
    kit::Kit& kit = svc_.kit;
    const int driver = driver_ ? driver_() : kPrinterDriver;
    const int where = driver == kMetafileDriver  ? txt::kPlottingToClipboard
                      : driver == kPrinterDriver ? txt::kPlottingToPrinter
                                                 : txt::kPlottingToFile;
    kit.setStatusText(status::kMessage, svc_.lg.text(where));
    GR_Plot(request);
    kit.setStatusText(status::kMessage, svc_.lg.text(txt::kReady));
    svc_.es.ES_Clear();
    svc_.es.ES_TakeKitError("Function MN_PlotToDevice:");
}

void ResultGraphs::MN_PlotGraph(GraphRecord& request) {
    if (request.output == graphs::deviceNumber(graphs::PlotDevice::Screen)) {
        const int handle = windows_.MN_OpenGraphWindow();
        if (handle <= 0) return;
        request.handle = handle;
        if (records_.GR_Add(request) == 1) plotOnScreen(request);
    } else if (request.output == graphs::deviceNumber(graphs::PlotDevice::Hardcopy)) {
        request.handle = 0;
        if (device_) device_(graphs::deviceNumber(graphs::PlotDevice::Hardcopy), request);
    }
}

void ResultGraphs::redraw(int handle) {
    GraphRecord request;
    request.handle = handle;
    request.output = graphs::deviceNumber(graphs::PlotDevice::Screen);
    request.graphType = 0;
    plotOnScreen(request);
}

void ResultGraphs::MN_CloseGraph(int handle) {
    if (records_.GR_Exists(handle) == 0) return;
    windows_.MN_CloseGraphWindow(handle);
    svc_.es.ES_Clear();
}

void ResultGraphs::MN_RefreshGraph(int handle) {
    if (records_.GR_Exists(handle) == 0) return;
    kit::Event event;
    event.type = kit::EventType::Expose;
    event.win = handle;
    MN_RedrawGraph(event);
}

void ResultGraphs::closeAll() {
    while (windows_.count() > 0) windows_.MN_CloseGraphWindow(windows_.handles().back());
}

}  // namespace qavo
