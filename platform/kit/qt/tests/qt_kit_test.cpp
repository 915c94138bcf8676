// The Qt kit on the offscreen platform, driven through the test hooks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QFontMetrics>
#include <QImage>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QString>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>
#include <array>
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../src/text.h"
#include "kit/headless.h"
#include "kit/qt.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- resources

Image solid(int width, int height, unsigned int argb) {
    Image im;
    im.width = width;
    im.height = height;
    // One value per pixel. The product is taken in int, which is ample for these pictures: the
    // largest is 80 x 16 = 1280 pixels.
    im.argb.assign(static_cast<std::size_t>(width * height), argb);
    return im;
}

// Builds one dialog control. groupStart marks the first radio button of a group: 1010 sets it and
// 1011 does not, so the two form one group that is addressed as 1010.
Control ctl(ControlKind kind, int id, std::string text = {}, bool groupStart = false) {
    Control c;
    c.kind = kind;
    c.id = id;
    c.text = std::move(text);
    c.groupStart = groupStart;
    return c;
}

// The menu, toolbars, texts and dialogs that the fixture gives the kit. The tests below spell out
// ids, positions, counts and texts from here, so a change to an entry has to be followed through
// their expectations.
Resources makeResources() {
    Resources r;
    r.title = "Test";
    r.menu.id = 30001;
    // The popups are written without ids; these come from the popup table below. The last argument
    // of the Save popup and of Runoff makes them start greyed, which the menu, toolbar and command
    // tests rely on.
    r.menu.bar = {
        MenuItem::popup("&File", {MenuItem::item(101, "&New"), MenuItem::item(102, "&Open"), MenuItem::separator(),
                                  MenuItem::popup("&Save", {MenuItem::item(111, "&Network"),
                                                            MenuItem::item(112, "&Routes")},
                                                  true),
                                  MenuItem::item(103, "E&xit")}),
        MenuItem::popup("&View", {MenuItem::item(201, "&Runoff", true), MenuItem::item(202, "&Channel")}),
        MenuItem::popup("&Help", {MenuItem::item(301, "&About")}),
    };
    // Each entry pairs a popup id with its path of positions counted from 1, separators included.
    // {1, 4} is the fourth entry of the first popup: New, Open, separator, Save. So Save gets id
    // 110.
    r.popupTable = encodePopupTable({{100, {1}}, {110, {1, 4}}, {200, {2}}, {300, {3}}});

    ToolbarStrip a;
    a.id = 500;
    // The 0 is a gap and not a button, so the bitmap below holds five pictures of 16 pixels for
    // six entries. 110 names a popup, and 999 has no menu item at all; both cases are tested.
    a.buttons = {103, 101, 110, 0, 201, 999};
    a.bitmap = solid(16 * 5, 16, 0xFFFF0000u);
    ToolbarStrip b;
    b.id = 501;
    b.buttons = {101, 102};  // no bitmap: drawn stand-ins
    r.toolbars = {a, b};
    // Keyed by command id and shown as tooltips. 999 has no text, so its tooltip is empty, and the
    // 100 characters of 102 go past the limit of 80.
    r.strings = {{101, "New Network"}, {103, "Exit QAVO 2000"}, {110, "Save Network"}, {201, "View Runoff Modules"},
                 {102, std::string(100, 'x')}};
    r.icons[1189] = solid(32, 32, 0xFF0000FFu);

    DialogResource d;
    d.id = 900;
    // Texts in resources are single bytes in code page 1252, where B3 is a superscript three. A
    // test later finds the window by the Unicode form of this caption.
    d.caption = "Everything \xB3";
    d.controls = {
        ctl(ControlKind::Label, 1001, "Name:"),
        ctl(ControlKind::TextField, 1002),
        ctl(ControlKind::Label, 1003, "Count:"),
        ctl(ControlKind::IntegerField, 1004),
        ctl(ControlKind::Label, 1005, "Factor:"),
        ctl(ControlKind::RealField, 1006),
        ctl(ControlKind::PushButton, 1007, "..."),
        ctl(ControlKind::CheckBox, 1008, "Tick me"),
        ctl(ControlKind::GroupBox, 1009, "Units"),
        ctl(ControlKind::RadioButton, 1010, "Metric", true),
        ctl(ControlKind::RadioButton, 1011, "Imperial"),
        ctl(ControlKind::Label, 1012, "Choice:"),
        ctl(ControlKind::ComboBox, 1013),
        ctl(ControlKind::ListBox, 1014),
        ctl(ControlKind::SpinField, 1015),
        ctl(ControlKind::Grid, 1016),
        ctl(ControlKind::Tab, 1017),
        ctl(ControlKind::ProgressBar, 1018),
        ctl(ControlKind::PictureButton, 1189, "1189"),
        ctl(ControlKind::CentredLabel, 1019, "centred"),
        ctl(ControlKind::DefaultButton, 1, "OK"),
        ctl(ControlKind::PushButton, 2, "Cancel"),
        ctl(ControlKind::PushButton, 1050, "Apply"),
    };
    // Each section sets up controls by id. In [Menus], "1013 3 2" announces three lines of options
    // with the second selected; "1014 5 0" announces five, two of them empty, with none selected.
    // In [Tabs], "1017 2 903" announces two pages and opens 903. In [Grids], "1016 3 2 901" gives
    // three columns, two rows and the template dialog 901. The counts must match the lines that
    // follow them.
    d.extra =
        "[Checks]\r\n1008 1\r\n1011 1\r\n"
        "[Menus]\r\n1013 3 2\r\nAlpha\r\nBeta\r\nGamma\r\n1014 5 0\r\nOne\r\nTwo\r\n\r\nFour\r\n\r\n"
        "[Tabs]\r\n1017 2 903\r\n902 General\r\n903 Other\r\n"
        "[Ranges]\r\n1004 1 9999\r\n1006 0.0 100.0\r\n1015 0 10\r\n"
        "[Trackbars]\r\n"
        "[Grids]\r\n1016 3 2 901\r\n75\r\nEvaporation (mm)\r\nPan Factor\r\n"
        "[Colours]\r\n1019 255 0 0 256 256 256\r\n"
        "[Lengths]\r\n1002 6\r\n";
    r.dialogs[900] = d;

    // Each control here stands for one column of grid 1016: an integer, a text and a tick. The
    // kind decides how a cell behaves; an unset cell of the tick column shows 0, for example.
    DialogResource t;  // grid template
    t.id = 901;
    t.controls = {ctl(ControlKind::IntegerField, 1, "Number"), ctl(ControlKind::TextField, 2, "Name"),
                  ctl(ControlKind::CheckBox, 3, "Used")};
    t.extra = "[Checks]\r\n[Menus]\r\n";
    r.dialogs[901] = t;

    // Both pages have a field 1100, so a control on a page is addressed by page and id together.
    // Page 903 also reuses 1019, which in the dialog itself is a label.
    DialogResource p1;
    p1.id = 902;
    p1.controls = {ctl(ControlKind::Label, 1099, "Page one"), ctl(ControlKind::TextField, 1100),
                   ctl(ControlKind::CheckBox, 1101, "Page tick")};
    r.dialogs[902] = p1;
    DialogResource p2;
    p2.id = 903;
    p2.controls = {ctl(ControlKind::TextField, 1100), ctl(ControlKind::PushButton, 1019, "...")};
    r.dialogs[903] = p2;

    DialogResource q;  // a small modal question
    q.id = 910;
    q.caption = "Question";
    q.controls = {ctl(ControlKind::Label, 1001, "Value:"), ctl(ControlKind::IntegerField, 1002),
                  ctl(ControlKind::DefaultButton, 1, "OK"), ctl(ControlKind::PushButton, 2, "Cancel")};
    r.dialogs[910] = q;

    // Loading this one has to fail with kErrBadExtraData and give no dialog.
    DialogResource bad;
    bad.id = 920;
    bad.controls = {ctl(ControlKind::TextField, 1)};
    bad.extra = "[Checks]\r\n1 1\r\n";  // a check for a text field
    r.dialogs[920] = bad;
    return r;
}

// Gives each test a new kit, the resources and an empty folder of its own. The main window is left
// to open(), since some dialog tests run without one.
class QtKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The kit receives a pointer to the resources, so they are filled first and live in the
        // fixture, where they outlast the kit.
        resources_ = makeResources();
        kit_ = makeQtKit(argc_, argv_);
        kit_->setResources(&resources_);
        // Test name and process id together keep runs that go on at the same time out of each
        // other's folders.
        dir_ = fs::temp_directory_path() /
               ("kit_qt_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The kit goes before the folder, so that nothing of it is still at work there when the
        // files are removed.
        kit_.reset();
        fs::remove_all(dir_);
    }
    void open() {
        kit_->openMainWindow("QAVO 2000");
        kit_->showToolbar(500);
        kit_->setStatusParts(3);
    }
    // Everything queued, without waiting.
    std::vector<Event> drain() {
        // Polling does not block, so this ends as soon as the queue is empty. Tests also call it
        // for its side effect alone, to discard the events that opening windows has queued.
        std::vector<Event> out;
        for (Event e = kit_->pollEvent(); e.type != EventType::None; e = kit_->pollEvent()) out.push_back(e);
        return out;
    }
    // Empties the whole queue and keeps one type; the other events are lost. A test that needs two
    // types from the same moment has to take them from a single drain(), as the resize and expose
    // test does.
    std::vector<Event> drain(EventType type) {
        std::vector<Event> out;
        for (const Event& e : drain()) {
            if (e.type == type) out.push_back(e);
        }
        return out;
    }
    // Binary, so CR LF pairs and bytes above 7F reach the disk unchanged. The file is closed when
    // the function returns, so the kit can read it at once.
    static std::string write(const fs::path& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary);
        out << text;
        return path.string();
    }
    // A file that cannot be opened reads as empty, without an error.
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // These outlive the single test, because QApplication needs argc and argv for as long as it
    // exists.
    static inline int argc_ = 1;
    static inline char arg0_[] = "kit_qt_tests";
    static inline char* argv_[] = {arg0_, nullptr};
    Resources resources_;
    std::unique_ptr<Kit> kit_;
    fs::path dir_;
};

// Searches depth first. The result points into the tree passed in, so it is valid only while that
// tree lives, and it shows the states at the time the tree was taken. Null when the id is not
// there.
const MenuNode* findNode(const std::vector<MenuNode>& nodes, int id) {
    for (const auto& n : nodes) {
        // Separators are passed over, so their id can never count as a match.
        if (n.kind != MenuItem::Kind::Separator && n.id == id) return &n;
        if (const MenuNode* m = findNode(n.children, id)) return m;
    }
    return nullptr;
}

// Like findNode, returns a pointer into the caller's list, or null for an unknown id.
const ToolbarButton* findButton(const std::vector<ToolbarButton>& buttons, int id) {
    for (const auto& b : buttons) {
        if (b.id == id) return &b;
    }
    return nullptr;
}

// ---------------------------------------------------------------- text

TEST(Cp1252, EveryByteComesBackAndTheHighRangeFollowsTheTable) {
    std::string all;
    // The counter is an int, since one of a single byte could never reach 256.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    // The text includes byte 0, so the conversions must go by the length of the string and not
    // stop at a terminator.
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
    EXPECT_EQ(qtk::toCp(qtk::fromCp(all)), all);

    struct Case {
        unsigned char byte;
        const char* utf8;
    };
    // Three ranges are sampled. Between 80 and 9F the code page departs from Unicode numbering, as
    // with 80, the euro sign at U+20AC. From A0 on, byte and code point are equal. The unassigned
    // bytes 81 and 9D map to the control characters of the same number, which is what keeps the
    // round trip free of loss.
    const Case cases[] = {
        {0x80, "\u20AC"}, {0x85, "\u2026"}, {0x8A, "\u0160"}, {0x92, "\u2019"}, {0x96, "\u2013"},
        {0x99, "\u2122"}, {0x9F, "\u0178"}, {0xB2, "\u00B2"}, {0xB3, "\u00B3"}, {0xE9, "\u00E9"},
        {0x81, "\u0081"}, {0x9D, "\u009D"}, {'A', "A"},
    };
    for (const auto& c : cases) {
        std::string one(1, static_cast<char>(c.byte));
        // Printed as int, so that a failure names the byte by number and not as a raw character.
        EXPECT_EQ(cp1252ToUtf8(one), c.utf8) << int(c.byte);
        EXPECT_EQ(qtk::fromCp(one), QString::fromUtf8(c.utf8)) << int(c.byte);
        EXPECT_EQ(utf8ToCp1252(c.utf8), one) << int(c.byte);
    }
    // Characters that the code page lacks.
    EXPECT_EQ(utf8ToCp1252("a\u0100b\u4E2D"), "a?b?");
    EXPECT_EQ(cp1252ToUtf8("million m\xB3"), "million m\u00B3");
    // A carriage return in a message is a line break.
    EXPECT_EQ(qtk::messageText("one\rtwo\r\nthree"), QString::fromUtf8("one\ntwo\nthree"));
}

TEST(FileFilters, PairsBecomeQtNameFilters) {
    struct Case {
        const char* filter;
        const char* qt;
    };
    // The input is a chain of description and pattern pairs closed by bars. Semicolons between
    // patterns become spaces, and *.* becomes *, which also matches names without a dot. Blanks at
    // the end of a description are trimmed, parentheses inside it are kept, and a description
    // without patterns gets *.
    const Case cases[] = {
        {"Network files|*.net|All files|*.*|", "Network files (*.net);;All files (*)"},
        {"Flows files|*.INP;*.OBS;*.FLO;*.ANS|All files|*.*|", "Flows files (*.INP *.OBS *.FLO *.ANS);;All files (*)"},
        {"Def. Flows (.flo, .inp)|*.flo;*.inp|", "Def. Flows (.flo, .inp) (*.flo *.inp)"},
        {"Rainfile (.ran) |*.ran|", "Rainfile (.ran) (*.ran)"},
        {"System|*.net;*.dat|", "System (*.net *.dat)"},
        {"", ""},
        {"Only text", "Only text (*)"},
    };
    for (const auto& c : cases) EXPECT_EQ(qtFileFilters(c.filter), c.qt) << c.filter;
    // The filter comes in code page 1252 and goes out in UTF-8.
    EXPECT_EQ(qtFileFilters("Volumes (m\xB3)|*.v|"), "Volumes (m\u00B3) (*.v)");
}

// ---------------------------------------------------------------- main window

TEST_F(QtKitTest, MenuCarriesTextsPopupIdsAndInitialStates) {
    open();
    auto tree = menuTree(*kit_);
    ASSERT_EQ(tree.size(), 3u);
    EXPECT_EQ(tree[0].kind, MenuItem::Kind::Popup);
    EXPECT_EQ(tree[0].id, 100);
    EXPECT_EQ(tree[0].text, "&File");
    ASSERT_EQ(tree[0].children.size(), 5u);
    EXPECT_EQ(tree[0].children[2].kind, MenuItem::Kind::Separator);
    // Index 3, because the separator takes a place among the children.
    const MenuNode& save = tree[0].children[3];
    EXPECT_EQ(save.kind, MenuItem::Kind::Popup);
    EXPECT_EQ(save.id, 110);
    EXPECT_FALSE(save.enabled);
    ASSERT_EQ(save.children.size(), 2u);
    EXPECT_EQ(save.children[1].id, 112);
    EXPECT_EQ(save.children[1].text, "&Routes");
    EXPECT_EQ(tree[1].id, 200);
    // Greyed by its own flag in the resources, while its popup View stays enabled.
    EXPECT_FALSE(findNode(tree, 201)->enabled);
    EXPECT_TRUE(findNode(tree, 202)->enabled);
    EXPECT_EQ(tree[2].id, 300);
    EXPECT_TRUE(kit_->menuEnabled(100));
    EXPECT_FALSE(kit_->menuEnabled(110));
}

TEST_F(QtKitTest, StatesByIdReachItemsPopupsAndToolbarButtons) {
    open();
    auto buttons = toolbarButtons(*kit_);
    // Five buttons and the gap, which is listed with id 0.
    ASSERT_EQ(buttons.size(), 6u);
    EXPECT_EQ(toolbarShown(*kit_), 500);
    EXPECT_FALSE(findButton(buttons, 110)->enabled);  // follows the greyed Save popup
    EXPECT_FALSE(findButton(buttons, 201)->enabled);
    EXPECT_TRUE(findButton(buttons, 999)->enabled);   // a button without menu item
    EXPECT_EQ(buttons[3].id, 0);

    // One call by id has to reach the menu entry and the toolbar button alike, and popups as well
    // as items. The states are changed in both directions, so that a call without effect shows up.
    kit_->setMenuEnabled(110, true);   // a popup
    kit_->setMenuEnabled(201, true);   // an item
    kit_->setMenuEnabled(101, false);
    kit_->setMenuEnabled(200, false);  // a popup of the bar
    kit_->setMenuChecked(202, true);
    EXPECT_EQ(kit_->takeError(), kErrNone);
    auto tree = menuTree(*kit_);
    EXPECT_TRUE(findNode(tree, 110)->enabled);
    EXPECT_TRUE(findNode(tree, 201)->enabled);
    EXPECT_FALSE(findNode(tree, 101)->enabled);
    EXPECT_FALSE(findNode(tree, 200)->enabled);
    EXPECT_TRUE(findNode(tree, 202)->checked);
    EXPECT_TRUE(kit_->menuChecked(202));
    // The list read earlier holds the old states, so it is fetched again.
    buttons = toolbarButtons(*kit_);
    EXPECT_TRUE(findButton(buttons, 110)->enabled);
    EXPECT_TRUE(findButton(buttons, 201)->enabled);
    EXPECT_FALSE(findButton(buttons, 101)->enabled);

    kit_->setMenuEnabled(999, false);  // toolbar-only ids can be greyed too
    // The list is a temporary, but it lives to the end of the full expression, so the pointer into
    // it is still good when enabled is read.
    EXPECT_FALSE(findButton(toolbarButtons(*kit_), 999)->enabled);
    EXPECT_EQ(kit_->takeError(), kErrNone);

    // Unlike 999, this id is on neither the menu nor a toolbar, and that is what makes it an
    // error.
    kit_->setMenuEnabled(4711, false);
    EXPECT_EQ(kit_->takeError(), kErrNoMenuItem);
    kit_->setMenuChecked(4711, true);
    EXPECT_EQ(kit_->takeError(), kErrNoMenuItem);
}

TEST_F(QtKitTest, ToolbarStripsSwitchAndShowTooltips) {
    open();
    auto buttons = toolbarButtons(*kit_);
    EXPECT_EQ(findButton(buttons, 101)->tooltip, "New Network");
    EXPECT_EQ(findButton(buttons, 110)->tooltip, "Save Network");
    EXPECT_EQ(findButton(buttons, 999)->tooltip, "");
    kit_->showToolbar(501);
    EXPECT_EQ(kit_->takeError(), kErrNone);
    buttons = toolbarButtons(*kit_);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(toolbarShown(*kit_), 501);
    EXPECT_EQ(findButton(buttons, 102)->tooltip, std::string(80, 'x'));  // at most 80 characters
    // A strip that does not exist is reported and leaves the current strip in place.
    kit_->showToolbar(777);
    EXPECT_EQ(kit_->takeError(), kErrNoResource);
    EXPECT_EQ(toolbarShown(*kit_), 501);
}

TEST_F(QtKitTest, CommandsArriveAsTheUserPicksThem) {
    open();
    // Opening the window may have queued events, and waitEvent below would return those first.
    drain();
    EXPECT_TRUE(userCommand(*kit_, 102));
    EXPECT_FALSE(userCommand(*kit_, 201));  // greyed
    // 111 is not greyed itself; its parent popup blocks it.
    EXPECT_FALSE(userCommand(*kit_, 111));  // inside the greyed Save popup
    EXPECT_FALSE(userCommand(*kit_, 110));  // the Save button follows the greyed Save popup
    kit_->setMenuEnabled(110, true);
    EXPECT_TRUE(userCommand(*kit_, 110));   // now the toolbar button
    EXPECT_TRUE(userCommand(*kit_, 999));   // a button without menu item
    const int expected[] = {102, 110, 999};
    for (int id : expected) {
        // The three accepted commands are already queued, so these waits return at once and in the
        // order picked.
        Event e = kit_->waitEvent();
        EXPECT_EQ(e.type, EventType::Command);
        EXPECT_EQ(e.value1, id);
        EXPECT_EQ(e.win, 0);
    }
    // An empty queue shows that the three refused commands left nothing behind.
    EXPECT_EQ(kit_->pollEvent().type, EventType::None);
}

TEST_F(QtKitTest, StatusBarHasEqualPartsAndChecksThePart) {
    open();
    EXPECT_EQ(statusParts(*kit_), 3);
    kit_->setStatusText(1, "Network: None");
    kit_->setStatusText(2, "Ready");
    kit_->setStatusText(3, "m\xB3");
    EXPECT_EQ(kit_->takeError(), kErrNone);
    EXPECT_EQ(statusText(*kit_, 1), "Network: None");
    EXPECT_EQ(statusText(*kit_, 2), "Ready");
    EXPECT_EQ(statusText(*kit_, 3), "m\xB3");
    // Parts count from 1, so with three parts both 4 and 0 are out of range. A bar of zero parts
    // is refused with the same code.
    kit_->setStatusText(4, "none");
    EXPECT_EQ(kit_->takeError(), kErrStatusPart);
    kit_->setStatusText(0, "none");
    EXPECT_EQ(kit_->takeError(), kErrStatusPart);
    kit_->setStatusParts(0);
    EXPECT_EQ(kit_->takeError(), kErrStatusPart);
}

TEST_F(QtKitTest, CloseBoxOfTheMainWindowIsLeftToTheProgram) {
    open();
    drain();
    // Window 0 stands for the main window, here and in the events.
    EXPECT_TRUE(userCloseWindow(*kit_, 0));
    auto closes = drain(EventType::CloseRequest);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].win, 0);
    // menuTree serves as the probe: it is empty once the main window is closed. The close box has
    // only queued a request.
    EXPECT_FALSE(menuTree(*kit_).empty());  // still open
    kit_->closeMainWindow();
    EXPECT_TRUE(menuTree(*kit_).empty());
}

TEST_F(QtKitTest, ChildWindowsHaveHandlesOneToTwenty) {
    open();
    std::vector<int> handles;
    for (int i = 0; i < 20; ++i) handles.push_back(kit_->openChildWindow("Graph " + std::to_string(i + 1)));
    EXPECT_EQ(handles.front(), 1);
    EXPECT_EQ(handles.back(), 20);
    EXPECT_EQ(kit_->takeError(), kErrNone);
    // With all twenty handles taken, the call returns 0, which is never a valid handle, and sets
    // the error.
    EXPECT_EQ(kit_->openChildWindow("one too many"), 0);
    EXPECT_EQ(kit_->takeError(), kErrNoWindow);
    // Handle 4 is then the only free one, so the next window must get it.
    kit_->closeChildWindow(4);
    EXPECT_EQ(kit_->openChildWindow("again"), 4);
    // The newest window comes last although its handle is 4, so the list is not sorted by handle.
    auto order = kit_->childWindows();
    EXPECT_EQ(order.back(), 4);
    EXPECT_EQ(childWindowTitles(*kit_).back(), "again");
    kit_->closeChildWindow(33);
    EXPECT_EQ(kit_->takeError(), kErrNoWindow);
}

TEST_F(QtKitTest, ChildWindowEventsResizeExposeAndClose) {
    open();
    drain();
    int h = kit_->openChildWindow("Graph");
    // Opening a child window has to report its size and ask for drawing without any further step
    // by the program. Both are looked for in one list, because a filtered drain would discard the
    // other.
    auto events = drain();
    bool resized = false, exposed = false;
    for (const auto& e : events) {
        if (e.type == EventType::Resize && e.win == h) {
            resized = true;
            EXPECT_GT(e.width, 0);
            EXPECT_GT(e.height, 0);
        }
        exposed = exposed || (e.type == EventType::Expose && e.win == h);
    }
    // More than one event of a kind is allowed; only its absence fails.
    EXPECT_TRUE(resized);
    EXPECT_TRUE(exposed);
    EXPECT_TRUE(userCloseWindow(*kit_, h));
    auto closes = drain(EventType::CloseRequest);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].win, h);
    EXPECT_EQ(kit_->childWindows(), std::vector<int>{h});  // the program closes it
    kit_->closeChildWindow(h);
    EXPECT_TRUE(kit_->childWindows().empty());
}

TEST_F(QtKitTest, PictureOfTheMainWindow) {
    open();
    kit_->setStatusText(1, "Network: None");
    kit_->openChildWindow("Graph");
    fs::path png = dir_ / "main.png";
    ASSERT_TRUE(saveMainWindowPng(*kit_, png.string()));
    QImage image(QString::fromStdString(png.string()));
    ASSERT_FALSE(image.isNull());
    // Loose bounds, as the exact size depends on fonts and style.
    EXPECT_GT(image.width(), 100);
    EXPECT_GT(image.height(), 100);
}

// ---------------------------------------------------------------- boxes and selections

TEST_F(QtKitTest, MessageBoxesAreAnsweredThroughTheHook) {
    open();
    // Answers are used up in the order they are pushed, one for each box.
    pushAutoAnswer(*kit_, AutoAnswer::box(kNo));
    pushAutoAnswer(*kit_, AutoAnswer::box(kYes));
    pushAutoAnswer(*kit_, AutoAnswer::box(kOk));
    // The answer differs from the default here and in the next call, so a box that merely took its
    // default would be noticed.
    EXPECT_EQ(kit_->messageBox(Buttons::YesNo, Icon::Question, kYes, "Save?\rReally", "Save?"), kNo);
    EXPECT_EQ(kit_->messageBox(Buttons::YesNo, Icon::Question, kNo, "Again?", "Q"), kYes);
    EXPECT_EQ(kit_->messageBox(Buttons::Ok, Icon::Exclamation, kOk, "m\xB3", "Warning"), kOk);
    EXPECT_EQ(autoAnswersLeft(*kit_), 0u);
    // Nothing waits: the box is answered by its default and the log says so.
    EXPECT_EQ(kit_->messageBox(Buttons::YesNo, Icon::Stop, kNo, "Default", "D"), kNo);
    auto log = shownLog(*kit_);
    ASSERT_EQ(log.size(), 4u);
    // The log gives the default and the answer as button numbers: Yes is 1 and No is 2, so a
    // default of Yes answered with No reads "default=1" and "-> 2". The carriage return is written
    // as an escape to keep the entry on one line.
    EXPECT_EQ(log[0], "box \"Save?\" icon=question buttons=yesno default=1 text=\"Save?\\rReally\" -> 2");
    EXPECT_EQ(log[2], "box \"Warning\" icon=exclamation buttons=ok default=1 text=\"m\xB3\" -> 1");
    EXPECT_EQ(log[3], "box \"D\" icon=stop buttons=yesno default=2 text=\"Default\" -> 2 (unanswered)");
}

TEST_F(QtKitTest, FileAndFolderSelections) {
    open();
    // name works both ways: it carries the proposal in and the choice out. A cancelled selection
    // returns false and must leave it as it was.
    std::string name = "/proposed/";
    pushAutoAnswer(*kit_, AutoAnswer::file("/data/ABC.NET"));
    EXPECT_TRUE(kit_->selectOpenFile("Network files|*.net|All files|*.*|", name, "Select a *.NET file"));
    EXPECT_EQ(name, "/data/ABC.NET");
    pushAutoAnswer(*kit_, AutoAnswer::cancelFile());
    EXPECT_FALSE(kit_->selectSaveFile("Text|*.txt|", name, "Save"));
    EXPECT_EQ(name, "/data/ABC.NET");
    std::string folder = dir_.string();
    pushAutoAnswer(*kit_, AutoAnswer::file(dir_.string()));
    EXPECT_TRUE(kit_->selectFolder(folder, "Folder"));
    // The kit adds the slash at the end, so a file name can be appended directly.
    EXPECT_EQ(folder, dir_.string() + "/");
    // With no answer waiting, the selection counts as cancelled.
    EXPECT_FALSE(kit_->selectOpenFile("All|*.*|", name, "Unanswered"));
    auto log = shownLog(*kit_);
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0],
              "open-file filter=\"Network files|*.net|All files|*.*|\" name=\"/proposed/\" "
              "title=\"Select a *.NET file\" -> \"/data/ABC.NET\"");
    EXPECT_EQ(log[1].substr(log[1].size() - 9), "-> cancel");
    EXPECT_NE(log[3].find("(unanswered)"), std::string::npos);
}

// ---------------------------------------------------------------- dialogs

TEST_F(QtKitTest, DialogLoadsEveryControlKindFromItsResource) {
    open();
    auto d = kit_->loadDialog(900);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(kit_->takeError(), kErrNone);
    EXPECT_EQ(shownText(*d, 1001), "Name:");
    EXPECT_EQ(shownText(*d, 1007), "...");
    EXPECT_EQ(shownText(*d, 1008), "1");                 // [Checks]
    EXPECT_EQ(shownText(*d, 1010), "0");
    EXPECT_EQ(shownText(*d, 1011), "1");
    // Asked by the first button of the group, it returns the id of the button that is set.
    EXPECT_EQ(d->getRadio(1010), 1011);
    EXPECT_EQ(shownText(*d, 1009), "Units");
    EXPECT_EQ(shownText(*d, 1013), "Beta");              // [Menus] initial 2
    // Empty lines in the resource are options too: the third and the fifth entry are empty and
    // still counted.
    EXPECT_EQ(d->getOptions(1014).size(), 5u);
    EXPECT_EQ(d->getOptions(1014)[4], "");
    // Selection 0 means that no entry is selected, so the shown text is empty.
    EXPECT_EQ(d->getSelection(1014), 0);
    EXPECT_EQ(shownText(*d, 1014), "");
    EXPECT_EQ(shownText(*d, 1017), "903");               // [Tabs] initial page
    EXPECT_EQ(shownText(*d, 1019), "centred");
    EXPECT_EQ(shownText(*d, 1189), "");                  // the icon, no text
    EXPECT_EQ(d->getGridRows(1016), 2);

    // An unknown dialog and one with bad extra data fail with different codes.
    kit_->loadDialog(4242);
    EXPECT_EQ(kit_->takeError(), kErrNoResource);
    EXPECT_EQ(kit_->loadDialog(920), nullptr);
    EXPECT_EQ(kit_->takeError(), kErrBadExtraData);
}

TEST_F(QtKitTest, ProgramValuesReachTheWidgetsAndComeBack) {
    auto d = kit_->loadDialog(900);  // also without a main window
    ASSERT_NE(d, nullptr);
    d->setCaption("Caption \xB3");
    d->setText(1002, "abc\xE9");
    d->setInt(1004, 42);
    // The last two arguments are width and decimals: 2.5 with two decimals is shown as "2.50".
    d->setReal(1006, 2.5f, 8, 2);
    d->setCheck(1008, false);
    d->setRadio(1010, 1010);
    d->setOptions(1013, {"One", "Two \xB3"});
    d->setSelection(1013, 2);
    d->setSelection(1014, 4);
    d->setInt(1015, 7);
    // Cells are addressed by column, then row, both from 1: this is the Name column in the first
    // row. Swapping the two would land in the Number column.
    d->setCell(1016, 2, 1, "Name \xB3");
    d->setCellInt(1016, 1, 2, 12);
    d->setCellReal(1016, 1, 1, 0.5f, 8, 3);
    d->setCell(1016, 3, 2, "1");
    // The same field id on two pages must hold two separate values.
    d->setText(Ctl(902, 1100), "page one");
    d->setText(Ctl(903, 1100), "page two");
    d->setProgressRange(1018, 0, 12);
    d->setProgress(1018, 5);
    EXPECT_EQ(kit_->takeError(), kErrNone);

    // What the widget shows is checked beside what the dialog returns, so a value that reaches
    // only one of the two is caught.
    EXPECT_EQ(shownText(*d, 1002), "abc\xE9");
    EXPECT_EQ(d->getText(1002), "abc\xE9");
    EXPECT_EQ(shownText(*d, 1004), "42");
    EXPECT_EQ(d->getInt(1004), 42);
    EXPECT_EQ(shownText(*d, 1006), "2.50");
    EXPECT_FLOAT_EQ(d->getReal(1006), 2.5f);
    EXPECT_EQ(shownText(*d, 1008), "0");
    EXPECT_EQ(shownText(*d, 1010), "1");
    EXPECT_EQ(shownText(*d, 1011), "0");
    EXPECT_EQ(shownText(*d, 1013), "Two \xB3");
    EXPECT_EQ(shownText(*d, 1014), "Four");
    EXPECT_EQ(shownText(*d, 1015), "7");
    EXPECT_EQ(shownCell(*d, 1016, 2, 1), "Name \xB3");
    EXPECT_EQ(shownCell(*d, 1016, 1, 2), "12");
    EXPECT_EQ(shownCell(*d, 1016, 1, 1), "0.500");
    EXPECT_EQ(shownCell(*d, 1016, 3, 2), "1");
    // Never set by this test: an unset tick reads 0, not empty.
    EXPECT_EQ(shownCell(*d, 1016, 3, 1), "0");
    EXPECT_EQ(d->getCellInt(1016, 1, 2), 12);
    EXPECT_EQ(shownText(*d, Ctl(902, 1100)), "page one");
    EXPECT_EQ(shownText(*d, Ctl(903, 1100)), "page two");
    EXPECT_EQ(d->getText(Ctl(903, 1100)), "page two");
    EXPECT_EQ(shownText(*d, 1018), "5");

    // Row 2 disappears with its contents, and asking for a cell in it gives an empty text.
    d->setGridRows(1016, 1);
    EXPECT_EQ(d->getGridRows(1016), 1);
    EXPECT_EQ(shownCell(*d, 1016, 2, 2), "");
    // The dialog opened on page 903, so this is a real change of page.
    d->selectPage(1017, 902);
    EXPECT_EQ(shownText(*d, 1017), "902");
}

TEST_F(QtKitTest, FieldStatesShowOnTheWidgets) {
    auto d = kit_->loadDialog(900);
    ASSERT_NE(d, nullptr);
    struct Case {
        int id;
        FieldState state;
    };
    // 1008 appears twice, hidden and then enabled, to show that a control comes back. The combo
    // box 1013 and the grid 1016 are left read-only, which the typing attempts below depend on.
    const Case cases[] = {
        {1002, FieldState::ReadOnly}, {1004, FieldState::Greyed}, {1008, FieldState::Hidden},
        {1008, FieldState::Enabled},  {1013, FieldState::ReadOnly}, {1050, FieldState::Greyed},
        {1016, FieldState::ReadOnly}, {1015, FieldState::ReadOnly},
    };
    for (const auto& c : cases) {
        d->setState(c.id, c.state);
        // The state the program reads back and the one on the widget are compared separately, as
        // either could go wrong alone.
        EXPECT_EQ(d->getState(c.id), c.state) << c.id;
        EXPECT_EQ(shownState(*d, c.id), c.state) << c.id;
    }
    d->show(DialogMode::Modeless);
    EXPECT_FALSE(userType(*d, 1002, "typed"));     // read-only
    EXPECT_FALSE(userType(*d, 1004, "5"));         // greyed
    EXPECT_FALSE(userType(*d, 1013, "Gamma"));     // read-only combo
    EXPECT_FALSE(userPush(*d, 1050));              // greyed button
    EXPECT_FALSE(userTypeCell(*d, 1016, 2, 1, "x"));  // read-only grid
    // With the grid enabled again, the read-only column 2 must refuse by itself while column 1
    // still accepts.
    d->setState(1016, FieldState::Enabled);
    d->setColumnState(1016, 2, FieldState::ReadOnly);
    EXPECT_FALSE(userTypeCell(*d, 1016, 2, 1, "x"));
    EXPECT_TRUE(userTypeCell(*d, 1016, 1, 1, "3"));
    // Greying a page blocks its fields and also the choice of its tab. Page 903, the one in front,
    // is not affected.
    d->setPageState(1017, 902, FieldState::Greyed);
    EXPECT_FALSE(userType(*d, Ctl(902, 1100), "x"));  // on a greyed page
    EXPECT_FALSE(userType(*d, 1017, "902"));
    EXPECT_TRUE(userType(*d, Ctl(903, 1100), "ok"));
    // The state of 1010 itself was never set; it is greyed through the box it belongs to.
    d->setState(1009, FieldState::Greyed);  // the group box greys its members
    EXPECT_FALSE(userType(*d, 1010, "1"));
    EXPECT_EQ(shownState(*d, 1010), FieldState::Greyed);
}

TEST_F(QtKitTest, UserChangesReachTheModelAndReportFieldChanges) {
    open();
    auto d = kit_->loadDialog(900);
    ASSERT_NE(d, nullptr);
    kit_->setFieldChangeEvents(true);
    d->show(DialogMode::Modeless);
    EXPECT_TRUE(dialogShown(*d));
    // Only events caused by the typing below may be left for the comparison.
    drain();

    EXPECT_TRUE(userType(*d, 1002, "abcdefgh"));  // cut to the length of 6
    EXPECT_EQ(d->getText(1002), "abcdef");
    // The field accepts the text as typed; the error appears when the value is read, which then
    // gives 0.
    EXPECT_TRUE(userType(*d, 1004, "12x"));
    EXPECT_EQ(d->getInt(1004), 0);
    EXPECT_EQ(kit_->takeError(), kErrNotANumber);
    EXPECT_TRUE(userType(*d, 1008, "0"));
    EXPECT_FALSE(d->getCheck(1008));
    // Setting 1010 clears 1011, yet the expected list has one event for the pair, under the id of
    // the button that was set.
    EXPECT_TRUE(userType(*d, 1010, "1"));
    EXPECT_EQ(d->getRadio(1010), 1010);
    EXPECT_EQ(shownText(*d, 1011), "0");
    EXPECT_TRUE(userType(*d, 1013, "Gamma"));
    EXPECT_EQ(d->getSelection(1013), 3);
    EXPECT_TRUE(userType(*d, 1014, "Two"));
    EXPECT_EQ(d->getSelection(1014), 2);
    // Not among the options of this list, so it is refused and must not produce an event.
    EXPECT_FALSE(userType(*d, 1014, "Three"));
    EXPECT_TRUE(userType(*d, 1015, "9"));
    EXPECT_EQ(d->getInt(1015), 9);
    EXPECT_FALSE(userType(*d, 1015, "11"));  // outside the spin range
    EXPECT_TRUE(userTypeCell(*d, 1016, 2, 2, "typed \xB3"));
    EXPECT_EQ(d->getCell(1016, 2, 2), "typed \xB3");
    EXPECT_TRUE(userTypeCell(*d, 1016, 3, 1, "1"));
    EXPECT_EQ(d->getCell(1016, 3, 1), "1");
    // Page 903 is in front, so page 902 is picked before its tick is changed. Picking it is itself
    // a field change.
    EXPECT_TRUE(userType(*d, 1017, "902"));
    EXPECT_TRUE(userType(*d, Ctl(902, 1101), "1"));
    EXPECT_TRUE(d->getCheck(Ctl(902, 1101)));

    auto changes = drain(EventType::FieldChanged);
    struct Expect {
        int id, page, x, y;
    };
    // Eleven accepted inputs in the order made; the two refused ones are absent. x and y are
    // column and row for the grid and 0 elsewhere, and page is 0 for controls on the dialog
    // itself.
    const Expect expected[] = {
        {1002, 0, 0, 0}, {1004, 0, 0, 0}, {1008, 0, 0, 0}, {1010, 0, 0, 0}, {1013, 0, 0, 0},
        {1014, 0, 0, 0}, {1015, 0, 0, 0}, {1016, 0, 2, 2}, {1016, 0, 3, 1}, {1017, 0, 0, 0},
        {1101, 902, 0, 0},
    };
    // An assertion, because the loop indexes expected by the number of events received.
    ASSERT_EQ(changes.size(), std::size(expected));
    for (std::size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].value1, expected[i].id) << i;
        EXPECT_EQ(changes[i].value2, expected[i].page) << i;
        EXPECT_EQ(changes[i].dialog, 900) << i;
        EXPECT_EQ(changes[i].x, expected[i].x) << i;
        EXPECT_EQ(changes[i].y, expected[i].y) << i;
    }

    // The program's own changes are not reported.
    d->setText(1002, "prog");
    d->setCheck(1008, true);
    EXPECT_TRUE(drain(EventType::FieldChanged).empty());

    // Brings the page of the second button to the front; the change this reports is then
    // discarded.
    EXPECT_TRUE(userType(*d, 1017, "903"));
    drain();
    EXPECT_TRUE(userPush(*d, 1050));
    // The id alone is ambiguous, since 1019 is also a label of the dialog. The page in value2
    // tells the program which control it was.
    EXPECT_TRUE(userPush(*d, Ctl(903, 1019)));
    auto pushes = drain(EventType::PushButton);
    ASSERT_EQ(pushes.size(), 2u);
    EXPECT_EQ(pushes[0].value1, 1050);
    EXPECT_EQ(pushes[0].dialog, 900);
    EXPECT_EQ(pushes[1].value1, 1019);
    EXPECT_EQ(pushes[1].value2, 903);

    kit_->setFieldChangeEvents(false);
    // Typing still takes effect with the reports switched off; only the event is left out.
    EXPECT_TRUE(userType(*d, 1002, "quiet"));
    EXPECT_TRUE(drain(EventType::FieldChanged).empty());
    d->hide();
    EXPECT_FALSE(dialogShown(*d));
}

// A click makes a cell current, also in a read-only grid, and is reported
// apart from a change; the program's current cell reaches the widget
// without an event.
TEST_F(QtKitTest, ClicksMakeCellsCurrent) {
    open();
    auto d = kit_->loadDialog(900);
    ASSERT_NE(d, nullptr);
    kit_->setFieldChangeEvents(true);
    d->setState(1016, FieldState::ReadOnly);
    d->show(DialogMode::Modeless);
    drain();

    // Cells count from 1, so 0, 0 means that no cell is current yet.
    EXPECT_EQ(d->getCurrentCell(1016), (Cell{0, 0}));
    EXPECT_TRUE(userClickCell(*d, 1016, 2, 2));
    EXPECT_EQ(d->getCurrentCell(1016), (Cell{2, 2}));
    auto clicks = drain(EventType::FieldChanged);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].value1, 1016);
    EXPECT_EQ(clicks[0].x, 2);
    EXPECT_EQ(clicks[0].y, 2);
    // This value is what tells a click from an edit of the same cell.
    EXPECT_EQ(clicks[0].value3, kCellClicked);

    d->setCurrentCell(1016, 1, 1);
    EXPECT_TRUE(drain(EventType::FieldChanged).empty());
    EXPECT_TRUE(userClickCell(*d, 1016, 2, 1));
    EXPECT_EQ(d->getCurrentCell(1016), (Cell{2, 1}));
    EXPECT_EQ(drain(EventType::FieldChanged).size(), 1u);
    EXPECT_FALSE(userClickCell(*d, 1016, 9, 9));  // no such cell
    // A greyed grid takes no clicks, whereas a read-only one does, and a refused click leaves the
    // current cell where it was.
    d->setState(1016, FieldState::Greyed);
    EXPECT_FALSE(userClickCell(*d, 1016, 1, 1));
    EXPECT_EQ(d->getCurrentCell(1016), (Cell{2, 1}));
}

// The mouse on a read-only grid: every click on a cell is reported as the
// headless kit reports it, also a click on the cell that is current already
// (the user's own or the program's).
TEST_F(QtKitTest, MouseClicksOnAReadOnlyGridAreReportedAsTheHeadlessKitReportsThem) {
    struct Act {
        bool program;  // the program makes the cell current; otherwise the user clicks it
        int column, row;
    };
    // Includes repeated clicks on one cell and a click on the cell the program has just made
    // current. In these cases the current cell does not change, so a report tied to that change
    // alone would be missing.
    const Act acts[] = {
        {false, 2, 2}, {false, 2, 2}, {false, 1, 1}, {true, 3, 2}, {false, 3, 2}, {false, 1, 2}, {false, 1, 2},
    };
    using Report = std::array<int, 4>;  // control, column, row, how
    // Reduces an event to four numbers, so that the reports of two kits can be compared as plain
    // lists.
    const auto report = [](const Event& e) { return Report{e.value1, e.x, e.y, e.value3}; };
    // Both kits go through the same preparation, so a difference in the reports comes from the
    // kits and not from the setup.
    const auto prepare = [](Dialog& d) {
        d.setGridRows(1016, 2);
        d.setState(1016, FieldState::ReadOnly);
        d.show(DialogMode::Modeless);
    };

    std::vector<Report> headless;
    {
        HeadlessKit hk;
        hk.setResources(&resources_);
        auto d = hk.loadDialog(900);
        ASSERT_NE(d, nullptr);
        prepare(*d);
        hk.setFieldChangeEvents(true);
        for (const Act& a : acts) {
            if (a.program) {
                d->setCurrentCell(1016, a.column, a.row);
                continue;
            }
            // The headless kit takes its user from a script: the pushed step is carried out by the
            // wait that follows.
            hk.push(Step::clickCell(900, 1016, a.column, a.row));
            const Event e = hk.waitEvent();
            ASSERT_EQ(e.type, EventType::FieldChanged);
            headless.push_back(report(e));
        }
    }

    open();
    auto d = kit_->loadDialog(900);
    ASSERT_NE(d, nullptr);
    prepare(*d);
    kit_->setFieldChangeEvents(true);
    drain();
    QTableWidget* table = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // The null test keeps the first table found, from whichever visible window holds one.
        if (w->isVisible() && table == nullptr) table = w->findChild<QTableWidget*>();
    }
    ASSERT_NE(table, nullptr);
    std::vector<Report> qt;
    for (const Act& a : acts) {
        if (a.program) {
            d->setCurrentCell(1016, a.column, a.row);
            continue;
        }
        // Qt counts from 0 and takes the row first; the kit counts from 1 with the column first.
        // Column 3, row 2 becomes item(1, 2).
        QTableWidgetItem* item = table->item(a.row - 1, a.column - 1);
        ASSERT_NE(item, nullptr);
        // A real mouse click rather than the test hook. It goes to the viewport, which receives
        // the mouse in a Qt item view and in whose coordinates the item rectangle is given.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(item).center());
        EXPECT_EQ(d->getCurrentCell(1016), (Cell{a.column, a.row}));
        // Collects whatever one click reports, so a click reported twice would lengthen the list
        // and fail below.
        for (const Event& e : drain(EventType::FieldChanged)) qt.push_back(report(e));
    }
    // Seven acts, one of them the program's, make six reports.
    EXPECT_EQ(qt.size(), std::size(acts) - 1);
    EXPECT_EQ(qt, headless);
    for (const Report& r : qt) EXPECT_EQ(r[3], kCellClicked);
}

// A list box is as wide as its longest line, also one the program gives it
// after the dialog is built; the layout check tells of a list whose lines
// are cut.
TEST_F(QtKitTest, AListBoxShowsItsLongestLineWhole) {
    open();
    auto d = kit_->loadDialog(900);
    ASSERT_NE(d, nullptr);
    d->show(DialogMode::Modeless);
    const std::string longest = "ZMIN  - Minimum catchment absorption in mm/month, as the module file holds it";
    // Set after show, so the list has to adapt its width while it is already on the screen.
    d->setOptions(1014, {"POW   - Power", longest, "R"});
    // Keeps only the defects that name control 1014. The pictures go to the output folder, because
    // the test's own folder is deleted at the end.
    const auto listDefects = [&](const std::string& picture) {
        std::vector<std::string> found;
        const fs::path pictures = fs::path(KIT_QT_OUTPUT_DIR) / "dialogs";
        fs::create_directories(pictures);
        for (const std::string& defect : dialogLayoutDefects(*d, (pictures / picture).string())) {
            if (defect.find("1014") != std::string::npos) found.push_back(defect);
        }
        return found;
    };
    EXPECT_EQ(listDefects("list-whole"), std::vector<std::string>{});

    QListWidget* list = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && list == nullptr) list = w->findChild<QListWidget*>();
    }
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3);
    // The minimum width is lifted first, so that it cannot hold the list wide against the new
    // maximum.
    list->setMinimumWidth(0);
    // Half the width of the text in pixels, so the line is cut whatever the font.
    list->setMaximumWidth(QFontMetrics(list->font()).horizontalAdvance(QString::fromStdString(longest)) / 2);
    // The list lies outside the tab pages, so the same cut is expected twice: once plain and once
    // under page 902.
    EXPECT_EQ(listDefects("list-cut"),
              (std::vector<std::string>{"control 1014 shows its text cut", "control 1014 (page 902) shows its text cut"}));
}

TEST_F(QtKitTest, ModalDialogIsAnsweredWithTypedValues) {
    open();
    auto d = kit_->loadDialog(910);
    ASSERT_NE(d, nullptr);
    // A value other than the 17 typed later, so the final check cannot pass without the typing.
    d->setInt(1002, 5);
    pushAutoAnswer(*kit_, AutoAnswer::modal(910, 1, {{0, 1002, 0, 0, "17"}}));
    EXPECT_EQ(d->showModal(), 1);
    EXPECT_EQ(d->getInt(1002), 17);
    EXPECT_FALSE(dialogShown(*d));
    // An answer given for dialog 0 is taken by dialog 910 as well.
    pushAutoAnswer(*kit_, AutoAnswer::modal(0, 2));
    EXPECT_EQ(d->showModal(), 2);
    // A greyed button cannot end it: the answer is refused, the dialog answers 2.
    d->setState(1, FieldState::Greyed);
    pushAutoAnswer(*kit_, AutoAnswer::modal(910, 1));
    EXPECT_EQ(d->showModal(), 2);
    EXPECT_EQ(d->showModal(), 2);  // nothing waits
    auto log = shownLog(*kit_);
    // Four calls leave five lines, because the refused button has a line of its own before the
    // result of its dialog.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0], "dialog 910 modal -> 1");
    EXPECT_EQ(log[1], "dialog 910 modal -> 2");
    EXPECT_EQ(log[2], "dialog 910 button 1 refused");
    EXPECT_EQ(log[4], "dialog 910 modal -> 2 (unanswered)");
    // Events of a modal dialog are not queued.
    EXPECT_TRUE(drain(EventType::PushButton).empty());
}

QWidget* windowTitled(const QString& title) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowTitle() == title) return w;
    }
    return nullptr;
}

TEST_F(QtKitTest, CloseBoxOfAModelessDialogPressesCancel) {
    open();
    auto d = kit_->loadDialog(900);
    d->show(DialogMode::SemiModeless);
    drain();
    QWidget* w = windowTitled(QString::fromUtf8("Everything \u00B3"));
    ASSERT_NE(w, nullptr);
    // The close box does not close the window; it becomes a press of button 2, and hiding the
    // dialog is left to the program.
    w->close();
    EXPECT_TRUE(w->isVisible());  // the program decides
    d->setState(2, FieldState::Greyed);
    w->close();                   // a greyed Cancel is not pressed
    auto pushes = drain(EventType::PushButton);
    // Two closes, one press: the one made while Cancel was greyed adds nothing.
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].value1, 2);
    EXPECT_EQ(pushes[0].dialog, 900);
    // Pictures are written only when this environment variable names a folder; nothing in this
    // block is checked.
    if (const char* out = std::getenv("KIT_QT_PICTURES")) {
        w->grab().save(QString::fromLocal8Bit(out) + "/dialog900.png");
        kit_->openChildWindow("Graph");
        saveMainWindowPng(*kit_, std::string(out) + "/main.png");
    }
}

// ---------------------------------------------------------------- viewer and printing

TEST_F(QtKitTest, ViewerShowsTheFileUntilClosedAndSavesEdits) {
    open();
    std::string path = write(dir_ / "REPORT.ERR", "line one\r\nm\xB3 two\n");
    int h = kit_->openChildWindow("Report");
    // The answer must be waiting beforehand, because viewTextFile returns only when the viewer has
    // closed.
    pushAutoAnswer(*kit_, AutoAnswer::viewer());
    kit_->viewTextFile(h, path, ViewerOptions{});
    EXPECT_EQ(kit_->takeError(), kErrNone);

    ViewerOptions edit;
    edit.editable = true;
    edit.saveFilter = "Text|*.txt|";
    // Answer 1 replaces the text and saves it, while answer 2 below drops the new text, so the
    // file keeps what the first one wrote. The saved bytes are again code page 1252.
    pushAutoAnswer(*kit_, AutoAnswer::viewer(1, "new text \xB3\n"));
    kit_->viewTextFile(h, path, edit);
    EXPECT_EQ(read(path), "new text \xB3\n");
    pushAutoAnswer(*kit_, AutoAnswer::viewer(2, "dropped\n"));
    kit_->viewTextFile(h, path, edit);
    EXPECT_EQ(read(path), "new text \xB3\n");

    kit_->viewTextFile(h, (dir_ / "missing.txt").string(), ViewerOptions{});
    EXPECT_EQ(kit_->takeError(), kErrFile);
    kit_->viewTextFile(17, path, ViewerOptions{});
    EXPECT_EQ(kit_->takeError(), kErrNoWindow);
    auto log = shownLog(*kit_);
    // Five calls but three lines: a missing file and a window that is not open both fail before a
    // viewer appears.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "view \"" + path + "\" read -> closed");
    EXPECT_EQ(log[1], "view \"" + path + "\" edit -> closed saved");
    EXPECT_EQ(log[2], "view \"" + path + "\" edit -> closed");
}

// A save that cannot be written whole (here a file-size limit, as a full
// disk would do) leaves the old file as it was and says why; the viewer
// stays open with the text, and closing it asks again.
TEST_F(QtKitTest, AViewerSaveThatFailsKeepsTheOldFile) {
    open();
    std::string path = write(dir_ / "NOTES.TXT", "old\n");
    // Unusual permissions, so that the check at the end notices if the file was replaced by a new
    // one with ordinary rights.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read,
                                 std::filesystem::perm_options::replace);
    int h = kit_->openChildWindow("Notes");
    ViewerOptions edit;
    edit.editable = true;
    // 65537 bytes, well above the limit of 4096 set below, so the file cannot be written whole.
    pushAutoAnswer(*kit_, AutoAnswer::viewer(1, std::string(64 * 1024, 'x') + "\n"));
    pushAutoAnswer(*kit_, AutoAnswer::box(kOk));  // the failure
    pushAutoAnswer(*kit_, AutoAnswer::box(kNo));  // the question on closing: not saved
    // Fires inside the viewer's event loop, after the failed save, and closes the viewer, which
    // has stayed open.
    QTimer::singleShot(200, [this, h] { userCloseWindow(*kit_, h); });

    // By default this signal ends the process. Once it is ignored, the write fails with an error
    // instead, the "File too large" of the message box.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    // Only the soft limit is lowered, so it can be raised again without special rights. It holds
    // for the whole process and is therefore put back right after the viewer returns.
    limited.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    kit_->viewTextFile(h, path, edit);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(read(path), "old\n");
    EXPECT_EQ(std::filesystem::status(path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    std::vector<std::string> names;
    // The folder must hold the old file alone, with no partly written file beside it.
    for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"NOTES.TXT"});
    auto log = shownLog(*kit_);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "box \"Output File Error\" icon=exclamation buttons=ok default=1 text=\"The file " + path +
                          "\\rcould not be written: File too large.\\rThe old file was kept.\" -> 1");
    EXPECT_EQ(log[1].substr(0, 17), "box \"Text viewer\"");
    EXPECT_EQ(log[2], "view \"" + path + "\" edit -> closed");
}

TEST_F(QtKitTest, CloseBoxOfAnEditedViewerAsksToSave) {
    open();
    std::string path = write(dir_ / "notes.txt", "old\n");
    int h = kit_->openChildWindow("Notes");
    ViewerOptions edit;
    edit.editable = true;
    // This answer presses no button, so the viewer stays open until the timer closes its window.
    pushAutoAnswer(*kit_, AutoAnswer::viewer(0));
    pushAutoAnswer(*kit_, AutoAnswer::box(kYes));
    QTimer::singleShot(0, [this, h] {
        // The text widget is a child of other windows, so it is searched among all widgets and not
        // just the top-level ones.
        for (QWidget* w : QApplication::allWidgets()) {
            if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {  // typed over
                text->selectAll();
                text->insertPlainText(QString::fromUtf8("typed m\u00B3\n"));
            }
        }
        userCloseWindow(*kit_, h);
    });
    kit_->viewTextFile(h, path, edit);
    // Typed as Unicode, saved as the single byte B3.
    EXPECT_EQ(read(path), "typed m\xB3\n");
    auto log = shownLog(*kit_);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].substr(0, 10), "box \"Text ");
    EXPECT_EQ(log[1], "view \"" + path + "\" edit -> closed saved");
    EXPECT_EQ(kit_->childWindows(), std::vector<int>{h});  // the viewer leaves its window to the program
}

TEST_F(QtKitTest, AWaitThatNothingEndsBecomesACloseRequest) {
    open();
    setOffscreenIdleLimit(*kit_, 100);
    drain();
    // Nothing is queued, so the wait runs into the limit of 100 milliseconds and returns a close
    // request for the main window instead of hanging.
    Event e = kit_->waitEvent();
    EXPECT_EQ(e.type, EventType::CloseRequest);
    EXPECT_EQ(e.win, 0);
    EXPECT_EQ(shownLog(*kit_).back(), "wait -> close request 0 (unanswered)");
    // Events queued later by a timer end the wait as usual.
    QTimer::singleShot(10, [this] { userCommand(*kit_, 101); });
    // Far longer than the timer's 10 milliseconds, so that a slow machine does not reach the limit
    // first.
    setOffscreenIdleLimit(*kit_, 5000);
    e = kit_->waitEvent();
    EXPECT_EQ(e.type, EventType::Command);
    EXPECT_EQ(e.value1, 101);
}

TEST_F(QtKitTest, ViewerOpensWideEnoughForTheLongestLine) {
    open();
    // A table 93 characters wide, as the Summary File is.
    std::string line = "  1972";
    while (line.size() < 93) line += "   12.345";
    // The loop adds 9 characters at a time to the first 6 and stops at 96, so the line is cut back
    // to 93.
    line.resize(93);
    std::string path = write(dir_ / "WIDE.SUM", "Title\r\n" + line + "\r\n" + line + "\r\n");
    int h = kit_->openChildWindow("Summary");
    pushAutoAnswer(*kit_, AutoAnswer::viewer(0));
    // The timer may write to these by reference, because viewTextFile does not return before the
    // timer has closed the window.
    int shown = 0, needed = 0;
    QTimer::singleShot(100, [&] {  // once the viewer is laid out
        for (QWidget* w : QApplication::allWidgets()) {
            // The first word picks the viewer's text widget from any others that may exist.
            if (auto* text = qobject_cast<QPlainTextEdit*>(w); text != nullptr && text->toPlainText().startsWith("Title")) {
                shown = text->viewport()->width();
                // The document keeps its margin on both sides of the text, hence twice.
                needed = QFontMetrics(text->font()).horizontalAdvance(QString::fromStdString(line)) +
                         static_cast<int>(2 * text->document()->documentMargin());
            }
        }
        userCloseWindow(*kit_, h);
    });
    kit_->viewTextFile(h, path, ViewerOptions{});
    // Without this, a timer that never found the text would leave both numbers at 0 and the next
    // check would pass.
    EXPECT_GT(needed, 0);
    EXPECT_GE(shown, needed);
}

TEST_F(QtKitTest, CommandsChosenWhileTheViewerIsOpenAreDropped) {
    open();
    std::string path = write(dir_ / "QAVO.SUM", "summary\n");
    int h = kit_->openChildWindow("Summary");
    drain();
    pushAutoAnswer(*kit_, AutoAnswer::viewer(0));
    bool chosen = false;
    QTimer::singleShot(0, [this, h, &chosen] {
        // Both commands must be accepted at the moment of choosing; the check after the viewer
        // shows that they were then dropped. The second is tried only if the first was taken.
        chosen = userCommand(*kit_, 101) && userCommand(*kit_, 999);  // a menu item and a toolbar button
        userCloseWindow(*kit_, h);
    });
    kit_->viewTextFile(h, path, ViewerOptions{});
    EXPECT_TRUE(chosen);
    EXPECT_TRUE(drain(EventType::Command).empty());
    // Once the viewer is closed, commands come through again.
    ASSERT_TRUE(userCommand(*kit_, 101));
    auto commands = drain(EventType::Command);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].value1, 101);
}

// A dialog's own loop that waits for its buttons and drops every other
// event, as the program's editors and lists do; at most `waits` waits.
Event waitForButtonOf(Kit& kit, int dialog, int waits) {
    // The bound keeps a test from waiting for ever when the expected press does not come.
    for (int i = 0; i < waits; ++i) {
        Event e = kit.waitEvent();
        if (e.type == EventType::PushButton && e.dialog == dialog) return e;
    }
    return Event{};
}

TEST_F(QtKitTest, AWaitThatNothingEndsClosesTheDialogOnTop) {
    open();
    setOffscreenIdleLimit(*kit_, 100);
    auto lower = kit_->loadDialog(910);
    auto d = kit_->loadDialog(900);
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(d, nullptr);
    // Shown first, so that dialog 900 ends up on top and is closed first.
    lower->show(DialogMode::Modeless);
    d->show(DialogMode::SemiModeless);
    drain();
    // The close box of the dialog on top presses its Cancel.
    Event e = waitForButtonOf(*kit_, 900, 4);
    EXPECT_EQ(e.type, EventType::PushButton);
    EXPECT_EQ(e.value1, 2);
    EXPECT_EQ(shownLog(*kit_).back(), "wait -> dialog 900 close box (unanswered)");
    // The press of Cancel leaves the dialog open, so it is hidden here as a program would do; only
    // then is it the turn of the one below.
    d->hide();
    // Then the one below it; with none left, the main window is asked to close.
    e = waitForButtonOf(*kit_, 910, 4);
    EXPECT_EQ(e.type, EventType::PushButton);
    EXPECT_EQ(e.value1, 2);
    lower->hide();
    e = kit_->waitEvent();
    EXPECT_EQ(e.type, EventType::CloseRequest);
    EXPECT_EQ(e.win, 0);
    // A dialog shown again is closed again.
    d->show(DialogMode::SemiModeless);
    e = waitForButtonOf(*kit_, 900, 4);
    EXPECT_EQ(e.value1, 2);
}

TEST_F(QtKitTest, ADialogThatItsCloseBoxCannotCloseEndsTheProgram) {
    // This style starts the test program afresh for the child process, so the child does not run
    // on a forked copy of the Qt state already set up here.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child. Cancel is greyed, so closing presses nothing, and the endless
    // loop can only end by the kit ending the process with this message on its error output.
    EXPECT_EXIT(
        {
            open();
            setOffscreenIdleLimit(*kit_, 100);
            auto d = kit_->loadDialog(900);
            d->setState(2, FieldState::Greyed);  // the close box presses nothing
            d->show(DialogMode::SemiModeless);
            for (;;) kit_->waitEvent();
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "dialog 900 stays open: the program ends");
}

TEST_F(QtKitTest, PrintingWithoutPrinterWritesAPdfBesideTheFile) {
    open();
    std::string text;
    // Lines of over 130 characters are longer than either width asked for below, and 150 of them
    // need more than one page.
    for (int i = 0; i < 150; ++i) text += "Line " + std::to_string(i) + std::string(130, '-') + "\n";
    text += "\fA new page\n";
    std::string path = write(dir_ / "QAVO2000.prt", text);
    pushAutoAnswer(*kit_, AutoAnswer::printDialog(false));
    EXPECT_FALSE(kit_->textPrintDialog());
    pushAutoAnswer(*kit_, AutoAnswer::printDialog(true));
    EXPECT_TRUE(kit_->textPrintDialog());
    EXPECT_TRUE(kit_->printTextFile(path, 124));
    // The second print of the same file must not replace the first, so it goes to a name with -2
    // added.
    EXPECT_TRUE(kit_->printTextFile(path, 80));
    fs::path first = dir_ / "QAVO2000.pdf";
    fs::path second = dir_ / "QAVO2000-2.pdf";
    ASSERT_TRUE(fs::exists(first));
    ASSERT_TRUE(fs::exists(second));
    EXPECT_EQ(read(first).substr(0, 5), "%PDF-");
    // The status text names the latest destination, which is the second file.
    EXPECT_EQ(statusText(*kit_, 3), "Printed to " + second.string());
    EXPECT_FALSE(kit_->printTextFile((dir_ / "missing.prt").string(), 80));
    EXPECT_EQ(kit_->takeError(), kErrFile);
}

// The pages of a PDF the kit wrote.
int pdfPages(const std::string& pdf) {
    int pages = 0;
    // Page objects are found by their type entry in the raw file. This relies on the spacing and
    // the uncompressed object headers the kit's PDFs have, so it is not a general PDF reader.
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1)) {
        // The search text also matches the node of type Pages that lists the pages, so a twelfth
        // character "s" rules that one out.
        if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
    }
    return pages;
}

TEST_F(QtKitTest, FormFeedsStartPagesWhereverTheyStand) {
    open();
    pushAutoAnswer(*kit_, AutoAnswer::printDialog(true));
    ASSERT_TRUE(kit_->textPrintDialog());
    // Three pages: one form feed at the start of a line, one inside a line;
    // CR LF line ends print as lines.
    std::string path = write(dir_ / "FEEDS.prt", "Page one\r\n\fPage two\r\nstill two\fPage three\r\n");
    ASSERT_TRUE(kit_->printTextFile(path, 80));
    // Two form feeds split the text into three pages. The feed that follows a line end must not
    // add an empty page.
    EXPECT_EQ(pdfPages(read(dir_ / "FEEDS.pdf")), 3);
}

}  // namespace
}  // namespace kit
