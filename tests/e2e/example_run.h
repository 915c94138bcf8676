// An example network of examples/ run by QAVO2000 on the headless kit: the
// example is copied into a temporary folder (its network file naming the
// copy's data and result folders), opened through File > Open Network,
// checked and simulated, so that a test can go on with the results.
//
// With QAVO_UPDATE_GOLDEN=1 in the environment expectGolden writes the
// golden file instead of comparing (read it before committing).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/headless.h"
#include "resources/ids/main_window.h"
#include "resources/ids/network_dialogs.h"
#include "services/fixed_text.h"
#include "shell/application.h"

namespace e2e {

namespace fs = std::filesystem;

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

inline bool updateGolden() {
    const char* v = std::getenv("QAVO_UPDATE_GOLDEN");
    return v != nullptr && std::string(v) == "1";
}

// Compares (or, when updating, writes) a golden file.
inline void expectGolden(const fs::path& golden, const std::string& actual) {
    if (updateGolden()) {
        fs::create_directories(golden.parent_path());
        writeFile(golden, actual);
        return;
    }
    EXPECT_EQ(actual, readFile(golden)) << golden.filename().string() << " differs from " << golden;
}

class ExampleRun {
public:
    // Every example has six routes and five modules.
    static constexpr int kRoutes = 6;
    static constexpr int kModules = 5;

    // folder: under examples/; net: the network name.
    ExampleRun(std::string folder, std::string net) : folder_(std::move(folder)), net_(std::move(net)) {
        std::string templ = (fs::temp_directory_path() / "qavo-e2e-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("no temporary folder");
        dir_ = fs::path(templ);
        fs::create_directory(dataDir());
        fs::create_directory(resultDir());
        // The date and time of the reports and graphs.
        app.services().clock.set({2001, 9, 30, 23, 59, 58});
    }
    ~ExampleRun() {
        app.services().units.closeAll();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    ExampleRun(const ExampleRun&) = delete;
    ExampleRun& operator=(const ExampleRun&) = delete;

    fs::path exampleDir() const { return fs::path(QAVO_EXAMPLES) / folder_; }
    fs::path dataDir() const { return dir_ / "data"; }
    fs::path resultDir() const { return dir_ / "results"; }
    const fs::path& dir() const { return dir_; }
    const std::string& net() const { return net_; }

    // The example in the data folder, its network file naming the copy's folders.
    void install() {
        for (const fs::directory_entry& e : fs::directory_iterator(exampleDir())) {
            fs::copy_file(e.path(), dataDir() / e.path().filename());
        }
        std::istringstream in(readFile(exampleDir() / (net_ + ".NET")));
        std::string out;
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            if (n == 2) line = std::string(qavo::FixedText(87, dataDir().string() + "/").view());
            if (n == 3) line = std::string(qavo::FixedText(87, resultDir().string() + "/").view());
            out += line + '\n';
        }
        writeFile(dataDir() / (net_ + ".NET"), out);
    }

    // Carries out a menu command with the steps that answer what it shows;
    // every step must be used.
    void command(int id, std::vector<kit::Step> steps) {
        kit.push(std::move(steps));
        int quit = 0;
        app.MN_DoCommand(id, quit);
        EXPECT_TRUE(kit.scriptDone()) << "command " << id << ": " << kit.stepsLeft() << " steps left\n"
                                      << kit.transcriptText();
        EXPECT_EQ(quit, 0);
    }

    // Starts the program, opens the example, checks it and runs the simulation.
    void openAndRun() {
        install();
        ASSERT_TRUE(app.startUp({}));
        command(qavo::cmd::kOpenNetwork,
                {kit::Step::file((dataDir() / (net_ + ".NET")).string()),
                 kit::Step::push(qavo::dlg::kNetworkHeader, qavo::dlg::network_header::kOk)});
        ASSERT_EQ(app.services().sg.SG_GetNetName().trimmed(), net_);
        command(qavo::cmd::kConnectivityCheck, std::vector<kit::Step>(kRoutes, kit::Step::ok()));
        command(qavo::cmd::kModuleCheck, std::vector<kit::Step>(kModules, kit::Step::ok()));
        command(qavo::cmd::kRunSimulation, {kit::Step::ok()});
        ASSERT_EQ(app.services().sg.flags().results, 1);
    }

    kit::HeadlessKit kit;
    qavo::Application app{kit};

private:
    std::string folder_;
    std::string net_;
    fs::path dir_;
};

}  // namespace e2e
