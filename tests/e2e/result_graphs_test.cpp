// The result graphs of the example network BAR from end to end: after the
// run each graph type is plotted on the screen in a graph window of its own
// and what the window shows (its title, the status texts and every element
// of the plot) is compared with its golden transcript in
// tests/data/e2e/graphs/. Resizing and exposing a window draws the same
// graph again; closing the network closes every graph window. The station
// plots come from File > Create Rainfile with the rain gauges of the Baron
// Fork, shown on the screen from the rainfile dialog.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "example_run.h"
#include "graphs/graph.h"
#include "resources/ids/main_window.h"
#include "resources/ids/rainfile_dialogs.h"
#include "resources/ids/services_dialogs.h"

namespace {

using kit::Step;
using qavo::graphs::GraphRecord;
using qavo::graphs::GraphType;

constexpr int kGaugedRoute = 1;  // the basin's outflow, with the gauging station
constexpr int kReservoir = 1;
constexpr int kStartYear = 1972;
constexpr int kEndYear = 2000;

struct Plot {
    GraphType type;
    const char* golden;
    int proportional;
    int lineStyle;
};

const Plot kPlots[] = {
    {GraphType::MonthlyHydrograph, "BAR-1-monthly-hydrograph.txt", 1, 0},
    {GraphType::YearlyHydrograph, "BAR-2-yearly-hydrograph.txt", 0, 2},
    {GraphType::MeanMonthlyFlows, "BAR-3-mean-monthly-flows.txt", 1, 1},
    {GraphType::GrossYield, "BAR-4-gross-yield.txt", 1, 0},
    {GraphType::ScatterDiagram, "BAR-5-scatter-diagram.txt", 1, 0},
    {GraphType::Histogram, "BAR-6-histogram.txt", 0, 0},
    {GraphType::CumulativeFrequency, "BAR-7-cumulative-frequency.txt", 1, 3},
    {GraphType::ReservoirPlot, "BAR-8-reservoir-plot.txt", 1, 0},
};

std::filesystem::path golden(const char* name) { return std::filesystem::path(QAVO_TEST_DATA) / "e2e" / "graphs" / name; }

GraphRecord request(const Plot& p) {
    GraphRecord r;
    r.handle = 0;
    r.output = qavo::graphs::deviceNumber(qavo::graphs::PlotDevice::Screen);
    r.graphType = qavo::graphs::typeNumber(p.type);
    r.proportional = p.proportional;
    r.number = p.type == GraphType::ReservoirPlot ? kReservoir : kGaugedRoute;
    r.startYear = kStartYear;
    r.endYear = kEndYear;
    r.lineStyle = p.lineStyle;
    return r;
}

TEST(ResultGraphs, EveryGraphTypeOfBarInAWindowOfItsOwn) {
    e2e::ExampleRun bar("baron", "BAR");
    bar.openAndRun();
    qavo::ResultGraphs& graphs = bar.app.graphs();

    // The elements drawn into one window.
    const auto drawnInto = [&](int handle) {
        std::vector<std::string> lines;
        const std::string prefix = "graphics " + std::to_string(handle) + " ";
        for (const std::string& line : bar.kit.transcript())
            if (line.rfind(prefix, 0) == 0) lines.push_back(line);
        return lines;
    };

    int expectedHandle = 0;
    std::vector<std::string> scatter;
    for (const Plot& p : kPlots) {
        bar.kit.clearTranscript();
        GraphRecord r = request(p);
        graphs.MN_PlotGraph(r);
        ++expectedHandle;
        ASSERT_EQ(r.handle, expectedHandle) << p.golden;
        EXPECT_EQ(graphs.records().GR_FindType(r.graphType), r.handle);
        e2e::expectGolden(golden(p.golden), bar.kit.transcriptText() + "\n");
        // No box: every graph of BAR can be drawn.
        EXPECT_EQ(bar.kit.transcriptText().find("box "), std::string::npos) << p.golden;
        if (p.type == GraphType::ScatterDiagram) scatter = drawnInto(r.handle);
    }
    EXPECT_EQ(graphs.windows().count(), 8);
    EXPECT_EQ(graphs.records().count(), 8);

    // In the main loop a resize and an expose of the scatter diagram draw it
    // again, the same; File > Close Network closes every graph window and
    // forgets its graph; then File > Exit.
    bar.kit.clearTranscript();
    bar.kit.push({Step::resize(5, 640, 480), Step::expose(5), Step::command(qavo::cmd::kCloseNetwork),
                  Step::command(qavo::cmd::kExit)});
    bar.app.mainLoop();
    EXPECT_TRUE(bar.kit.scriptDone());
    std::vector<std::string> twice = scatter;
    twice.insert(twice.end(), scatter.begin(), scatter.end());
    EXPECT_EQ(drawnInto(5), twice);
    EXPECT_EQ(graphs.windows().count(), 0);
    EXPECT_EQ(graphs.records().count(), 0);
    EXPECT_TRUE(bar.kit.childWindows().empty());
    for (int h = 1; h <= 8; ++h) {
        EXPECT_NE(std::find(bar.kit.transcript().begin(), bar.kit.transcript().end(),
                            "window close " + std::to_string(h)),
                  bar.kit.transcript().end())
            << h;
    }
}

TEST(ResultGraphs, ANewRunClosesTheGraphWindows) {
    e2e::ExampleRun bar("baron", "BAR");
    bar.openAndRun();
    GraphRecord r = request(kPlots[0]);
    bar.app.graphs().MN_PlotGraph(r);
    ASSERT_EQ(bar.app.graphs().windows().count(), 1);
    // The run asks before it replaces its error report and Summary File.
    bar.command(qavo::cmd::kRunSimulation,
                {Step::push(qavo::dlg::kOutputCheck, qavo::dlg::output_check::kOverwrite),
                 Step::push(qavo::dlg::kOutputCheck, qavo::dlg::output_check::kOverwrite), Step::ok()});
    EXPECT_EQ(bar.app.graphs().windows().count(), 0);
    EXPECT_EQ(bar.app.graphs().records().count(), 0);
    EXPECT_EQ(bar.app.services().sg.flags().results, 1);
}

TEST(ResultGraphs, StationPlotsOfTheBaronForkGauges) {
    namespace dlg = qavo::dlg;
    namespace rain = qavo::dlg::create_rainfile;
    e2e::ExampleRun bar("baron", "BAR");
    bar.install();
    const std::filesystem::path gauges = std::filesystem::path(QAVO_TEST_DATA) / "rain";
    for (const char* gauge : {"BARON1.MP", "BARON2.MP", "BARON3.MP"})
        std::filesystem::copy_file(gauges / gauge, bar.dataDir() / gauge);
    const auto at = [&](const char* name) { return (bar.dataDir() / name).string(); };
    ASSERT_TRUE(bar.app.startUp({}));
    bar.kit.clearTranscript();

    std::vector<Step> steps = {
        Step::type(dlg::kCreateRainfile, rain::kCode, "BARON"),
        Step::type(dlg::kCreateRainfile, rain::kStartYear, "1972"),
        Step::type(dlg::kCreateRainfile, rain::kEndYear, "2000"),
        Step::type(dlg::kCreateRainfile, rain::kRainfile, at("BARON.RAN")),
        Step::type(dlg::kCreateRainfile, rain::kReport, at("BARON.OUT")),
    };
    for (const char* gauge : {"BARON1.MP", "BARON2.MP", "BARON3.MP"}) {
        steps.push_back(Step::type(dlg::kCreateRainfile, rain::kGauge, at(gauge)));
        steps.push_back(Step::push(dlg::kCreateRainfile, rain::kAdd));
    }
    steps.insert(steps.end(), {
                                  Step::push(dlg::kCreateRainfile, rain::kCalculate), Step::ok(),
                                  Step::check(dlg::kCreateRainfile, rain::kGeographic, true),
                                  Step::push(dlg::kCreateRainfile, rain::kScreen),
                                  Step::check(dlg::kCreateRainfile, rain::kTemporal, true),
                                  Step::push(dlg::kCreateRainfile, rain::kScreen),
                                  Step::resize(1, 640, 480),
                                  Step::push(dlg::kCreateRainfile, rain::kClose),
                              });
    bar.command(qavo::cmd::kCreateRainfile, steps);

    // What each window showed: its lines, up to its redraw.
    std::string geographic;
    std::string temporal;
    for (const std::string& line : bar.kit.transcript()) {
        if (line.rfind("window ", 0) != 0 && line.rfind("graphics ", 0) != 0) continue;
        const bool first = line.rfind("window open 1", 0) == 0 || line.rfind("window title 1", 0) == 0 ||
                           line.rfind("window close 1", 0) == 0 || line.rfind("graphics 1 ", 0) == 0;
        (first ? geographic : temporal) += line + "\n";
    }
    e2e::expectGolden(golden("BAR-9-geographic-station-plot.txt"), geographic);
    e2e::expectGolden(golden("BAR-10-temporal-station-plot.txt"), temporal);
    // The resize drew the map again; closing the dialog closed both windows.
    const auto& t = bar.kit.transcript();
    EXPECT_EQ(std::count(t.begin(), t.end(), "window title 1 \"Geographic Rainfall Station Plot\""), 2);
    EXPECT_EQ(std::count(t.begin(), t.end(), "window title 2 \"Temporal Rainfall Station Plot\""), 1);
    EXPECT_TRUE(bar.kit.childWindows().empty());
    EXPECT_EQ(bar.app.graphs().records().count(), 0);
    EXPECT_EQ(bar.kit.transcriptText().find("box \"Programming Error\""), std::string::npos);
}

}  // namespace
