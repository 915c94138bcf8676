// The example networks from end to end: QAVO2000 on the headless kit opens
// each example through File > Open Network, checks the routes and the
// modules, runs the simulation, saves the flows of every route and the
// storages of the reservoir, saves the network again and closes it. Every file the run
// wrote is compared byte for byte with its golden file in
// tests/data/e2e/<basin>/, the messages shown with the golden boxes.txt, and
// the saved network and module files with the example's own files. A second
// run of the same open network writes the same files as the first.
//
// The examples name placeholder folders; the test runs on a copy in a
// temporary folder whose network file names the copy's data and result
// folders. With QAVO_UPDATE_GOLDEN=1 in the environment the golden files are
// written from the run instead of compared (read them before committing).

#include <gtest/gtest.h>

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

TEST_P(ExampleNetwork, RunsAndWritesTheGoldenResults) {
    openExample();

    // Run > Connectivity Check and Run > Module Check confirm every route
    // and every module.
    command(cmd::kConnectivityCheck, std::vector<Step>(kRoutes, Step::ok()));
    command(cmd::kModuleCheck, std::vector<Step>(kModules, Step::ok()));
    const auto& flags = app_.services().sg.flags();
    EXPECT_EQ(flags.connectivityCheck, 1);
    EXPECT_EQ(flags.moduleCheck, 1);

    runSimulation();
    saveRouteFlows();
    saveStorages();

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

// Run > Simulation twice without a change in between gives the same
// results: every run starts from the state a freshly read network has (the
// wetland beside the lower reach included).
TEST_P(ExampleNetwork, ASecondRunGivesTheSameResults) {
    openExample();
    kit_.clearTranscript();
    runSimulation();
    saveRouteFlows();
    saveStorages();
    const std::string shownFirst = boxes();
    const fs::path first = dir_ / "first";
    fs::create_directory(first);
    const std::vector<std::string> written = fileNames(resultDir());
    for (const std::string& name : written) fs::rename(resultDir() / name, first / name);

    kit_.clearTranscript();
    runSimulation();
    saveRouteFlows();
    saveStorages();
    EXPECT_EQ(boxes(), shownFirst);
    EXPECT_EQ(fileNames(resultDir()), written);
    for (const std::string& name : written) {
        EXPECT_EQ(readFile(resultDir() / name), readFile(first / name)) << name << " of the second run";
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleNetwork, ::testing::ValuesIn(kExamples), describe);

}  // namespace
