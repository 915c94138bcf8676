// The graph records and windows and the builders of the result graphs on
// the headless kit: the Graph Module Pointer Array, the window table with
// its limit and compaction, GR_Plot with stored records and unknown types,
// the builders' refusals (no gauging station, flows too low, a route that
// has gone), the station label, the coefficient of efficiency shown, the
// station plots, and the redraws and closes of graph windows.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "graphs/series.h"
#include "kit/headless.h"
#include "kit/transcript.h"
#include "shell/application.h"
#include "shell/graph_drawing.h"
#include "testing/services_fixture.h"

namespace {

using kit::Step;
using kit::transcript::okBox;
using qavo::graphs::GraphRecord;
using qavo::graphs::GraphType;

// Output number of the screen. The hardcopy test uses 2 for the printer, and 3 for an output that
// is not plotted from a prepared record.
constexpr int kScreen = 1;
// Two years of twelve months give the periods 1 to 24 that start() fills and observedFile()
// writes.
constexpr int kStartYear = 1990;
constexpr int kEndYear = 1991;
constexpr int kRoute = 7;         // with a gauging station whose file is R12FLOW.OBS
constexpr int kBareRoute = 8;     // without a gauging station
constexpr int kFlatRoute = 9;     // with a station that observed the same flow every month

// Handle 0 means that no window exists yet; plotting on the screen gives the request one. The
// number is the route for flow graphs, and the station plots pass 0 because they belong to no
// route.
GraphRecord request(GraphType type, int number, int handle = 0) {
    GraphRecord r;
    r.handle = handle;
    r.output = kScreen;
    r.graphType = qavo::graphs::typeNumber(type);
    r.proportional = 1;
    r.number = number;
    r.startYear = kStartYear;
    r.endYear = kEndYear;
    return r;
}

// An observed-flows file of the years 1990 and 1991 in the monthly table layout.
std::string observedFile(float (*flow)(int month)) {
    // Each line is a year in 8 characters followed by twelve values of 8 characters, so 3.0 is
    // written as three spaces and 3.000. The flow function gets the running period and not the
    // month of the year: the first value of 1991 is period 12 * 1 + 1 = 13.
    std::string text;
    for (int year = kStartYear; year <= kEndYear; ++year) {
        char line[16];
        std::snprintf(line, sizeof line, "    %4d", year);
        text += line;
        for (int m = 1; m <= 12; ++m) {
            char value[16];
            std::snprintf(value, sizeof value, " %7.3f", static_cast<double>(flow(12 * (year - kStartYear) + m)));
            text += value;
        }
        text += "\n";
    }
    return text;
}

class ResultGraphsTest : public ::testing::Test {
protected:
    // The clock is fixed because graphs carry the date; the tests expect 2000/07/05 among the
    // drawn texts.
    ResultGraphsTest() { app.services().clock.set({2000, 7, 5, 9, 5, 3}); }
    // This body runs before the members are destroyed, so the units are closed while the
    // application and the folder with their files still exist.
    ~ResultGraphsTest() override { app.services().units.closeAll(); }

    // A network of three routes over 1990-1991 whose simulated flow in period
    // p is p; routes 7 and 9 have gauging stations.
    void start() {
        // A failed ASSERT in here leaves start() but not the test that called it, so the checks of
        // that test still run and may fail as a consequence.
        ASSERT_TRUE(app.startUp({}));
        qavo::SystemGlobals& sg = app.services().sg;
        sg.SG_SetStartYear(kStartYear);
        sg.SG_SetEndYear(kEndYear);
        sg.SG_SetInDir(folder.str() + "/");
        sg.SG_SetOutDir(folder.str() + "/");
        qavo::Routes& rt = app.network().rt;
        for (int route : {kRoute, kBareRoute, kFlatRoute}) {
            // The route has to be in the network before flows can be set for it. Period p gets the
            // flow p, so the simulated flows rise from 1 to 24.
            ASSERT_EQ(rt.RT_Read(route, " "), 1);
            for (int p = 1; p <= 24; ++p) rt.RT_SetValue(route, p, static_cast<float>(p));
        }
        // The remainder makes the flow run from 1.5 in period 1 to 11.5 in period 11 and drop to
        // 0.5 in period 12, the same in both years. The observed flows therefore vary, which the
        // scatter diagram needs to show a number.
        const std::string varying =
            folder.write("R12FLOW.OBS", observedFile([](int p) { return static_cast<float>(p % 12) + 0.5F; }));
        const std::string flat = folder.write("FLAT.OBS", observedFile([](int) { return 3.0F; }));
        ASSERT_GT(rt.RT_AddStation(kRoute, varying), 0) << kit.transcriptText();
        ASSERT_GT(rt.RT_AddStation(kFlatRoute, flat), 0) << kit.transcriptText();
        // The graph windows depend on this flag: when it is clear, the next MN_SetMenuStates
        // closes them. It is set by hand because no simulation is run here.
        app.services().sg.flags().results = 1;
        // Clearing the transcript last means that a test sees just the lines it causes itself, not
        // those of starting up and adding stations.
        kit.clearTranscript();
    }

    qavo::ResultGraphs& graphs() { return app.graphs(); }

    // Plots a request on the screen; answers its window.
    int plot(GraphRecord r) {
        // MN_PlotGraph writes the window's handle into the record it is given. The record is a
        // copy here, so the caller's request stays unchanged and the handle is returned instead;
        // it is 0 when no window could be opened.
        graphs().MN_PlotGraph(r);
        return r.handle;
    }

    // The boxes shown since the transcript was last cleared.
    std::vector<std::string> boxes() const {
        std::vector<std::string> out;
        // rfind with position 0 can match at the start of the line alone, so this is a test for
        // the prefix.
        for (const std::string& line : kit.transcript())
            if (line.rfind("box ", 0) == 0) out.push_back(line);
        return out;
    }

    // The texts of a window's plot of one role.
    std::vector<std::string> texts(int handle, kit::Role role) {
        // The texts come in the order in which they were drawn, and tests rely on it by indexing
        // or taking the front. A window with no plot gives an empty list, and shapes of the role
        // that are not text are passed over.
        std::vector<std::string> out;
        const kit::Plot* plot = kit.graphics().plotOf(handle);
        if (plot == nullptr) return out;
        for (const kit::Element& e : plot->elements) {
            if (e.role != role) continue;
            if (const auto* t = std::get_if<kit::TextElement>(&e.shape)) out.push_back(t->text);
        }
        return out;
    }

    // Unlike texts(), this counts elements of every shape, so it also works for data sets, which
    // are not text.
    int count(int handle, kit::Role role) {
        int n = 0;
        const kit::Plot* plot = kit.graphics().plotOf(handle);
        if (plot == nullptr) return 0;
        for (const kit::Element& e : plot->elements) n += e.role == role ? 1 : 0;
        return n;
    }

    // The order of these members matters: the application takes the kit, so the kit must be built
    // before it, and destruction runs the other way, application first and folder last.
    qavo::test::TempFolder folder{"qavo-graphs"};
    kit::HeadlessKit kit;
    qavo::Application app{kit};
};

// ---------------------------------------------------------------- the Graph Module Pointer Array

TEST_F(ResultGraphsTest, RecordsGrowByThreeCompactAndFreeTheArray) {
    start();
    qavo::GraphRecords& records = graphs().records();
    EXPECT_EQ(records.allocated(), 0);
    // The fourth record is what forces a second growth: three records fit the first block, and the
    // fourth takes the array from 3 to 6.
    for (int handle = 1; handle <= 4; ++handle) {
        GraphRecord r = request(GraphType::MonthlyHydrograph, kRoute, handle);
        r.graphType = handle;  // types 1 to 4
        ASSERT_EQ(records.GR_Add(r), 1);
    }
    EXPECT_EQ(records.count(), 4);
    EXPECT_EQ(records.allocated(), 6);
    // GR_Find answers a position counted from 1, or 0 for none. Handle and position are still
    // equal here; they part after the delete below, when handle 3 is found at position 2.
    EXPECT_EQ(records.GR_Find(3), 3);
    EXPECT_EQ(records.GR_Exists(4), 1);
    EXPECT_EQ(records.GR_Exists(5), 0);
    EXPECT_EQ(records.GR_FindType(2), 2);
    EXPECT_EQ(records.GR_FindType(7), 0);

    // Deleting the 2nd moves the later ones down; the free records stay.
    EXPECT_EQ(records.GR_Delete(2), 1);
    EXPECT_EQ(records.GR_Delete(2), 0);
    EXPECT_EQ(records.count(), 3);
    // The delete gives up one record, so 6 become 5: three in use and two free. A free record is
    // known by its handle of -1, as position 4 shows.
    EXPECT_EQ(records.allocated(), 5);
    EXPECT_EQ(records.GR_Find(3), 2);
    EXPECT_EQ(records.at(3)->handle, 4);
    EXPECT_EQ(records.at(4)->handle, -1);

    // The last graph gone, the array goes; the next store grows it to three.
    for (int handle : {1, 3, 4}) EXPECT_EQ(records.GR_Delete(handle), 1);
    EXPECT_EQ(records.count(), 0);
    EXPECT_EQ(records.allocated(), 0);
    ASSERT_EQ(records.GR_Add(request(GraphType::Histogram, kRoute, 9)), 1);
    EXPECT_EQ(records.allocated(), 3);
    EXPECT_EQ(*records.at(1), request(GraphType::Histogram, kRoute, 9));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ResultGraphsTest, RecordInitKeepsTheLineStyleAndRefusesPositionsOutside) {
    start();
    qavo::GraphRecords& records = graphs().records();
    GraphRecord r = request(GraphType::ScatterDiagram, kRoute, 1);
    // A line style other than the default is needed, or the comparison further down could not tell
    // a kept style from a reset one.
    r.lineStyle = 4;
    ASSERT_EQ(records.GR_Add(r), 1);
    // Positions count from 1 up to the allocated number, which is 3 after the first store, so 0
    // and 4 are the nearest ones outside on either side.
    EXPECT_EQ(records.GR_INIT(0), 0);
    EXPECT_EQ(records.GR_INIT(4), 0);
    EXPECT_EQ(records.GR_INIT(1), 1);
    GraphRecord freed;
    freed.lineStyle = 4;
    EXPECT_EQ(*records.at(1), freed);
    // The free record in use is taken again by the next store.
    ASSERT_EQ(records.GR_Add(request(GraphType::GrossYield, kRoute, 2)), 1);
    EXPECT_EQ(records.at(1)->handle, 2);
    EXPECT_EQ(records.count(), 1);
}

TEST_F(ResultGraphsTest, SecondRecordOfAHandleAndAClearSystemFlagAreRefused) {
    start();
    qavo::GraphRecords& records = graphs().records();
    ASSERT_EQ(records.GR_Add(request(GraphType::MonthlyHydrograph, kRoute, 3)), 1);
    // The answer to a box must be queued before the call that shows it, because the call does not
    // return until the box has been answered.
    kit.push(Step::ok());
    EXPECT_EQ(records.GR_Add(request(GraphType::Histogram, kRoute, 3)), 0);
    EXPECT_EQ(boxes(), (std::vector<std::string>{okBox(
                           "Programming Error",
                           "Error in Graph Module\rHandle Number 3\ralready exists in the Network and can not be "
                           "added again.")}));
    EXPECT_EQ(records.count(), 1);

    // With this flag clear, a new handle is refused as well, and no further record can be made.
    // Deleting still works in that state and sets the flag back to 1.
    app.services().sg.flags().systemOk = 0;
    EXPECT_EQ(records.GR_Add(request(GraphType::Histogram, kRoute, 4)), 0);
    EXPECT_EQ(records.GR_NewSlot(), 0);
    // A delete sets the flag again.
    EXPECT_EQ(records.GR_Delete(3), 1);
    EXPECT_EQ(app.services().sg.flags().systemOk, 1);
}

// ---------------------------------------------------------------- windows

TEST_F(ResultGraphsTest, TwentyFirstWindowIsRefusedAndStoresNoGraph) {
    start();
    // Handles are given from 1 upwards, so the loop also checks that the i-th window gets handle
    // i.
    for (int i = 1; i <= 20; ++i) ASSERT_EQ(plot(request(GraphType::MeanMonthlyFlows, kRoute)), i);
    kit.clearTranscript();
    kit.push(Step::ok());
    EXPECT_EQ(plot(request(GraphType::MeanMonthlyFlows, kRoute)), 0);
    // The whole transcript is compared, not just its boxes, so a window title or status line
    // written before the refusal would fail the test.
    EXPECT_EQ(kit.transcript(), (std::vector<std::string>{kit::transcript::box(
                                    "Window Error", kit::Icon::Stop, kit::Buttons::Ok, 1,
                                    "Maximum of child windows created.\rPlease close one and try again.", 1)}));
    EXPECT_EQ(graphs().windows().count(), 20);
    EXPECT_EQ(graphs().records().count(), 20);
}

TEST_F(ResultGraphsTest, ClosingTheSecondOfThreeWindowsCompactsTheTable) {
    start();
    for (GraphType t : {GraphType::MonthlyHydrograph, GraphType::YearlyHydrograph, GraphType::GrossYield})
        plot(request(t, kRoute));
    // The queued step becomes the event that waitEvent returns, and the application handles it as
    // it would a user closing window 2.
    kit.push(Step::close(2));
    int quit = 0;
    const kit::Event event = kit.waitEvent();
    app.MN_CloseRequest(quit, &event);
    // The table closes the gap but the windows keep their handles, so the third window is still 3
    // and not 2.
    EXPECT_EQ(graphs().windows().handles(), (std::vector<int>{1, 3}));
    EXPECT_EQ(graphs().windows().count(), 2);
    EXPECT_EQ(graphs().records().GR_Exists(2), 0);
    // GR_FindType answers the window's handle and not the position: the gross yield record is now
    // at position 2, yet the answer is 3.
    EXPECT_EQ(graphs().records().GR_FindType(qavo::graphs::typeNumber(GraphType::GrossYield)), 3);
    EXPECT_EQ(kit.graphics().plotOf(2), nullptr);
    EXPECT_EQ(kit.childWindows(), (std::vector<int>{1, 3}));
    EXPECT_EQ(quit, 0);
}

TEST_F(ResultGraphsTest, AWindowWhoseGraphWasRefusedRedrawsAsUnknownType) {
    start();
    // The clear flag makes the record store refuse the graph, while the window is opened all the
    // same. That leaves a window in the table with no record behind it.
    app.services().sg.flags().systemOk = 0;
    EXPECT_EQ(plot(request(GraphType::MonthlyHydrograph, kRoute)), 1);
    EXPECT_EQ(graphs().records().count(), 0);
    EXPECT_EQ(graphs().windows().count(), 1);
    app.services().sg.flags().systemOk = 1;
    kit.clearTranscript();
    // The expose step is taken by waitEvent, and the ok step stays queued for the box that the
    // redraw shows. With no stored record to draw from, the type in that message is 0.
    kit.push({Step::expose(1), Step::ok()});
    graphs().MN_RedrawGraph(kit.waitEvent());
    EXPECT_EQ(boxes(), (std::vector<std::string>{okBox("Programming Error", "Unknown graph type: 0")}));
}

TEST_F(ResultGraphsTest, RedrawTakesTheStoredGraphAndOnlyGraphWindowsRedraw) {
    start();
    const int h = plot(request(GraphType::YearlyHydrograph, kRoute));
    // The plot is copied here because the redraw replaces what the window holds, and a reference
    // would compare the new plot with itself.
    const kit::Plot drawn = *kit.graphics().plotOf(h);
    kit.clearTranscript();
    // A request naming only the window draws the stored graph.
    GraphRecord bare;
    bare.handle = h;
    bare.output = kScreen;
    EXPECT_EQ(graphs().GR_Plot(bare), 1);
    EXPECT_EQ(*kit.graphics().plotOf(h), drawn);
    EXPECT_EQ(kit.transcript().front(), "window title 1 \"Yearly Hydrograph\"");
    // A child window that is no graph window (the text viewer) is left alone.
    kit.clearTranscript();
    // No graph window has handle 5, since a single one was opened. The empty transcript shows that
    // the redraw stops before it touches a title, a status text or a box.
    kit::Event expose;
    expose.type = kit::EventType::Expose;
    expose.win = 5;
    graphs().MN_RedrawGraph(expose);
    EXPECT_TRUE(kit.transcript().empty());
}

TEST_F(ResultGraphsTest, CloseAndRefreshActOnlyOnStoredGraphs) {
    start();
    const int h = plot(request(GraphType::MonthlyHydrograph, kRoute));
    kit.clearTranscript();
    // h + 1 is a handle without a stored graph, so both calls must return without writing
    // anything.
    graphs().MN_RefreshGraph(h + 1);
    graphs().MN_CloseGraph(h + 1);
    EXPECT_TRUE(kit.transcript().empty());
    graphs().MN_RefreshGraph(h);
    EXPECT_EQ(kit.transcript().at(0), kit::transcript::status(2, "Plotting to printer."));
    EXPECT_EQ(kit.transcript().at(1), "window title 1 \"Monthly Hydrograph\"");
    graphs().MN_CloseGraph(h);
    EXPECT_EQ(kit.transcript().back(), "window close 1");
    EXPECT_EQ(graphs().records().count(), 0);
}

TEST_F(ResultGraphsTest, ClosingTheNetworkClosesEveryGraphWindow) {
    start();
    plot(request(GraphType::MonthlyHydrograph, kRoute));
    plot(request(GraphType::Histogram, kRoute));
    ASSERT_EQ(graphs().windows().count(), 2);
    // Whatever clears the results closes the windows with the next menu states.
    app.services().sg.flags().results = 0;
    app.MN_SetMenuStates();
    EXPECT_EQ(graphs().windows().count(), 0);
    EXPECT_EQ(graphs().records().count(), 0);
    EXPECT_TRUE(kit.childWindows().empty());
}

TEST_F(ResultGraphsTest, HardcopyDrawsOnTheDevicesOutputAndStoresNothing) {
    start();
    // The printer's request goes to the device plotter with no window.
    std::vector<GraphRecord> printed;
    // The plotter stands in for a printer. It is handed the device number and the record, and has
    // to choose an output before it calls GR_Plot, because the record names no window to draw in.
    graphs().setDevicePlotter([&](int device, const GraphRecord& r) {
        EXPECT_EQ(device, 2);
        printed.push_back(r);
        // The device draws on an output of its own.
        kit.graphics().selectOutput(100);
        EXPECT_EQ(graphs().GR_Plot(r), 1);
    });
    GraphRecord r = request(GraphType::CumulativeFrequency, kRoute);
    r.output = 2;
    // A handle left over from a window is given on purpose: the plotter must receive 0, or the
    // drawing could be taken for that window's own graph.
    r.handle = 7;
    graphs().MN_PlotGraph(r);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].handle, 0);
    EXPECT_EQ(graphs().windows().count(), 0);
    EXPECT_EQ(graphs().records().count(), 0);
    ASSERT_NE(kit.graphics().plotOf(100), nullptr);
    EXPECT_EQ(texts(100, kit::Role::Title), (std::vector<std::string>{"CUMULATIVE FREQUENCY"}));
    // Neither a window title nor a status text: the device says where it plots.
    for (const std::string& line : kit.transcript()) {
        // start() cleared the transcript, so the lines searched here come from the hardcopy alone.
        EXPECT_EQ(line.rfind("window", 0), std::string::npos) << line;
        EXPECT_EQ(line.find("Plotting"), std::string::npos) << line;
    }
    // Files and the clipboard are not plotted from a prepared record.
    r.output = 3;
    graphs().MN_PlotGraph(r);
    EXPECT_EQ(printed.size(), 1u);
}

// ---------------------------------------------------------------- builders

TEST_F(ResultGraphsTest, RouteWithoutStationHasOneLineAndBothLegendEntries) {
    start();
    const int h = plot(request(GraphType::MonthlyHydrograph, kBareRoute));
    // The observed line needs a gauging station, so one data set is left, yet the legend still
    // names both. Compare StationWithoutNameIsLabelledByItsFile, where the station brings a second
    // data set and a fifth text.
    EXPECT_EQ(count(h, kit::Role::DataSet), 1);
    EXPECT_EQ(texts(h, kit::Role::Legend), (std::vector<std::string>{"Observed", "Simulated"}));
    EXPECT_EQ(texts(h, kit::Role::Drawing), (std::vector<std::string>{"ROUTE NO. 8", "QAVO 2000", "2000/07/05",
                                                                       "Record Period: 1990 - 1991"}));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ResultGraphsTest, StationWithoutNameIsLabelledByItsFile) {
    start();
    const int h = plot(request(GraphType::MonthlyHydrograph, kRoute));
    EXPECT_EQ(count(h, kit::Role::DataSet), 2);
    const std::vector<std::string> drawn = texts(h, kit::Role::Drawing);
    // The size is asserted because the next line indexes the list. The station label comes second,
    // after the route, and is the file name without its extension, in brackets.
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn[1], "(R12FLOW)");
    // The label ends inside the border at the right.
    const kit::Plot& p = *kit.graphics().plotOf(h);
    for (const kit::Element& e : p.elements) {
        const auto* t = std::get_if<kit::TextElement>(&e.shape);
        if (t == nullptr || t->text != "(R12FLOW)") continue;
        EXPECT_GT(t->at.x, 0.5F);
        EXPECT_FLOAT_EQ(t->at.y, 0.95F);
    }
}

TEST_F(ResultGraphsTest, GraphsOfObservedFlowsNeedAGaugingStation) {
    start();
    struct Case {
        GraphType type;
        const char* text;
    };
    const Case cases[] = {
        {GraphType::GrossYield, "Gross yield can only be determined for routes that have Gauging Stations."},
        {GraphType::ScatterDiagram, "A scatter diagram can only be plotted for routes that have Gauging Stations."},
        {GraphType::Histogram, "Histograms can only be plotted for routes that have Gauging Stations."},
        {GraphType::CumulativeFrequency,
         "Cumulative frequency curves can only be plotted for routes that have Gauging Stations."},
    };
    for (const Case& c : cases) {
        // Clearing inside the loop keeps the box of one graph type out of the comparison for the
        // next.
        kit.clearTranscript();
        kit.push(Step::ok());
        const int h = plot(request(c.type, kBareRoute));
        EXPECT_EQ(boxes(), (std::vector<std::string>{okBox("Sorry...", c.text)}));
        // The window stays, empty, with its title.
        EXPECT_EQ(kit.graphics().plotOf(h), nullptr);
    }
}

TEST_F(ResultGraphsTest, ARouteThatHasGoneIsReportedOnceNotEveryMonth) {
    start();
    const int h = plot(request(GraphType::MonthlyHydrograph, kBareRoute));
    // The route is deleted after plotting, so the stored record still names route 8 when the
    // redraw reads its flows. There are 24 months to read, and a report for each would give 24
    // boxes where one is expected.
    ASSERT_EQ(app.network().rt.RT_Delete(kBareRoute), 1);
    kit.clearTranscript();
    kit.push({Step::expose(h), Step::ok()});
    graphs().MN_RedrawGraph(kit.waitEvent());
    EXPECT_EQ(boxes(), (std::vector<std::string>{
                           okBox("Programming Error", "Error calling RT_GetValue.\rThe route 8 does not exist.")}));
}

TEST_F(ResultGraphsTest, YearsOutsideTheSimulationAreReportedOnce) {
    start();
    GraphRecord r = request(GraphType::YearlyHydrograph, kBareRoute);
    // The simulation begins in 1990, so the years 1980 to 1989 have no flows and several reads in
    // a row fail. One box must cover them all, which is why a single answer is queued.
    r.startYear = 1980;
    kit.push(Step::ok());
    plot(r);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes().front().find("Error reading the flows value for this route"), std::string::npos)
        << boxes().front();
}

TEST_F(ResultGraphsTest, ScatterShowsAsterisksWhenTheObservedFlowsDoNotVary) {
    start();
    // This station observed 3.0 in every month, so the observed flows have no spread to measure
    // the simulation against, and asterisks take the place of a number. That is not an error, as
    // the missing box shows.
    const int flat = plot(request(GraphType::ScatterDiagram, kFlatRoute));
    EXPECT_EQ(texts(flat, kit::Role::Drawing).front(), "E = *****");
    const int varying = plot(request(GraphType::ScatterDiagram, kRoute));
    EXPECT_EQ(texts(varying, kit::Role::Drawing).front().substr(0, 4), "E = ");
    EXPECT_NE(texts(varying, kit::Role::Drawing).front(), "E = *****");
    EXPECT_TRUE(boxes().empty());
}

TEST(EfficiencyText, TwoDecimalsInFiveCharacters) {
    EXPECT_EQ(qavo::efficiencyText(0.7448F), "E = 0.74");
    EXPECT_EQ(qavo::efficiencyText(1.0F), "E = 1.00");
    // The number may take five characters: -9.99 just fits, while -10.00 would need six and turns
    // into asterisks. Values that are not finite are shown the same way.
    EXPECT_EQ(qavo::efficiencyText(-9.99F), "E = -9.99");
    EXPECT_EQ(qavo::efficiencyText(-10.0F), "E = *****");
    EXPECT_EQ(qavo::efficiencyText(std::numeric_limits<float>::quiet_NaN()), "E = *****");
    EXPECT_EQ(qavo::efficiencyText(-std::numeric_limits<float>::infinity()), "E = *****");
}

TEST_F(ResultGraphsTest, FlowsTooLowForAHistogram) {
    start();
    // One month of 0.002 in two years: a mean monthly flow below 0.001.
    const std::string low = folder.write("LOW.OBS", observedFile([](int p) { return p == 1 ? 0.002F : 0.0F; }));
    ASSERT_GT(app.network().rt.RT_AddStation(kBareRoute, low), 0);
    kit.clearTranscript();
    kit.push(Step::ok());
    plot(request(GraphType::Histogram, kBareRoute));
    EXPECT_EQ(boxes(), (std::vector<std::string>{
                           okBox("Sorry...", "The (observed) flows are too low to produce a meaningful histogram.")}));
}

TEST_F(ResultGraphsTest, StationPlotsFromTheRainfallStations) {
    start();
    qavo::StationSource source;
    source.map = [] {
        qavo::StationSource::Map m;
        m.stations = {{19.0F, -34.5F}, {19.5F, -34.0F}, {20.0F, -33.5F}};
        m.extent = {18.5F, 20.5F, -35.0F, -33.5F};
        return std::optional<qavo::StationSource::Map>(m);
    };
    // The counts repeat 1, 2, 3 from the first year, so 1920 to 1925 give 1, 2, 3, 1, 2, 3. The
    // largest is 3, and it is reached in the third bar.
    source.counts = [](int first, int last) {
        std::vector<float> c;
        for (int y = first; y <= last; ++y) c.push_back(static_cast<float>(1 + (y - first) % 3));
        return c;
    };
    source.listed = [] { return 3; };
    graphs().setStationSource(source);

    GraphRecord geographic = request(GraphType::GeographicStationPlot, 0);
    const int g = plot(geographic);
    const kit::Plot& map = *kit.graphics().plotOf(g);
    // Points are added up over the marker elements, so the check holds whether the stations are
    // drawn as one element or as three.
    int markers = 0;
    for (const kit::Element& e : map.elements) {
        if (const auto* m = std::get_if<kit::MarkerElement>(&e.shape)) {
            markers += static_cast<int>(m->points.size());
            EXPECT_EQ(m->symbol, 3);
        }
    }
    EXPECT_EQ(markers, 3);
    EXPECT_TRUE(texts(g, kit::Role::Legend).empty());
    // No route, no station label, no record period.
    EXPECT_EQ(texts(g, kit::Role::Drawing), (std::vector<std::string>{"QAVO 2000", "2000/07/05"}));

    GraphRecord temporal = request(GraphType::TemporalStationPlot, 0);
    temporal.startYear = 1920;
    temporal.endYear = 1925;
    const int t = plot(temporal);
    std::vector<kit::RectElement> bars;
    for (const kit::Element& e : kit.graphics().plotOf(t)->elements)
        if (const auto* r = std::get_if<kit::RectElement>(&e.shape)) bars.push_back(*r);
    ASSERT_EQ(bars.size(), 6u);
    // Six bars, each one year wide from its year, the whole period across
    // the plot area.
    EXPECT_NEAR(bars[0].from.x, 0.1F, 1e-5F);
    EXPECT_NEAR(bars[5].to.x, 0.9F, 1e-5F);
    // The plot area runs from 0.1 to 0.9 across, so each of the six years gets 0.8 / 6, about
    // 0.133, and each bar stands on the lower edge at 0.2.
    for (std::size_t i = 0; i < bars.size(); ++i) {
        EXPECT_NEAR(bars[i].to.x - bars[i].from.x, 0.8F / 6.0F, 1e-5F) << i;
        EXPECT_NEAR(bars[i].from.y, 0.2F, 1e-5F);
        EXPECT_EQ(bars[i].colour.name, "Blue");
    }
    EXPECT_NEAR(bars[2].to.y, 0.9F, 1e-5F);  // 3 stations, the top of the range
    EXPECT_EQ(texts(t, kit::Role::Drawing),
              (std::vector<std::string>{"QAVO 2000", "2000/07/05", "Record Period: 1920 - 1925"}));
    EXPECT_EQ(kit.transcript().empty(), false);
    EXPECT_TRUE(boxes().empty());
}

TEST(ReservoirDrawing, NoCapacityDrawsAnEmptyStoragePanel) {
    kit::HeadlessKit kit;
    // The fixture is not used here, so the test opens and selects the window itself. It is the
    // first one and gets handle 1, the handle the request below carries.
    kit.openChildWindow("Graphics Window");
    kit.graphics().selectWindow(1);
    const std::vector<float> drafts(12, 2.0F);
    const std::vector<float> storages(12, 4.0F);
    // The storages are 4.0 while the capacity is 0, so there is no full level to scale them by.
    // The needles must then have no height, with no division by zero spoiling their coordinates.
    const qavo::graphs::Graph graph =
        qavo::graphs::reservoirPlot({1990, 1990}, drafts, storages, 0.0F, {"DAM", "HYDROLOGICAL YEAR", " ", "UP", "S"});
    GraphRecord r = request(GraphType::ReservoirPlot, 1, 1);
    // The arrays hold twelve months, so the request has to be cut from two years to 1990 alone to
    // agree with the graph.
    r.endYear = 1990;
    qavo::drawGraph(kit.graphics(), r, graph, {"Observed", "Simulated", "", {2000, 7, 5}});
    int red = 0;
    int blue = 0;
    for (const kit::Element& e : kit.graphics().plotOf(1)->elements) {
        const auto* line = std::get_if<kit::LineElement>(&e.shape);
        if (line == nullptr || e.role != kit::Role::Drawing) continue;
        if (line->colour.name == "Red") ++red;
        // Colour alone does not pick out the storage needles; the screen thickness of 1 narrows
        // the count to the thin blue lines.
        if (line->colour.name == "Blue" && line->thickness.screen == 1) {
            ++blue;
            // Every storage needle has no height: the panel stays empty.
            EXPECT_FLOAT_EQ(line->points.front().y, line->points.back().y);
        }
    }
    // Twelve lines of each colour, one for each month: a needle without height is still drawn, and
    // the drafts appear although the capacity is 0.
    EXPECT_EQ(red, 12);
    EXPECT_EQ(blue, 12);
}

}  // namespace
