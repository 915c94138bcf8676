// View > Statistics on the Qt backend without a display: the user picks the
// gauged route of a small network in the combo box, presses Calculate and
// reads the statistics and the advice from the dialog's widgets, closes the
// dialog, and File > Save > Statistics writes the file of every gauged route.
// The dialog with its results is pictured and checked for legibility.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "kit/qt.h"
#include "resources/ids/main_window.h"
#include "resources/ids/statistics_dialogs.h"
#include "services/fortran.h"
#include "shell/application.h"
#include "user_hand.h"

namespace {

namespace fs = std::filesystem;
namespace cmd = qavo::cmd;
namespace dlg = qavo::dlg;
namespace sd = qavo::dlg::route_statistics;

// A folder of its own, removed at the end.
struct Folder {
    Folder() {
        std::string templ = (fs::temp_directory_path() / "qavo-qt-statistics-XXXXXX").string();
        if (::mkdtemp(templ.data()) != nullptr) path = templ;
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string str() const { return path.string(); }
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(path / name, std::ios::binary) << text;
        return (path / name).string();
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    fs::path path;
};

TEST(QtStatistics, TheUserCalculatesReadsTheAdviceAndSaves) {
    static int argc = 1;
    static char name[] = "shell_qt_tests";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<kit::Kit> qt = kit::makeQtKit(argc, argv);
    qttest::UserHand hand(*qt);
    qavo::Application app(hand);
    Folder folder;
    ASSERT_FALSE(folder.path.empty());
    ASSERT_TRUE(app.startUp({}));

    // The network ABC over 1980-1982: route 1 from the zero module carries
    // 3 a month, its station observed 12, 24 and 36 in the Octobers.
    qavo::SystemGlobals& sg = app.services().sg;
    ASSERT_EQ(sg.SG_SetNetName("ABC"), 1);
    ASSERT_EQ(sg.SG_SetStartYear(1980), 1);
    ASSERT_EQ(sg.SG_SetEndYear(1982), 1);
    ASSERT_EQ(sg.SG_SetInDir(folder.str() + "/"), 1);
    ASSERT_EQ(sg.SG_SetOutDir(folder.str() + "/"), 1);
    qavo::NetworkModel& net = app.network();
    ASSERT_EQ(net.rt.RT_Read(1, " "), 1);
    ASSERT_EQ(net.rt.RT_SetNUP(1, 0, "ZM"), 1);
    for (int p = 1; p <= 36; ++p) ASSERT_EQ(net.rt.RT_SetValue(1, p, 3.0f), 1);
    std::string obs;
    for (int y = 0; y < 3; ++y) {
        obs += "    " + qavo::fortran::I(1980 + y, 4) + " " + qavo::fortran::F(12.0 * (y + 1), 7, 2) + " ";
        for (int m = 1; m < 12; ++m) obs += qavo::fortran::F(0.0, 7, 2) + " ";
        obs += "\n";
    }
    ASSERT_EQ(net.rt.RT_AddStation(1, folder.write("GAUGE.OBS", obs)), 1);
    sg.flags().results = 1;
    app.MN_SetMenuStates();

    std::map<int, std::string> shown;
    ASSERT_TRUE(kit::userCommand(*qt, cmd::kViewStatistics));
    hand.then([] {});  // the main loop takes View > Statistics
    hand.then([&] {
        kit::Dialog* d = hand.loaded(dlg::kRouteStatistics);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(kit::dialogShown(*d));
        ASSERT_TRUE(kit::userType(*d, sd::kRoute, "1"));
    });
    hand.then([&] {
        kit::Dialog* d = hand.loaded(dlg::kRouteStatistics);
        shown[sd::kYearStart] = kit::shownText(*d, sd::kYearStart);
        shown[sd::kYearEnd] = kit::shownText(*d, sd::kYearEnd);
        ASSERT_TRUE(kit::userPush(*d, sd::kCalculate));
    });
    hand.then([&] {
        kit::Dialog* d = hand.loaded(dlg::kRouteStatistics);
        for (int id : {sd::kStation, sd::kObserved[0], sd::kSimulated[0], sd::kActions[0], sd::kParameters[0],
                       sd::kSuggestions[0], sd::kSuggestions[1], sd::kSuggestions[2]}) {
            shown[id] = kit::shownText(*d, id);
        }
        // The results are for reading only, and legible as the program
        // shows them (a picture of them in dialogs/ of the build folder).
        EXPECT_FALSE(kit::userType(*d, sd::kObserved[0], "1"));
        const std::string picture = std::string(QAVO_BUILD_DIR) + "/dialogs/dialog141-results";
        fs::create_directories(fs::path(picture).parent_path());
        EXPECT_EQ(kit::dialogLayoutDefects(*d, picture), std::vector<std::string>{});
        ASSERT_TRUE(kit::userPush(*d, sd::kClose));
    });
    hand.then([&] {
        kit::pushAutoAnswer(*qt, kit::AutoAnswer::box(kit::kOk));
        ASSERT_TRUE(kit::userCommand(*qt, cmd::kSaveStatistics));
    });
    // Exit: the network made here was never saved; the user lets it go.
    hand.then([&] {
        kit::pushAutoAnswer(*qt, kit::AutoAnswer::box(kit::kYes));
        ASSERT_TRUE(kit::userCommand(*qt, cmd::kExit));
    });
    app.mainLoop();
    app.shutDown();

    EXPECT_EQ(shown[sd::kYearStart], "1980");
    EXPECT_EQ(shown[sd::kYearEnd], "1982");
    EXPECT_EQ(shown[sd::kStation], "1");
    EXPECT_EQ(shown[sd::kObserved[0]], "24.00");
    EXPECT_EQ(shown[sd::kSimulated[0]], "36.00");
    EXPECT_EQ(shown[sd::kActions[0]], "Increase");
    EXPECT_EQ(shown[sd::kParameters[0]], "ST,ZMIN,ZMAX");
    EXPECT_EQ(shown[sd::kSuggestions[0]], "Increase POW");
    EXPECT_EQ(shown[sd::kSuggestions[1]], "Decrease FT");
    EXPECT_EQ(shown[sd::kSuggestions[2]], "Increase ZMIN");
    const std::string all = folder.read("ABCALL.OUT");
    EXPECT_NE(all.find("FLOW STATISTICS : ROUTE NO.  1"), std::string::npos);
    const std::vector<std::string> log = kit::shownLog(*qt);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log.front().find("The statistics for all routes with Gauging Stations"), std::string::npos)
        << log.front();
}

}  // namespace
