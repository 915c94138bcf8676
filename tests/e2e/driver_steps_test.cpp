// The example networks run through the simulation driver's steps from a
// plain loop: no progress dialog, no poll of the kit, no Run command. The
// route flows, demands and shortages it leaves, the Summary File and the
// Simulation Error Report are those of the end-to-end run (the golden files
// of tests/data/e2e/<basin>/).

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "example_fixture.h"
#include "network/checks.h"
#include "network/driver.h"
#include "network/network.h"
#include "resources/ids/run_dialogs.h"

namespace e2e {
namespace {

class DriverSteps : public ExampleNetwork {
protected:
    // The example open, checked and reset, as Run > Simulation leaves it
    // before the driver starts.
    void prepare() {
        openExample();
        qavo::NetworkChecks checks(app_.services(), app_.network());
        ASSERT_EQ(checks.SY_CheckRoutes("N"), 1);
        ASSERT_EQ(checks.SY_CheckModules("N"), 1);
        ASSERT_EQ(checks.SY_Reset(), 1);
        kit_.clearTranscript();
    }
};

TEST_P(DriverSteps, ThePlainLoopGivesTheResultsOfTheEndToEndRun) {
    prepare();
    qavo::NetworkModel& model = app_.network();
    // A Stop that a poll would take: it is still waiting after the run, so
    // nothing polled.
    kit_.push(Step::push(qavo::dlg::kSimulationProgress, qavo::dlg::progress::kStop));

    qavo::SimulationDriver driver(app_.services(), model);
    ASSERT_TRUE(driver.begin());
    driver.computeRunoff();
    int months = 0;
    while (driver.step()) {
        ++months;
        ASSERT_EQ(driver.period(), months);
        ASSERT_TRUE(driver.computing()) << "month " << months;
    }
    EXPECT_EQ(months, driver.periods());
    EXPECT_EQ(months, 29 * 12);
    EXPECT_FALSE(driver.step());
    EXPECT_EQ(driver.end(), 1);
    EXPECT_EQ(kit_.stepsLeft(), 1u);
    EXPECT_EQ(kit_.transcriptText(), "");

    // Every route's flows, and the demands and shortages of the routes with
    // given flows, under the names the Save Route Flows dialog proposes.
    for (int route = 1; route <= kRoutes; ++route) {
        ASSERT_EQ(model.rt.RT_Exists(route), 1) << route;
        const std::string stem = net() + "RQ" + std::to_string(route);
        std::vector<std::pair<int, std::string>> kinds = {{1, ".ANS"}};
        if (hasDemands(route)) kinds.insert(kinds.end(), {{2, ".DEM"}, {3, ".SHO"}});
        for (const auto& [kind, suffix] : kinds) {
            model.rt.RT_Write(route, kind, (resultDir() / (stem + suffix)).string());
            EXPECT_EQ(readFile(resultDir() / (stem + suffix)), readFile(goldenDir() / (stem + suffix)))
                << stem + suffix;
        }
    }
    for (const std::string& name : {net() + "RUN.SUM", std::string("QAVO2000.ERR")})
        EXPECT_EQ(readFile(resultDir() / name), readFile(goldenDir() / name)) << name;
}

// A stop request by callback ends the computing at the month it is asked
// for; the months left are still stepped and told, and the run does not
// count.
TEST_P(DriverSteps, AStopRequestEndsTheComputingButTheMonthsGoOn) {
    prepare();
    int asked = 0;
    std::vector<float> percents;
    std::vector<int> runoff;
    qavo::SimulationDriver driver(app_.services(), app_.network(),
                                  {.stopRequested = [&] { return ++asked == 30; },
                                   .monthsStepped = [&](float percent) { percents.push_back(percent); },
                                   .runoffProgress = [&](int percent) { runoff.push_back(percent); }});
    ASSERT_TRUE(driver.begin());
    driver.computeRunoff();
    ASSERT_FALSE(runoff.empty());
    EXPECT_EQ(runoff.back(), 100);
    while (driver.step()) EXPECT_EQ(driver.computing(), driver.period() < 30) << driver.period();
    EXPECT_EQ(asked, driver.periods());
    ASSERT_EQ(static_cast<int>(percents.size()), driver.periods());
    EXPECT_FLOAT_EQ(percents.front(), 100.0f / static_cast<float>(driver.periods()));
    EXPECT_FLOAT_EQ(percents.back(), 100.0f);
    EXPECT_EQ(driver.end(), 0);

    // Two Septembers were computed: the Summary File holds two year blocks.
    const std::vector<std::string> summary = lines(readFile(resultDir() / (net() + "RUN.SUM")));
    EXPECT_EQ(std::count_if(summary.begin(), summary.end(),
                            [](const std::string& l) { return l.rfind("**** ", 0) == 0; }),
              2);
    EXPECT_EQ(kit_.transcriptText(), "");
}

// The runoff modules computed on one thread or on several: every route's
// values are the same to the bit, the result files those of the golden run,
// and the progress of the runoff modules comes in module-list order, as on
// one thread.
TEST_P(DriverSteps, AnyNumberOfThreadsGivesTheSameResultsAndProgress) {
    prepare();
    qavo::NetworkModel& model = app_.network();
    const int periods = app_.services().sg.SG_GetNPeriods();
    std::vector<float> firstValues;
    std::vector<int> firstProgress;
    for (const int threads : {1, 2, 3, 16}) {
        SCOPED_TRACE("threads " + std::to_string(threads));
        qavo::NetworkChecks checks(app_.services(), model);
        ASSERT_EQ(checks.SY_Reset(), 1);
        std::vector<int> progress;
        qavo::SimulationDriver driver(app_.services(), model,
                                      {.stopRequested = {}, .monthsStepped = {}, .runoffProgress = [&](int percent) { progress.push_back(percent); }});
        driver.setThreads(threads);
        // A run asks before it replaces the report and the summary of the run before.
        for (const std::string& name : {net() + "RUN.SUM", std::string("QAVO2000.ERR")})
            std::filesystem::remove(resultDir() / name);
        ASSERT_EQ(driver.SY_Calculate(), 1);
        EXPECT_EQ(kit_.transcriptText(), "");

        std::vector<float> values;
        app_.services().sg.flags().overwriteAll = 1;  // the flows files of the run before are replaced
        for (int route = 1; route <= kRoutes; ++route) {
            for (int kind = 1; kind <= 3; ++kind)
                for (int p = 1; p <= periods; ++p) values.push_back(model.rt.RT_GetValue(route, p, kind));
            const std::string name = net() + "RQ" + std::to_string(route) + ".ANS";
            model.rt.RT_Write(route, 1, (resultDir() / name).string());
            EXPECT_EQ(readFile(resultDir() / name), readFile(goldenDir() / name)) << name;
        }
        app_.services().sg.flags().overwriteAll = 0;
        for (const std::string& name : {net() + "RUN.SUM", std::string("QAVO2000.ERR")})
            EXPECT_EQ(readFile(resultDir() / name), readFile(goldenDir() / name)) << name;
        ASSERT_FALSE(progress.empty());
        if (threads == 1) {
            firstValues = values;
            firstProgress = progress;
            continue;
        }
        ASSERT_EQ(values.size(), firstValues.size());
        EXPECT_EQ(std::memcmp(values.data(), firstValues.data(), values.size() * sizeof(float)), 0);
        EXPECT_EQ(progress, firstProgress);
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, DriverSteps, ::testing::ValuesIn(kExamples), describe);

}  // namespace
}  // namespace e2e
