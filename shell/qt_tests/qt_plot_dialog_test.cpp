// Plot > Plot on the Qt backend without a display: the Plot dialog over the
// results of BAR, worked through its widgets, a graph plotted on the screen
// and one to a plot file; pictures of the dialog and of the main window go
// to plot-dialog/ in the build folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "kit/qt.h"
#include "resources/ids/main_window.h"
#include "resources/ids/network_dialogs.h"
#include "resources/ids/plot_dialogs.h"
#include "services/fixed_text.h"
#include "shell/application.h"
#include "user_hand.h"

namespace {

namespace fs = std::filesystem;

namespace cmd = qavo::cmd;
namespace plot = qavo::dlg::plot;
constexpr int kPlotDialog = qavo::dlg::kPlot;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(QtPlotDialog, TheDialogPlotsBarOnTheScreenAndIntoAFile) {
    static int argc = 1;
    static char name[] = "shell_qt_tests";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<kit::Kit> qt = kit::makeQtKit(argc, argv);
    qttest::UserHand hand(*qt);
    qavo::Application app(hand);
    app.services().clock.set({2001, 9, 30, 23, 59, 58});

    std::string templ = (fs::temp_directory_path() / "qavo-qt-plot-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    const fs::path dir = templ;
    fs::create_directory(dir / "data");
    fs::create_directory(dir / "results");
    const fs::path example = fs::path(QAVO_EXAMPLES) / "baron";
    for (const fs::directory_entry& e : fs::directory_iterator(example))
        fs::copy_file(e.path(), dir / "data" / e.path().filename());
    std::istringstream in(readFile(example / "BAR.NET"));
    std::string text, line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (n == 2) line = std::string(qavo::FixedText(87, (dir / "data").string() + "/").view());
        if (n == 3) line = std::string(qavo::FixedText(87, (dir / "results").string() + "/").view());
        text += line + '\n';
    }
    std::ofstream(dir / "data" / "BAR.NET", std::ios::binary) << text;

    ASSERT_TRUE(app.startUp({}));
    int quit = 0;
    kit::pushAutoAnswer(*qt, kit::AutoAnswer::file((dir / "data" / "BAR.NET").string()));
    hand.then([&] { ASSERT_TRUE(kit::userPush(*hand.loaded(qavo::dlg::kNetworkHeader), qavo::dlg::network_header::kOk)); });
    app.MN_DoCommand(cmd::kOpenNetwork, quit);
    for (int i = 0; i < 6; ++i) kit::pushAutoAnswer(*qt, kit::AutoAnswer::box(kit::kOk));
    app.MN_DoCommand(cmd::kConnectivityCheck, quit);
    for (int i = 0; i < 5; ++i) kit::pushAutoAnswer(*qt, kit::AutoAnswer::box(kit::kOk));
    app.MN_DoCommand(cmd::kModuleCheck, quit);
    kit::pushAutoAnswer(*qt, kit::AutoAnswer::box(kit::kOk));
    app.MN_DoCommand(cmd::kRunSimulation, quit);
    ASSERT_EQ(app.services().sg.flags().results, 1);

    const fs::path out = fs::path(QAVO_BUILD_DIR) / "plot-dialog";
    fs::create_directories(out);
    const fs::path dxf = dir / "results" / "BAR.dxf";
    kit::Dialog* plot = nullptr;
    // The user's acts, one before each wait of the dialog: each queues its
    // event behind those the program queued itself (a new graph window's
    // resize and expose), so that the dialog serves them in this order. An
    // act that needs what an earlier one did waits until the dialog shows it;
    // its event is still queued then.
    int stage = 0;
    std::function<void()> act = [&] {
        hand.then(act);
        switch (stage) {
        case 0:
            plot = hand.loaded(kPlotDialog);
            ASSERT_NE(plot, nullptr);
            ASSERT_TRUE(kit::userType(*plot, plot::kRoutes, plot->getOptions(plot::kRoutes).at(0)));
            break;
        case 1:
            ASSERT_TRUE(kit::userType(*plot, plot::kMeanMonthlyFlows, "1"));  // Mean Monthly Flows
            break;
        case 2:
            if (kit::shownText(*plot, plot::kStartYear) != "1972") return;
            EXPECT_EQ(kit::shownText(*plot, plot::kEndYear), "2000");
            EXPECT_EQ(kit::shownState(*plot, plot::kReservoirs), kit::FieldState::Greyed);
            // Legible at its size, every control whole.
            EXPECT_EQ(kit::dialogLayoutDefects(*plot, (out / "plot-dialog").string()), std::vector<std::string>{});
            ASSERT_TRUE(kit::userPush(*plot, plot::kScreen));
            break;
        case 3:
            if (kit::childWindowTitles(*qt) != std::vector<std::string>{"Mean Monthly Flows"}) return;
            ASSERT_TRUE(kit::saveMainWindowPng(*qt, (out / "main-window.png").string()));
            ASSERT_TRUE(kit::userCommand(*qt, cmd::kDriverDxf));
            break;
        case 4:
            kit::pushAutoAnswer(*qt, kit::AutoAnswer::file(dxf.string()));
            ASSERT_TRUE(kit::userPush(*plot, plot::kFile));
            break;
        case 5:
            ASSERT_TRUE(kit::userPush(*plot, plot::kCancel));
            break;
        default:
            return;
        }
        ++stage;
    };
    hand.then(act);
    app.MN_DoCommand(cmd::kPlot, quit);
    EXPECT_EQ(kit::autoAnswersLeft(*qt), 0U);
    EXPECT_EQ(kit::childWindowTitles(*qt), std::vector<std::string>{"Mean Monthly Flows"});
    EXPECT_EQ(readFile(dxf).substr(0, 19), "0\nSECTION\n2\nHEADER\n");
    EXPECT_EQ(qt->hardcopy().driver(), 8);

    app.services().units.closeAll();
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
