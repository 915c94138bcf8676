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
#include "resources/resources.h"
#include "shell/application.h"

namespace {

// The Qt kit with a hand that acts before each wait for an event, as the
// user would while the program waits. A wait with nothing left to do ends
// the test: the program would wait for ever.
class UserHand : public kit::Kit {
public:
    explicit UserHand(kit::Kit& qt) : qt_(qt) {}

    void then(std::function<void()> action) { actions_.push_back(std::move(action)); }
    kit::Dialog* loaded(int id) const {
        for (const auto& [dialogId, dialog] : loaded_)
            if (dialogId == id) return dialog;
        return nullptr;
    }

    kit::Event waitEvent() override {
        if (actions_.empty()) {
            std::fprintf(stderr, "the program waits for an event and the test has nothing more to do\n");
            std::abort();
        }
        auto action = std::move(actions_.front());
        actions_.pop_front();
        action();
        return qt_.waitEvent();
    }

    std::unique_ptr<kit::Dialog> loadDialog(int id) override {
        auto d = qt_.loadDialog(id);
        if (d) loaded_.emplace_back(id, d.get());
        return d;
    }

    void setResources(const kit::Resources* r) override { qt_.setResources(r); }
    void openMainWindow(std::string_view title) override { qt_.openMainWindow(title); }
    void closeMainWindow() override { qt_.closeMainWindow(); }
    void setStatusParts(int parts) override { qt_.setStatusParts(parts); }
    void setStatusText(int part, std::string_view text) override { qt_.setStatusText(part, text); }
    void showToolbar(int stripId) override { qt_.showToolbar(stripId); }
    void setMenuEnabled(int id, bool enabled) override { qt_.setMenuEnabled(id, enabled); }
    bool menuEnabled(int id) const override { return qt_.menuEnabled(id); }
    void setMenuChecked(int id, bool checked) override { qt_.setMenuChecked(id, checked); }
    bool menuChecked(int id) const override { return qt_.menuChecked(id); }
    int openChildWindow(std::string_view title) override { return qt_.openChildWindow(title); }
    void closeChildWindow(int handle) override { qt_.closeChildWindow(handle); }
    std::vector<int> childWindows() const override { return qt_.childWindows(); }
    void setChildWindowTitle(int h, std::string_view title) override { qt_.setChildWindowTitle(h, title); }
    kit::Graphics& graphics() override { return qt_.graphics(); }
    kit::Hardcopy& hardcopy() override { return qt_.hardcopy(); }
    kit::Event pollEvent() override { return qt_.pollEvent(); }
    void setFieldChangeEvents(bool on) override { qt_.setFieldChangeEvents(on); }
    int messageBox(kit::Buttons b, kit::Icon i, int d, std::string_view text, std::string_view title) override {
        return qt_.messageBox(b, i, d, text, title);
    }
    bool selectOpenFile(std::string_view f, std::string& n, std::string_view t) override {
        return qt_.selectOpenFile(f, n, t);
    }
    bool selectSaveFile(std::string_view f, std::string& n, std::string_view t) override {
        return qt_.selectSaveFile(f, n, t);
    }
    bool selectFolder(std::string& folder, std::string_view t) override { return qt_.selectFolder(folder, t); }
    void viewTextFile(int w, const std::string& p, const kit::ViewerOptions& o) override { qt_.viewTextFile(w, p, o); }
    bool textPrintDialog() override { return qt_.textPrintDialog(); }
    bool printTextFile(const std::string& p, int w) override { return qt_.printTextFile(p, w); }
    int takeError() override { return qt_.takeError(); }

private:
    kit::Kit& qt_;
    std::deque<std::function<void()>> actions_;
    std::vector<std::pair<int, kit::Dialog*>> loaded_;
};

// The items greyed after a start-up with no network.
const std::set<int> kGreyedWithoutNetwork = {
    40020, 40004, 40005, 40026, 40012, 40011, 40043, 40065, 40013, 40014, 40033, 40032,
    40036, 40055, 40015, 40019, 40034, 40035, 40016, 40017, 40018, 40022, 40021, 40023,
    40057, 40027, 40042, 40028, 40030, 40029, 40031, 40054, 40058, 40064, 40069, 40053,
    40044, 40045, 40049, 40048, 40050, 40056, 40086, 40087, 40088, 40090, 40089, 40025,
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
    UserHand hand(*qt);
    qavo::Application app(hand);

    ASSERT_TRUE(app.startUp({}));
    const kit::Resources& res = qavo::qavoResources();
    expectMenu(kit::menuTree(*qt), res.menu.bar, "menu");

    EXPECT_EQ(kit::toolbarShown(*qt), 30101);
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
    ASSERT_TRUE(kit::userCommand(*qt, 40009));
    hand.then([] {});  // the main loop takes About
    hand.then([&] {
        kit::Dialog* about = hand.loaded(102);
        ASSERT_NE(about, nullptr);
        aboutShown = kit::dialogShown(*about);
        for (int id : {1001, 1048, 1055, 1068, 1054, 1005, 1006, 1007, 1008}) aboutTexts[id] = kit::shownText(*about, id);
        kit::pushAutoAnswer(*qt, kit::AutoAnswer::modal(166, 1));
        ASSERT_TRUE(kit::userPush(*about, 1189));
    });
    hand.then([&] {
        kit::Dialog* about = hand.loaded(102);
        ASSERT_NE(about, nullptr);
        ASSERT_TRUE(kit::userPush(*about, 1));
    });
    hand.then([&] { ASSERT_TRUE(kit::userCommand(*qt, 40007)); });
    app.mainLoop();
    app.shutDown();

    EXPECT_TRUE(aboutShown);
    EXPECT_EQ(aboutTexts[1001], "Version: 1.1213");
    EXPECT_EQ(aboutTexts[1048], "QAVO 2000 is based on the DOS program QAVO 90");
    EXPECT_EQ(aboutTexts[1055], "was extensively redesigned and rewritten for Windows");
    for (int id : {1068, 1054, 1005, 1006, 1007, 1008}) EXPECT_FALSE(aboutTexts[id].empty()) << id;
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
