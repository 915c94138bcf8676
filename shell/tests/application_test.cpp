// The main program on the headless kit: start-up, main loop, close requests,
// menu states, toolbar pages, check marks, About and shut-down.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "kit/headless.h"
#include "kit/transcript.h"
#include "resources/ids/main_window.h"
#include "resources/resources.h"
#include "shell/application.h"

namespace {

namespace cmd = qavo::cmd;
namespace dlg = qavo::dlg;
namespace popup = qavo::popup;
namespace toolbar = qavo::toolbar;

using kit::Step;
using kit::transcript::okBox;

// The program with its kit.
struct Program {
    // An empty script is enough for tests that call the application's methods directly. A test
    // that runs the main loop or meets a message box lists its events and answers here, in the
    // order in which they are taken.
    explicit Program(std::vector<Step> script = {}, qavo::ApplicationOptions options = {},
                     kit::HeadlessOptions kitOptions = {})
        : kit(std::move(script), kitOptions), app(kit, std::move(options)) {}

    // The search stops at the first line that equals the given one in full, and the result runs
    // from that line to the end of the transcript. When there is none, the failure is recorded
    // without ending the test, and the empty result then fails the caller's comparison too.
    std::vector<std::string> transcriptFrom(const std::string& line) const {
        const auto& t = kit.transcript();
        for (std::size_t i = 0; i < t.size(); ++i)
            if (t[i] == line) return std::vector<std::string>(t.begin() + static_cast<long>(i), t.end());
        ADD_FAILURE() << "no line " << line << " in\n" << kit.transcriptText();
        return {};
    }

    // kit has to stand before app: members are built in the order of their declaration, and app is
    // constructed from kit. Destruction runs the other way, so kit still exists while app is
    // destroyed.
    kit::HeadlessKit kit;
    qavo::Application app;
};

// What the start-up shows, up to "Ready", with no network open.
const std::vector<std::string> kStartUp = {
    "main-window open \"QAVO 2000\"",
    "toolbar 30101",
    "status-parts 3",
    "menu 40024 enabled",
    "menu 40013 greyed",
    "menu 40014 greyed",
    "menu 40033 greyed",
    "menu 40032 greyed",
    "menu 40036 greyed",
    "menu 40055 greyed",
    "menu 40015 greyed",
    "menu 40019 greyed",
    "menu 40034 greyed",
    "menu 40035 greyed",
    "menu 40042 greyed",
    "menu 40027 greyed",
    "menu 40028 greyed",
    "menu 40030 greyed",
    "menu 40029 greyed",
    "menu 40031 greyed",
    "menu 40054 greyed",
    "menu 40053 greyed",
    "menu 40044 greyed",
    "menu 40045 greyed",
    "menu 40049 greyed",
    "menu 40048 greyed",
    "menu 40050 greyed",
    "menu 40056 greyed",
    "menu 40058 greyed",
    "menu 40064 greyed",
    "menu 40012 greyed",
    "menu 40065 greyed",
    "menu 40069 greyed",
    "status 1 \"Network: None\"",
    "status 2 \"Ready\"",
};

// The check marks that the first command of the run sets: the printer driver
// and the Control Panel unit.
const std::vector<std::string> kFirstCheckMarks = {"menu 42010 checked", "menu 41004 checked"};

// Keeps the order of the parts and of the lines within each, so an expected transcript can be put
// together from shared pieces such as kStartUp and lines of the test's own.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Every menu item, popup and toolbar button id.
std::set<int> allMenuIds() {
    // A set, because a toolbar button may carry the same id as a menu item; such an id is then
    // checked once.
    std::set<int> ids;
    // The lambda calls itself for the children of an item, which needs a named std::function
    // captured by reference. A popup's own id is inserted before its items are walked; separators
    // are passed over.
    std::function<void(const std::vector<kit::MenuItem>&)> walk = [&](const std::vector<kit::MenuItem>& items) {
        for (const kit::MenuItem& m : items) {
            if (m.kind == kit::MenuItem::Kind::Separator) continue;
            ids.insert(m.id);
            walk(m.children);
        }
    };
    walk(qavo::qavoResources().menu.bar);
    for (const kit::ToolbarStrip& s : qavo::qavoResources().toolbars)
        for (int id : s.buttons)
            if (id != 0) ids.insert(id);
    return ids;
}

// Even Exit passes through the dispatch that sets the first check marks, so they appear between
// the command and the closing of the main window. The mark on 41004 goes with plot unit 4.
TEST(StartUp, NoNetworkTranscriptAndExit) {
    Program p({Step::command(cmd::kExit)});
    EXPECT_EQ(p.app.MN_Main({}), 0);
    EXPECT_EQ(p.kit.transcript(),
              joined({kStartUp, {"event command 40007"}, kFirstCheckMarks, {"main-window close"}}));
    EXPECT_TRUE(p.kit.scriptDone());
    EXPECT_FALSE(p.app.services().lg.loaded());  // released at the end
    EXPECT_EQ(p.app.toolbarPage(), 1);
    EXPECT_EQ(p.app.plotUnit(), 4);
}

TEST(StartUp, MenuAndToolbarStatesWithNoNetwork) {
    Program p;
    ASSERT_TRUE(p.app.startUp({}));
    // The complete list of what is greyed after start-up. The loop below demands that any id not
    // in it is enabled, so a new menu item or button that starts greyed has to be added here as
    // well.
    const std::set<int> greyed = {
        cmd::kCloseNetwork,     popup::kSave,          popup::kAddNew,         popup::kImport,
        popup::kPlot,           popup::kRun,           popup::kDelete,  // Close, popups
        cmd::kSaveStatistics,   cmd::kAddRunoff,       cmd::kAddChannel,       cmd::kAddReservoir,
        cmd::kAddIrrigation,    cmd::kAddRoute,        cmd::kAddStation,  // Save > Statistics, Add New
        cmd::kImportRunoff,     cmd::kImportChannel,   cmd::kImportIrrigation, cmd::kImportReservoir,  // Import
        cmd::kEditNetwork,      cmd::kEditRunoff,      cmd::kEditChannel,      cmd::kEditReservoir,
        cmd::kEditIrrigation,   cmd::kEditRoutes,      cmd::kEditStations,  // Edit
        cmd::kViewRunoff,       cmd::kViewRainfiles,   cmd::kViewChannel,      cmd::kViewReservoir,
        cmd::kViewIrrigation,   cmd::kViewRoutes,      cmd::kViewStations,    // View modules
        cmd::kViewErrors,       cmd::kViewSummary,     cmd::kViewStatistics,  // View reports, statistics
        cmd::kRunSimulation,    cmd::kDeleteRunoff,    cmd::kDeleteChannel,    cmd::kDeleteReservoir,
        cmd::kDeleteIrrigation, cmd::kDeleteRoute,     cmd::kDeleteStation,  // Simulation, Delete
        cmd::kPrintNetwork,     cmd::kPrintRunoff,     cmd::kPrintChannel,     cmd::kPrintReservoir,
        cmd::kPrintIrrigation,  cmd::kPrintStatistics,  // Print
    };
    for (int id : allMenuIds()) EXPECT_EQ(p.kit.menuEnabled(id), greyed.count(id) == 0) << id;
    // The View popup is enabled, its module items greyed; Edit > Any File and
    // View > Any File work without a network.
    EXPECT_TRUE(p.kit.menuEnabled(popup::kView));
    EXPECT_TRUE(p.kit.menuEnabled(cmd::kEditAnyFile));
    EXPECT_TRUE(p.kit.menuEnabled(cmd::kViewAnyFile));
    EXPECT_EQ(p.kit.statusText(1), "Network: None");
    EXPECT_EQ(p.kit.statusText(2), "Ready");
    EXPECT_EQ(p.kit.toolbarShown(), toolbar::kChannelPage);
    EXPECT_EQ(p.kit.statusParts(), 3);
    const auto& flags = p.app.services().sg.flags();
    EXPECT_EQ(flags.systemOk, 1);
    EXPECT_EQ(flags.results, 0);
    EXPECT_EQ(flags.moduleCheck, 0);
    EXPECT_EQ(flags.connectivityCheck, 0);
    EXPECT_TRUE(p.app.services().lg.loaded());
}

// Only the first argument is kept as the file name; "more" does not show up in it. Step::no()
// answers the question about the file that was not found, after which the program carries on
// without a network until Exit, and still returns 0.
TEST(StartUp, CommandLineArgumentIsKept) {
    // The network named there is read: abc.net does not exist, and the user
    // does not look for it.
    Program p({Step::no(), Step::command(cmd::kExit)});
    EXPECT_EQ(p.app.MN_Main({"abc.net", "more"}), 0);
    EXPECT_EQ(p.app.commandLineFile().trimmed(), "abc.net");
    EXPECT_EQ(p.kit.statusText(1), "Network: None");
}

TEST(StartUp, WrongCatalogueVersionWarnsAndEnds) {
    qavo::ApplicationOptions options;
    // QAVO_BIN_DIR has to be defined as a string literal, since it is joined to the path by
    // literal concatenation.
    options.catalogue = QAVO_BIN_DIR "/wrongversion/Tarlex.DLL";
    // Two boxes follow each other, the warning and then the initialisation error, and each takes
    // one Ok. No Exit is scripted because MN_Main returns 1 without reaching the main loop;
    // scriptDone() confirms that both answers were used.
    Program p({Step::ok(), Step::ok()}, options);
    EXPECT_EQ(p.app.MN_Main({}), 1);
    std::vector<std::string> expected(kStartUp.begin(), kStartUp.end() - 2);  // no "Network: None", "Ready"
    expected.push_back(okBox("Warning",
                             "You are working with the wrong version of the language DLL!\rSome of the program "
                             "messages may be garbled.\rPlease install the latest version of the language DLL."));
    expected.push_back(okBox("Initialisation error", "Wrong version of Tarlex.DLL - the language DLL."));
    expected.push_back("main-window close");
    EXPECT_EQ(p.kit.transcript(), expected);  // the library is released without a "Closing Error"
    EXPECT_TRUE(p.kit.scriptDone());
    EXPECT_FALSE(p.app.services().lg.loaded());
}

TEST(StartUpDeathTest, MissingCatalogueEndsTheProgramAfterItsBox) {
    // In this style the child process runs the test program afresh up to the EXPECT_EXIT statement
    // instead of going on from a fork of the current state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in a child process, whose transcript cannot be read from here. The echo
    // option therefore sends it to stderr, where the pattern is matched. If MN_Main came back, the
    // child would exit with 0 and fail the check for code 1. The closing $ demands that nothing is
    // printed after the box. The doubled backslashes match the two characters \r, as the echo
    // writes a carriage return in escaped form.
    EXPECT_EXIT(
        {
            kit::HeadlessOptions echo;
            echo.echo = true;
            qavo::ApplicationOptions options;
            options.catalogue = "/nonexistent-folder/Tarlex.DLL";
            Program p({Step::ok(), Step::ok()}, options, echo);
            p.app.MN_Main({});
            std::fprintf(stderr, "MN_Main returned\n");
            std::exit(0);
        },
        ::testing::ExitedWithCode(1),
        "status-parts 3\n(menu [0-9]+ (enabled|greyed)\n)*"
        "box \"DLL Load Error\" icon=exclamation buttons=ok default=1 text=\"Error loading the language DLL "
        "/nonexistent-folder/Tarlex.DLL\\\\rError code: 2\\\\rFile not found.\\\\rThe program will now "
        "terminate.\" -> 1\n$");
}

// startUp is left out on purpose, so shutDown finds no language library to release. The main
// window is closed first, then the box is shown, and the error string is blank again afterwards.
TEST(ShutDown, ReportsALibraryThatWasNeverLoaded) {
    Program p({Step::ok()});
    p.app.shutDown();
    EXPECT_EQ(p.kit.transcript(),
              (std::vector<std::string>{
                  "main-window close",
                  okBox("Closing Error", "The DLL was not released."),
              }));
    EXPECT_TRUE(p.app.services().es.errorString().blank());
}

// startUp, mainLoop and shutDown are called one by one instead of through MN_Main, so that windows
// can be opened between them. Handles count from 1, as 0 stands for the main window in close(0).
// That request ends the loop without a command, hence no check marks appear in the transcript.
TEST(ShutDown, ClosesGraphWindowsLastFirstBeforeTheMainWindow) {
    Program p({Step::close(0)});
    ASSERT_TRUE(p.app.startUp({}));
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(p.app.graphWindows().MN_OpenGraphWindow(), i);
    p.app.mainLoop();
    p.app.shutDown();
    EXPECT_EQ(p.transcriptFrom("window open 1 \"Graphics Window\""),
              (std::vector<std::string>{
                  "window open 1 \"Graphics Window\"",
                  "window open 2 \"Graphics Window\"",
                  "window open 3 \"Graphics Window\"",
                  "window open 4 \"Graphics Window\"",
                  "event close win=0",
                  "window close 4",
                  "window close 3",
                  "window close 2",
                  "window close 1",
                  "main-window close",
              }));
    EXPECT_EQ(p.app.graphWindows().count(), 0);
}

TEST(CloseRequest, ChildWindowClosesAndTheProgramRuns) {
    Program p({Step::close(2), Step::command(cmd::kExit)});
    ASSERT_TRUE(p.app.startUp({}));
    std::vector<int> forgotten;
    // The callback receives the handle of a window that the user closes. It is set before the loop
    // runs so that the close of window 2 is recorded.
    p.app.graphWindows().setForget([&](int h) { forgotten.push_back(h); });
    for (int i = 0; i < 3; ++i) p.app.graphWindows().MN_OpenGraphWindow();
    p.app.mainLoop();
    // The remaining windows keep their handles: closing 2 of 1, 2, 3 leaves 1 and 3, not 1 and 2.
    EXPECT_EQ(p.app.graphWindows().handles(), (std::vector<int>{1, 3}));
    EXPECT_EQ(forgotten, (std::vector<int>{2}));
    p.app.shutDown();
    EXPECT_EQ(p.transcriptFrom("event close win=2"),
              joined({{"event close win=2", "window close 2", "event command 40007"}, kFirstCheckMarks,
                      {"window close 3", "window close 1", "main-window close"}}));
    EXPECT_EQ(forgotten, (std::vector<int>{2}));  // the end closes windows without forgetting graphs
}

// A call without an event record counts as a request to the main window, just like a record with
// win = 0: both set quit to 1. The text put into the error string beforehand shows that the
// request also clears what was left there.
TEST(CloseRequest, MainWindowWithoutOrWithRecord) {
    Program p;
    ASSERT_TRUE(p.app.startUp({}));
    int quit = 0;
    p.app.services().es.ES_AddString("left over", 0);
    p.app.MN_CloseRequest(quit);
    EXPECT_EQ(quit, 1);
    EXPECT_TRUE(p.app.services().es.errorString().blank());
    quit = 0;
    kit::Event e;
    e.type = kit::EventType::CloseRequest;
    e.win = 0;
    p.app.MN_CloseRequest(quit, &e);
    EXPECT_EQ(quit, 1);
}

TEST(MainLoop, RedrawsChildWindowsOnlyAndIgnoresOtherEvents) {
    // The resize and the first expose name window 1 and give one redraw each, hence {1, 1}. The
    // expose of the main window, handle 0, gives none. Window 1 must be opened before mainLoop
    // takes these steps.
    Program p({Step::resize(1, 300, 200), Step::expose(1), Step::expose(0), Step::command(cmd::kImportRoute),
               Step::command(cmd::kExit)});
    ASSERT_TRUE(p.app.startUp({}));
    std::vector<int> redrawn;
    p.app.graphWindows().setRedraw([&](int h) { redrawn.push_back(h); });
    p.app.graphWindows().MN_OpenGraphWindow();
    p.app.mainLoop();
    EXPECT_EQ(redrawn, (std::vector<int>{1, 1}));
    // The toolbar button 40116 has no command: it does nothing but set the
    // check marks of the dispatch.
    EXPECT_EQ(p.transcriptFrom("event command 40116"),
              joined({{"event command 40116"}, kFirstCheckMarks, {"event command 40007"}}));
    EXPECT_TRUE(p.kit.scriptDone());
}

// Handles 1 to 20 are given out; the next call returns 0, which is no child window's handle, and
// leaves the count at 20. ASSERT is used in the loop because the refusal means nothing unless all
// twenty were opened.
TEST(GraphWindows, TwentyFirstWindowIsRefused) {
    Program p({Step::ok()});
    ASSERT_TRUE(p.app.startUp({}));
    for (int i = 1; i <= 20; ++i) ASSERT_EQ(p.app.graphWindows().MN_OpenGraphWindow(), i);
    // Drops the lines of start-up and of the twenty windows, so that the box is all that remains
    // to compare.
    p.kit.clearTranscript();
    EXPECT_EQ(p.app.graphWindows().MN_OpenGraphWindow(), 0);
    EXPECT_EQ(p.kit.transcript(),
              (std::vector<std::string>{kit::transcript::box("Window Error", kit::Icon::Stop, kit::Buttons::Ok, 1,
                                                             "Maximum of child windows created.\rPlease close one "
                                                             "and try again.",
                                                             1)}));
    EXPECT_EQ(p.app.graphWindows().count(), 20);
}

// From page 1, Previous wraps to page 6 and Next wraps back to 1. Six more Next steps visit 2, 3,
// 4, 5, 6 and then 1 again, which makes eight toolbar changes. The toolbar ids do not follow the
// page numbers: the fourth page is 20075.
TEST(ToolbarPage, WrapsInBothDirections) {
    std::vector<Step> script = {Step::command(cmd::kPreviousPage), Step::command(cmd::kNextPage)};
    for (int i = 0; i < 6; ++i) script.push_back(Step::command(cmd::kNextPage));
    script.push_back(Step::command(cmd::kExit));
    Program p(script);
    ASSERT_TRUE(p.app.startUp({}));
    p.app.mainLoop();
    std::vector<std::string> toolbars;
    // Starting at the "Ready" line leaves out the toolbar shown by start-up. rfind with position 0
    // can match only at the beginning of a line, so it works as a prefix test.
    for (const std::string& line : p.transcriptFrom("status 2 \"Ready\""))
        if (line.rfind("toolbar ", 0) == 0) toolbars.push_back(line);
    EXPECT_EQ(toolbars, (std::vector<std::string>{"toolbar 30106", "toolbar 30101", "toolbar 30102", "toolbar 30103",
                                                  "toolbar 20075", "toolbar 30105", "toolbar 30106",
                                                  "toolbar 30101"}));
    EXPECT_EQ(p.app.toolbarPage(), 1);
}

// The first dispatch sets the default marks before its own command acts, so 42010 is checked and
// then unchecked at once in favour of 42001. Later commands do not set the defaults again; each
// one only moves the mark within its own group.
TEST(CheckMarks, DriverAndUnitChoicesKeepOneMarkEach) {
    Program p({Step::command(cmd::kDriverHpgl), Step::command(cmd::kUnitInches), Step::command(cmd::kDriverHpgl2),
               Step::command(cmd::kExit)});
    ASSERT_TRUE(p.app.startUp({}));
    p.app.mainLoop();
    EXPECT_EQ(p.transcriptFrom("event command 42001"),
              joined({{"event command 42001"}, kFirstCheckMarks,
                      {"menu 42010 unchecked", "menu 42001 checked", "event command 41001", "menu 41004 unchecked",
                       "menu 41001 checked", "event command 42012", "menu 42001 unchecked", "menu 42012 checked",
                       "event command 40007"}}));
    // Drivers are numbered from 1 and units from 0, so the two loops start differently. HPGL/2 is
    // driver 12 and inches is unit 1.
    for (int d = 1; d <= 12; ++d) EXPECT_EQ(p.kit.menuChecked(cmd::kDriverBase + d), d == 12) << d;
    for (int u = 0; u <= 4; ++u) EXPECT_EQ(p.kit.menuChecked(cmd::kUnitPoints + u), u == 1) << u;
    EXPECT_EQ(p.app.hardcopyDriver(), 12);
    EXPECT_EQ(p.app.plotUnit(), 1);
}

// An item can be enabled, greyed or left as it was. To tell the third case from the others, the
// same items are read again after each change of state, and what they showed before matters; the
// steps cannot be reordered freely.
TEST(MenuStates, ThreeValuedRuleWithANetworkOpen) {
    Program p;
    ASSERT_TRUE(p.app.startUp({}));
    qavo::SystemGlobals& sg = p.app.services().sg;
    // Gives one letter per id in the order of the list, E for enabled and G for greyed, so that a
    // failed comparison shows which position differs.
    auto states = [&](std::initializer_list<int> ids) {
        std::string s;
        for (int id : ids) s += p.kit.menuEnabled(id) ? 'E' : 'G';
        return s;
    };
    // View and Print alternate in this list. After start-up the two View items are greyed and the
    // two Print items enabled, which is why "GEGE" below means that nothing was changed.
    const auto reports = {cmd::kViewErrors, cmd::kPrintErrors, cmd::kViewSummary, cmd::kPrintSummary};
    const auto results = {popup::kPlot, cmd::kSaveStatistics, cmd::kSaveStorages, cmd::kViewStatistics,
                          cmd::kPrintStatistics};

    // A network without reports or results: the report items stay as they
    // were, the result items are greyed.
    ASSERT_EQ(sg.SG_SetNetName("ABC"), 1);
    p.app.MN_SetMenuStates();
    EXPECT_EQ(states({cmd::kNewNetwork, cmd::kOpenNetwork}), "GG");
    EXPECT_EQ(states({cmd::kCloseNetwork, popup::kSave, popup::kAddNew, popup::kImport, popup::kEdit, popup::kView,
                      popup::kRun, popup::kDelete, cmd::kRunSimulation, cmd::kEditAnyFile}),
              "EEEEEEEEEE");
    EXPECT_EQ(states({cmd::kAddRunoff, cmd::kImportRunoff, cmd::kEditNetwork, cmd::kViewRainfiles, cmd::kDeleteRunoff,
                      cmd::kPrintNetwork, cmd::kPrintIrrigation}),
              "EEEEEEE");
    EXPECT_EQ(states(reports), "GEGE");
    EXPECT_EQ(states(results), "GGGGG");
    EXPECT_TRUE(p.kit.menuEnabled(cmd::kViewAnyFile));

    // After a run with both reports and results.
    ASSERT_EQ(sg.SG_SetErrorFile("/tmp/ABC.ERR"), 1);
    ASSERT_EQ(sg.SG_SetSummaryFile("/tmp/ABC.SUM"), 1);
    sg.flags().results = 1;
    p.app.MN_SetMenuStates();
    EXPECT_EQ(states(reports), "EEEE");
    EXPECT_EQ(states(results), "EEEEE");

    // A blank Summary File name leaves its items as they are; no results
    // grey the result items.
    ASSERT_EQ(sg.SG_SetSummaryFile(""), 1);
    sg.flags().results = 0;
    p.app.MN_SetMenuStates();
    EXPECT_EQ(states(reports), "EEEE");
    EXPECT_EQ(states(results), "GGGGG");

    // Closed again: the Print items keep the state of the last run, the View
    // items are greyed.
    sg.flags().results = 1;
    p.app.MN_SetMenuStates();
    sg.SG_Init();
    p.app.MN_SetMenuStates();
    EXPECT_EQ(states(reports), "GEGE");
    EXPECT_EQ(states(results), "GGEGE");
    EXPECT_EQ(
        states({cmd::kNewNetwork, cmd::kOpenNetwork, popup::kEdit, cmd::kEditAnyFile, popup::kView, cmd::kViewAnyFile}),
        "EEEEEE");
    EXPECT_EQ(states({cmd::kCloseNetwork, popup::kSave, popup::kAddNew, popup::kImport, popup::kPlot, popup::kRun,
                      popup::kDelete, cmd::kRunSimulation}),
              "GGGGGGGG");
}

TEST(About, ShowsTheVersionAndTheCreditsAndDropsOtherEvents) {
    // While About is open, its picture opens the credits, which their Ok ends. The Exit command
    // and the close request that follow are taken from the queue and recorded, but do nothing.
    // Only after About's own Ok does the second Exit reach the main loop and end the program.
    Program p({Step::command(cmd::kAbout), Step::push(dlg::kAbout, dlg::about::kPicture),
               Step::modal(dlg::kCredits, dlg::credits::kOk), Step::command(cmd::kExit), Step::close(0),
               Step::push(dlg::kAbout, dlg::about::kOk), Step::command(cmd::kExit)});
    EXPECT_EQ(p.app.MN_Main({}), 0);
    const std::vector<std::string> expected = joined({
        {"event command 40009"},
        kFirstCheckMarks,
        {
            "dialog 102 load",
            kit::transcript::setText(dlg::kAbout, dlg::about::kVersion, "Version: 1.1213"),
            "dialog 102 show semimodeless",
            kit::transcript::push(dlg::kAbout, dlg::about::kPicture),
            "dialog 166 load",
            "dialog 166 show modal",
            "dialog 166 modal -> 1",
            "dialog 166 unload",
            "event command 40007",
            "event close win=0",
            kit::transcript::push(dlg::kAbout, dlg::about::kOk),
            "dialog 102 unload",
            "event command 40007",
            "main-window close",
        },
    });
    EXPECT_EQ(p.transcriptFrom("event command 40009"), expected);
    // The dialog's model can still be read after the dialog was unloaded, so its texts are checked
    // once the program has ended.
    const kit::DialogModel* about = p.kit.dialogState(dlg::kAbout);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->caption(), "About QAVO 2000");
    EXPECT_EQ(about->find(dlg::about::kVersion)->text, "Version: 1.1213");
    EXPECT_EQ(about->find(dlg::about::kBasedOn)->text, "QAVO 2000 is based on the DOS program QAVO 90");
    EXPECT_EQ(about->find(dlg::about::kRedesigned)->text, "was extensively redesigned and rewritten for Windows");
}

}  // namespace
