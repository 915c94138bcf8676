// The example network BAR run through the simulation driver's steps from a
// plain loop: no progress dialog, no poll of the kit, no Run command. The
// route flows, demands and shortages it leaves, the Summary File and the
// Simulation Error Report are those of the end-to-end test (the golden files
// of tests/data/e2e/baron/).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/headless.h"
#include "network/checks.h"
#include "network/driver.h"
#include "network/network.h"
#include "resources/ids/network_dialogs.h"
#include "services/fixed_text.h"
#include "shell/application.h"

namespace {

namespace fs = std::filesystem;
using kit::Step;

// The headless kit, counting its polls.
class CountingKit : public kit::HeadlessKit {
public:
    kit::Event pollEvent() override {
        ++polls;
        return HeadlessKit::pollEvent();
    }
    int polls = 0;
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing " + path.string() + ">";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DriverSteps : public ::testing::Test {
protected:
    DriverSteps() {
        std::string templ = (fs::temp_directory_path() / "qavo-steps-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("no temporary folder");
        dir_ = fs::path(templ);
        fs::create_directory(data());
        fs::create_directory(results());
        // The date and time of the reports, as in the end-to-end test.
        app_.services().clock.set({2001, 9, 30, 23, 59, 58});
    }
    ~DriverSteps() override {
        app_.services().units.closeAll();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path data() const { return dir_ / "data"; }
    fs::path results() const { return dir_ / "results"; }
    static fs::path example() { return fs::path(QAVO_EXAMPLES) / "baron"; }
    static fs::path golden() { return fs::path(QAVO_TEST_DATA) / "e2e" / "baron"; }

    // The example in the data folder, its network file naming the copy's
    // data and result folders.
    std::string install() const {
        for (const fs::directory_entry& e : fs::directory_iterator(example()))
            fs::copy_file(e.path(), data() / e.path().filename());
        std::istringstream in(readFile(example() / "BAR.NET"));
        std::string out;
        std::string line;
        for (int k = 1; std::getline(in, line); ++k) {
            if (k == 2) line = std::string(qavo::FixedText(87, data().string() + "/").view());
            if (k == 3) line = std::string(qavo::FixedText(87, results().string() + "/").view());
            out += line + '\n';
        }
        const fs::path name = data() / "BAR.NET";
        std::ofstream(name, std::ios::binary) << out;
        return name.string();
    }

    CountingKit kit_;
    qavo::Application app_{kit_};
    fs::path dir_;
};

TEST_F(DriverSteps, ThePlainLoopGivesTheRouteFlowsOfTheEndToEndRun) {
    const std::string network = install();
    ASSERT_TRUE(app_.startUp({}));
    qavo::Services& svc = app_.services();
    qavo::NetworkModel& net = app_.network();
    kit_.push(Step::push(qavo::dlg::kNetworkHeader, qavo::dlg::network_header::kOk));
    ASSERT_EQ(net.file.SY_Read(network), 1);

    qavo::NetworkChecks checks(svc, net);
    ASSERT_EQ(checks.SY_CheckRoutes("N"), 1);
    ASSERT_EQ(checks.SY_CheckModules("N"), 1);
    ASSERT_EQ(checks.SY_Reset(), 1);
    kit_.clearTranscript();

    // The steps, and nothing else: the driver asks no one.
    qavo::SimulationDriver driver(svc, net);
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
    EXPECT_EQ(kit_.polls, 0);
    EXPECT_EQ(kit_.transcriptText(), "");

    // Every route's flows, and the demands and shortages of the routes with
    // given flows, under the names the Save Route Flows dialog proposes.
    const std::set<int> withDemands = {2, 3};
    for (int route = 1; route <= 6; ++route) {
        ASSERT_EQ(net.rt.RT_Exists(route), 1) << route;
        const std::string stem = "BARRQ" + std::to_string(route);
        std::vector<std::pair<int, std::string>> kinds = {{1, ".ANS"}};
        if (withDemands.count(route) != 0) kinds.insert(kinds.end(), {{2, ".DEM"}, {3, ".SHO"}});
        for (const auto& [kind, suffix] : kinds) {
            net.rt.RT_Write(route, kind, (results() / (stem + suffix)).string());
            EXPECT_EQ(readFile(results() / (stem + suffix)), readFile(golden() / (stem + suffix))) << stem + suffix;
        }
    }
    for (const char* name : {"BARRUN.SUM", "QAVO2000.ERR"})
        EXPECT_EQ(readFile(results() / name), readFile(golden() / name)) << name;
    EXPECT_EQ(kit_.transcriptText(), "");
}

// A stop request ends the computing at the month it is asked for; the
// months left are still stepped and the run does not count.
TEST_F(DriverSteps, AStopRequestEndsTheComputingButTheMonthsGoOn) {
    const std::string network = install();
    ASSERT_TRUE(app_.startUp({}));
    qavo::Services& svc = app_.services();
    qavo::NetworkModel& net = app_.network();
    kit_.push(Step::push(qavo::dlg::kNetworkHeader, qavo::dlg::network_header::kOk));
    ASSERT_EQ(net.file.SY_Read(network), 1);
    qavo::NetworkChecks checks(svc, net);
    ASSERT_EQ(checks.SY_CheckRoutes("N"), 1);
    ASSERT_EQ(checks.SY_CheckModules("N"), 1);
    ASSERT_EQ(checks.SY_Reset(), 1);

    int asked = 0;
    std::vector<float> percents;
    std::vector<int> runoff;
    qavo::SimulationDriver driver(svc, net,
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
    EXPECT_FLOAT_EQ(percents.back(), 100.0f);
    EXPECT_EQ(driver.end(), 0);

    // Two Septembers were computed: the Summary File holds two year blocks.
    const std::string summary = readFile(results() / "BARRUN.SUM");
    std::size_t blocks = 0;
    for (std::size_t at = summary.find("****"); at != std::string::npos; at = summary.find("****", at + 4)) ++blocks;
    EXPECT_EQ(blocks, 2u * 2u) << summary;  // two marks a year line
    EXPECT_EQ(kit_.polls, 0);
}

}  // namespace
