// The runoff module editor and the route editor on the Qt backend without a
// display, opened from the menu on the example network BAR: the user
// chooses the module (the route), reads what the pages show, changes a field
// and presses OK; each editor, with a module shown, is pictured page by
// page in dialogs/ of the build folder and checked for legibility (no
// control outside the dialog or over another, no text cut).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "kit/qt.h"
#include "resources/ids/main_window.h"
#include "resources/ids/network_dialogs.h"
#include "resources/ids/route_dialogs.h"
#include "resources/ids/runoff_dialogs.h"
#include "services/fixed_text.h"
#include "shell/application.h"
#include "user_hand.h"

namespace {

namespace fs = std::filesystem;
namespace cmd = qavo::cmd;
namespace dlg = qavo::dlg;
namespace me = qavo::dlg::module_editor;
namespace rp = qavo::dlg::runoff_page;
namespace re = qavo::dlg::route_editor;
namespace rd = qavo::dlg::route_defined;

// The example BAR copied into a folder of its own, its network file naming
// the copy's folders; removed at the end.
struct Example {
    Example() {
        std::string templ = (fs::temp_directory_path() / "qavo-qt-editors-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr) return;
        path = templ;
        const fs::path from = fs::path(QAVO_TEST_DATA) / ".." / ".." / "examples" / "baron";
        for (const fs::directory_entry& e : fs::directory_iterator(from)) fs::copy_file(e.path(), path / e.path().filename());
        fs::create_directory(path / "results");
        std::ifstream in(path / "BAR.NET", std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        in.close();
        lines.at(1) = std::string(qavo::FixedText(87, path.string() + "/").view());
        lines.at(2) = std::string(qavo::FixedText(87, (path / "results").string() + "/").view());
        std::ofstream out(path / "BAR.NET", std::ios::binary);
        for (const std::string& line : lines) out << line << '\n';
    }
    ~Example() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    fs::path path;
};

std::string picture(const std::string& name) {
    const fs::path folder = fs::path(QAVO_BUILD_DIR) / "dialogs";
    fs::create_directories(folder);
    return (folder / name).string();
}

TEST(QtEditors, TheUserEditsTheRunoffModuleAndARoute) {
    static int argc = 1;
    static char name[] = "shell_qt_tests";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<kit::Kit> qt = kit::makeQtKit(argc, argv);
    qttest::UserHand hand(*qt);
    qavo::Application app(hand);
    Example example;
    ASSERT_FALSE(example.path.empty());
    // The network named on the command line: its header confirmed.
    hand.then([&] {
        kit::Dialog* d = hand.loaded(dlg::kNetworkHeader);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(kit::userPush(*d, dlg::network_header::kOk));
    });
    ASSERT_TRUE(app.startUp({(example.path / "BAR.NET").string()}));
    ASSERT_EQ(app.services().sg.SG_GetNetName().trimmed(), "BAR");

    std::vector<std::string> shown;
    // Edit > Runoff Modules: module 1 chosen, read, pictured, changed.
    ASSERT_TRUE(kit::userCommand(*qt, cmd::kEditRunoff));
    auto shownDialog = [&](int id) {
        return [&hand, id] { return hand.loaded(id) != nullptr && kit::dialogShown(*hand.loaded(id)); };
    };
    hand.thenWhen(shownDialog(dlg::kRunoffEditor), [&] {
        ASSERT_TRUE(kit::userType(*hand.loaded(dlg::kRunoffEditor), me::kNumbers, "1"));
    });
    hand.then([&] {
        kit::Dialog* d = hand.loaded(dlg::kRunoffEditor);
        shown.push_back(kit::shownText(*d, kit::Ctl(dlg::kRunoffGeneral, rp::kName)));
        shown.push_back(kit::shownText(*d, kit::Ctl(dlg::kRunoffCalibration, rp::kPow)));
        shown.push_back(kit::shownCell(*d, kit::Ctl(dlg::kRunoffClimate, rp::kMonths), 1, 1));
        EXPECT_EQ(kit::dialogLayoutDefects(*d, picture("runoff-editor")), std::vector<std::string>{});
        EXPECT_TRUE(kit::userType(*d, kit::Ctl(dlg::kRunoffCalibration, rp::kPow), "2.6"));
        EXPECT_FALSE(kit::userType(*d, kit::Ctl(dlg::kRunoffGeneral, rp::kFile), "X"));  // read-only
        ASSERT_TRUE(kit::userPush(*d, me::kOk));
    });
    // Edit > Routes: route 2 from the reservoir, its October abstraction.
    hand.thenWhen([&] { return app.families().ru.recordFor(1)->POW == 2.6f; },
                  [&] { ASSERT_TRUE(kit::userCommand(*qt, cmd::kEditRoutes)); });
    hand.thenWhen(shownDialog(dlg::kRouteEditor), [&] {
        ASSERT_TRUE(kit::userType(*hand.loaded(dlg::kRouteEditor), re::kRoutes, "2"));
    });
    hand.then([&] {
        kit::Dialog* d = hand.loaded(dlg::kRouteEditor);
        shown.push_back(kit::shownText(*d, kit::Ctl(dlg::kRouteGeneral, qavo::dlg::route_general::kUpstream)));
        shown.push_back(kit::shownCell(*d, kit::Ctl(dlg::kRouteDefined, rd::kAbstractions), 1, 1));
        EXPECT_EQ(kit::dialogLayoutDefects(*d, picture("route-editor")), std::vector<std::string>{});
        EXPECT_TRUE(kit::userTypeCell(*d, kit::Ctl(dlg::kRouteDefined, rd::kAbstractions), 1, 1, "15"));
        ASSERT_TRUE(kit::userPush(*d, re::kOk));
    });
    // Exit, once the route editor took the value: the two changed modules
    // are offered for saving; the user keeps the files as they were.
    hand.thenWhen([&] { return app.network().rt.record(2)->abstractions[0] == 15.0f; }, [&] {
        kit::pushAutoAnswer(*qt, kit::AutoAnswer::box(kit::kNo));
        kit::pushAutoAnswer(*qt, kit::AutoAnswer::box(kit::kNo));
        ASSERT_TRUE(kit::userCommand(*qt, cmd::kExit));
    });
    app.mainLoop();
    app.shutDown();

    EXPECT_EQ(shown, std::vector<std::string>({"Baron Fork Eldon", "2.500", "78", "RV1", "12.000"}));
    const std::vector<std::string> log = kit::shownLog(*qt);
    ASSERT_EQ(log.size(), 2u);  // the two save questions
    EXPECT_NE(log[0].find("This Runoff Module was changed"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("This Reservoir module was changed"), std::string::npos) << log[1];
    EXPECT_EQ(example.read("BARRU1.DAT"), [] {
        std::ifstream in(fs::path(QAVO_TEST_DATA) / ".." / ".." / "examples" / "baron" / "BARRU1.DAT", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }());
}

}  // namespace
