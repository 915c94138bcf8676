// QAVO2000 on the Qt backend, without a display: the start-up with no network
// (menu tree, menu and toolbar states, status bar), a picture of the main
// window, the About box with its credits, and Exit.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "kit/qt.h"
#include "resources/ids/main_window.h"
#include "resources/resources.h"
#include "shell/application.h"
#include "user_hand.h"

namespace {

namespace cmd = qavo::cmd;
namespace dlg = qavo::dlg;
namespace popup = qavo::popup;
namespace toolbar = qavo::toolbar;

// The items greyed after a start-up with no network.
const std::set<int> kGreyedWithoutNetwork = {
    cmd::kCloseNetwork,   popup::kSave,           popup::kAddNew,        popup::kImport,        popup::kPlot,
    popup::kRun,          popup::kDelete,         cmd::kSaveStatistics,  cmd::kAddRunoff,       cmd::kAddChannel,
    cmd::kAddReservoir,   cmd::kAddIrrigation,    cmd::kAddRoute,        cmd::kAddStation,      cmd::kImportRunoff,
    cmd::kImportChannel,  cmd::kImportIrrigation, cmd::kImportReservoir, cmd::kEditNetwork,     cmd::kEditRunoff,
    cmd::kEditChannel,    cmd::kEditReservoir,    cmd::kEditIrrigation,  cmd::kEditRoutes,      cmd::kEditStations,
    cmd::kViewRunoff,     cmd::kViewRainfiles,    cmd::kViewChannel,     cmd::kViewReservoir,   cmd::kViewIrrigation,
    cmd::kViewRoutes,     cmd::kViewStations,     cmd::kViewErrors,      cmd::kViewSummary,     cmd::kViewStatistics,
    cmd::kRunSimulation,  cmd::kDeleteRunoff,     cmd::kDeleteChannel,   cmd::kDeleteReservoir, cmd::kDeleteIrrigation,
    cmd::kDeleteRoute,    cmd::kDeleteStation,    cmd::kPrintNetwork,    cmd::kPrintRunoff,     cmd::kPrintChannel,
    cmd::kPrintReservoir, cmd::kPrintIrrigation,  cmd::kPrintStatistics,
};

// Compares the menu shown with the menu resource and the states of no network.
void expectMenu(const std::vector<kit::MenuNode>& shown, const std::vector<kit::MenuItem>& resource,
                const std::string& where) {
    ASSERT_EQ(shown.size(), resource.size()) << where;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const kit::MenuNode& n = shown[i];
        const kit::MenuItem& m = resource[i];
        const std::string at = where + "/" + std::to_string(i + 1);
        EXPECT_EQ(n.kind, m.kind) << at;
        if (m.kind == kit::MenuItem::Kind::Separator) continue;
        EXPECT_EQ(n.id, m.id) << at;
        EXPECT_EQ(n.text, m.text) << at;
        EXPECT_EQ(n.enabled, kGreyedWithoutNetwork.count(m.id) == 0) << at << " " << m.id;
        EXPECT_FALSE(n.checked) << at;
        expectMenu(n.children, m.children, at);
    }
}

TEST(QtProgram, StartsShowsAboutAndEnds) {
    static int argc = 1;
    static char name[] = "shell_qt_tests";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<kit::Kit> qt = kit::makeQtKit(argc, argv);
    qttest::UserHand hand(*qt);
    qavo::Application app(hand);

    ASSERT_TRUE(app.startUp({}));
    const kit::Resources& res = qavo::qavoResources();
    expectMenu(kit::menuTree(*qt), res.menu.bar, "menu");

    EXPECT_EQ(kit::toolbarShown(*qt), toolbar::kChannelPage);
    const std::vector<kit::ToolbarButton> buttons = kit::toolbarButtons(*qt);
    std::vector<int> ids;
    for (const kit::ToolbarButton& b : buttons) {
        ids.push_back(b.id);
        if (b.id == 0) continue;
        EXPECT_EQ(b.enabled, kGreyedWithoutNetwork.count(b.id) == 0) << b.id;
        const auto tip = res.strings.find(b.id);
        EXPECT_EQ(b.tooltip, tip == res.strings.end() ? std::string() : tip->second) << b.id;
    }
    EXPECT_EQ(ids, res.toolbars.front().buttons);

    EXPECT_EQ(kit::statusParts(*qt), 3);
    EXPECT_EQ(kit::statusText(*qt, 1), "Network: None");
    EXPECT_EQ(kit::statusText(*qt, 2), "Ready");

    const std::string png = std::string(QAVO_BUILD_DIR) + "/QAVO2000-main-window.png";
    std::remove(png.c_str());
    EXPECT_TRUE(kit::saveMainWindowPng(*qt, png));
    FILE* f = std::fopen(png.c_str(), "rb");
    EXPECT_NE(f, nullptr) << png;
    if (f != nullptr) std::fclose(f);

    // Help > About: the box shows its texts; its picture opens the credits;
    // OK ends it; then Exit.
    std::map<int, std::string> aboutTexts;
    bool aboutShown = false;
    ASSERT_TRUE(kit::userCommand(*qt, cmd::kAbout));
    hand.then([] {});  // the main loop takes About
    hand.then([&] {
        kit::Dialog* about = hand.loaded(dlg::kAbout);
        ASSERT_NE(about, nullptr);
        aboutShown = kit::dialogShown(*about);
        for (int id : {dlg::about::kVersion, dlg::about::kBasedOn, dlg::about::kRedesigned, dlg::about::kTeam,
                       dlg::about::kSimulates, dlg::about::kResources, dlg::about::kModules, dlg::about::kCalibrate,
                       dlg::about::kPressPicture})
            aboutTexts[id] = kit::shownText(*about, id);
        kit::pushAutoAnswer(*qt, kit::AutoAnswer::modal(dlg::kCredits, dlg::credits::kOk));
        ASSERT_TRUE(kit::userPush(*about, dlg::about::kPicture));
    });
    hand.then([&] {
        kit::Dialog* about = hand.loaded(dlg::kAbout);
        ASSERT_NE(about, nullptr);
        ASSERT_TRUE(kit::userPush(*about, dlg::about::kOk));
    });
    hand.then([&] { ASSERT_TRUE(kit::userCommand(*qt, cmd::kExit)); });
    app.mainLoop();
    app.shutDown();

    EXPECT_TRUE(aboutShown);
    EXPECT_EQ(aboutTexts[dlg::about::kVersion], "Version: 1.1213");
    EXPECT_EQ(aboutTexts[dlg::about::kBasedOn], "QAVO 2000 is based on the DOS program QAVO 90");
    EXPECT_EQ(aboutTexts[dlg::about::kRedesigned], "was extensively redesigned and rewritten for Windows");
    for (int id : {dlg::about::kTeam, dlg::about::kSimulates, dlg::about::kResources, dlg::about::kModules,
                   dlg::about::kCalibrate, dlg::about::kPressPicture})
        EXPECT_FALSE(aboutTexts[id].empty()) << id;
    EXPECT_EQ(kit::shownLog(*qt), (std::vector<std::string>{"dialog 166 modal -> 1"}));
    EXPECT_EQ(kit::autoAnswersLeft(*qt), 0u);
    EXPECT_EQ(app.quitFlag(), 1);
    EXPECT_FALSE(app.services().lg.loaded());
}

// On the offscreen platform no user can answer the Load Network File dialog
// that a network named on the command line opens: the waits that nothing
// ends close that dialog, then ask the main window to close, and the program
// ends by itself.
TEST(QtProgram, WaitsThatNothingAnswersEndTheProgram) {
    static int argc = 1;
    static char name[] = "shell_qt_tests";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<kit::Kit> qt = kit::makeQtKit(argc, argv);
    kit::setOffscreenIdleLimit(*qt, 200);
    // A program that never ends fails the test instead of hanging it.
    std::signal(SIGALRM, [](int) {
        const char text[] = "the program did not end by itself\n";
        (void)!::write(2, text, sizeof text - 1);
        std::_Exit(3);
    });
    ::alarm(60);
    // A network file whose data and result folders are there.
    char folder[] = "/tmp/qavo-offscreen-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string dir = std::string(folder) + "/";
    std::ifstream in(std::string(QAVO_TEST_DATA) + "/network/netfile/H1V1.NET", std::ios::binary);
    std::ostringstream network;
    for (std::string line; std::getline(in, line);) {
        if (line == "@DATA@" || line == "@RESULTS@") line = dir + std::string(87 - dir.size(), ' ');
        network << line << "\n";
    }
    const std::string netFile = dir + "H1.NET";
    std::ofstream(netFile, std::ios::binary) << network.str();

    qavo::Application app(*qt);
    ASSERT_TRUE(app.startUp({netFile}));
    app.mainLoop();
    app.shutDown();
    ::alarm(0);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(app.quitFlag(), 1);
    const std::vector<std::string> log = kit::shownLog(*qt);
    EXPECT_NE(std::find(log.begin(), log.end(), "wait -> dialog 103 close box (unanswered)"), log.end());
    EXPECT_EQ(log.back(), "wait -> close request 0 (unanswered)");
}

}  // namespace
