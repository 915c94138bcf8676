// The editors on the Qt backend without a display, each filled as the
// program fills it: a picture of every page in dialogs/ of the build folder
// and no control outside its dialog, over another or with its text cut.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kit/qt.h"
#include "resources/ids/module_dialogs.h"
#include "resources/ids/network_dialogs.h"
#include "shell/application.h"
#include "user_hand.h"

namespace {

namespace fs = std::filesystem;
namespace dlg = qavo::dlg;

// A folder of its own, removed at the end.
struct Folder {
    // mkdtemp writes the unique name over the six X's of templ itself, so templ is the real folder
    // only after success. On failure path stays empty, which SetUp checks.
    Folder() {
        std::string templ = (fs::temp_directory_path() / "qavo-qt-module-editors-XXXXXX").string();
        if (::mkdtemp(templ.data()) != nullptr) path = templ;
    }
    // The error_code overload reports a failed removal through ec instead of throwing out of the
    // destructor.
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string str() const { return path.string(); }
    fs::path path;
};

// Every test gets a new folder, kit, hand and application, so no module read or setting made in
// one test reaches the next.
class QtModuleEditors : public ::testing::Test {
protected:
    QtModuleEditors() : qt(makeKit()), hand(*qt), app(hand) {}

    // Qt's application object keeps referring to argc and argv as long as it lives, so they are
    // static rather than locals that end with this call.
    static std::unique_ptr<kit::Kit> makeKit() {
        static int argc = 1;
        static char name[] = "shell_qt_tests";
        static char* argv[] = {name, nullptr};
        return kit::makeQtKit(argc, argv);
    }

    // A failed ASSERT here makes GoogleTest skip the test body. The network name has to match the
    // copied data files: ABC, kind CR and number 12 give ABCCR12.DAT.
    void SetUp() override {
        ASSERT_FALSE(folder.path.empty());
        ASSERT_TRUE(app.startUp({}));
        qavo::SystemGlobals& sg = app.services().sg;
        ASSERT_EQ(sg.SG_SetNetName("ABC"), 1);
        ASSERT_EQ(sg.SG_SetStartYear(1990), 1);
        ASSERT_EQ(sg.SG_SetEndYear(1991), 1);
        ASSERT_EQ(sg.SG_SetInDir(folder.str() + "/"), 1);
        ASSERT_EQ(sg.SG_SetOutDir(folder.str() + "/"), 1);
    }

    // Copies files of tests/data/modules/<sub> into the data folder.
    void copy(const std::string& sub, const std::vector<std::string>& names, const std::string& as = {}) {
        // copy_file throws when a source is missing, which fails the test before any module is
        // read.
        for (const std::string& n : names) {
            fs::copy_file(fs::path(QAVO_TEST_DATA) / "modules" / sub / n, folder.path / (as.empty() ? n : as),
                          fs::copy_options::overwrite_existing);
        }
    }

    // Opens the editor of a module kind on a module, pictures it under
    // "editor<dialog>" and cancels it; the defects found.
    std::vector<std::string> editorDefects(qavo::ModuleCode code, int module, int dialog) {
        qavo::ModuleFamilyOps* family = app.network().family(code);
        EXPECT_NE(family, nullptr);
        if (family == nullptr) return {"no family"};
        // Stays in place if the dialog never appears or an ASSERT leaves the lambda early, so the
        // caller's comparison with an empty list fails.
        std::vector<std::string> found{"not shown"};
        // Queued before Edit, because Edit returns only once the dialog has ended; the hand runs
        // this step while the dialog waits.
        hand.then([&, dialog] {
            kit::Dialog* d = hand.loaded(dialog);
            ASSERT_NE(d, nullptr);
            ASSERT_TRUE(kit::dialogShown(*d));
            found = defects(*d, "editor" + std::to_string(dialog));
            ASSERT_TRUE(kit::userPush(*d, qavo::dlg::module_editor::kCancel));
        });
        // Cancel is what makes Edit return 0.
        EXPECT_EQ(family->Edit(module), 0);
        return found;
    }

    // The defects of the dialog as shown, its pictures written under `name`.
    std::vector<std::string> defects(kit::Dialog& d, const std::string& name) {
        const fs::path pictures = fs::path(QAVO_BUILD_DIR) / "dialogs";
        fs::create_directories(pictures);
        return kit::dialogLayoutDefects(d, (pictures / name).string());
    }

    // The order of the members matters: hand is built on *qt and app on hand. Destruction runs
    // backwards, so app goes first and the folder is removed last.
    Folder folder;
    std::unique_ptr<kit::Kit> qt;
    qttest::UserHand hand;
    qavo::Application app;
};

TEST_F(QtModuleEditors, TheNetworkEditorWithItsModulesAndElements) {
    qavo::NetworkModel& net = app.network();
    const char* codes[] = {"RU", "CR", "RR", "RV", "CR", "RU"};
    // Numbers follow the position in codes: k = 0 gives RU 1000, k = 1 CR 1001 and k = 3 RV 1003,
    // the modules used below.
    for (int k = 0; k < 6; ++k) ASSERT_EQ(net.list.SY_AddMR(codes[k], 1000 + k), 1);
    qavo::ModuleFamilyOps* reservoirs = net.family(qavo::ModuleCode::RV);
    ASSERT_NE(reservoirs, nullptr);
    ASSERT_EQ(reservoirs->Read(1003, "", 0), 1);
    // All four routes join the same two modules, RU 1000 and CR 1001, which are in the list
    // already.
    for (int r = 1; r <= 4; ++r) {
        ASSERT_EQ(net.rt.RT_Read(r, " "), 1);
        ASSERT_EQ(net.rt.RT_SetNUP(r, 1000, "RU"), 1);
        ASSERT_EQ(net.rt.RT_SetNDN(r, 1001, "CR"), 1);
    }
    ASSERT_EQ(net.list.SY_AddSE("RT", 1), 1);
    ASSERT_EQ(net.list.SY_AddSE("BL", 1), 1);
    ASSERT_EQ(net.list.SY_AddSE("RV", 1003), 1);

    std::vector<std::string> found;
    hand.then([&] {
        kit::Dialog* d = hand.loaded(dlg::kNetworkEditor);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(kit::dialogShown(*d));
        found = defects(*d, "editor123");
        ASSERT_TRUE(kit::userPush(*d, dlg::network_editor::kCancel));
    });
    EXPECT_EQ(net.editor.SY_Edit(), 0);
    EXPECT_EQ(found, std::vector<std::string>{});
}

TEST_F(QtModuleEditors, TheChannelEditorWithAModule) {
    copy("channel/golden", {"ABCCR12.DAT", "INFLOW.FLO", "DEMAND.FLO", "RAIN1.RAN"});
    qavo::ModuleFamilyOps* channels = app.network().family(qavo::ModuleCode::CR);
    ASSERT_NE(channels, nullptr);
    // The module is read first, since editorDefects only opens the editor on a number.
    ASSERT_EQ(channels->Read(12, ""), 1);
    EXPECT_EQ(editorDefects(qavo::ModuleCode::CR, 12, dlg::kChannelEditor), std::vector<std::string>{});
}

TEST_F(QtModuleEditors, TheIrrigationEditorWithAModule) {
    copy("irrigation", {"ABCRR5.DAT", "RAIN.RAN"});
    qavo::ModuleFamilyOps* irrigation = app.network().family(qavo::ModuleCode::RR);
    ASSERT_NE(irrigation, nullptr);
    ASSERT_EQ(irrigation->Read(5, ""), 1);
    EXPECT_EQ(editorDefects(qavo::ModuleCode::RR, 5, dlg::kIrrigationEditor), std::vector<std::string>{});
}

TEST_F(QtModuleEditors, TheReservoirEditorWithAModule) {
    copy("reservoir", {"ABCRV12.DAT"});
    copy("channel/golden", {"INFLOW.FLO", "DEMAND.FLO", "RAIN1.RAN"});
    // The channel files also serve under second names here. Without an overwrite option copy_file
    // throws if the target exists, which a new folder rules out.
    fs::copy_file(folder.path / "INFLOW.FLO", folder.path / "DEF.FLO");
    fs::copy_file(folder.path / "RAIN1.RAN", folder.path / "RAIN.RAN");
    qavo::ModuleFamilyOps* reservoirs = app.network().family(qavo::ModuleCode::RV);
    ASSERT_NE(reservoirs, nullptr);
    ASSERT_EQ(reservoirs->Read(12, ""), 1);
    EXPECT_EQ(editorDefects(qavo::ModuleCode::RV, 12, dlg::kReservoirEditor), std::vector<std::string>{});
}

}  // namespace
