// File > Create Rainfile on the Qt backend, without a display: the user
// fills in dialog 180 through its widgets, adds the two gauge files of the
// hand-worked fixture, calculates and closes; the rainfile and the report
// are those worked by hand.

#include <gtest/gtest.h>
#include <unistd.h>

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
#include "user_hand.h"

namespace {

namespace fs = std::filesystem;

namespace ctl = qavo::dlg::create_rainfile;

const fs::path kHand = fs::path(QAVO_TEST_DATA) / "rain" / "hand";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing " + path.string() + ">";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The user's hand that acts only when the program waits and no event is
// queued: the typing into a field and the button pressed after it arrive as
// several events for one action.
class PatientHand : public qttest::UserHand {
public:
    using UserHand::UserHand;
    kit::Event waitEvent() override {
        const kit::Event queued = pollEvent();
        if (queued.type != kit::EventType::None) return queued;
        return UserHand::waitEvent();
    }
};

// The program on the Qt kit, worked by a patient hand, with a folder of
// its own for the gauge files and the outputs.
class QtRainfile : public ::testing::Test {
protected:
    QtRainfile() : qt(kit::makeQtKit(argc_, argv_)), hand(*qt), app(hand) {}
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "qavo-qt-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir = templ;
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
    std::string at(const std::string& file) const { return (dir / file).string(); }

    static inline int argc_ = 1;
    static inline char arg0_[] = "shell_qt_tests";
    static inline char* argv_[] = {arg0_, nullptr};
    std::unique_ptr<kit::Kit> qt;
    PatientHand hand;
    qavo::Application app;
    fs::path dir;
};

TEST_F(QtRainfile, TheUserCreatesARainfileThroughTheDialog) {
    fs::copy_file(kHand / "TINYP.MP", dir / "TINYP.MP");
    fs::copy_file(kHand / "TINYQ.MP", dir / "TINYQ.MP");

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
}

// The user clicks a row of the read-only list and presses Delete: the file
// of that row goes, also beyond the first row and when the row clicked is
// the current one already; after a delete the row above it is the one
// Delete takes next.
TEST_F(QtRainfile, DeleteRemovesTheRowTheUserClicked) {
    const std::vector<std::string> files = {"A.MP", "B.MP", "C.MP", "D.MP", "E.MP"};
    for (const std::string& file : files) std::ofstream(dir / file) << "";

    ASSERT_TRUE(app.startUp({}));
    ASSERT_TRUE(kit::userCommand(*qt, qavo::cmd::kCreateRainfile));
    // The user's actions, one for each wait of the program: the rows the
    // list shows are noted before each.
    std::vector<std::vector<std::string>> shown;
    const auto act = [&](std::function<void(kit::Dialog&)> what, bool note) {
        hand.then([&, what, note] {
            kit::Dialog* d = hand.loaded(qavo::dlg::kCreateRainfile);
            ASSERT_NE(d, nullptr);
            if (note) {
                std::vector<std::string> rows;
                for (int row = 1; row <= 5; ++row) rows.push_back(kit::shownCell(*d, ctl::kList, 1, row));
                shown.push_back(rows);
            }
            what(*d);
        });
    };
    for (const std::string& file : files) {
        act([&, file](kit::Dialog& d) {
            EXPECT_TRUE(kit::userType(d, ctl::kGauge, at(file)));
            EXPECT_TRUE(kit::userPush(d, ctl::kAdd));
        }, false);
    }
    const auto click = [&](int row) {
        act([row](kit::Dialog& d) {
            EXPECT_EQ(kit::shownState(d, ctl::kList), kit::FieldState::ReadOnly);
            EXPECT_TRUE(kit::userClickCell(d, ctl::kList, 1, row));
        }, true);
    };
    const auto remove = [&] { act([](kit::Dialog& d) { EXPECT_TRUE(kit::userPush(d, ctl::kDelete)); }, false); };
    click(3);
    remove();
    click(3);  // the row that is current already
    remove();
    remove();  // the row above the one deleted
    click(2);  // current already: the list was cut to two rows
    remove();
    act([](kit::Dialog& d) { EXPECT_TRUE(kit::userPush(d, ctl::kClose)); }, true);
    hand.then([&] { ASSERT_TRUE(kit::userCommand(*qt, qavo::cmd::kExit)); });
    app.mainLoop();
    app.shutDown();

    using Rows = std::vector<std::string>;
    EXPECT_EQ(shown, (std::vector<Rows>{{at("A.MP"), at("B.MP"), at("C.MP"), at("D.MP"), at("E.MP")},
                                        {at("A.MP"), at("B.MP"), at("D.MP"), at("E.MP"), ""},
                                        {at("A.MP"), at("E.MP"), "", "", ""},
                                        {at("A.MP"), "", "", "", ""}}));
}

}  // namespace
