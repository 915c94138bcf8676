// File > Create Rainfile on the Qt backend, without a display: the user
// fills in dialog 180 through its widgets, adds the two gauge files of the
// hand-worked fixture, calculates and closes; the rainfile and the report
// are those worked by hand.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "kit/qt.h"
#include "resources/ids/main_window.h"
#include "resources/ids/rainfile_dialogs.h"
#include "shell/application.h"

namespace {

namespace fs = std::filesystem;

namespace ctl = qavo::dlg::create_rainfile;

const fs::path kHand = fs::path(QAVO_TEST_DATA) / "rain" / "hand";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing " + path.string() + ">";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The Qt kit with a hand that acts when the program waits and no event is
// queued, as the user would. A wait with nothing left to do ends the test.
class Hand : public kit::Kit {
public:
    explicit Hand(kit::Kit& qt) : qt_(qt) {}

    void then(std::function<void()> action) { actions_.push_back(std::move(action)); }
    kit::Dialog* loaded(int id) const {
        for (const auto& [dialogId, dialog] : loaded_)
            if (dialogId == id) return dialog;
        return nullptr;
    }

    kit::Event waitEvent() override {
        const kit::Event queued = qt_.pollEvent();
        if (queued.type != kit::EventType::None) return queued;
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
    void setChildWindowTitle(int handle, std::string_view title) override { qt_.setChildWindowTitle(handle, title); }
    kit::Graphics& graphics() override { return qt_.graphics(); }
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

TEST(QtRainfile, TheUserCreatesARainfileThroughTheDialog) {
    static int argc = 1;
    static char name[] = "shell_qt_tests";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<kit::Kit> qt = kit::makeQtKit(argc, argv);
    Hand hand(*qt);
    qavo::Application app(hand);

    std::string templ = (fs::temp_directory_path() / "qavo-qt-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    const fs::path dir(templ);
    fs::copy_file(kHand / "TINYP.MP", dir / "TINYP.MP");
    fs::copy_file(kHand / "TINYQ.MP", dir / "TINYQ.MP");
    const auto at = [&](const char* file) { return (dir / file).string(); };

    ASSERT_TRUE(app.startUp({}));
    ASSERT_TRUE(kit::userCommand(*qt, qavo::cmd::kCreateRainfile));
    std::vector<std::string> grid;
    hand.then([&] {
        kit::Dialog* d = hand.loaded(qavo::dlg::kCreateRainfile);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(kit::dialogShown(*d));
        EXPECT_EQ(kit::shownText(*d, ctl::kRainfile), "The QAVO2000 Rainfile to create.");
        EXPECT_EQ(kit::shownState(*d, ctl::kScreen), kit::FieldState::Greyed);
        EXPECT_TRUE(kit::userType(*d, ctl::kCode, "TINY"));
        EXPECT_TRUE(kit::userType(*d, ctl::kStartYear, "1990"));
        EXPECT_TRUE(kit::userType(*d, ctl::kEndYear, "1992"));
        EXPECT_TRUE(kit::userType(*d, ctl::kRainfile, at("TINY.RAN")));
        EXPECT_TRUE(kit::userType(*d, ctl::kReport, at("TINY.OUT")));
        EXPECT_TRUE(kit::userType(*d, ctl::kGauge, at("TINYP.MP")));
        EXPECT_TRUE(kit::userPush(*d, ctl::kAdd));
    });
    hand.then([&] {
        kit::Dialog* d = hand.loaded(qavo::dlg::kCreateRainfile);
        EXPECT_EQ(kit::shownText(*d, ctl::kGauge), "");
        EXPECT_TRUE(kit::userType(*d, ctl::kGauge, at("TINYQ.MP")));
        EXPECT_TRUE(kit::userPush(*d, ctl::kAdd));
    });
    hand.then([&] {
        kit::Dialog* d = hand.loaded(qavo::dlg::kCreateRainfile);
        kit::pushAutoAnswer(*qt, kit::AutoAnswer::box(kit::kOk));
        EXPECT_TRUE(kit::userPush(*d, ctl::kCalculate));
    });
    hand.then([&] {
        kit::Dialog* d = hand.loaded(qavo::dlg::kCreateRainfile);
        for (int row = 1; row <= 2; ++row) grid.push_back(kit::shownCell(*d, ctl::kList, 1, row));
        EXPECT_EQ(kit::shownState(*d, ctl::kScreen), kit::FieldState::Enabled);
        EXPECT_EQ(kit::shownState(*d, ctl::kPrint), kit::FieldState::Enabled);
        EXPECT_TRUE(kit::userPush(*d, ctl::kClose));
    });
    hand.then([&] { ASSERT_TRUE(kit::userCommand(*qt, qavo::cmd::kExit)); });
    app.mainLoop();
    app.shutDown();

    EXPECT_EQ(grid, (std::vector<std::string>{at("TINYP.MP"), at("TINYQ.MP")}));
    EXPECT_EQ(readFile(dir / "TINY.RAN"), readFile(kHand / "TINY.RAN"));
    EXPECT_EQ(readFile(dir / "TINY.OUT"), readFile(kHand / "TINY.OUT"));
    const std::vector<std::string> log = kit::shownLog(*qt);
    ASSERT_EQ(log.size(), 1U);
    EXPECT_EQ(log[0].rfind("box \"Success\"", 0), 0U) << log[0];
    EXPECT_EQ(app.quitFlag(), 1);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
