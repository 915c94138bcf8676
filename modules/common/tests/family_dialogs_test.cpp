// The list dialog, the editor frame, CheckAll and the print-out frames of
// the pattern.

#include "module_fixture.h"
#include "resources/ids/module_dialogs.h"
#include "test_family.h"

namespace qavo::moduletest {
namespace {

using kit::Step;

// Runs the pattern through TestFamily against scripted dialogs: a test pushes the user's steps to
// kit first, then calls the family, then compares the transcript and the calls the family
// recorded. The steps must be pushed before the call, because the dialog is answered while it
// runs.
class FamilyDialogsTest : public ModuleTest {
protected:
    FamilyDialogsTest() {
        kit.setResources(&testResources());
        network();
    }
    // Tests hold on to the returned reference while they add further modules, so the records must
    // stay where they are. The transcript is cleared so that a test sees only the lines of its own
    // calls.
    TestRecord& add(int number, std::string_view name, int valid = 1) {
        EXPECT_EQ(f.Read(number, "", 0), 1);
        TestRecord* r = f.recordFor(number);
        r->name.assign(name);
        r->valid = valid;
        kit.clearTranscript();
        return *r;
    }
    // Keeps the lines of one dialog together with events and boxes, in their order. The blank at
    // the end of the prefix keeps dialog 90 from also matching 901.
    std::vector<std::string> dialogLines(int id) {
        std::vector<std::string> out;
        const std::string prefix = "dialog " + std::to_string(id) + " ";
        for (const std::string& line : kit.transcript()) {
            if (line.rfind(prefix, 0) == 0 || line.rfind("event", 0) == 0 || line.rfind("box", 0) == 0) {
                out.push_back(line);
            }
        }
        return out;
    }

    TestFamily f{sv, net};
};

// ---------------------------------------------------------------- the list

TEST_F(FamilyDialogsTest, TheListShowsTheModulesInNumberOrder) {
    // Module 12 is added before 3, so the order of the rows can only come from the numbers. The
    // valid flag 0 of "Weir" gives the "0" in its first cell and the text about missing tick
    // marks.
    add(12, "Dam A");
    add(3, "Weir", 0);
    kit.push(Step::modal(dlg::kReservoirList, dlg::module_list::kOk));
    EXPECT_EQ(f.ShowAll(), 1);
    expectTranscript({
        "dialog 144 load",
        "dialog 144 set 0/1171 rows 2",
        "dialog 144 set 0/1171 column 1 readonly",
        "dialog 144 set 0/1171 cell 1,1 text \"0\"",
        "dialog 144 set 0/1171 cell 2,1 int \"3\"",
        "dialog 144 set 0/1171 cell 3,1 text \"Weir\"",
        "dialog 144 set 0/1171 cell 1,2 text \"1\"",
        "dialog 144 set 0/1171 cell 2,2 int \"12\"",
        "dialog 144 set 0/1171 cell 3,2 text \"Dam A\"",
        "dialog 144 set 0/1062 text \"Reservoir modules without tick marks need attention!\"",
        "dialog 144 show modal",
        "dialog 144 modal -> 1",
        "dialog 144 unload",
    });
}

TEST_F(FamilyDialogsTest, TheListTexts) {
    kit.push(Step::modal(dlg::kReservoirList, dlg::module_list::kOk));
    EXPECT_EQ(f.ShowAll(), 1);
    EXPECT_EQ(kit.dialogState(dlg::kReservoirList)->find(dlg::module_list::kText)->text,
              "There are no reservoir modules in the network.");
    // The grid keeps one row even when there is no module to show.
    EXPECT_EQ(kit.dialogState(dlg::kReservoirList)->find(dlg::module_list::kReservoirGrid)->grid->rows(), 1);
    add(5, "Five");
    kit.push(Step::modal(dlg::kReservoirList, dlg::module_list::kOk));
    EXPECT_EQ(f.ShowAll(), 1);
    EXPECT_EQ(kit.dialogState(dlg::kReservoirList)->find(dlg::module_list::kText)->text,
              "All Reservoir modules are valid");
    // A module numbered past 9999 is not found: the list says so.
    f.setNumber(*f.recordFor(5), 10000);
    kit.push(Step::modal(dlg::kReservoirList, dlg::module_list::kOk));
    EXPECT_EQ(f.ShowAll(), 0);
    kit.clearTranscript();
}

// ---------------------------------------------------------------- the editor frame

TEST_F(FamilyDialogsTest, AnEmptyFamilyHasNoEditor) {
    // The step answers the information box; no editor dialog may be loaded.
    kit.push(Step::ok());
    EXPECT_EQ(f.Edit(), 0);
    expectTranscript({infoBox("Edit Reservoir Modules", "There are currently no Reservoir modules in the network")});
}

// The pairs in editCalls are position and code: code 1 fills the pages from the module, code 2
// takes the pages over. Positions follow the order of adding, so module 4 is 1, module 2 is 2 and
// module 9 is 3.
TEST_F(FamilyDialogsTest, TheEditorMovesBetweenModulesAndTakesOverOnApplyAndOk) {
    add(4, "Four");
    add(2, "Two");
    add(9, "Nine");
    kit.push({
        Step::push(moduletest::kTestEditor, dlg::module_editor::kNext),          // >> : the second
        Step::push(moduletest::kTestEditor, dlg::module_editor::kNext),          // >> : the third
        Step::push(moduletest::kTestEditor, dlg::module_editor::kNext),          // stays on the last
        Step::push(moduletest::kTestEditor, dlg::module_editor::kPrevious),      // << : the second
        Step::select(moduletest::kTestEditor, dlg::module_editor::kNumbers, 1),  // the first by the combo box
        Step::push(moduletest::kTestEditor, dlg::module_editor::kApply),         // Apply
        Step::push(moduletest::kTestEditor, moduletest::kTestBrowse),            // a page button: the family's
        Step::push(moduletest::kTestEditor, dlg::module_editor::kOk),            // OK
    });
    EXPECT_EQ(f.Edit(4), 0);
    // Opening gives {1, 1}, and the two >> give {2, 1} and {3, 1}. The third >> makes no call, as
    // the last module is already shown. << and the combo box give {2, 1} and {1, 1}. Apply takes
    // over and fills the pages again, {1, 2} and {1, 1}; OK only takes over.
    const std::vector<std::pair<int, int>> calls = {{1, 1}, {2, 1}, {3, 1}, {2, 1}, {1, 1}, {1, 2}, {1, 1}, {1, 2}};
    EXPECT_EQ(f.editCalls, calls);
    // The page button makes no Edit_GS call; it reaches the family as an event with the position
    // shown at that moment.
    EXPECT_EQ(f.pageEvents, std::vector<std::string>({"event 3 1019 page 902 at 1"}));
    std::vector<std::string> lines = dialogLines(moduletest::kTestEditor);
    // Stops the test here when lines are missing, since the checks below index into the vector.
    ASSERT_GE(lines.size(), 8u) << kit.transcriptText();
    EXPECT_EQ(lines[0], "dialog 901 load");
    EXPECT_EQ(lines[1], "dialog 901 show modeless");
    // The combo box lists the modules by position, not by number as the list dialog does.
    EXPECT_EQ(lines[2], "dialog 901 set 0/1049 options 3 \"4\" \"2\" \"9\"");
    EXPECT_EQ(lines[3], "dialog 901 set 0/1049 selection 1");
    EXPECT_EQ(lines[4], "dialog 901 set 0/1149 page 902");
    EXPECT_EQ(lines[5], "dialog 901 focus 902/1150");
    // After a successful Apply the focus goes to Check; the next test expects this line to be
    // absent when Apply is refused.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "dialog 901 focus 0/1069"), lines.end());
    EXPECT_EQ(lines.back(), "dialog 901 unload");
    EXPECT_TRUE(kit.scriptDone());
    kit.clearTranscript();
}

TEST_F(FamilyDialogsTest, OkClosesOnlyWhenEverythingWasTakenOver) {
    add(4, "Four");
    // Makes the family refuse to take the pages over, so the dialog must survive both OK and Apply
    // until Cancel ends it.
    f.editGsResult = 0;
    kit.push({Step::push(moduletest::kTestEditor, dlg::module_editor::kOk),
              Step::push(moduletest::kTestEditor, dlg::module_editor::kApply),
              Step::push(moduletest::kTestEditor, dlg::module_editor::kCancel)});
    EXPECT_EQ(f.Edit(4), 0);
    // OK refused, Apply refused (no focus on Check), Cancel.
    const std::vector<std::pair<int, int>> calls = {{1, 1}, {1, 2}, {1, 2}, {1, 1}};
    EXPECT_EQ(f.editCalls, calls);
    std::vector<std::string> lines = dialogLines(moduletest::kTestEditor);
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "dialog 901 focus 0/1069"), lines.end());
    kit.clearTranscript();
}

// Edit without a number starts at position 0, where code 0 blanks the pages.
TEST_F(FamilyDialogsTest, WithoutAModuleThePagesAreBlankAndCheckChecksAll) {
    TestRecord& four = add(4, "Four");
    four.value = 500.0f;  // fails its check
    add(2, "Two");
    kit.push({Step::push(moduletest::kTestEditor, dlg::module_editor::kCheck),
              Step::push(moduletest::kTestEditor, dlg::module_editor::kNext),
              Step::push(moduletest::kTestEditor, dlg::module_editor::kCheck),
              Step::push(moduletest::kTestEditor, dlg::module_editor::kCancel)});
    EXPECT_EQ(f.Edit(), 0);
    // None: blank (0); Check takes over (2) and checks all; >> from none
    // goes to the last; Check of that one.
    const std::vector<std::pair<int, int>> calls = {{0, 0}, {0, 2}, {0, 0}, {2, 1}, {2, 2}};
    EXPECT_EQ(f.editCalls, calls);
    // The first two checks come from the Check button with no module chosen, in the order of
    // positions. The third is the single check of module 2, which >> had reached.
    EXPECT_EQ(f.checks, std::vector<std::string>({"Check 4 Y", "Check 2 Y", "Check 2 Y"}));
    EXPECT_EQ(four.valid, 0);
    std::vector<std::string> lines = dialogLines(moduletest::kTestEditor);
    // Edit(4) sets this focus on opening. Opened without a module the line stays out, even though
    // >> reaches one later.
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "dialog 901 focus 902/1150"), lines.end());
    kit.clearTranscript();
}

// The editor answers 1 when it changed a module (taken over by Apply, Check
// or OK, or changed at once by a page), 0 after nothing but looking and
// Cancel; the changed flag a module had before stays.
TEST_F(FamilyDialogsTest, TheEditorAnswersWhetherItChangedAModule) {
    TestRecord& four = add(4, "Four");
    TestRecord& two = add(2, "Two");
    // Each run opens the editor anew at module 4. The records and the switches of f carry over
    // from run to run, so the order of the runs matters.
    auto run = [&](std::vector<Step> steps) {
        kit.push(std::move(steps));
        const int answer = f.Edit(4);
        kit.clearTranscript();
        return answer;
    };
    using dlg::module_editor::kApply;
    using dlg::module_editor::kCancel;
    using dlg::module_editor::kOk;
    // Nothing changes: Apply, OK.
    EXPECT_EQ(run({Step::push(kTestEditor, kApply), Step::push(kTestEditor, kOk)}), 0);
    EXPECT_EQ(four.changed, 0);
    // Cancel after Apply changed it.
    f.editGsChanges = true;
    // Cancel does not take back what Apply has already stored, so the answer is still 1.
    EXPECT_EQ(run({Step::push(kTestEditor, kApply), Step::push(kTestEditor, kCancel)}), 1);
    EXPECT_EQ(four.changed, 1);
    // A module changed before and left alone: no edit now, the flag stays.
    f.editGsChanges = false;
    // The answer speaks of this session alone: the flag is still 1 from the run before, yet
    // nothing was changed now.
    EXPECT_EQ(run({Step::push(kTestEditor, kOk)}), 0);
    EXPECT_EQ(four.changed, 1);
    // A page action on another module, then Cancel.
    f.pageEventChanges = true;
    // >> leads from module 4 to module 2, so the page action marks two. It takes effect at once,
    // without Apply, and Cancel does not undo it.
    EXPECT_EQ(run({Step::push(kTestEditor, dlg::module_editor::kNext), Step::push(kTestEditor, kTestBrowse),
                   Step::push(kTestEditor, kCancel)}),
              1);
    EXPECT_EQ(two.changed, 1);
    // Cancel alone.
    EXPECT_EQ(run({Step::push(kTestEditor, kCancel)}), 0);
}

// A value the module file cannot hold in its field, or outside the limits
// given, is refused with the field's name and the range it takes.
TEST_F(FamilyDialogsTest, ValuesTheModuleFileCannotHoldAreRefused) {
    using editor::fixed;
    using editor::whole;
    // Without limits only the width of the field decides. The range stays empty for values that
    // are taken, as no message appears then.
    struct Case {
        float value;
        editor::FileField field;
        std::optional<editor::ValueRange> limits;
        bool taken;
        const char* range;  // "min and max" of the message
    };
    // The text written must fit the field after rounding: 9.94 with one decimal is "9.9" and fits
    // three places, 9.96 becomes "10.0" and does not. A minus sign costs a place, hence -9.99 but
    // 99.99 in fixed(5, 2), and -0.5 fits three places only without its leading zero. whole(5)
    // cuts the decimals, so 99999.9 still has five digits. Where limits are given, the narrower
    // bound counts on each side: 0 replaces -0.9, while 3.4e38 gives way to 9.9.
    const Case cases[] = {
        {9.94f, fixed(3, 1), std::nullopt, true, ""},
        {9.96f, fixed(3, 1), std::nullopt, false, "-0.9 and 9.9"},
        {-0.5f, fixed(3, 1), std::nullopt, true, ""},
        {-0.5f, fixed(3, 1), editor::ValueRange{0, 3.4e38}, false, "0.0 and 9.9"},
        {99.99f, fixed(5, 2), std::nullopt, true, ""},
        {100.0f, fixed(5, 2), std::nullopt, false, "-9.99 and 99.99"},
        {99999.9f, whole(5), std::nullopt, true, ""},
        {100000.0f, whole(5), std::nullopt, false, "-9999 and 99999"},
        {1.5f, whole(3), editor::ValueRange{2, 999}, false, "2 and 999"},
    };
    for (const Case& c : cases) {
        // Only a refusal opens a box; a step pushed for a taken value would be left over and
        // answer a later one.
        if (!c.taken) kit.push(Step::ok());
        EXPECT_EQ(f.fitsModuleFile("POW", c.value, c.field, c.limits), c.taken) << c.value;
        if (!c.taken) {
            ASSERT_FALSE(kit.transcript().empty());
            EXPECT_NE(kit.transcript().back().find(std::string("POW must lie between ") + c.range + "."),
                      std::string::npos)
                << kit.transcript().back();
            EXPECT_NE(kit.transcript().back().find("box \"Input Error\""), std::string::npos);
        }
        kit.clearTranscript();
    }
    kit.push(Step::ok());
    // Here the whole message is compared, including the refused value itself.
    EXPECT_FALSE(f.fitsModuleFile("GL", 123.4f, fixed(5, 2)));
    expectTranscript({okBox("Input Error",
                            "The value 123.4 of GL cannot be taken:\rGL must lie between -9.99 and 99.99.")});
}

// The family is empty as well, yet the box names the code: a wrong code is reported whatever the
// position.
TEST_F(FamilyDialogsTest, EditGsWithAnotherCodeIsAProgrammingError) {
    kit.push(Step::ok());
    EXPECT_EQ(f.Edit_GS(1, 3), 0);
    expectTranscript(
        {okBox("Function RV_EDIT_GS:", "Programming Error\rThe function should be called with a code of 0, 1 or 2.")});
}

// ---------------------------------------------------------------- checks and print-outs

TEST_F(FamilyDialogsTest, CheckAllCountsTheValidModules) {
    // An empty family counts as valid and records no check.
    EXPECT_EQ(f.CheckAll(), 1);
    add(1, "One");
    TestRecord& two = add(2, "Two");
    EXPECT_EQ(f.CheckAll("Y"), 1);
    two.value = -3.0f;
    // One failing module makes the answer 0. Called without "Y", the checks are recorded with "-".
    EXPECT_EQ(f.CheckAll(), 0);
    EXPECT_EQ(f.checks, std::vector<std::string>({"Check 1 Y", "Check 2 Y", "Check 1 -", "Check 2 -"}));
}

// The form feed stands between modules and not after the last. The old print file is replaced
// without a question, and afterwards the overwriteAll flag is back at 0 and unit 32 is closed.
TEST_F(FamilyDialogsTest, PrintAllWritesEveryModuleWithFormFeedsBetween) {
    add(1, "One");
    add(2, "Two");
    writeFile("QAVO2000.prt", "old print file\n");
    kit.push(Step::printDialog(true));
    EXPECT_EQ(f.PrintAll(), 1);
    EXPECT_EQ(readFile("QAVO2000.prt"), "Module 1\n\f\nModule 2\n");
    EXPECT_EQ(sv.sg.flags().overwriteAll, 0);
    EXPECT_FALSE(sv.units.isOpen(32));
    const std::vector<std::string>& t = kit.transcript();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.back(), "print " + quote(at("QAVO2000.prt")) + " width=80");
    kit.clearTranscript();

    kit.push(Step::printDialog(true));
    // Printing one module starts the file afresh, so nothing of the print-out before remains.
    EXPECT_EQ(f.Print(2), 1);
    EXPECT_EQ(readFile("QAVO2000.prt"), "Module 2\n");
    kit.clearTranscript();

    // Module 2 now fails to print. Both calls must answer 0 and nothing may go to the printer; no
    // print dialog step is pushed, since none should be asked for.
    f.printFails = 2;
    EXPECT_EQ(f.PrintAll(), 0);
    EXPECT_EQ(f.Print(2), 0);
    for (const std::string& line : kit.transcript()) EXPECT_EQ(line.rfind("print ", 0), std::string::npos) << line;
    kit.clearTranscript();
}

}  // namespace
}  // namespace qavo::moduletest
