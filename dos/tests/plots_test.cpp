// The plots of QAVO90: each plot type of a gauged route and the storage
// plot of a reservoir drawn on the recording device, compared with golden
// call lists; the devices chosen and their fall-backs; and the rounding and
// gross yield computations behind the plots.

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "dos/plots.h"
#include "dos/program.h"
#include "plotter/recording.h"
#include "run_fixture.h"
#include "testing/in_folder.h"

namespace qavo::dos::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct Drawn {
    int exitCode = -1;
    std::string screen;
    std::string calls;
};

// QAVO90 in this process on a copy of the gauged fixture, drawing on the
// recording device, on 7 March 2001.
Drawn plotRun(const std::string& keys, plotter::RecordingBackend::Options devices = {}, TempFolder* keep = nullptr) {
    TempFolder own;
    TempFolder& dir = keep != nullptr ? *keep : own;
    copyFixture("gauged", dir.path());
    fs::create_directories(dir.path() / "results");
    plotter::RecordingBackend backend(devices);
    std::istringstream in("Y\nGAU\n2\nO\n" + keys);
    std::ostringstream out;
    Drawn d;
    {
        qavo::test::InFolder here(dir.path());
        d.exitCode = dos::runQavo90(std::span<const std::string>{}, in, out, Console::Mode{},
                                    Surroundings{&backend, Clock::DateTime{2001, 3, 7, 9, 5, 3}});
    }
    d.screen = out.str();
    d.calls = backend.calls();
    return d;
}

// ---------------------------------------------------------------- route plots

struct PlotCase {
    const char* name;     // golden file under expected/plots/
    const char* answers;  // after the plot type
    int type;
};

class RoutePlotType : public ::testing::TestWithParam<PlotCase> {};

TEST_P(RoutePlotType, DrawsItsGoldenCalls) {
    const PlotCase& c = GetParam();
    // The EGA/VGA screen, route 3 over its observed years 1990-1991.
    const Drawn d = plotRun("5\n2\n3\n\n\n" + std::to_string(c.type) + "\n" + c.answers + "0\n0\n0\nQ\n");
    ASSERT_EQ(d.exitCode, 0) << d.screen;
    EXPECT_THAT(d.screen, HasSubstr("  Extracting plot ....\n"));
    EXPECT_EQ(d.calls.rfind("open screen device=97 port=0\n", 0), 0u) << d.calls;
    expectGolden(d.calls, fs::path("plots") / (std::string(c.name) + ".txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Gauged, RoutePlotType,
    ::testing::Values(PlotCase{"monthly", "\n", 1},
                      // Part of the period, after a first year past the last.
                      PlotCase{"monthly_1991", "N\n1991 1990\n1991 1991\n", 1}, PlotCase{"yearly", "", 2},
                      PlotCase{"mean_monthly", "", 3}, PlotCase{"gross_yield", "", 4}, PlotCase{"scatter", "", 5},
                      PlotCase{"histogram", "", 6}, PlotCase{"cumulative", "", 7}),
    [](const ::testing::TestParamInfo<PlotCase>& info) { return std::string(info.param.name); });

TEST(RoutePlots, TheTextsAndSeriesOfEachPlot) {
    const Drawn d = plotRun("5\n2\n3\n\n\n1\nN\n1991 1990\n1991 1991\n5\n0\n0\n0\nQ\n");
    ASSERT_EQ(d.exitCode, 0) << d.screen;
    EXPECT_THAT(d.screen, HasSubstr(" Do you want a plot of the FULL period ( 1990 - 1991 )? (Y/N) Default : Y N\n"
                                    " Enter first & last years > 1991 1990\n\n         ARITHMETIC NOT TOO GOOD, HUH?\n"));
    for (const char* text : {"\"QAVO90\"", "\"7/3/2001\"", "\"Record Period : 1991 - 1991\"", "\"ROUTE NO. 3\"",
                             "\"MONTHLY HYDROGRAPHS\"", "\"HYDROLOGICAL YEAR\"", "\"MONTHLY FLOW - Mm3\"",
                             "\"Simulated\"", "\"Observed\"", "\"SCATTER DIAGRAM\"", "\"OBSERVED FLOW - Mm3\"",
                             "\"SIMULATED FLOW - Mm3\"", "\"E = "}) {
        EXPECT_THAT(d.calls, HasSubstr(text));
    }
    // The screen's pens: simulated 12, observed 9, texts 11, titles 14.
    EXPECT_THAT(d.calls, HasSubstr("pen 14\ntext 5.0000 6.2000 0.2200 0.0 centre \"MONTHLY HYDROGRAPHS\"\n"));
    EXPECT_THAT(d.calls, HasSubstr("pen 9\nmove"));
    EXPECT_THAT(d.calls, HasSubstr("pen 12\nmove"));
}

TEST(RoutePlots, WithoutObservationsOnlyTheSimulatedFlowsAreDrawn) {
    // Route 2 has no observation point; the yield, scatter and histogram
    // plots need observed flows.
    const Drawn d = plotRun("5\n2\n2\n\n\n\n1\n\n4\n\n5\n\n6\n\n0\n0\n0\nQ\n");
    ASSERT_EQ(d.exitCode, 0) << d.screen;
    EXPECT_THAT(d.screen, HasSubstr("\n  OBSERVATION ROUTE 2 WAS NOT SPECIFIED IN YOUR NETWORK\n"
                                    "  FILE. OBSERVED VALUES WILL NOT BE PLOTTED\n"));
    EXPECT_EQ(count(d.screen, "CANNOT BE DONE WITHOUT OBSERVED VALUES\n"), 2);
    EXPECT_THAT(d.screen, HasSubstr("\n    FLOWS TOO LOW TO PRODUCE A MEANINGFUL HISTOGRAM\n"));
    // One plot, the observed pen for its legend only.
    EXPECT_EQ(count(d.calls, "open screen"), 1);
    EXPECT_EQ(count(d.calls, "pen 9\n"), 1);
}

TEST(RoutePlots, TheScreenIsAskedForOnceAndWrongAnswersAskAgain) {
    const Drawn d = plotRun("5\n4\n2\n3\n\n\n3\n0\n0\n0\n5\n3\n\n\n3\n0\n0\n0\nQ\n");
    ASSERT_EQ(d.exitCode, 0) << d.screen;
    EXPECT_EQ(count(d.screen, "     2 If your machine has an EGA or VGA card\n"), 2);
    EXPECT_EQ(count(d.screen, " Try again, it is not THAT difficult!\n"), 1);
    EXPECT_EQ(count(d.calls, "open screen device=97 port=0\n"), 2);
}

TEST(RoutePlots, NoScreenOrPrinterPlotsNothing) {
    const Drawn d = plotRun("5\n0\n6\n0\nQ\n");
    ASSERT_EQ(d.exitCode, 0) << d.screen;
    EXPECT_EQ(d.calls, "");
    EXPECT_THAT(d.screen, Not(HasSubstr("Enter the route that you want to plot")));
}

TEST(RoutePlots, TheDevicesAndTheirFiles) {
    struct Case {
        const char* keys;
        plotter::RecordingBackend::Options devices;
        std::vector<const char*> calls;
        const char* file;  // left in the output folder
    } cases[] = {
        // A screen without a display: the plot file.
        {"5\n1\n3\n\n\n2\n0\n0\n0\nQ\n", {.display = false, .printQueue = true},
         {"open hpgl \"results/GAUYH3.PLT\" device=30 port=10\n"}, "results/GAUYH3.PLT"},
        // Plot files, with the file codes of the plots.
        {"6\n7\n3\n\n\n3\n4\n0\n0\n0\nQ\n", {},
         {"open hpgl \"results/GAUMF3.PLT\" device=30 port=10\n", "open hpgl \"results/GAUGY3.PLT\" device=30 port=10\n"},
         "results/GAUGY3.PLT"},
        // An Epson printer, handed to the print queue.
        {"6\n1\n3\n\n\n2\n0\n0\n0\nQ\n", {}, {"open postscript \"results/GAUYH3.PS.tmp\" device=5 port=0\n",
                                              "print \"results/GAUYH3.PS.tmp\"\n"}, nullptr},
        // The networked laser printer as a laser printer on port 2, no queue.
        {"6\n6\n3\n\n\n7\n0\n0\n0\nQ\n", {.display = true, .printQueue = false},
         {"open postscript \"results/GAUCF3.PS.tmp\" device=60 port=2\n", "print \"results/GAUCF3.PS.tmp\" refused\n"},
         "results/GAUCF3.PS"},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        const Drawn d = plotRun(c.keys, c.devices, &dir);
        ASSERT_EQ(d.exitCode, 0) << d.screen;
        for (const char* call : c.calls) EXPECT_THAT(d.calls, HasSubstr(call)) << c.keys;
        if (c.file != nullptr) {
            // The recording device writes the plot's own calls into its file.
            EXPECT_THAT(readFile(dir.path() / c.file), HasSubstr("\"ROUTE NO. 3\"")) << c.file;
        }
        for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
            EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
        }
    }
}

// ---------------------------------------------------------------- reservoir plots

TEST(ReservoirPlots, TheStorageStateInPercentOfFullSupply) {
    // No route; reservoir 5 is none, 2 over its curve's years within the
    // run, then another plot of 1991 alone.
    const Drawn d = plotRun("5\n2\n0\n5\n\n2\n\n\nY\n1992 1991\n1991 1991\nN\n0\nQ\n");
    ASSERT_EQ(d.exitCode, 0) << d.screen;
    EXPECT_THAT(d.screen, HasSubstr(" \nThe following RESERVOIRS were defined in the system:\n"
                                    "Reservoir number    2    High Dam\n"));
    EXPECT_THAT(d.screen, HasSubstr("\nSORRY - NO SUCH RESERVOIR\n"));
    EXPECT_THAT(d.screen, HasSubstr(" Reservoir Range . .: Year 1980  To Year 2000\n"
                                    " Default . . . . . .: Year 1990  To Year 1992\n"));
    EXPECT_THAT(d.screen, HasSubstr(" Do you want another plot within the period ( 1990 - 1992 )? (Y/N) Y\n"));
    EXPECT_THAT(d.screen, HasSubstr("         ARITHMETIC NOT TOO GOOD, HUH?\n"));
    EXPECT_EQ(count(d.calls, "open screen"), 2);
    EXPECT_THAT(d.calls, HasSubstr("\"Record Period : 1991 - 1991\""));
    EXPECT_THAT(d.calls, HasSubstr("\"STORAGE STATE - % Full Supply of 12.00 million cubic metres\""));
    const std::size_t second = d.calls.find("open screen", 1);
    expectGolden(d.calls.substr(0, second), "plots/reservoir.txt");
}

// ---------------------------------------------------------------- computations

TEST(Rounding, RlnormRoundsUpToOneDigitAndDividesByTen) {
    struct Case {
        float v;
        float result;
        float scaled;
    } cases[] = {
        {37.0f, 4.0f, 3.7f},    {0.37f, 0.04f, 3.7f},   {5.0f, 0.5f, 5.0f},     {51.0f, 6.0f, 5.1f},
        {10.0f, 1.0f, 1.0f},    {100.0f, 10.0f, 1.0f},  {370.0f, 40.0f, 3.7f},  {9.99f, 1.0f, 9.99f},
        {1.0f, 0.1f, 1.0f},     {0.3f, 0.03f, 3.0f},    {0.002f, 0.0002f, 2.0f}, {12.5f, 2.0f, 1.25f},
        // Nothing to round: 0 and below, and what is not a finite number.
        {0.0f, 0.0f, 0.0f},     {-5.0f, 0.0f, -5.0f},
    };
    for (const Case& c : cases) {
        float v = c.v;
        float result = -1.0f;
        RLNORM(v, result);
        EXPECT_NEAR(result, c.result, 1e-6f * std::max(1.0f, c.result)) << c.v;
        EXPECT_NEAR(v, c.scaled, 1e-5f) << c.v;
    }
    float v = std::numeric_limits<float>::infinity();
    float result = -1.0f;
    RLNORM(v, result);
    EXPECT_EQ(result, 0.0f);
    v = std::numeric_limits<float>::quiet_NaN();
    RLNORM(v, result);
    EXPECT_EQ(result, 0.0f);
}

TEST(GrossYield, CapacitiesOfATenthToTwiceTheBaseFlow) {
    // MAR 37 gives the base flow 40: capacities 4, 8, ..., 80; a steady
    // 40/12 a month never fails, so every yield is 40.
    float mar = 37.0f;
    float rounded = 0.0f;
    RLNORM(mar, rounded);
    const float base = 10.0f * rounded;
    ASSERT_EQ(base, 40.0f);
    const std::vector<float> steady(24, base / 12.0f);
    const YieldCurve c = RTPHLP(steady, base);
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_NEAR(c.capacity[i], 4.0f * static_cast<float>(i + 1), 1e-3f) << i;
        EXPECT_NEAR(c.yield[i], 40.0f, 1e-3f) << i;
    }
}

TEST(GrossYield, ADryYearLowersTheYieldOfSmallStoragesMost) {
    std::vector<float> flows(36, 5.0f);
    for (int m = 12; m < 24; ++m) flows[static_cast<std::size_t>(m)] = 0.0f;
    const YieldCurve c = RTPHLP(flows, 40.0f);
    for (std::size_t i = 1; i < 20; ++i) EXPECT_GE(c.yield[i], c.yield[i - 1]) << i;
    EXPECT_LT(c.yield[0], c.yield[19]);
    EXPECT_GT(c.yield[0], 0.0f);
}

TEST(GrossYield, FlowsThatEmptyEveryStorageEndWithNoYield) {
    // Negative flows empty even the largest storage that gives nothing: the
    // search ends.
    const std::vector<float> draining(240, -1.0f);
    const YieldCurve c = RTPHLP(draining, 40.0f);
    for (float y : c.yield) EXPECT_EQ(y, 0.0f);
    const YieldCurve none = RTPHLP(draining, 0.0f);
    for (float y : none.yield) EXPECT_EQ(y, 0.0f);
}

TEST(PlotCodes, EachPlotHasItsFileCode) {
    const std::vector<std::pair<const char*, const char*>> codes{{"MO", "MH"}, {"AN", "YH"}, {"ME", "MF"},
                                                                 {"GR", "GY"}, {"SI", "SD"}, {"FR", "HI"},
                                                                 {"CU", "CF"}, {"RV", "RV"}, {"XX", "UK"}};
    for (const auto& [code, file] : codes) EXPECT_EQ(plotFileCode(code), file) << code;
}

}  // namespace
}  // namespace qavo::dos::testing
