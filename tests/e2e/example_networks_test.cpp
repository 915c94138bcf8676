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
#include "resources/ids/main_window.h"
#include "resources/ids/network_dialogs.h"
#include "resources/ids/rainfile_dialogs.h"
#include "resources/ids/reservoir_dialogs.h"
#include "resources/ids/route_dialogs.h"
#include "resources/ids/services_dialogs.h"
#include "resources/ids/station_dialogs.h"

namespace {

using namespace e2e;
namespace cmd = qavo::cmd;
namespace dlg = qavo::dlg;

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
    command(cmd::kOpenNetwork, {Step::file((dataDir() / (net() + ".NET")).string()),
                                Step::push(dlg::kNetworkHeader, dlg::network_header::kOk)});
    ASSERT_EQ(app_.services().sg.SG_GetNetName().trimmed(), net());
    EXPECT_EQ(kit_.statusText(1), "Network: " + net());

    // Run > Connectivity Check and Run > Module Check confirm every route
    // and every module.
    command(cmd::kConnectivityCheck, std::vector<Step>(kRoutes, Step::ok()));
    command(cmd::kModuleCheck, std::vector<Step>(kModules, Step::ok()));
    const auto& flags = app_.services().sg.flags();
    EXPECT_EQ(flags.connectivityCheck, 1);
    EXPECT_EQ(flags.moduleCheck, 1);

    // Run > Simulation, answered by its run report.
    command(cmd::kRunSimulation, {Step::ok()});
    EXPECT_EQ(flags.results, 1);

    // File > Save > Route Flows: the simulated flows of every route, and
    // the demands and shortages of the routes with given flows, each under
    // its default name.
    std::vector<Step> flows;
    for (int k = 1; k <= kRoutes; ++k) {
        flows.push_back(Step::select(dlg::kSaveRouteFlows, dlg::route_flows::kRoute, k));
        flows.push_back(Step::push(dlg::kSaveRouteFlows, dlg::route_flows::kOk));
        if (kRoutesWithDemands.count(k) == 0) continue;
        for (int kind : {dlg::route_flows::kDemands, dlg::route_flows::kShortages}) {
            // A new route clears the kind, so the kind is chosen after the
            // change of route has been seen.
            flows.push_back(Step::select(dlg::kSaveRouteFlows, dlg::route_flows::kRoute, k));
            flows.push_back(Step::changed(dlg::kSaveRouteFlows, dlg::route_flows::kRoute));
            flows.push_back(Step::check(dlg::kSaveRouteFlows, kind, true));
            flows.push_back(Step::push(dlg::kSaveRouteFlows, dlg::route_flows::kOk));
        }
    }
    flows.push_back(Step::push(dlg::kSaveRouteFlows, dlg::route_flows::kCancel));
    command(cmd::kSaveRouteFlows, flows);

    // File > Save > Reservoir Storages under the default name.
    command(cmd::kSaveStorages, {Step::select(dlg::kSaveStorages, dlg::storages::kReservoir, 1),
                                 Step::push(dlg::kSaveStorages, dlg::storages::kOk),
                                 Step::push(dlg::kSaveStorages, dlg::storages::kCancel)});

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
    command(cmd::kViewErrors, {Step::closeViewer()});
    command(cmd::kViewSummary, {Step::closeViewer()});
    command(cmd::kPrintSummary, {Step::printDialog(true)});
    command(cmd::kViewRainfiles, {Step::modal(dlg::kRainfileList, dlg::rainfile_list::kOk)});
    command(cmd::kViewStations, {Step::modal(dlg::kStationList, dlg::station_list::kOk)});
    const std::string shown = kit_.transcriptText();
    const std::string report = (resultDir() / "QAVO2000.ERR").string();
    const std::string summary = (resultDir() / (net() + "RUN.SUM")).string();
    EXPECT_NE(shown.find("view 1 \"" + report + "\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("view 1 \"" + summary + "\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("print \"" + summary + "\" width=124"), std::string::npos) << shown;

    // File > Save > Network writes the network file and, asked for each
    // unchanged module, every module file again: each replaces the file it
    // was read from, and the program writes them as the examples hold them.
    std::vector<Step> save = {Step::push(dlg::kOutputCheck, dlg::output_check::kOverwrite)};
    for (int k = 0; k < kModules; ++k) {
        save.push_back(Step::yes());
        save.push_back(Step::push(dlg::kOutputCheck, dlg::output_check::kOverwrite));
    }
    command(cmd::kSaveNetwork, save);
    for (const std::string& name : fileNames(exampleDir())) {
        const std::string expected =
            name == net() + ".NET" ? relocatedNetworkFile() : readFile(exampleDir() / name);
        EXPECT_EQ(readFile(dataDir() / name), expected) << name << " as the program saves it";
    }
    EXPECT_EQ(fileNames(dataDir()), fileNames(exampleDir()));

    // File > Close Network: saved, it closes without a question.
    command(cmd::kCloseNetwork, {});
    EXPECT_TRUE(app_.services().sg.SG_GetNetName().blank());
    EXPECT_EQ(kit_.statusText(1), "Network: None");
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleNetwork, ::testing::ValuesIn(kExamples), describe);

}  // namespace
