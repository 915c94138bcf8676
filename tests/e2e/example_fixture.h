// The fixture of the end-to-end tests on the example networks: each test
// runs QAVO2000 on the headless kit on a copy of an example (examples/) in a
// temporary folder whose network file names the copy's data and result
// folders, with the helpers that compare the files written with their
// golden files in tests/data/e2e/<basin>/. With QAVO_UPDATE_GOLDEN=1 in the
// environment the golden files are written from the run instead of compared
// (read them before committing).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/headless.h"
#include "resources/ids/main_window.h"
#include "resources/ids/network_dialogs.h"
#include "resources/ids/reservoir_dialogs.h"
#include "resources/ids/route_dialogs.h"
#include "services/fixed_text.h"
#include "shell/application.h"

namespace e2e {

namespace fs = std::filesystem;
using kit::Step;

struct Example {
    const char* folder;  // under examples/ and tests/data/e2e/
    const char* net;     // the network name
};

inline const Example kExamples[] = {{"baron", "BAR"}, {"oconaluftee", "OCO"}};

inline void PrintTo(const Example& example, std::ostream* os) { *os << example.folder; }

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing " + path.string() + ">";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

// The names of the files in a folder, sorted.
inline std::vector<std::string> fileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        if (e.is_regular_file()) names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline bool updateGolden() {
    const char* v = std::getenv("QAVO_UPDATE_GOLDEN");
    return v != nullptr && std::string(v) == "1";
}

inline std::string describe(const ::testing::TestParamInfo<Example>& info) { return info.param.folder; }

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

    // Compares (or, when updating, writes) a golden file of the example.
    void expectGolden(const std::string& name, const std::string& actual) {
        expectGoldenIn(goldenDir(), name, actual);
    }
    // The same for a golden file of another folder.
    void expectGoldenIn(const fs::path& folder, const std::string& name, const std::string& actual) {
        const fs::path golden = folder / name;
        if (updateGolden()) {
            fs::create_directories(folder);
            writeFile(golden, actual);
            return;
        }
        EXPECT_EQ(actual, readFile(golden)) << name << " differs from " << golden;
    }

    // Every example has these routes (numbers in increasing order, as the
    // Save Route Flows list offers them), of which 2 (the reservoir's
    // releases) and 3 (the irrigation abstraction) carry given flows and so
    // also have demands and shortages; one reservoir; five modules.
    static constexpr int kRoutes = 6;
    static bool hasDemands(int route) { return route == 2 || route == 3; }
    static constexpr int kModules = 5;

    // Installs the example, starts the program and opens the example through
    // File > Open Network: the file selection, then the header dialog.
    void openExample() {
        install();
        ASSERT_TRUE(app_.startUp({}));
        command(qavo::cmd::kOpenNetwork,
                {Step::file((dataDir() / (net() + ".NET")).string()),
                 Step::push(qavo::dlg::kNetworkHeader, qavo::dlg::network_header::kOk)});
        ASSERT_EQ(app_.services().sg.SG_GetNetName().trimmed(), net());
        EXPECT_EQ(kit_.statusText(1), "Network: " + net());
    }

    // Run > Simulation, answered by its run report.
    void runSimulation() {
        command(qavo::cmd::kRunSimulation, {Step::ok()});
        EXPECT_EQ(app_.services().sg.flags().results, 1);
    }

    // File > Save > Route Flows: the simulated flows of every route, and
    // the demands and shortages of the routes with given flows, each under
    // its default name.
    void saveRouteFlows() {
        namespace rf = qavo::dlg::route_flows;
        std::vector<Step> flows;
        for (int k = 1; k <= kRoutes; ++k) {
            flows.push_back(Step::select(qavo::dlg::kSaveRouteFlows, rf::kRoute, k));
            flows.push_back(Step::push(qavo::dlg::kSaveRouteFlows, rf::kOk));
            if (!hasDemands(k)) continue;
            for (int kind : {rf::kDemands, rf::kShortages}) {
                // A new route clears the kind, so the kind is chosen after the
                // change of route has been seen.
                flows.push_back(Step::select(qavo::dlg::kSaveRouteFlows, rf::kRoute, k));
                flows.push_back(Step::changed(qavo::dlg::kSaveRouteFlows, rf::kRoute));
                flows.push_back(Step::check(qavo::dlg::kSaveRouteFlows, kind, true));
                flows.push_back(Step::push(qavo::dlg::kSaveRouteFlows, rf::kOk));
            }
        }
        flows.push_back(Step::push(qavo::dlg::kSaveRouteFlows, rf::kCancel));
        command(qavo::cmd::kSaveRouteFlows, flows);
    }

    // File > Save > Reservoir Storages under the default name.
    void saveStorages() {
        namespace st = qavo::dlg::storages;
        command(qavo::cmd::kSaveStorages, {Step::select(qavo::dlg::kSaveStorages, st::kReservoir, 1),
                                           Step::push(qavo::dlg::kSaveStorages, st::kOk),
                                           Step::push(qavo::dlg::kSaveStorages, st::kCancel)});
    }

    kit::HeadlessKit kit_;
    qavo::Application app_{kit_};
    fs::path dir_;
};

}  // namespace e2e
