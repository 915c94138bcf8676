// The network element commands on the Qt backend without a display: every
// File > Add New, Import, Delete and Print item, chosen from the menu, and
// every add, import and delete button of the six toolbar strips reaches its
// handler, which shows its dialog (or its box, or the print dialog); the
// user cancels it. The element dialogs are pictured as the program fills
// them and checked for legibility.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kit/qt.h"
#include "resources/ids/element_dialogs.h"
#include "resources/ids/main_window.h"
#include "resources/ids/network_dialogs.h"
#include "resources/resources.h"
#include "shell/application.h"
#include "user_hand.h"

namespace {

namespace fs = std::filesystem;
namespace cmd = qavo::cmd;
namespace dlg = qavo::dlg;

// What a command shows when it reaches its handler: a dialog that the user
// cancels, or (dialog 0) a box, the print dialog or a file selection, each
// answered by the answer given.
struct Reach {
    int id;
    int dialog;
    int cancel = 2;
};

// The File menu's items of the element commands, in the network the test
// makes: one module of each kind, one route, no gauging station.
const std::vector<Reach> kMenuItems = {
    {cmd::kAddRunoff, dlg::kAddModule},        {cmd::kAddChannel, dlg::kAddModule},
    {cmd::kAddIrrigation, dlg::kAddModule},    {cmd::kAddReservoir, dlg::kAddModule},
    {cmd::kAddRoute, dlg::kAddRoute},          {cmd::kAddStation, dlg::kAddStation},
    {cmd::kImportRunoff, dlg::kImport},        {cmd::kImportChannel, dlg::kImport},
    {cmd::kImportIrrigation, dlg::kImport},    {cmd::kImportReservoir, dlg::kImport},
    {cmd::kDeleteRunoff, dlg::kDeleteModule},  {cmd::kDeleteChannel, dlg::kDeleteModule},
    {cmd::kDeleteIrrigation, dlg::kDeleteModule}, {cmd::kDeleteReservoir, dlg::kDeleteModule},
    {cmd::kDeleteRoute, dlg::kDeleteModule},   {cmd::kDeleteStation, 0},
    {cmd::kPrintRunoff, dlg::kPrintModules},   {cmd::kPrintChannel, dlg::kPrintModules},
    {cmd::kPrintIrrigation, dlg::kPrintModules}, {cmd::kPrintReservoir, dlg::kPrintModules},
    {cmd::kPrintNetwork, 0},                   {cmd::kPrintErrors, 0},
    {cmd::kPrintSummary, 0},                   {cmd::kPrintAnyFile, 0},
};

// The answer to what a command without a dialog shows.
kit::AutoAnswer answerFor(int id) {
    if (id == cmd::kPrintNetwork) return kit::AutoAnswer::printDialog(false);
    if (id == cmd::kPrintAnyFile) return kit::AutoAnswer::cancelFile();
    return kit::AutoAnswer::box(kit::kOk);
}

// The dialog of a toolbar button's command.
int dialogOf(int id) {
    for (const Reach& r : kMenuItems)
        if (r.id == id) return r.dialog;
    return -1;
}

TEST(QtElements, EveryElementItemOfTheMenuAndTheToolbarReachesItsHandler) {
    static int argc = 1;
    static char name[] = "shell_qt_tests";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<kit::Kit> qt = kit::makeQtKit(argc, argv);
    qttest::UserHand hand(*qt);
    qavo::Application app(hand);
    std::string templ = (fs::temp_directory_path() / "qavo-qt-elements-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    const fs::path folder(templ);
    ASSERT_TRUE(app.startUp({}));

    // The network NEW with a module of each kind and a route from RU1 to CR1.
    qavo::SystemGlobals& sg = app.services().sg;
    ASSERT_EQ(sg.SG_SetNetName("NEW"), 1);
    ASSERT_EQ(sg.SG_SetStartYear(1980), 1);
    ASSERT_EQ(sg.SG_SetEndYear(1982), 1);
    ASSERT_EQ(sg.SG_SetInDir(folder.string() + "/"), 1);
    ASSERT_EQ(sg.SG_SetOutDir(folder.string() + "/"), 1);
    qavo::NetworkModel& net = app.network();
    for (int kind = 1; kind <= 4; ++kind) {
        qavo::ModuleFamilyOps* f = net.families->kind(kind);
        ASSERT_EQ(f->Read(1, "", 0), 1);
        ASSERT_EQ(net.list.SY_AddMR(f->code(), 1), 1);
    }
    ASSERT_GE(net.elements.SY_ChangeRoute(1, qavo::ModuleCode::RU, 1, qavo::ModuleCode::CR, 1), 1);
    app.MN_SetMenuStates();

    std::vector<int> reached;      // the commands whose dialog showed
    std::vector<int> unreachable;  // items or buttons the user could not press
    std::vector<std::string> defects;
    std::set<int> pictured;

    // Chooses the command (from the menu or the toolbar), then cancels its dialog.
    auto choose = [&](int id, int dialog, bool toolbar) {
        hand.then([&, id, dialog, toolbar] {
            if (dialog == 0) kit::pushAutoAnswer(*qt, answerFor(id));
            const bool pressed = toolbar ? kit::userToolbarButton(*qt, id) : kit::userCommand(*qt, id);
            if (!pressed) unreachable.push_back(id);
            if (dialog == 0 && pressed) reached.push_back(id);
        });
        if (dialog == 0) return;
        hand.then([&, id, dialog] {
            kit::Dialog* d = hand.loaded(dialog);
            if (d == nullptr || !kit::dialogShown(*d)) return;
            reached.push_back(id);
            if (pictured.insert(dialog).second) {
                const std::string picture = std::string(QAVO_BUILD_DIR) + "/dialogs/elements-" + std::to_string(dialog);
                fs::create_directories(fs::path(picture).parent_path());
                for (const std::string& defect : kit::dialogLayoutDefects(*d, picture))
                    defects.push_back(std::to_string(dialog) + ": " + defect);
            }
            kit::userPush(*d, 2);
        });
    };

    std::vector<int> expected;
    for (const Reach& r : kMenuItems) {
        choose(r.id, r.dialog, false);
        expected.push_back(r.id);
    }
    // Every strip in page order: its add, import and delete buttons (the
    // route and gauging station strips have no import), then the next page.
    const std::vector<kit::ToolbarStrip>& strips = qavo::qavoResources().toolbars;
    for (std::size_t page = 0; page < strips.size(); ++page) {
        for (int id : strips[page].buttons) {
            const int dialog = dialogOf(id);
            if (dialog < 0) continue;
            choose(id, dialog, true);
            expected.push_back(id);
        }
        hand.then([&] {
            if (!kit::userToolbarButton(*qt, cmd::kNextPage)) unreachable.push_back(cmd::kNextPage);
        });
    }
    // Exit: the network made here was never saved; the user lets it go,
    // and declines saving each of its modules.
    hand.then([&] {
        kit::pushAutoAnswer(*qt, kit::AutoAnswer::box(kit::kYes));
        for (int k = 0; k < 4; ++k) kit::pushAutoAnswer(*qt, kit::AutoAnswer::box(kit::kNo));
        ASSERT_TRUE(kit::userCommand(*qt, cmd::kExit));
    });
    app.mainLoop();
    app.shutDown();
    std::error_code ec;
    fs::remove_all(folder, ec);

    EXPECT_EQ(unreachable, std::vector<int>{});
    EXPECT_EQ(reached, expected);
    EXPECT_EQ(defects, std::vector<std::string>{});
    EXPECT_EQ(pictured, (std::set<int>{dlg::kAddModule, dlg::kAddRoute, dlg::kAddStation, dlg::kImport,
                                       dlg::kDeleteModule, dlg::kPrintModules}));
    EXPECT_EQ(kit::autoAnswersLeft(*qt), 0u);
    EXPECT_EQ(app.quitFlag(), 1);
}

}  // namespace
