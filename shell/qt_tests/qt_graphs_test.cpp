// The result graphs of the example network BAR on the Qt backend without a
// display: after the run every result graph type is drawn into a graph window
// of its own, whose picture goes to graphs/BAR-<type>.png in the build folder,
// and so are the two station plots of a rainfile generation.
// Each picture must show more than the background, and its plot area must
// hold the colour of the graph's series.

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "graphs/graph.h"
#include "kit/qt.h"
#include "resources/ids/main_window.h"
#include "resources/ids/network_dialogs.h"
#include "services/fixed_text.h"
#include "shell/application.h"
#include "user_hand.h"

namespace {

namespace fs = std::filesystem;
using qavo::graphs::GraphRecord;
using qavo::graphs::GraphType;

namespace cmd = qavo::cmd;
namespace dlg = qavo::dlg;

constexpr int kRoutes = 6;
constexpr int kModules = 5;

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
    bool operator<(const Rgb& o) const { return (r << 16 | g << 8 | b) < (o.r << 16 | o.g << 8 | o.b); }
};

constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kOlive{131, 131, 0};
constexpr Rgb kRed{255, 0, 0};

// A picture read back as rows of RGB pixels.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    Rgb at(int x, int y) const {
        const std::size_t i = 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    // The pixels of the plot area (0.1, 0.2) to (0.9, 0.9) in user units, 0
    // to 1 across and up, outside the legend in its upper left corner, that
    // show a colour (smoothed edges of lines and markers come near it).
    int inPlotArea(Rgb colour) const {
        int n = 0;
        for (int y = static_cast<int>(0.1F * height); y < static_cast<int>(0.8F * height); ++y) {
            for (int x = static_cast<int>(0.1F * width); x < static_cast<int>(0.9F * width); ++x) {
                const bool legend = x < static_cast<int>(0.3F * width) && y < static_cast<int>(0.22F * height);
                if (!legend && near(at(x, y), colour)) ++n;
            }
        }
        return n;
    }
    static bool near(Rgb a, Rgb b) {
        const auto close = [](int u, int v) { return u - v <= 48 && v - u <= 48; };
        return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
    }
    std::set<Rgb> colours() const {
        std::set<Rgb> all;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) all.insert(at(x, y));
        return all;
    }
};

bool readPng(const std::string& path, Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
    image.format = PNG_FORMAT_RGB;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgb.assign(PNG_IMAGE_SIZE(image), 0);
    if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return false;
    }
    return true;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Plot {
    GraphType type;
    const char* name;
    std::vector<Rgb> series;  // colours the plot area must hold
    int least = 40;           // pixels of each, at least
};

const Plot kPlots[] = {
    {GraphType::MonthlyHydrograph, "BAR-1-monthly-hydrograph", {kBlue, kRed}},
    {GraphType::YearlyHydrograph, "BAR-2-yearly-hydrograph", {kBlue, kRed}},
    {GraphType::MeanMonthlyFlows, "BAR-3-mean-monthly-flows", {kBlue, kRed}},
    {GraphType::GrossYield, "BAR-4-gross-yield", {kBlue, kRed}},
    {GraphType::ScatterDiagram, "BAR-5-scatter-diagram", {kOlive}},
    {GraphType::Histogram, "BAR-6-histogram", {kBlue, kRed}},
    {GraphType::CumulativeFrequency, "BAR-7-cumulative-frequency", {kBlue, kRed}},
    {GraphType::ReservoirPlot, "BAR-8-reservoir-plot", {kBlue, kRed}},
};

class QtGraphs : public ::testing::Test {
protected:
    QtGraphs() {
        std::string templ = (fs::temp_directory_path() / "qavo-qt-graphs-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("no temporary folder");
        dir_ = templ;
        fs::create_directory(dir_ / "data");
        fs::create_directory(dir_ / "results");
        app_.services().clock.set({2001, 9, 30, 23, 59, 58});
    }
    ~QtGraphs() override {
        app_.services().units.closeAll();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // BAR in the data folder, its network file naming the copy's folders.
    std::string install() {
        const fs::path example = fs::path(QAVO_EXAMPLES) / "baron";
        for (const fs::directory_entry& e : fs::directory_iterator(example))
            fs::copy_file(e.path(), dir_ / "data" / e.path().filename());
        std::istringstream in(readFile(example / "BAR.NET"));
        std::string text;
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            if (n == 2) line = std::string(qavo::FixedText(87, (dir_ / "data").string() + "/").view());
            if (n == 3) line = std::string(qavo::FixedText(87, (dir_ / "results").string() + "/").view());
            text += line + '\n';
        }
        const fs::path net = dir_ / "data" / "BAR.NET";
        std::ofstream(net, std::ios::binary) << text;
        return net.string();
    }

    void command(int id) {
        int quit = 0;
        app_.MN_DoCommand(id, quit);
    }

    static int argc_;
    static char name_[];
    static char* argv_[];
    std::unique_ptr<kit::Kit> qt_ = kit::makeQtKit(argc_, argv_);
    qttest::UserHand hand_{*qt_};
    qavo::Application app_{hand_};
    fs::path dir_;
};

int QtGraphs::argc_ = 1;
char QtGraphs::name_[] = "shell_qt_tests";
char* QtGraphs::argv_[] = {QtGraphs::name_, nullptr};

TEST_F(QtGraphs, EveryResultGraphOfBarInAChildWindow) {
    ASSERT_TRUE(app_.startUp({}));

    // File > Open Network: the file, then OK in the header dialog.
    kit::pushAutoAnswer(*qt_, kit::AutoAnswer::file(install()));
    hand_.then([&] {
        kit::Dialog* header = hand_.loaded(dlg::kNetworkHeader);
        ASSERT_NE(header, nullptr);
        ASSERT_TRUE(kit::userPush(*header, dlg::network_header::kOk));
    });
    command(cmd::kOpenNetwork);
    ASSERT_EQ(app_.services().sg.SG_GetNetName().trimmed(), "BAR");

    // Run > Connectivity Check, Module Check and Simulation, each box confirmed.
    for (int i = 0; i < kRoutes; ++i) kit::pushAutoAnswer(*qt_, kit::AutoAnswer::box(kit::kOk));
    command(cmd::kConnectivityCheck);
    for (int i = 0; i < kModules; ++i) kit::pushAutoAnswer(*qt_, kit::AutoAnswer::box(kit::kOk));
    command(cmd::kModuleCheck);
    kit::pushAutoAnswer(*qt_, kit::AutoAnswer::box(kit::kOk));
    command(cmd::kRunSimulation);
    ASSERT_EQ(app_.services().sg.flags().results, 1);
    EXPECT_EQ(kit::autoAnswersLeft(*qt_), 0u);

    const fs::path out = fs::path(QAVO_BUILD_DIR) / "graphs";
    fs::create_directories(out);
    for (const Plot& p : kPlots) {
        GraphRecord r;
        r.handle = 0;
        r.output = qavo::graphs::deviceNumber(qavo::graphs::PlotDevice::Screen);
        r.graphType = qavo::graphs::typeNumber(p.type);
        r.proportional = 1;
        r.number = 1;
        r.startYear = 1972;
        r.endYear = 2000;
        app_.graphs().MN_PlotGraph(r);
        ASSERT_GT(r.handle, 0) << p.name;

        const std::string png = (out / (std::string(p.name) + ".png")).string();
        fs::remove(png);
        ASSERT_TRUE(kit::saveChildWindowPng(*qt_, r.handle, png)) << png;
        Picture picture;
        ASSERT_TRUE(readPng(png, picture)) << png;
        ASSERT_GT(picture.width, 100) << png;
        ASSERT_GT(picture.height, 100) << png;
        // Not blank: the background, the white of titles and axes, the
        // series and the blue of the border at least.
        EXPECT_GE(picture.colours().size(), 4u) << png;
        for (const Rgb& colour : p.series) {
            EXPECT_GT(picture.inPlotArea(colour), p.least)
                << png << " lacks the series colour " << int(colour.r) << "," << int(colour.g) << ","
                << int(colour.b);
        }
    }
    EXPECT_EQ(kit::childWindowTitles(*qt_),
              (std::vector<std::string>{"Monthly Hydrograph", "Yearly Hydrograph", "Mean Monthly Flows", "Gross Yield",
                                        "Scatter Diagram", "Histogram", "Cumulative Frequency", "Reservoir Plot"}));

    // The station plots of a rainfile generation: three stations, and their
    // counts over six years.
    qavo::StationSource stations;
    stations.map = [] {
        qavo::StationSource::Map m;
        m.stations = {{94.50F, 35.95F}, {94.85F, 35.75F}, {94.62F, 36.10F}};
        m.extent = {94.25F, 95.0F, 35.5F, 36.25F};
        return std::optional<qavo::StationSource::Map>(m);
    };
    stations.counts = [](int first, int last) {
        std::vector<float> c;
        for (int y = first; y <= last; ++y) c.push_back(y < 1975 ? 2.0F : 3.0F);
        return c;
    };
    stations.listed = [] { return 3; };
    app_.graphs().setStationSource(stations);
    const Plot stationPlots[] = {
        {GraphType::GeographicStationPlot, "BAR-9-geographic-station-plot", {kOlive}, 10},
        {GraphType::TemporalStationPlot, "BAR-10-temporal-station-plot", {kBlue}},
    };
    for (const Plot& p : stationPlots) {
        GraphRecord r;
        r.handle = 0;
        r.output = qavo::graphs::deviceNumber(qavo::graphs::PlotDevice::Screen);
        r.graphType = qavo::graphs::typeNumber(p.type);
        r.startYear = 1972;
        r.endYear = 1977;
        app_.graphs().MN_PlotGraph(r);
        ASSERT_GT(r.handle, 0) << p.name;
        const std::string png = (out / (std::string(p.name) + ".png")).string();
        ASSERT_TRUE(kit::saveChildWindowPng(*qt_, r.handle, png)) << png;
        Picture picture;
        ASSERT_TRUE(readPng(png, picture)) << png;
        for (const Rgb& colour : p.series) EXPECT_GT(picture.inPlotArea(colour), p.least) << png;
    }

    // Closing the network closes every graph window.
    command(cmd::kCloseNetwork);
    EXPECT_TRUE(kit::childWindowTitles(*qt_).empty());
    EXPECT_EQ(app_.graphs().records().count(), 0);
}

}  // namespace
