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
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/headless.h"
#include "resources/ids/main_window.h"
#include "resources/ids/network_dialogs.h"
#include "resources/ids/rainfile_dialogs.h"
#include "resources/ids/reservoir_dialogs.h"
#include "resources/ids/route_dialogs.h"
#include "resources/ids/services_dialogs.h"
#include "resources/ids/station_dialogs.h"
#include "services/fixed_text.h"
#include "shell/application.h"

namespace {

namespace cmd = qavo::cmd;
namespace dlg = qavo::dlg;

namespace fs = std::filesystem;
using kit::Step;

// Menu commands.

// Dialogs and their controls.

// Every example has these routes (numbers in increasing order, as the Save
// Route Flows list offers them), of which 2 (the reservoir's releases) and 3
// (the irrigation abstraction) carry given flows and so also have demands
// and shortages; one reservoir; five modules.
constexpr int kRoutes = 6;
const std::set<int> kRoutesWithDemands = {2, 3};
constexpr int kModules = 5;

struct Example {
    const char* folder;  // under examples/ and tests/data/e2e/
    const char* net;     // the network name
};

const Example kExamples[] = {{"baron", "BAR"}, {"oconaluftee", "OCO"}};

void PrintTo(const Example& example, std::ostream* os) { *os << example.folder; }

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing " + path.string() + ">";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

// The names of the files in a folder, sorted.
std::vector<std::string> fileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        if (e.is_regular_file()) names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool updateGolden() {
    const char* v = std::getenv("QAVO_UPDATE_GOLDEN");
    return v != nullptr && std::string(v) == "1";
}

std::string describe(const ::testing::TestParamInfo<Example>& info) { return info.param.folder; }

class ExampleNetwork : public ::testing::TestWithParam<Example> {
protected:
    ExampleNetwork() {
        std::string templ = (fs::temp_directory_path() / "qavo-e2e-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("no temporary folder");
        dir_ = fs::path(templ);
        fs::create_directory(dataDir());
        fs::create_directory(resultDir());
        // The date and time of the reports.
        app_.services().clock.set({2001, 9, 30, 23, 59, 58});
    }
    ~ExampleNetwork() override {
        app_.services().units.closeAll();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path exampleDir() const { return fs::path(QAVO_EXAMPLES) / GetParam().folder; }
    fs::path goldenDir() const { return fs::path(QAVO_TEST_DATA) / "e2e" / GetParam().folder; }
    fs::path dataDir() const { return dir_ / "data"; }
    fs::path resultDir() const { return dir_ / "results"; }
    std::string net() const { return GetParam().net; }
    std::string folderText(const fs::path& folder) const { return folder.string() + "/"; }

    // The example's network file with the copy's folders on lines 2 and 3.
    std::string relocatedNetworkFile() const {
        std::vector<std::string> text = lines(readFile(exampleDir() / (net() + ".NET")));
        EXPECT_GE(text.size(), 3u);
        text.at(1) = std::string(qavo::FixedText(87, folderText(dataDir())).view());
        text.at(2) = std::string(qavo::FixedText(87, folderText(resultDir())).view());
        std::string out;
        for (const std::string& line : text) out += line + '\n';
        return out;
    }

    // The example in the data folder.
    void install() {
        for (const fs::directory_entry& e : fs::directory_iterator(exampleDir())) {
            fs::copy_file(e.path(), dataDir() / e.path().filename());
        }
        writeFile(dataDir() / (net() + ".NET"), relocatedNetworkFile());
    }

    // Carries out a menu command with the steps that answer what it shows;
    // every step must be used.
    void command(int id, std::vector<Step> steps) {
        kit_.push(std::move(steps));
        int quit = 0;
        ASSERT_TRUE(app_.commands().dispatch(id, quit)) << id;
        EXPECT_TRUE(kit_.scriptDone()) << "command " << id << ": " << kit_.stepsLeft() << " steps left\n"
                                       << kit_.transcriptText();
        EXPECT_EQ(quit, 0);
    }

    // The message boxes shown so far, the temporary folder written as @DIR@.
    std::string boxes() const {
        std::string out;
        const std::string folder = dir_.string();
        for (std::string line : kit_.transcript()) {
            if (line.rfind("box ", 0) != 0) continue;
            for (std::size_t at = line.find(folder); at != std::string::npos; at = line.find(folder, at)) {
                line.replace(at, folder.size(), "@DIR@");
            }
            out += line + '\n';
        }
        return out;
    }

    // Compares (or, when updating, writes) a golden file.
    void expectGolden(const std::string& name, const std::string& actual) {
        const fs::path golden = goldenDir() / name;
        if (updateGolden()) {
            fs::create_directories(goldenDir());
            writeFile(golden, actual);
            return;
        }
        EXPECT_EQ(actual, readFile(golden)) << name << " differs from " << golden;
    }

    kit::HeadlessKit kit_;
    qavo::Application app_{kit_};
    fs::path dir_;
};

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
