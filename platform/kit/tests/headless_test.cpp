// The headless kit: scripts, strict matching and the transcript.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fixtures.h"
#include "kit/headless.h"

namespace kit {
namespace {

using ::testing::HasSubstr;

// Runs scripted user input against HeadlessKit and checks what the program side gets back. A test
// queues Steps, calls the kit or a Dialog as a program would, then compares return values,
// takeError codes and exact transcript lines. Steps are used up in order, and one that does not
// fit the call throws ScriptError, while a wrong call by the program sets an error code and lets
// the test go on. The fixture gives a test its own kit and resources; tables of failures build a
// local kit for each case, so that one failed script cannot affect the next.
struct HeadlessTest : ::testing::Test {
    Resources resources = test::testResources();
    HeadlessKit kit;

    // The kit is given a pointer. Because resources is declared before kit, it is built first and
    // destroyed after the kit.
    void SetUp() override { kit.setResources(&resources); }

    // The empty check is needed because back() on an empty vector is undefined. The result is a
    // copy, so it stays valid when later calls add lines.
    std::string lastLine() const { return kit.transcript().empty() ? "" : kit.transcript().back(); }
};

TEST_F(HeadlessTest, BoxesAreAnsweredAndRecordedWhole) {
    kit.push({Step::ok(), Step::no()});
    EXPECT_EQ(kit.messageBox(Buttons::Ok, Icon::Exclamation, 1, "ErrorString too short!", "Programming Error"), kOk);
    // The carriage returns must appear in the transcript as the two characters \r, which keeps a
    // box on one line however its text is broken.
    EXPECT_EQ(kit.messageBox(Buttons::YesNo, Icon::Question, 2, "The input file\r/data/X.DAT\rcould not be found.",
                             "Input file error"),
              kNo);
    // The joined text has a newline between lines and none after the last. The number behind the
    // arrow is the answer's code: 1 for OK, 2 for No.
    EXPECT_EQ(kit.transcriptText(),
              "box \"Programming Error\" icon=exclamation buttons=ok default=1 text=\"ErrorString too short!\" -> 1\n"
              "box \"Input file error\" icon=question buttons=yesno default=2 "
              "text=\"The input file\\r/data/X.DAT\\rcould not be found.\" -> 2");
    // A step left over would mean that the kit asked for less input than the test planned, so this
    // check catches missing calls too.
    EXPECT_TRUE(kit.scriptDone());
}

TEST_F(HeadlessTest, AnUnansweredBoxFailsAndPrintsTheTranscript) {
    // This earlier line is there to show that a script error prints the transcript that led up to
    // it, not just the failing call.
    kit.setStatusText(2, "Ready");
    ::testing::internal::CaptureStderr();
    // The script is empty here, so the box finds no answer. Its line is still written, with a
    // question mark as the result, and the quotes inside the text are escaped.
    EXPECT_THROW(kit.messageBox(Buttons::Ok, Icon::Stop, 1, "Boom \"quoted\"", "Memory Error"), ScriptError);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, HasSubstr("status 2 \"Ready\""));
    EXPECT_THAT(err, HasSubstr("box \"Memory Error\" icon=stop buttons=ok default=1 text=\"Boom \\\"quoted\\\"\" -> ?"));
    EXPECT_THAT(err, HasSubstr("script error: the box \"Memory Error\" waits for an answer, but the script has no step left"));
    EXPECT_THAT(lastLine(), HasSubstr("script error:"));
}

TEST_F(HeadlessTest, StepsOfTheWrongKindFail) {
    struct Case {
        const char* name;
        Step step;
        std::function<void(HeadlessKit&)> call;
    };
    // One case captures this string by reference and the file selection may write to it, so it has
    // to be declared before the table and outlive it.
    std::string name = "x";
    // Each case pairs one step with one call that must refuse it. Some steps are of the wrong kind
    // for the call; others are of the right kind but name something a user could not reach, such
    // as command 40020, which the resources start out greyed.
    const Case cases[] = {
        {"box answered by a file", Step::file("A.NET"),
         [](HeadlessKit& k) { k.messageBox(Buttons::Ok, Icon::None, 1, "t", "T"); }},
        {"OK box answered No", Step::no(), [](HeadlessKit& k) { k.messageBox(Buttons::Ok, Icon::None, 1, "t", "T"); }},
        {"file selection answered by a box", Step::yes(),
         [&name](HeadlessKit& k) { k.selectOpenFile("All|*.*|", name, "Open"); }},
        {"wait answered by a box", Step::ok(), [](HeadlessKit& k) { k.waitEvent(); }},
        {"print dialog answered by an event", Step::command(40002), [](HeadlessKit& k) { k.textPrintDialog(); }},
        {"greyed command", Step::command(40020), [](HeadlessKit& k) { k.waitEvent(); }},
        {"push on a dialog not loaded", Step::push(128, 1), [](HeadlessKit& k) { k.waitEvent(); }},
        {"close of a window not open", Step::close(3), [](HeadlessKit& k) { k.waitEvent(); }},
    };
    for (const auto& c : cases) {
        HeadlessKit k({c.step});
        // SetUp serves only the fixture's kit. A local kit needs its own resources, or the greyed
        // command would have no menu state to be checked against.
        k.setResources(&resources);
        ::testing::internal::CaptureStderr();
        EXPECT_THROW(c.call(k), ScriptError) << c.name;
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_THAT(err, HasSubstr("script error:")) << c.name;
    }
}

TEST_F(HeadlessTest, FileSelectionsReplaceTheNameOnlyWhenChosen) {
    // The three answers go to the open, save and folder calls in that order. The name is both
    // input and output: it is the starting value in the transcript line and is overwritten when a
    // file is chosen.
    kit.push({Step::file("/data/ABC.NET"), Step::cancelFile(), Step::file("/results/")});
    std::string name = "/data/";
    EXPECT_TRUE(kit.selectOpenFile("Network files|*.net|", name, "Select a *.NET file"));
    EXPECT_EQ(name, "/data/ABC.NET");
    EXPECT_FALSE(kit.selectSaveFile("All|*.*|", name, "Save"));
    // A cancel must leave the earlier choice alone, so the name is still the one from the open
    // call and not empty.
    EXPECT_EQ(name, "/data/ABC.NET");
    std::string folder = "/x/";
    EXPECT_TRUE(kit.selectFolder(folder, "Folder"));
    EXPECT_EQ(folder, "/results/");
    EXPECT_EQ(kit.transcript()[0], "open-file filter=\"Network files|*.net|\" name=\"/data/\" "
                                   "title=\"Select a *.NET file\" -> \"/data/ABC.NET\"");
    EXPECT_EQ(kit.transcript()[1], "save-file filter=\"All|*.*|\" name=\"/data/ABC.NET\" title=\"Save\" -> cancel");
    EXPECT_EQ(kit.transcript()[2], "folder name=\"/x/\" title=\"Folder\" -> \"/results/\"");
}

TEST_F(HeadlessTest, ModalDialogTakesTypingThenItsCloseStep) {
    // The typing is queued before the dialog exists. It takes effect inside showModal, which
    // carries out type steps until it meets the modal step that closes the dialog.
    kit.push({Step::type(105, 1017, "/data/ABCRU1.DAT"), Step::modal(105, 1)});
    auto d = kit.loadDialog(105);
    ASSERT_NE(d, nullptr);
    d->setText(1018, "The Runoff Module (*RU*.DAT) file");
    // The program's own text goes in first and the typed path replaces it, which proves that
    // typing comes after the program's setup.
    d->setText(1017, "ABCRU1.DAT");
    EXPECT_EQ(d->showModal(), 1);
    EXPECT_EQ(d->getText(1017), "/data/ABCRU1.DAT");
    // Letting go of the dialog writes the unload line, so this has to come before the transcript
    // is compared.
    d.reset();
    EXPECT_EQ(kit.transcriptText(),
              "dialog 105 load\n"
              "dialog 105 set 0/1018 text \"The Runoff Module (*RU*.DAT) file\"\n"
              "dialog 105 set 0/1017 text \"ABCRU1.DAT\"\n"
              "dialog 105 show modal\n"
              "dialog 105 0/1017 typed \"/data/ABCRU1.DAT\"\n"
              "dialog 105 modal -> 1\n"
              "dialog 105 unload");
    // The last state of a dialog can still be read after its unload, so a test may check fields
    // once the program has dropped the dialog.
    ASSERT_NE(kit.dialogState(105), nullptr);
    EXPECT_EQ(kit.dialogState(105)->getText(1017), "/data/ABCRU1.DAT");
    EXPECT_TRUE(kit.scriptDone());
}

TEST_F(HeadlessTest, ModalCloseMustFitTheDialog) {
    struct Case {
        const char* name;
        Step step;
        bool fails;
    };
    // A modal step must name the dialog being shown and a button on it. Button 1019 closes the
    // dialog as well as OK and Cancel do, but a label's id does not, and a push event is no
    // substitute for a modal step.
    const Case cases[] = {
        {"OK", Step::modal(105, 1), false},
        {"Cancel", Step::modal(105, 2), false},
        {"browse button", Step::modal(105, 1019), false},
        {"no such button", Step::modal(105, 77), true},
        {"a label", Step::modal(105, 1005), true},
        {"another dialog", Step::modal(106, 1), true},
        {"a push event", Step::push(105, 1), true},
    };
    for (const auto& c : cases) {
        HeadlessKit k({c.step});
        k.setResources(&resources);
        auto d = k.loadDialog(105);
        ::testing::internal::CaptureStderr();
        if (c.fails) {
            EXPECT_THROW(d->showModal(), ScriptError) << c.name;
        } else {
            // showModal answers with the id of the button in the step, so the browse case returns
            // 1019 and not a plain OK or Cancel.
            EXPECT_EQ(d->showModal(), c.step.button) << c.name;
        }
        ::testing::internal::GetCapturedStderr();
    }
}

TEST_F(HeadlessTest, TypingThatNoUserCouldDoFails) {
    struct Case {
        const char* name;
        Step step;
        std::function<void(Dialog&)> prepare;
    };
    // The last argument of a type step is the page. Control 1084 sits on page 136, so addressing
    // it through dialog 128 with no page fails, while naming 136 itself as the target reaches it.
    // The greyed-field case relies on that, so it fails for the state and not for the address.
    const Case cases[] = {
        {"dialog not loaded", Step::type(110, 1017, "x"), nullptr},
        {"control missing", Step::type(128, 9999, "x"), nullptr},
        {"page control without its page", Step::type(128, 1084, "x"), nullptr},
        {"greyed field", Step::type(136, 1084, "x"), [](Dialog& d) { d.setState(Ctl(136, 1084), FieldState::Greyed); }},
        {"read-only field", Step::type(128, 1073, "x", 127),
         [](Dialog& d) { d.setState(Ctl(127, 1073), FieldState::ReadOnly); }},
        {"greyed page", Step::type(128, 1090, "x", 134),
         [](Dialog& d) { d.setPageState(1087, 134, FieldState::Greyed); }},
        {"unknown option", Step::type(128, 1076, "   99"), nullptr},
        {"option past the end", Step::select(128, 1076, 5), nullptr},
        {"check box typed a word", Step::type(128, 1072, "yes", 127), nullptr},
        {"button", Step::type(128, 1050, "x"), nullptr},
        {"cell outside the grid", Step::typeCell(128, 1078, 13, 1, "1.0", 136), nullptr},
        {"cell of a read-only grid", Step::typeCell(128, 1078, 1, 1, "1.0", 136),
         [](Dialog& d) { d.setState(Ctl(136, 1078), FieldState::ReadOnly); }},
        {"dialog loaded but hidden", Step::type(128, 1076, "xxxxx"), [](Dialog& d) { d.hide(); }},
    };
    for (const auto& c : cases) {
        // The push gives the wait an event to return. Without it, typing that was wrongly accepted
        // would run into the end of the script, which throws ScriptError too, and the case would
        // pass for the wrong reason.
        HeadlessKit k({c.step, Step::push(128, 2)});
        k.setResources(&resources);
        auto d = k.loadDialog(128);
        ASSERT_NE(d, nullptr);
        d->show(DialogMode::SemiModeless);
        // Cases that need no setup hold a null function, and calling an empty std::function would
        // throw, hence the test. The setup runs after show, so that the last case can hide the
        // dialog again.
        if (c.prepare) c.prepare(*d);
        ::testing::internal::CaptureStderr();
        EXPECT_THROW(k.waitEvent(), ScriptError) << c.name;
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_THAT(err, HasSubstr("script error:")) << c.name;
    }
}

TEST_F(HeadlessTest, TypingIntoFieldsPagesAndCells) {
    // One wait works through all of these: the six steps that fill in controls are applied on the
    // way, and the push is what the wait returns.
    kit.push({Step::select(128, 1076, 2), Step::type(136, 1084, "A_VERY_LONG_FILE_NAME.FLO"),
              Step::check(128, 1072, true, 127), Step::typeCell(128, 1078, 1, 1, "2.5", 136),
              Step::typeCell(128, 1078, 2, 1, "abc", 136), Step::type(128, 1077, "12x", 134),
              Step::push(128, 1)});
    auto d = kit.loadDialog(128);
    ASSERT_NE(d, nullptr);
    // The options must be in place before the wait, because a select step is checked against the
    // list. Positions count from 1, so selection 2 is the second entry, "   12".
    d->setOptions(1076, {"    3", "   12"});
    d->show(DialogMode::SemiModeless);
    Event e = kit.waitEvent();
    EXPECT_EQ(e.type, EventType::PushButton);
    EXPECT_EQ(e.value1, 1);
    EXPECT_EQ(e.dialog, 128);
    EXPECT_EQ(d->getSelection(1076), 2);
    EXPECT_EQ(d->getText(1076), "   12");
    // The field cuts the text, but the transcript keeps what was typed in full, as the check
    // further down shows.
    EXPECT_EQ(d->getText(Ctl(136, 1084)), "A_VERY_LONG_FILE_NAM");  // at most 20 characters
    EXPECT_TRUE(d->getCheck(Ctl(127, 1072)));
    EXPECT_FLOAT_EQ(d->getCellReal(Ctl(136, 1078), 1, 1), 2.5f);
    EXPECT_EQ(kit.takeError(), kErrNone);
    // Text that is no number is accepted as typing and fails when it is read: the read gives 0 and
    // leaves an error code. The takeError before this line shows that the good cell left none.
    EXPECT_EQ(d->getCellReal(Ctl(136, 1078), 2, 1), 0.0f);
    EXPECT_EQ(kit.takeError(), kErrNotANumber);
    EXPECT_EQ(d->getText(Ctl(134, 1077)), "12x");
    // A number must fit as a whole. "12x" reads as 0 with an error, not as 12, while getText still
    // returns the characters as typed.
    EXPECT_EQ(d->getInt(Ctl(134, 1077)), 0);
    EXPECT_EQ(kit.takeError(), kErrNotANumber);
    // Taking an error clears it, so a second call answers kErrNone. Errors must be taken after the
    // call they belong to, or they are blamed on a later one.
    EXPECT_EQ(kit.takeError(), kErrNone);
    const auto& t = kit.transcript();
    EXPECT_NE(std::find(t.begin(), t.end(), "dialog 128 0/1076 selected 2"), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), "dialog 128 136/1084 typed \"A_VERY_LONG_FILE_NAME.FLO\""), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), "dialog 128 136/1078 cell 1,1 typed \"2.5\""), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), "event push dialog=128 button=1"), t.end());
}

TEST_F(HeadlessTest, FieldChangedEventsFollowTypingWhenOn) {
    auto d = kit.loadDialog(128);
    d->show(DialogMode::SemiModeless);
    kit.push({Step::type(136, 1084, "R.FLO"), Step::typeCell(128, 1078, 3, 1, "1.5", 136), Step::push(128, 1050)});
    // off: the typing goes unreported
    EXPECT_EQ(kit.waitEvent().type, EventType::PushButton);

    kit.setFieldChangeEvents(true);
    // With reporting on, the same three steps give three events: two changes, in typing order, and
    // then the push.
    kit.push({Step::type(136, 1084, "S.FLO"), Step::typeCell(128, 1078, 3, 1, "1.5", 136), Step::push(128, 1050)});
    Event a = kit.waitEvent();
    EXPECT_EQ(a.type, EventType::FieldChanged);
    EXPECT_EQ(a.value1, 1084);
    EXPECT_EQ(a.value2, 136);
    EXPECT_EQ(a.dialog, 128);
    Event b = kit.waitEvent();
    EXPECT_EQ(b.type, EventType::FieldChanged);
    EXPECT_EQ(b.value1, 1078);
    EXPECT_EQ(b.x, 3);
    EXPECT_EQ(b.y, 1);
    EXPECT_EQ(kit.waitEvent().type, EventType::PushButton);
    EXPECT_TRUE(kit.scriptDone());
    // Counting back from the end works because the last three lines are the two changes and the
    // push. Both typed lines come before them, so the first wait applies both type steps and the
    // changes are then handed out one per wait.
    EXPECT_EQ(kit.transcript()[kit.transcript().size() - 3], "event changed dialog=128 control=136/1084");
    EXPECT_EQ(kit.transcript()[kit.transcript().size() - 2], "event changed dialog=128 control=136/1078 cell=3,1");

    // the changes of a dialog unloaded before the wait are not reported
    kit.push({Step::type(136, 1084, "T.FLO"), Step::ok(), Step::command(40002)});
    // The box carries out the type step that stands before its answer, so a change is pending when
    // the dialog is dropped on the next line. The wait must then skip it and return the command.
    kit.messageBox(Buttons::Ok, Icon::None, 1, "t", "T");
    d.reset();
    EXPECT_EQ(kit.waitEvent().type, EventType::Command);

    // a modal dialog keeps its changes to itself
    kit.push({Step::type(105, 1017, "X"), Step::modal(105, 1), Step::command(40002)});
    auto m = kit.loadDialog(105);
    // Typing inside a modal dialog would otherwise leave a change behind, and the next wait would
    // report it in place of the command.
    EXPECT_EQ(m->showModal(), 1);
    EXPECT_EQ(kit.waitEvent().type, EventType::Command);
}

// The editors' grids: a click makes a cell current (read-only cells too)
// and reports it apart from a change; a click on a tab reports the page.
TEST_F(HeadlessTest, ClicksOnCellsAndTabsAreReported) {
    auto d = kit.loadDialog(128);
    ASSERT_NE(d, nullptr);
    const Ctl grid(136, 1078);
    d->setGridRows(grid, 1);
    // Column 1 is made read-only to show that a click needs less than typing does: the click below
    // is accepted, although typing into a read-only grid is a script error.
    d->setColumnState(grid, 1, FieldState::ReadOnly);
    d->show(DialogMode::SemiModeless);
    kit.setFieldChangeEvents(true);
    // Cell 0,0 means that no cell is current, since columns and rows count from 1.
    EXPECT_EQ(d->getCurrentCell(grid), (Cell{0, 0}));
    kit.push({Step::clickCell(128, 1078, 1, 1, 136), Step::push(128, 1050)});
    Event click = kit.waitEvent();
    EXPECT_EQ(click.type, EventType::FieldChanged);
    EXPECT_EQ(click.value1, 1078);
    EXPECT_EQ(click.value2, 136);
    // Click and typing arrive as the same event type with the same control and page, so value3 is
    // what tells them apart.
    EXPECT_EQ(click.value3, kCellClicked);
    EXPECT_EQ(click.x, 1);
    EXPECT_EQ(click.y, 1);
    EXPECT_EQ(d->getCurrentCell(grid), (Cell{1, 1}));
    EXPECT_EQ(kit.waitEvent().type, EventType::PushButton);
    // Typing into a cell also makes it current: the position moves from 1,1 to 4,1 without a click
    // step.
    kit.push({Step::typeCell(128, 1078, 4, 1, "2.5", 136), Step::selectPage(128, 1087, 136), Step::push(128, 2)});
    Event typed = kit.waitEvent();
    EXPECT_EQ(typed.value3, kCellTyped);
    EXPECT_EQ(d->getCurrentCell(grid), (Cell{4, 1}));
    Event tab = kit.waitEvent();
    EXPECT_EQ(tab.type, EventType::FieldChanged);
    EXPECT_EQ(tab.value1, 1087);
    // A tab click names the tab control in value1 and has no cell, so x stays 0. That separates it
    // from a change in a grid, where x is at least 1.
    EXPECT_EQ(tab.x, 0);
    EXPECT_EQ(kit.waitEvent().type, EventType::PushButton);
    const auto& t = kit.transcript();
    for (const char* line : {"dialog 128 136/1078 cell 1,1 clicked", "event changed dialog=128 control=136/1078 cell=1,1 clicked",
                             "event changed dialog=128 control=136/1078 cell=4,1", "dialog 128 0/1087 typed \"136\""}) {
        EXPECT_NE(std::find(t.begin(), t.end(), line), t.end()) << line;
    }

    // The program's current cell: recorded, kept within the rows, checked.
    d->setGridRows(grid, 1);
    // Cells are given as column, then row. Column 12 is the last in this grid; 13 is refused with
    // an error code and the current cell stays at 12,1.
    d->setCurrentCell(grid, 12, 1);
    EXPECT_EQ(lastLine(), "dialog 128 set 136/1078 current-cell 12,1");
    d->setCurrentCell(grid, 13, 1);
    EXPECT_EQ(kit.takeError(), kErrBadIndex);
    EXPECT_EQ(d->getCurrentCell(grid), (Cell{12, 1}));
    d->setGridRows(grid, 0);
    EXPECT_EQ(d->getCurrentCell(grid), (Cell{0, 0}));
    // Taking away the rows resets the current cell, and the kit records that as a line of its own
    // although the program never asked for the cell to change.
    EXPECT_EQ(lastLine(), "dialog 128 set 136/1078 current-cell 0,0");

    // No click reaches a greyed grid or a cell outside the grid.
    d->setGridRows(grid, 1);
    // The grid has one row, so row 2 is outside it even though column 1 exists.
    kit.push({Step::clickCell(128, 1078, 1, 2, 136)});
    EXPECT_THROW(kit.waitEvent(), ScriptError);
}

TEST_F(HeadlessTest, PollTakesOnlyEvents) {
    auto d = kit.loadDialog(160);
    d->show(DialogMode::SemiModeless);
    kit.push({Step::ok()});
    EXPECT_EQ(kit.pollEvent().type, EventType::None);  // a box answer waits for its box
    // The poll must not use up the answer; the box below still needs it.
    EXPECT_EQ(kit.stepsLeft(), 1u);
    kit.messageBox(Buttons::Ok, Icon::None, 1, "t", "T");

    EXPECT_EQ(kit.pollEvent().type, EventType::None);  // empty script: nothing waits
    kit.push({Step::push(160, 2)});
    Event e = kit.pollEvent();
    EXPECT_EQ(e.type, EventType::PushButton);
    EXPECT_EQ(e.value1, 2);

    // Type steps go with the poll when an event follows them.
    auto list = kit.loadDialog(180);
    list->show(DialogMode::Modeless);
    kit.setFieldChangeEvents(true);
    kit.push({Step::type(180, 1214, "NAME"), Step::push(180, 1)});
    EXPECT_EQ(kit.pollEvent().type, EventType::FieldChanged);
    EXPECT_EQ(list->getText(1214), "NAME");
    EXPECT_EQ(kit.pollEvent().type, EventType::PushButton);
    // The same typing is now followed by a box answer and no event. The poll looks ahead, finds
    // nothing to return and leaves the type step alone, so the field still reads NAME and both
    // steps remain.
    kit.push({Step::type(180, 1214, "OTHER"), Step::ok()});
    EXPECT_EQ(kit.pollEvent().type, EventType::None);
    EXPECT_EQ(list->getText(1214), "NAME");
    EXPECT_EQ(kit.stepsLeft(), 2u);
}

TEST_F(HeadlessTest, PushedButtonsMustBeThereAndEnabled) {
    auto d = kit.loadDialog(128);
    d->show(DialogMode::SemiModeless);
    d->setState(1050, FieldState::Greyed);
    kit.push({Step::push(128, 1050)});
    ::testing::internal::CaptureStderr();
    EXPECT_THROW(kit.waitEvent(), ScriptError);
    ::testing::internal::GetCapturedStderr();

    // Button 1019 is on page 136, which belongs to dialog 128. Whether the step names the page or
    // the dialog, the event must come out the same, with the dialog in its dialog field and the
    // page in value2.
    HeadlessKit k({Step::push(136, 1019), Step::push(128, 1019)});
    k.setResources(&resources);
    auto e = k.loadDialog(128);
    e->show(DialogMode::SemiModeless);
    for (int i = 0; i < 2; ++i) {  // the browse button of page 136, addressed by its page or by the dialog
        Event b = k.waitEvent();
        EXPECT_EQ(b.value1, 1019);
        EXPECT_EQ(b.dialog, 128);
        EXPECT_EQ(b.value2, 136);
    }
    EXPECT_EQ(k.transcript().back(), "event push dialog=128 button=1019 page=136");
    // A changed step is an event in itself, so it is delivered even though reporting of typing was
    // never switched on for this kit. It finds its dialog and page in the same way as a push.
    k.push({Step::changed(136, 1084), Step::changed(128, 1090, 134)});
    Event c = k.waitEvent();
    EXPECT_EQ(c.dialog, 128);
    EXPECT_EQ(c.value2, 136);
    EXPECT_EQ(k.waitEvent().value2, 134);
}

TEST_F(HeadlessTest, LoadingAnUnknownDialogAnswersNullWithTheError) {
    // A failed load is the program's mistake and not the script's, so it gives null and an error
    // code and does not throw. Callers have to test the pointer before using it.
    EXPECT_EQ(kit.loadDialog(4242), nullptr);
    EXPECT_EQ(kit.takeError(), kErrNoResource);
    EXPECT_EQ(kit.takeError(), kErrNone);
    EXPECT_EQ(lastLine(), "dialog 4242 load failed: no dialog 4242 in the resources");
    auto d = kit.loadDialog(105);
    d->setText(4242, "x");
    EXPECT_EQ(kit.takeError(), kErrNoControl);
    // The code in this line is the one takeError returned, and the code is written to the
    // transcript even if the program never asks for it. Address 0/4242 means a control on the
    // dialog itself, not on a page.
    EXPECT_EQ(lastLine(), "error 3: setText: dialog 105 control 0/4242 does not exist");
}

TEST_F(HeadlessTest, MenuStatesStartFromTheResourceAndRecordChanges) {
    EXPECT_TRUE(kit.menuEnabled(40002));
    EXPECT_FALSE(kit.menuEnabled(40020));  // Close Network greyed
    EXPECT_FALSE(kit.menuEnabled(40004));  // the Save popup, by its id from the popup table
    EXPECT_TRUE(kit.menuEnabled(40060));   // a toolbar-only button
    kit.setMenuEnabled(40004, true);
    kit.setMenuEnabled(40004, true);  // no change, no line
    kit.setMenuEnabled(40002, false);
    kit.setMenuChecked(41000, true);
    EXPECT_TRUE(kit.menuChecked(41000));
    // Three lines for four setter calls: the repeated enable adds none, and neither do the queries
    // above.
    EXPECT_EQ(kit.transcriptText(), "menu 40004 enabled\nmenu 40002 greyed\nmenu 41000 checked");
    kit.setMenuEnabled(12345, true);
    EXPECT_EQ(kit.takeError(), kErrNoMenuItem);

    // Commands are checked against the present state, not the one in the resources. 40004 began
    // greyed and passes because the program enabled it; 40002 began enabled and now fails.
    kit.push({Step::command(40004), Step::command(40002)});
    EXPECT_EQ(kit.waitEvent().value1, 40004);
    ::testing::internal::CaptureStderr();
    EXPECT_THROW(kit.waitEvent(), ScriptError);
    ::testing::internal::GetCapturedStderr();
}

TEST_F(HeadlessTest, MainWindowStatusToolbarAndChildWindows) {
    kit.openMainWindow("QAVO 2000");
    kit.setStatusParts(3);
    kit.setStatusText(1, "Network: None");
    // The bar has three parts, so part 4 is refused with an error code.
    kit.setStatusText(4, "x");
    EXPECT_EQ(kit.takeError(), kErrStatusPart);
    kit.showToolbar(30101);
    kit.showToolbar(39999);
    EXPECT_EQ(kit.takeError(), kErrNoResource);
    // The failed showToolbar must leave the toolbar shown before it in place.
    EXPECT_EQ(kit.toolbarShown(), 30101);
    EXPECT_EQ(kit.statusText(1), "Network: None");
    EXPECT_TRUE(kit.mainWindowOpen());

    std::vector<int> handles;
    // Twenty child windows can be open at once, with handles 1 to 20. A further request gets 0,
    // which is never a valid child handle, and an error code.
    for (int i = 0; i < 20; ++i) handles.push_back(kit.openChildWindow("Graph " + std::to_string(i + 1)));
    EXPECT_EQ(handles.front(), 1);
    EXPECT_EQ(handles.back(), 20);
    EXPECT_EQ(kit.openChildWindow("one too many"), 0);
    EXPECT_EQ(kit.takeError(), kErrNoWindow);
    kit.closeChildWindow(5);
    kit.closeChildWindow(5);
    EXPECT_EQ(kit.takeError(), kErrNoWindow);
    // A closed window's handle is given out again. The new window takes 5 but stands last in
    // childWindows, because that list follows the order of opening and not the handles.
    EXPECT_EQ(kit.openChildWindow("again"), 5);
    EXPECT_EQ(kit.childTitle(5), "again");
    EXPECT_EQ(kit.childWindows().back(), 5);  // opening order
    kit.push({Step::resize(5, 300, 200), Step::close(0)});
    Event r = kit.waitEvent();
    EXPECT_EQ(r.type, EventType::Resize);
    EXPECT_EQ(r.win, 5);
    EXPECT_EQ(kit.waitEvent().type, EventType::CloseRequest);
    EXPECT_EQ(kit.transcript()[0], "main-window open \"QAVO 2000\"");
    EXPECT_EQ(kit.transcript()[1], "status-parts 3");
    EXPECT_EQ(lastLine(), "event close win=0");
}

TEST_F(HeadlessTest, ViewerWaitsForItsCloseStep) {
    std::string path = ::testing::TempDir() + "kit_view.txt";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the viewer reads it.
    std::ofstream(path) << "line\n";
    int w = kit.openChildWindow("Summary");
    kit.push({Step::closeViewer()});
    ViewerOptions o;
    o.flags = 262;
    o.option2 = 4;
    o.option3 = 8;
    // The call returns once it has used the closeViewer step. Index 0 of the transcript is the
    // opening of the child window, so the viewer's own lines begin at 1.
    kit.viewTextFile(w, path, o);
    EXPECT_EQ(kit.transcript()[1], "view 1 \"" + path + "\" mode=1 flags=262,4,8 read");
    EXPECT_EQ(kit.transcript()[2], "view 1 closed");
    o.editable = true;
    o.saveFilter = "All Files|*.*|";
    ::testing::internal::CaptureStderr();
    EXPECT_THROW(kit.viewTextFile(w, path, o), ScriptError);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, HasSubstr("edit filter=\"All Files|*.*|\""));
    // The script is empty at this point, so the missing ScriptError proves that the window is
    // checked before the viewer looks for its close step.
    kit.viewTextFile(7, path, o);  // no such window: an error, no wait
    EXPECT_EQ(kit.takeError(), kErrNoWindow);
    std::remove(path.c_str());
}

TEST_F(HeadlessTest, CommandsChosenWhileTheViewerIsOpenAreDropped) {
    std::string path = ::testing::TempDir() + "kit_view_modal.txt";
    std::ofstream(path) << "line\n";
    int w = kit.openChildWindow("Summary");
    // Command 40020 is greyed and would throw in waitEvent. An open viewer drops commands without
    // that check, so it is recorded and passed over like 40007.
    kit.push({Step::command(40020), Step::command(40007), Step::closeViewer(), Step::close(0)});
    kit.viewTextFile(w, path, ViewerOptions{});
    EXPECT_EQ(kit.transcript()[2], "view 1 drops command 40020");
    EXPECT_EQ(kit.transcript()[3], "view 1 drops command 40007");
    EXPECT_EQ(kit.transcript()[4], "view 1 closed");
    // The next wait sees what came after the viewer closed.
    EXPECT_EQ(kit.waitEvent().type, EventType::CloseRequest);
    std::remove(path.c_str());
}

TEST_F(HeadlessTest, PrintingAppendsToTheSpool) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(::testing::TempDir()) / "kit_spool";
    // Printing appends, so a spool left by an earlier run would spoil the comparison of the whole
    // file below.
    fs::remove_all(dir);
    fs::create_directories(dir);
    HeadlessOptions options;
    options.spoolDir = dir.string();
    HeadlessKit k({Step::printDialog(true), Step::printDialog(false)}, options);
    std::string a = (dir / "a.txt").string(), b = (dir / "b.txt").string();
    std::ofstream(a) << "first\n";
    std::ofstream(b) << "second";
    EXPECT_TRUE(k.textPrintDialog());
    EXPECT_TRUE(k.printTextFile(a, 124));
    EXPECT_TRUE(k.printTextFile(b, 80));
    EXPECT_FALSE(k.textPrintDialog());
    EXPECT_FALSE(k.printTextFile((dir / "missing.txt").string(), 80));
    EXPECT_EQ(k.takeError(), kErrFile);
    // Binary mode keeps the bytes as they are, so that line ends and the form feed can be compared
    // exactly.
    std::ifstream in(dir / "print.txt", std::ios::binary);
    std::stringstream spool;
    spool << in.rdbuf();
    // A form feed goes between files but not before the first. The second file lacks a final
    // newline, and the spool gets one added, so a following file would start on a clean line.
    EXPECT_EQ(spool.str(), "first\n\fsecond\n");
    EXPECT_EQ(k.transcript()[0], "print-dialog -> ok");
    EXPECT_EQ(k.transcript()[1], "print \"" + a + "\" width=124");
    EXPECT_EQ(k.transcript()[3], "print-dialog -> cancel");
    fs::remove_all(dir);
}

TEST_F(HeadlessTest, ProgramChangesAreRecorded) {
    auto d = kit.loadDialog(128);
    d->setCaption("Route 3");
    d->setOptions(1076, {"    3", "   12"});
    d->setSelection(1076, 1);
    d->setCheck(Ctl(127, 1070), true);
    // The value is recorded as the text of the cell: 2.5 with two decimals becomes "2.50", without
    // padding to the width of 8.
    d->setCellReal(Ctl(136, 1078), 1, 1, 2.5f, 8, 2);
    d->setColumnState(Ctl(136, 1078), 2, FieldState::ReadOnly);
    d->setState(Ctl(134, 1080), FieldState::Hidden);
    d->setInt(Ctl(134, 1077), 7);
    d->setPageState(1087, 134, FieldState::Greyed);
    d->selectPage(1087, 136);
    d->setFocus(1069);
    d->show(DialogMode::SemiModeless);
    d->hide();
    // The whole text is compared, so one extra, missing or reordered line fails the test. Changes
    // made before show are recorded like later ones, and controls are written as page/control with
    // 0 for the dialog itself.
    EXPECT_EQ(kit.transcriptText(),
              "dialog 128 load\n"
              "dialog 128 caption \"Route 3\"\n"
              "dialog 128 set 0/1076 options 2 \"    3\" \"   12\"\n"
              "dialog 128 set 0/1076 selection 1\n"
              "dialog 128 set 127/1070 check on\n"
              "dialog 128 set 136/1078 cell 1,1 real \"2.50\"\n"
              "dialog 128 set 136/1078 column 2 readonly\n"
              "dialog 128 state 134/1080 hidden\n"
              "dialog 128 set 134/1077 int \"7\"\n"
              "dialog 128 set 0/1087 page-state 134 greyed\n"
              "dialog 128 set 0/1087 page 136\n"
              "dialog 128 focus 0/1069\n"
              "dialog 128 show semimodeless\n"
              "dialog 128 hide");
}

TEST(HeadlessEcho, EchoWritesEachLineToStandardError) {
    HeadlessOptions options;
    options.echo = true;
    // An empty script and no resources are enough here, since setting a status text asks for
    // neither.
    HeadlessKit k({}, options);
    ::testing::internal::CaptureStderr();
    k.setStatusText(1, "Ready");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "status 1 \"Ready\"\n");
}

TEST(HeadlessEcho, WithoutTheTranscriptTheKitStillAnswersAndTellsAScriptError) {
    HeadlessOptions options;
    options.keepTranscript = false;
    HeadlessKit k({Step::ok()}, options);
    k.setStatusText(1, "Ready");
    // Dropping the transcript must not change behaviour: the box still takes its answer from the
    // script, and the status text can still be read back.
    EXPECT_EQ(k.messageBox(Buttons::Ok, Icon::Exclamation, 1, "Saved", "Network"), kOk);
    EXPECT_EQ(k.statusText(1), "Ready");
    EXPECT_TRUE(k.transcript().empty());
    ::testing::internal::CaptureStderr();
    // The one step is gone, so this box fails. The message must still reach standard error,
    // because with no transcript kept it is the one trace of what went wrong besides the
    // exception.
    EXPECT_THROW(k.messageBox(Buttons::Ok, Icon::Stop, 1, "Boom", "Memory Error"), ScriptError);
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                HasSubstr("script error: the box \"Memory Error\" waits for an answer, but the script has no step left"));
}

}  // namespace
}  // namespace kit
