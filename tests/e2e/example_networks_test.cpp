// The example networks from end to end: QAVO2000 on the headless kit opens
// each example through File > Open Network, checks the routes and the
// modules, runs the simulation, saves the flows of every route and the
// storages of the reservoir, saves the network again and closes it. Every file the run
// wrote is compared byte for byte with its golden file in
// tests/data/e2e/<basin>/, the messages shown with the golden boxes.txt, and
// the saved network and module files with the example's own files.
//
// The examples name placeholder folders; the test runs on a copy in a
// temporary folder whose network file names the copy's data and result
// folders. With QAVO_UPDATE_GOLDEN=1 in the environment the golden files are
// written from the run instead of compared (read them before committing).

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "example_fixture.h"
#include "kit/headless.h"

namespace {

using namespace e2e;

// Menu commands.
constexpr int kOpenNetwork = 40003;
constexpr int kSaveNetwork = 40061;
constexpr int kCloseNetwork = 40020;
constexpr int kSaveRouteFlows = 40062;
constexpr int kSaveStorages = 40068;
constexpr int kConnectivityCheck = 40051;
constexpr int kModuleCheck = 40052;
constexpr int kRunSimulation = 40053;
constexpr int kViewRainfiles = 40042;
constexpr int kViewStations = 40054;
constexpr int kViewErrors = 40058;
constexpr int kViewSummary = 40064;
constexpr int kPrintSummary = 40094;
constexpr int kRainfileList = 108;
constexpr int kStationList = 138;

// Dialogs and their controls.
constexpr int kHeaderDialog = 103;
constexpr int kOutputCheck = 135;
constexpr int kOverwrite = 1;
constexpr int kFlowsDialog = 130;
constexpr int kFlowsRoute = 1076;
constexpr int kDemands = 1097;
constexpr int kShortages = 1098;
constexpr int kStoragesDialog = 161;
constexpr int kStoragesReservoir = 1100;
constexpr int kOk = 1;
constexpr int kCancel = 2;

// Every example has these routes (numbers in increasing order, as the Save
// Route Flows list offers them), of which 2 (the reservoir's releases) and 3
// (the irrigation abstraction) carry given flows and so also have demands
// and shortages; one reservoir; five modules.
constexpr int kRoutes = 6;
const std::set<int> kRoutesWithDemands = {2, 3};
constexpr int kModules = 5;

TEST_P(ExampleNetwork, RunsAndWritesTheGoldenResults) {
    install();
    ASSERT_TRUE(app_.startUp({}));

    // File > Open Network: the file selection, then the header dialog.
    command(kOpenNetwork, {Step::file((dataDir() / (net() + ".NET")).string()), Step::push(kHeaderDialog, kOk)});
    ASSERT_EQ(app_.services().sg.SG_GetNetName().trimmed(), net());
    EXPECT_EQ(kit_.statusText(1), "Network: " + net());

    // Run > Connectivity Check and Run > Module Check confirm every route
    // and every module.
    command(kConnectivityCheck, std::vector<Step>(kRoutes, Step::ok()));
    command(kModuleCheck, std::vector<Step>(kModules, Step::ok()));
    const auto& flags = app_.services().sg.flags();
    EXPECT_EQ(flags.connectivityCheck, 1);
    EXPECT_EQ(flags.moduleCheck, 1);

    // Run > Simulation, answered by its run report.
    command(kRunSimulation, {Step::ok()});
    EXPECT_EQ(flags.results, 1);

    // File > Save > Route Flows: the simulated flows of every route, and
    // the demands and shortages of the routes with given flows, each under
    // its default name.
    std::vector<Step> flows;
    for (int k = 1; k <= kRoutes; ++k) {
        flows.push_back(Step::select(kFlowsDialog, kFlowsRoute, k));
        flows.push_back(Step::push(kFlowsDialog, kOk));
        if (kRoutesWithDemands.count(k) == 0) continue;
        for (int kind : {kDemands, kShortages}) {
            // A new route clears the kind, so the kind is chosen after the
            // change of route has been seen.
            flows.push_back(Step::select(kFlowsDialog, kFlowsRoute, k));
            flows.push_back(Step::changed(kFlowsDialog, kFlowsRoute));
            flows.push_back(Step::check(kFlowsDialog, kind, true));
            flows.push_back(Step::push(kFlowsDialog, kOk));
        }
    }
    flows.push_back(Step::push(kFlowsDialog, kCancel));
    command(kSaveRouteFlows, flows);

    // File > Save > Reservoir Storages under the default name.
    command(kSaveStorages, {Step::select(kStoragesDialog, kStoragesReservoir, 1), Step::push(kStoragesDialog, kOk),
                            Step::push(kStoragesDialog, kCancel)});

    // Every file of the result folder is a golden file, and every golden
    // file but the boxes was written.
    if (updateGolden()) fs::remove_all(goldenDir());
    std::vector<std::string> written = fileNames(resultDir());
    for (const std::string& name : written) expectGolden(name, readFile(resultDir() / name));
    expectGolden("boxes.txt", boxes());
    if (!updateGolden()) {
        std::vector<std::string> golden = fileNames(goldenDir());
        golden.erase(std::remove(golden.begin(), golden.end(), "boxes.txt"), golden.end());
        EXPECT_EQ(written, golden);
    }

    // View > Simulation Errors and View > Summary File show the files the
    // run wrote; Print > Summary prints the Summary File after the print
    // dialog; View > Rainfiles and View > Gauging Stations list them.
    kit_.clearTranscript();
    command(kViewErrors, {Step::closeViewer()});
    command(kViewSummary, {Step::closeViewer()});
    command(kPrintSummary, {Step::printDialog(true)});
    command(kViewRainfiles, {Step::modal(kRainfileList, kOk)});
    command(kViewStations, {Step::modal(kStationList, kOk)});
    const std::string shown = kit_.transcriptText();
    const std::string report = (resultDir() / "QAVO2000.ERR").string();
    const std::string summary = (resultDir() / (net() + "RUN.SUM")).string();
    EXPECT_NE(shown.find("view 1 \"" + report + "\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("view 1 \"" + summary + "\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("print \"" + summary + "\" width=124"), std::string::npos) << shown;

    // File > Save > Network writes the network file and, asked for each
    // unchanged module, every module file again: each replaces the file it
    // was read from, and the program writes them as the examples hold them.
    std::vector<Step> save = {Step::push(kOutputCheck, kOverwrite)};
    for (int k = 0; k < kModules; ++k) {
        save.push_back(Step::yes());
        save.push_back(Step::push(kOutputCheck, kOverwrite));
    }
    command(kSaveNetwork, save);
    for (const std::string& name : fileNames(exampleDir())) {
        const std::string expected =
            name == net() + ".NET" ? relocatedNetworkFile() : readFile(exampleDir() / name);
        EXPECT_EQ(readFile(dataDir() / name), expected) << name << " as the program saves it";
    }
    EXPECT_EQ(fileNames(dataDir()), fileNames(exampleDir()));

    // File > Close Network: saved, it closes without a question.
    command(kCloseNetwork, {});
    EXPECT_TRUE(app_.services().sg.SG_GetNetName().blank());
    EXPECT_EQ(kit_.statusText(1), "Network: None");
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleNetwork, ::testing::ValuesIn(kExamples), describe);

}  // namespace
