// The rainfile generator from end to end: QAVO2000 on the headless kit,
// File > Create Rainfile with the three rain gauges of the Baron Fork,
// Calculate, both station plots on the screen, Close; then the example
// network BAR is opened with the new rainfile in place of its own, checked
// and simulated, and its runoff module runs on the generated rainfall.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "generator/station_plots.h"
#include "kit/headless.h"
#include "resources/ids/main_window.h"
#include "resources/ids/network_dialogs.h"
#include "resources/ids/rainfile_dialogs.h"
#include "resources/ids/services_dialogs.h"
#include "services/fixed_text.h"
#include "shell/application.h"

namespace {

namespace fs = std::filesystem;
using kit::Step;

using qavo::cmd::kConnectivityCheck;
using qavo::cmd::kCreateRainfile;
using qavo::cmd::kModuleCheck;
using qavo::cmd::kOpenNetwork;
using qavo::cmd::kRunSimulation;
constexpr int kDialog = qavo::dlg::kCreateRainfile;
namespace ctl = qavo::dlg::create_rainfile;

const fs::path kGauges = fs::path(QAVO_TEST_DATA) / "rain";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing " + path.string() + ">";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The graph side of the station plots as the graphs will give it: a screen
// plot is a child window keeping its request, drawn from the generator's
// read-outs.
class ScreenPlots : public qavo::StationPlotter {
public:
    ScreenPlots(kit::Kit& kit, qavo::RainfileGenerator& generator) : kit_(kit), generator_(generator) {}

    void plotGraph(qavo::StationPlotRequest& r) override {
        if (r.output != qavo::kPlotScreen) return;
        r.handle = kit_.openChildWindow("Graphics Window");
        if (r.handle <= 0) return;
        stored_[r.handle] = r;
        draw(r);
    }
    int storedGraphType(int handle) const override {
        const auto it = stored_.find(handle);
        return it == stored_.end() ? 0 : it->second.graphType;
    }
    void closeGraph(int handle) override {
        if (stored_.erase(handle) > 0) kit_.closeChildWindow(handle);
    }
    void refreshGraph(int handle) override {
        if (stored_.count(handle) > 0) draw(stored_[handle]);
    }
    int findGraphType(int type) const override {
        int found = 0;
        for (const auto& [handle, r] : stored_) {
            if (r.graphType == type) found = handle;
        }
        return found;
    }

    std::vector<qavo::StationPoint> stations;
    std::vector<float> counts;

private:
    void draw(const qavo::StationPlotRequest& r) {
        if (r.graphType == qavo::kGeographicStationPlot) {
            stations = qavo::stationPoints(generator_).stations;
        } else {
            counts = qavo::stationCounts(generator_, r.startYear, r.endYear);
        }
    }

    kit::Kit& kit_;
    qavo::RainfileGenerator& generator_;
    std::map<int, qavo::StationPlotRequest> stored_;
};

class RainfileGeneratorEndToEnd : public ::testing::Test {
protected:
    RainfileGeneratorEndToEnd() {
        std::string templ = (fs::temp_directory_path() / "qavo-e2e-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("no temporary folder");
        dir_ = fs::path(templ);
        fs::create_directory(data());
        fs::create_directory(dir_ / "results");
        app_.services().clock.set({2001, 9, 30, 23, 59, 58});
        app_.rainfileGenerator().setPlotter(&plots_);
    }
    ~RainfileGeneratorEndToEnd() override {
        app_.services().units.closeAll();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path data() const { return dir_ / "data"; }
    std::string at(const std::string& name) const { return (data() / name).string(); }

    // The example BAR in the data folder, its network file naming the copy's folders.
    void installExample() {
        const fs::path example = fs::path(QAVO_EXAMPLES) / "baron";
        for (const fs::directory_entry& e : fs::directory_iterator(example)) {
            fs::copy_file(e.path(), data() / e.path().filename());
        }
        std::istringstream in(readFile(example / "BAR.NET"));
        std::string text;
        std::string line;
        for (int k = 1; std::getline(in, line); ++k) {
            if (k == 2) line = std::string(qavo::FixedText(87, data().string() + "/").view());
            if (k == 3) line = std::string(qavo::FixedText(87, (dir_ / "results").string() + "/").view());
            text += line + '\n';
        }
        std::ofstream(data() / "BAR.NET", std::ios::binary) << text;
        for (const char* gauge : {"BARON1.MP", "BARON2.MP", "BARON3.MP"}) {
            fs::copy_file(kGauges / gauge, data() / gauge);
        }
    }

    void command(int id, std::vector<Step> steps) {
        kit_.push(std::move(steps));
        int quit = 0;
        ASSERT_TRUE(app_.commands().dispatch(id, quit)) << id;
        EXPECT_TRUE(kit_.scriptDone()) << "command " << id << ": " << kit_.stepsLeft() << " steps left\n"
                                       << kit_.transcriptText();
        EXPECT_EQ(quit, 0);
    }

    kit::HeadlessKit kit_;
    qavo::Application app_{kit_};
    ScreenPlots plots_{kit_, app_.rainfileGenerator()};
    fs::path dir_;
};

TEST_F(RainfileGeneratorEndToEnd, TheBaronForkGaugesMakeTheRainfileOfTheExampleNetwork) {
    installExample();
    ASSERT_TRUE(app_.startUp({}));

    // File > Create Rainfile: the example's own rainfile is replaced.
    std::vector<Step> steps = {
        Step::type(kDialog, ctl::kCode, "BARON"),
        Step::type(kDialog, ctl::kStartYear, "1972"),
        Step::type(kDialog, ctl::kEndYear, "2000"),
        Step::type(kDialog, ctl::kRainfile, at("BAR.RAN")),
        Step::type(kDialog, ctl::kReport, at("BARON.OUT")),
    };
    for (const char* gauge : {"BARON1.MP", "BARON2.MP", "BARON3.MP"}) {
        steps.push_back(Step::type(kDialog, ctl::kGauge, at(gauge)));
        steps.push_back(Step::push(kDialog, ctl::kAdd));
    }
    steps.insert(steps.end(), {
                                  Step::push(kDialog, ctl::kCalculate), Step::push(qavo::dlg::kOutputCheck, qavo::dlg::output_check::kOverwrite), Step::ok(),
                                  Step::check(kDialog, ctl::kGeographic, true), Step::push(kDialog, ctl::kScreen),
                                  Step::check(kDialog, ctl::kTemporal, true), Step::push(kDialog, ctl::kScreen),
                                  Step::resize(1, 640, 480),
                                  Step::push(kDialog, ctl::kClose),
                              });
    command(kCreateRainfile, steps);
    EXPECT_EQ(readFile(data() / "BAR.RAN"), readFile(kGauges / "BARON.RAN"));
    EXPECT_EQ(readFile(data() / "BARON.OUT"), readFile(kGauges / "BARON.OUT"));

    // The plots showed the three gauges and how many had data each year;
    // closing the dialog closed their windows.
    ASSERT_EQ(plots_.stations.size(), 3U);
    EXPECT_FLOAT_EQ(plots_.stations[0].longitude, 20.0f + 9.0f / 60.0f);
    EXPECT_FLOAT_EQ(plots_.stations[0].latitude, -30.0f - 5.0f / 60.0f);
    ASSERT_EQ(plots_.counts.size(), 29U);
    EXPECT_EQ(plots_.counts.front(), 2.0f);  // 1972: the third gauge starts in 1975
    EXPECT_EQ(plots_.counts[10], 2.0f);      // 1982: the second gauge is out of service
    EXPECT_EQ(plots_.counts[20], 3.0f);
    EXPECT_TRUE(kit_.childWindows().empty());

    // The network runs on the new rainfile.
    command(kOpenNetwork, {Step::file(at("BAR.NET")), Step::push(qavo::dlg::kNetworkHeader, qavo::dlg::network_header::kOk)});
    ASSERT_EQ(app_.services().sg.SG_GetNetName().trimmed(), "BAR");
    qavo::NetworkModel& net = app_.network();
    ASSERT_EQ(net.rg.count(), 1);
    EXPECT_EQ(net.rg.RG_GetName(1).trimmed(), "BARON");
    EXPECT_FLOAT_EQ(net.rg.RG_GetValue(1, 1), 16.75f);   // October 1972
    EXPECT_FLOAT_EQ(net.rg.RG_GetValue(1, 348), 8.70f);  // September 2001

    command(kConnectivityCheck, std::vector<Step>(6, Step::ok()));
    command(kModuleCheck, std::vector<Step>(5, Step::ok()));
    command(kRunSimulation, {Step::ok()});
    EXPECT_EQ(app_.services().sg.flags().results, 1);

    // The runoff of route 1 follows the gauges' rainfall: within a tenth of
    // the 339 million m3 a year the example simulates on the basin's own.
    double total = 0.0;
    for (int p = 1; p <= 348; ++p) total += net.rt.RT_GetValue(1, p);
    const double perYear = total / 29.0;
    EXPECT_GT(perYear, 339.0 * 0.9);
    EXPECT_LT(perYear, 339.0 * 1.1);
}

}  // namespace
