// The module family pattern: the record store (growth, spare records,
// finders, numbering, menu strings), the identification block, saving,
// deleting, the reading frame and the writer of module files.

#include <cmath>
#include <limits>
#include <set>

#include "module_fixture.h"
#include "modules/families.h"
#include "resources/ids/services_dialogs.h"
#include "test_family.h"
#include "testing/child_process.h"

namespace qavo::moduletest {
namespace {

using kit::Step;

// Each test gets a fresh fixture, so f starts without records. The helpers build modules in a
// known state of change and clear the transcript before they return, so the boxes and status lines
// a test then expects come from the calls it makes itself.
class FamilyTest : public ModuleTest {
protected:
    // f is a member and so is constructed before this body runs: it takes sv and net first, and
    // network() is called afterwards.
    FamilyTest() { network(); }

    // A module made as the Add New command makes it: no file, a name.
    TestRecord& add(int number, std::string_view name = "") {
        // The third argument 0 creates the record without reading a file, which leaves its file
        // name blank. A blank name alone already makes IsChanged() answer 1.
        EXPECT_EQ(f.Read(number, "", 0), 1);
        TestRecord* r = f.recordFor(number);
        r->name.assign(name);
        kit.clearTranscript();
        return *r;
    }
    // A module that matches its saved file: standard name, not changed.
    TestRecord& clean(int number, std::string_view name = "") {
        // add() leaves the file name blank, so clearing the flag would not be enough: the standard
        // name has to be set as well before Save() and Delete() treat the module as unchanged.
        TestRecord& r = add(number, name);
        r.fileName = f.standardFileName(number);
        r.changed = 0;
        kit.clearTranscript();
        return r;
    }
    // Builds the block that opens the module's messages: heading("Dam A", 12) gives "Reservoir
    // module: Dam A", "Module number: 12" and an empty line, parted by \r. An empty name leaves no
    // blank after the colon.
    std::string heading(std::string_view name, int number) {
        return "Reservoir module:" + (name.empty() ? std::string() : " " + std::string(name)) +
               "\rModule number: " + std::to_string(number) + "\r\r";
    }
    // Deletes every record without questions.
    void dropAll() {
        // Both marks of a change are removed, the flag and a file name that does not fit the
        // number. Either one left standing would make DeleteAll() ask and use up script steps. The
        // loop ends at GetCount(), as the spare records hold no module.
        for (int p = 1; p <= f.GetCount(); ++p) {
            f.record(p)->changed = 0;
            f.record(p)->fileName = f.standardFileName(f.record(p)->number);
        }
        EXPECT_EQ(f.DeleteAll(), 1);
        kit.clearTranscript();
    }

    TestFamily f{sv, net};
};

// ---------------------------------------------------------------- the store

TEST_F(FamilyTest, GrowsByThreeSlotsAndTakesTheSpareRecordsFirst) {
    // Worked through: the first New() allocates three slots and the next two use them up; the
    // fourth finds none left and brings the total to 6, the seventh to 9. This local Step hides
    // kit::Step inside the test.
    struct Step {
        int position, count, allocated;
    } steps[] = {{1, 1, 3}, {2, 2, 3}, {3, 3, 3}, {4, 4, 6}, {5, 5, 6}, {6, 6, 6}, {7, 7, 9}};
    for (const auto& s : steps) {
        EXPECT_EQ(f.New(), s.position);
        EXPECT_EQ(f.GetCount(), s.count);
        EXPECT_EQ(f.allocated(), s.allocated);
    }
    // The spare records are initialised (number -1); Find(-1) is the last of them.
    EXPECT_EQ(f.Find(-1), 9);
    // Seven of nine slots are in use, so positions 8 and 9 are spare. record() reaches them
    // although they lie above GetCount().
    EXPECT_EQ(f.record(8)->number, -1);
    expectSilent();
}

// The refusal comes before any allocation: allocated() stays 0, and Read(), which needs a new
// record too, answers 0 without a box.
TEST_F(FamilyTest, NewIsRefusedWhenTheSystemIsNotSound) {
    sv.sg.flags().systemOk = 0;
    EXPECT_EQ(f.New(), 0);
    EXPECT_EQ(f.allocated(), 0);
    EXPECT_EQ(f.Read(3, "", 0), 0);
    expectSilent();
}

// New() still answers position 1 after the failure, so its result does not tell a caller that the
// initialisation failed; the box does. One box is expected although three slots are allocated.
TEST_F(FamilyTest, AFailedInitIsReportedAndTheRecordStaysInUse) {
    f.initFails = 1;
    oks(1);
    EXPECT_EQ(f.New(), 1);
    EXPECT_EQ(f.allocated(), 3);
    expectBoxes({okBox("Initialisation Error",
                       "The function RV_INIT failed. The Reservoir record could not be innitialised.")});
}

// Modules 5 and 6 take positions 1 and 2 of three slots, so the spare at 3 answers Find(-1). Once
// record 2 is renumbered to 5, both positions hold 5 and the higher one wins, while 6 is no longer
// found and gives 0.
TEST_F(FamilyTest, FindAnswersTheLastMatch) {
    add(5);
    add(6);
    EXPECT_EQ(f.Find(5), 1);
    EXPECT_EQ(f.Find(6), 2);
    EXPECT_EQ(f.Find(99), 0);
    EXPECT_EQ(f.Find(-1), 3);
    f.setNumber(*f.record(2), 5);
    EXPECT_EQ(f.Find(5), 2);
    EXPECT_EQ(f.Find(6), 0);
}

// The finder answers what a search of positions m down to 1 answers, for
// every number held and some that are not, through every way a record or its
// number changes.
TEST_F(FamilyTest, FindAnswersAsTheSearchDoesThroughEveryChange) {
    // Compares Find() and recordOf() with a plain search made on the spot. Position 0 stands for
    // not found, and recordOf() must then be null. The text passed in names the last change, so
    // that a failure shows which step broke the finder.
    const auto expectAsSearch = [&](const std::string& after) {
        // These probes are tried whatever the store holds: the spare number -1, zero, a few
        // ordinary numbers and the smallest int. The numbers now held are added to them below, and
        // the set drops duplicates.
        std::set<int> numbers{-1, 0, 1, 2, 99, 10000, std::numeric_limits<int>::min()};
        for (int p = 1; p <= f.allocated(); ++p) numbers.insert(f.record(p)->number);
        for (int k : numbers) {
            int searched = 0;
            // Going down from allocated() and stopping at the first hit gives the last match,
            // spare records included.
            for (int p = f.allocated(); p >= 1 && searched == 0; --p) {
                if (f.record(p)->number == k) searched = p;
            }
            EXPECT_EQ(f.Find(k), searched) << "number " << k << " after " << after;
            EXPECT_EQ(f.recordOf(k), searched == 0 ? nullptr : f.recordAt(searched)) << k << " after " << after;
        }
    };
    // With nothing allocated the search loop does not run, so each probe must give 0 and a null
    // record.
    expectAsSearch("nothing");
    add(5);
    add(6);
    add(7);
    add(8);  // the array grows to six records, two of them spare
    expectAsSearch("four reads");
    // The numbers by position are now 5, 6, 7, 6, -1, -1, so Find(6) has to move from 2 to 4.
    f.setNumber(*f.record(4), 6);  // two records of 6: the last one counts
    expectAsSearch("a number set twice");
    // Writing the field directly, without setNumber(), must reach the finder too: 9 is found at 2,
    // and 6 is still found at 4.
    f.record(2)->number = 9;  // an assignment of the number
    expectAsSearch("an assignment");
    *f.record(1) = *f.record(3);  // a whole record: 7 twice
    expectAsSearch("a record assigned");
    // The copy starts with number 7. Renumbering it must leave the family's own 7 at position 3 as
    // the answer.
    TestRecord copy = *f.record(3);  // a copy belongs to no family
    copy.number = 44;
    expectAsSearch("a copy renumbered");
    // Position 4 gets number -1 again, so 6 disappears from the store and the next read can take
    // this slot.
    EXPECT_EQ(f.INIT(4), 1);  // the last module's record made spare
    expectAsSearch("INIT");
    EXPECT_EQ(f.Read(12, "", 0), 1);  // takes that record again
    EXPECT_EQ(f.Find(12), 4);
    expectAsSearch("a read into the spare record");
    // No declines the question whether to look for the missing file, and OK closes the error box
    // that follows.
    kit.push({Step::no(), Step::ok()});
    EXPECT_EQ(f.Read(13, ""), 0);  // the file does not open: the record is given back
    expectAsSearch("a record given back");
    // These modules were made without files or renumbered since, so their names do not fit.
    // Without this loop the deletes below would ask to save.
    for (int p = 1; p <= f.GetCount(); ++p) {
        f.record(p)->changed = 0;
        f.record(p)->fileName = f.standardFileName(f.record(p)->number);
    }
    // Before the call the numbers are 7, 9, 7, 12, -1, -1. The 7 at position 3 goes, which leaves
    // 7, 9, 12, -1, -1: 12 is now found at 3 and 7 at 1.
    EXPECT_EQ(f.Delete(7), 1);  // the last of the two: the records above move down
    expectAsSearch("a delete amid the records");
    // Removes one spare slot, leaving 7, 9, 12, -1. The second Delete(7) then takes position 1,
    // and 9 and 12 move down to 1 and 2.
    EXPECT_EQ(f.Delete(-1), 1);
    expectAsSearch("a spare record deleted");
    EXPECT_EQ(f.Delete(7), 1);
    EXPECT_EQ(f.Find(7), 0);
    expectAsSearch("both records of a number deleted");
    // Module 6 takes the one spare slot left. Module 20 finds none, so the array has to grow again
    // after having shrunk.
    add(6);
    add(20);
    expectAsSearch("reads after deletes");
    dropAll();
    EXPECT_EQ(f.allocated(), 0);
    expectAsSearch("DeleteAll");
    add(3);
    expectAsSearch("a read into a new array");
    kit.clearTranscript();
}

// The answer is the highest number plus one, so {3, 7} gives 8 and gaps below are not filled. When
// 9999 is held, the lowest free number is taken instead: {1, 2, 9999} gives 3 and {9999} gives 1.
// The order of adding makes no difference.
TEST_F(FamilyTest, NextNumberCases) {
    struct Case {
        std::vector<int> modules;
        int next;
    } cases[] = {
        {{}, 1}, {{3, 7}, 8}, {{1, 2, 9999}, 3}, {{9999}, 1}, {{2, 9999, 1, 3}, 4}, {{5}, 6},
    };
    for (const auto& c : cases) {
        // A family of its own for each case keeps the numbers of one case out of the next.
        TestFamily g(sv, net);
        for (int m : c.modules) EXPECT_EQ(g.Read(m, "", 0), 1);
        EXPECT_EQ(g.NextNumber(), c.next) << ::testing::PrintToString(c.modules);
    }
    kit.clearTranscript();
}

// The argument is a rank by module number, counted from 1, not a position: 12, 3 and 7 are added
// in that order, yet rank 1 is module 3. The number is left-aligned in eight columns before the
// bracket. Ranks outside 1 to 3 give blank text of the same width.
TEST_F(FamilyTest, MenuStringsFollowTheNumberOrder) {
    add(12, "Dam A");
    add(3);
    add(7, "Seven");
    struct Case {
        int k;
        std::string text;
    } cases[] = {
        {1, "3       (  )"}, {2, "7       ( Seven )"}, {3, "12      ( Dam A )"}, {4, ""}, {0, ""}, {-1, ""},
    };
    for (const auto& c : cases) {
        FixedText text = f.GetMenuString(c.k);
        EXPECT_EQ(text.width(), 48u);
        EXPECT_EQ(text.trimmed(), c.text) << c.k;
    }
    // GetName() takes the module number, unlike GetMenuString(). A number that is not held gives a
    // blank name.
    EXPECT_EQ(f.GetName(12).trimmed(), "Dam A");
    EXPECT_EQ(f.GetName(12).width(), 20u);
    EXPECT_TRUE(f.GetName(13).blank());
}

TEST_F(FamilyTest, MenuStringsFollowNumberChanges) {
    clean(4, "Four");
    clean(2, "Two");
    EXPECT_EQ(f.GetMenuString(1).trimmed(), "2       ( Two )");
    // Module 2 is clean, so it goes without a question. Module 4 moves up to rank 1, and rank 2
    // becomes blank: the order must be worked out anew after a delete.
    EXPECT_EQ(f.Delete(2), 1);
    EXPECT_EQ(f.GetMenuString(1).trimmed(), "4       ( Four )");
    EXPECT_TRUE(f.GetMenuString(2).blank());
}

TEST_F(FamilyTest, MsgModuleWritesTheIdentificationBlock) {
    add(12, "Dam A");
    // The argument is a position: position 1 holds module 12. For a position out of range the
    // block says "Unnamed or Error" and prints the position itself as the number.
    f.MsgModule(1);
    EXPECT_EQ(sv.es.errorString().trimmed(), heading("Dam A", 12));
    f.MsgModule(0);
    EXPECT_EQ(sv.es.errorString().trimmed(), "Reservoir module: Unnamed or Error\rModule number: 0\r\r");
    f.MsgModule(2);  // a spare record is out of range
    EXPECT_EQ(sv.es.errorString().trimmed(), "Reservoir module: Unnamed or Error\rModule number: 2\r\r");
}

// ---------------------------------------------------------------- saving

TEST_F(FamilyTest, IsChangedCases) {
    // A module with a clear flag still counts as changed when its file name does not fit its
    // folder and number. The test is loose: ABCRV45.DAT contains the stem ABCRV4 and so passes for
    // module 4, and case is ignored, while ABCRV5.DAT or another folder does not pass.
    const std::string folder = dir.string() + "/";
    struct Case {
        std::string what;
        std::string fileName;  // "" = the standard name
        int changed;
        int result;
    } cases[] = {
        {"clean", "", 0, 0},
        {"changed flag", "", 1, 1},
        {"blank file name", " ", 0, 1},
        {"another folder", "/elsewhere/ABCRV4.DAT", 0, 1},
        {"another number", folder + "ABCRV5.DAT", 0, 1},
        {"the stem inside a longer number", folder + "ABCRV45.DAT", 0, 0},
        {"other case", folder + "abcrv4.dat", 0, 0},
    };
    for (const auto& c : cases) {
        TestRecord& r = clean(4);
        // An empty string in the table keeps the standard name set by clean(). The case of a blank
        // name therefore has to use a single space.
        if (!c.fileName.empty()) r.fileName.assign(c.fileName);
        r.changed = c.changed;
        EXPECT_EQ(f.IsChanged(4), c.result) << c.what;
        // Flag and name are put right again so that DeleteAll() asks nothing, and the next case
        // can use number 4 again.
        r.changed = 0;
        r.fileName = f.standardFileName(4);
        EXPECT_EQ(f.DeleteAll(), 1);
        kit.clearTranscript();
    }
    // The last DeleteAll() released the whole array, so neither number is held. An unknown number
    // answers 0, not an error.
    EXPECT_EQ(f.IsChanged(-1), 0);
    EXPECT_EQ(f.IsChanged(77), 0);
}

TEST_F(FamilyTest, TheNodeChangedMarksOfItsRoutesCountAsChanges) {
    TestRecord& r = clean(4);
    ASSERT_EQ(f.AddInflow(4, 8, " "), 1);
    ASSERT_EQ(f.AddOutflow(4, 9, " "), 1);
    // With the flag cleared and the standard name in place, the answers that follow depend on the
    // marks of routes 8 and 9 alone.
    r.changed = 0;
    EXPECT_EQ(f.IsChanged(4), 0);
    ASSERT_EQ(net.rt.setNodeChanged(9, 0), 1);
    EXPECT_EQ(f.IsChanged(4), 1);
    // Clearing the mark of the outflow route first makes the next IsChanged() rest on the inflow
    // route, so both kinds of route are tested separately.
    ASSERT_EQ(net.rt.RT_FNSaved(9, 0), 1);
    ASSERT_EQ(net.rt.setNodeChanged(8, 1), 1);
    EXPECT_EQ(f.IsChanged(4), 1);
    // A declined save clears the marks as a save would.
    kit.push(Step::no());
    EXPECT_EQ(f.Save(4, 1), 1);
    EXPECT_EQ(net.rt.RT_FNChanged(8, 1), 0);
    EXPECT_EQ(f.IsChanged(4), 0);
    expectBoxes({askYes("Save?", heading("", 4) + "This Reservoir module was changed - do you want to save it?", 2)});
}

// A result of 1 means the matter is settled, not that a file was written: a declined save also
// gives 1 and clears the flag. Without asking, a changed module is written at once, and an
// unchanged one gives 0 and writes nothing.
TEST_F(FamilyTest, SaveAnswers) {
    const std::string changedQuestion = "This Reservoir module was changed - do you want to save it?";
    const std::string unchangedQuestion = "This Reservoir module was not changed - save it anyway?";
    struct Case {
        int changed;
        int ask;
        int answer;  // 0: no question
        int result;
        bool written;
    } cases[] = {
        {1, 1, kit::kYes, 1, true}, {1, 1, kit::kNo, 1, false}, {1, 0, 0, 1, true},
        {0, 1, kit::kYes, 1, true}, {0, 1, kit::kNo, 1, false}, {0, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        const std::string what = "changed " + std::to_string(c.changed) + " ask " + std::to_string(c.ask) + " answer " +
                                 std::to_string(c.answer);
        TestRecord& r = clean(4, "Dam");
        r.value = 12.5f;
        r.changed = c.changed;
        // The file of the case before has to go first. Otherwise its presence would pass for a new
        // save, and a write would meet the output check for an existing file.
        fs::remove(at("ABCRV4.DAT"));
        if (c.answer != 0) kit.push(Step::answer(c.answer));
        EXPECT_EQ(f.Save(4, c.ask), c.result) << what;
        EXPECT_EQ(fs::exists(at("ABCRV4.DAT")), c.written) << what;
        EXPECT_EQ(r.changed, c.result == 1 ? 0 : c.changed) << what;
        std::vector<std::string> expected;
        if (c.answer != 0) {
            expected.push_back(
                askYes("Save?", heading("Dam", 4) + (c.changed ? changedQuestion : unchangedQuestion), c.answer));
        }
        expectBoxes(expected);
        EXPECT_EQ(f.Delete(4) + f.DeleteAll(), 2);
    }
}

// The refused value stops the write, and Save() may clear the flag only after success; otherwise
// the unsaved data would no longer count as changed.
TEST_F(FamilyTest, AFailedWriteKeepsTheModuleChanged) {
    TestRecord& r = clean(4, "Dam");
    r.value = std::numeric_limits<float>::quiet_NaN();
    r.changed = 1;
    oks(1);
    EXPECT_EQ(f.Save(4, 0), 0);
    EXPECT_EQ(r.changed, 1);
    EXPECT_FALSE(fs::exists(at("ABCRV4.DAT")));
    expectBoxes({okBox("Output File Error", heading("Dam", 4) +
                                                "The module was NOT saved: the value of value is not a number.\r"
                                                "The module file was left as it was.")});

    // A module of each family that only its file name marks as changed (a
    // new one, or one taken from another file): a write refused for a value
    // or at the output check keeps that name, so the module still counts as
    // changed and deleting it asks to save it; the old file stays.
    Families families(sv, net);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The families share Save(), Delete() and IsChanged() through ModuleFamily, but their read
    // functions have different names and their records different fields. The functions held here
    // cover those differences, so one loop can serve all four.
    struct Case {
        const char* code;
        ModuleFamily& family;
        std::function<int()> add;                  // module 1 as Add New makes it
        std::function<void(ModuleRecord&)> spoil;  // a value the writer refuses
        std::function<void(ModuleRecord&)> fit;    // what an empty module needs to be written
        const char* question;
    };
    // The runoff module is the one that needs preparation before it can be written, so the other
    // fit functions are empty. The lambdas refer to families and nan, which live until the end of
    // the test.
    const Case cases[] = {
        {"RU", families.ru, [&] { return families.ru.RU_Read(1, "", 0); },
         [&](ModuleRecord& m) { static_cast<RunoffRecord&>(m).area = nan; },
         [](ModuleRecord& m) { static_cast<RunoffRecord&>(m).evaporation.fill(100.0f); },
         "This Runoff Module was changed - do you want to save it?"},
        {"CR", families.cr, [&] { return families.cr.CR_Read(1, "", 0); },
         [&](ModuleRecord& m) { static_cast<ChannelRecord&>(m).bedLoss = nan; }, [](ModuleRecord&) {},
         "This Channel Module was changed - do you want to save it?"},
        {"RR", families.rr, [&] { return families.rr.RR_Read(1, "", 0); },
         [&](ModuleRecord& m) { static_cast<IrrigationRecord&>(m).maxAllocation = nan; }, [](ModuleRecord&) {},
         "This Irrigation Module was changed - do you want to save it?"},
        {"RV", families.rv, [&] { return families.rv.RV_Read(1, "", 0); },
         [&](ModuleRecord& m) { static_cast<ReservoirRecord&>(m).power = nan; }, [](ModuleRecord&) {},
         "This Reservoir module was changed - do you want to save it?"},
    };
    const std::string old = "old\n";
    for (const Case& c : cases) {
        // The two passes fail at different points. A NaN is refused with an OK box and no output
        // check. With good values the write gets as far as the output check, where Quit ends it.
        for (const bool refusedValue : {true, false}) {
            const std::string what = std::string(c.code) + (refusedValue ? " refused value" : " quit");
            const std::string file = std::string("ABC") + c.code + "1.DAT";
            // The standard file must exist already: it brings up the output check in the second
            // pass, and its content shows afterwards whether the failed save touched it.
            writeFile(file, old);
            ASSERT_EQ(c.add(), 1) << what;
            ModuleRecord& m = *c.family.recordOf(1);
            // This name is not the standard one, so with the flag cleared below it is the one
            // thing that marks the module as changed.
            const std::string given = at("IMPORTED.DAT");
            m.fileName.assign(given);
            m.changed = 0;
            c.fit(m);
            ASSERT_EQ(c.family.IsChanged(1), 1) << what;
            kit.clearTranscript();

            if (refusedValue) {
                c.spoil(m);
                kit.push(Step::ok());
            } else {
                kit.push(Step::push(dlg::kOutputCheck, dlg::output_check::kQuit));
            }
            EXPECT_EQ(c.family.Save(1, 0), 0) << what;
            // An unused step would mean that the expected box or dialog did not appear and that
            // Save() failed for another reason.
            EXPECT_TRUE(kit.scriptDone()) << what << "\n" << kit.transcriptText();
            // Had Save() put in the standard name before the write succeeded, IsChanged() would
            // answer 0 here and Delete() would drop the data without asking.
            EXPECT_EQ(m.fileName.trimmed(), given) << what;
            EXPECT_EQ(c.family.IsChanged(1), 1) << what;
            EXPECT_EQ(readFile(file), old) << what;

            // Deleting it asks to save it; declined, it goes.
            kit.clearTranscript();
            kit.push(Step::no());
            EXPECT_EQ(c.family.Delete(1), 1) << what;
            const std::vector<std::string> asked = boxes();
            ASSERT_EQ(asked.size(), 1u) << what;
            // The heading differs between the families, so a search for the question is enough.
            // Deleting the module also frees number 1 for the next pass.
            EXPECT_NE(asked[0].find(c.question), std::string::npos) << what << ": " << asked[0];
            kit.clearTranscript();
        }
    }
}

// ---------------------------------------------------------------- deleting

TEST_F(FamilyTest, DeletingTheOnlyModuleReleasesTheArrayWithItsSpares) {
    // Module 3 sits in an array of three slots. Its delete leaves the two spares allocated, and
    // each Delete(-1) then takes one of them, until allocated() is 0 and there is no spare left to
    // find.
    clean(3);
    EXPECT_EQ(f.Delete(3), 1);
    EXPECT_EQ(f.GetCount(), 0);
    EXPECT_EQ(f.allocated(), 2);
    EXPECT_EQ(f.Delete(3), 0);
    EXPECT_EQ(f.Delete(-1), 1);
    EXPECT_EQ(f.Delete(-1), 1);
    EXPECT_EQ(f.allocated(), 0);
    EXPECT_EQ(f.Delete(-1), 0);
    expectSilent();
}

TEST_F(FamilyTest, DeleteClosesTheGapAndSetsTheSystemFlag) {
    clean(1);
    clean(2);
    clean(3);
    // New() is refused while this flag is 0, but Delete() works and sets it back to 1.
    sv.sg.flags().systemOk = 0;
    EXPECT_EQ(f.Delete(2), 1);
    EXPECT_EQ(sv.sg.flags().systemOk, 1);
    EXPECT_EQ(f.GetCount(), 2);
    // The three modules filled the three slots, so removing one leaves two slots and no spare.
    // Module 3 moves from position 3 to 2.
    EXPECT_EQ(f.allocated(), 2);
    EXPECT_EQ(f.Find(1), 1);
    EXPECT_EQ(f.Find(3), 2);
}

// Infinity cannot be written, so answering Yes leads to a failed save and the module stays.
// Answering No gives up the data, and then the same module can go.
TEST_F(FamilyTest, DeleteAsksForAChangedModuleAndKeepsItWhenTheSaveFails) {
    TestRecord& r = clean(4, "Dam");
    r.changed = 1;
    r.value = std::numeric_limits<float>::infinity();
    // CanDelete() asks and tries the save itself, so the same pair of answers has to be pushed
    // again for Delete().
    kit.push({Step::yes(), Step::ok()});
    EXPECT_EQ(f.CanDelete(4), 0);
    kit.push({Step::yes(), Step::ok()});
    EXPECT_EQ(f.Delete(4), 0);
    EXPECT_EQ(f.GetCount(), 1);
    kit.clearTranscript();
    kit.push(Step::no());
    EXPECT_EQ(f.Delete(4), 1);
    EXPECT_EQ(f.GetCount(), 0);
    expectBoxes(
        {askYes("Save?", heading("Dam", 4) + "This Reservoir module was changed - do you want to save it?", 2)});
}

TEST_F(FamilyTest, DeleteReleasesTheRainfileAndClearsTheRouteEnds) {
    TestRecord& r = clean(3, "Dam");
    // The routes keep their other ends at the zero module.
    ASSERT_EQ(net.rt.RT_Read(8, " "), 1);
    ASSERT_EQ(net.rt.RT_SetNUP(8, 0, "ZM"), 1);
    ASSERT_EQ(net.rt.RT_Read(9, " "), 1);
    ASSERT_EQ(net.rt.RT_SetNDN(9, 0, "ZM"), 1);
    ASSERT_EQ(f.AddInflow(3, 8, " "), 1);
    ASSERT_EQ(f.AddOutflow(3, 9, " "), 1);
    EXPECT_EQ(net.rt.record(8)->dnNumber, 3);
    EXPECT_EQ(net.rt.record(9)->upNumber, 3);
    // Route 9 is in out[0], so the unknown route goes in out[1] and the count has to be raised to
    // 2 for the delete to reach it.
    r.out[1] = 77;  // a route that does not exist
    r.outCount = 2;
    r.rainfile = 5;  // no such rainfile
    r.changed = 0;
    kit.clearTranscript();
    oks(4);
    // The delete succeeds although the rainfile and route 77 cannot be released: each problem gets
    // a box, and the module goes all the same.
    EXPECT_EQ(f.Delete(3), 1);
    ASSERT_NE(net.rt.record(8), nullptr) << kit.transcriptText();
    ASSERT_NE(net.rt.record(9), nullptr);
    // The end that pointed at module 3 becomes -1, so neither route refers to a module that is
    // gone.
    EXPECT_EQ(net.rt.record(8)->dnNumber, -1);
    EXPECT_EQ(net.rt.record(9)->upNumber, -1);
    std::vector<std::string> b = boxes();
    ASSERT_GE(b.size(), 2u);
    // The rainfile is reported first and the outflow route last. Just these two texts are
    // compared, so other boxes may stand between them.
    EXPECT_EQ(b.front(), okBox("Delete Reservoir", heading("Dam", 3) + "The Associated Rainfile was not removed."));
    EXPECT_EQ(b.back(),
              okBox("Delete Reservoir",
                    heading("Dam", 3) + "Error Deleting Reservoir Module 3\rOutflow Route 77 was NOT removed."));
    kit.clearTranscript();
}

TEST_F(FamilyTest, DeleteAllDeletesTheSparesFirstAndAsksUntilDeclined) {
    TestRecord& one = clean(1, "One");
    one.changed = 1;
    one.value = std::numeric_limits<float>::quiet_NaN();
    clean(2, "Two");
    EXPECT_EQ(f.allocated(), 3);
    // Module 2 and the spare record go silently; module 1 is asked about: the
    // first save fails, the second question is declined.
    kit.push({Step::yes(), Step::ok(), Step::no(), Step::ok()});
    // The result is 0 because a save failed on the way, although the store ends up empty. Called
    // again on the empty store, DeleteAll() answers 1.
    EXPECT_EQ(f.DeleteAll(), 0);
    EXPECT_EQ(f.allocated(), 0);
    EXPECT_EQ(f.GetCount(), 0);
    const std::string question =
        askYes("Save?", heading("One", 1) + "This Reservoir module was changed - do you want to save it?", 1);
    std::vector<std::string> b = boxes();
    ASSERT_EQ(b.size(), 4u) << kit.transcriptText();
    EXPECT_EQ(b[0], question);
    EXPECT_EQ(b[2],
              askYes("Save?", heading("One", 1) + "This Reservoir module was changed - do you want to save it?", 2));
    EXPECT_EQ(b[3], infoBox("Delete All Reservoirs", "Not all Reservoirs were deleted successfully."));
    kit.clearTranscript();
    EXPECT_EQ(f.DeleteAll(), 1);
}

// ---------------------------------------------------------------- the reading frame

TEST_F(FamilyTest, ReadsAFileAndKeepsItsName) {
    writeFile("DAM.DAT", "3 'Dam A'\n 50.0\n");
    EXPECT_EQ(f.Read(3, at("DAM.DAT")), 1);
    const TestRecord* r = f.recordFor(3);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->name.trimmed(), "Dam A");
    EXPECT_FLOAT_EQ(r->value, 50.0f);
    EXPECT_EQ(r->valid, 1);
    // The flag is 0 after a good read, but the name kept is not the standard one. That is why
    // dropAll() sets the file names too.
    EXPECT_EQ(r->changed, 0);
    EXPECT_EQ(r->fileName.trimmed(), at("DAM.DAT"));
    expectTranscript({status("Reading Reservoir data"), status("Ready")});
    EXPECT_FALSE(sv.units.isOpen(50));
}

TEST_F(FamilyTest, ABlankFileNameReadsTheStandardFile) {
    writeFile("ABCRV3.DAT", "3 'Dam'\n1.\n");
    EXPECT_EQ(f.Read(3, " "), 1);
    EXPECT_EQ(f.recordFor(3)->fileName.trimmed(), at("ABCRV3.DAT"));
    expectSilent();
}

// A file named by the caller that is missing gives one error box, without the offer to look for it
// that a missing standard file brings. A number already held is refused even though the file
// itself is good, and the count stays 1.
TEST_F(FamilyTest, ReadRefusals) {
    writeFile("DAM.DAT", "3 'Dam A'\n 50.0\n");
    oks(1);
    EXPECT_EQ(f.Read(3, at("NONE.DAT")), 0);
    expectTranscript(
        {status("Reading Reservoir data"),
         okBox("Input Error", "The Reservoir Module (*RV*.DAT) file\r" + at("NONE.DAT") + "\rcould not be found."),
         status("Ready")});
    ASSERT_EQ(f.Read(3, at("DAM.DAT")), 1);
    kit.clearTranscript();
    oks(1);
    EXPECT_EQ(f.Read(3, at("DAM.DAT")), 0);
    expectTranscript({status("Reading Reservoir data"),
                      okBox("Input Error",
                            "Reservoir Module:\rModule number: 3\r"
                            "already exists in the Network and can not be added again."),
                      status("Ready")});
    EXPECT_EQ(f.GetCount(), 1);
}

TEST_F(FamilyTest, TheCreateOnlyValueMakesAnEmptyModule) {
    EXPECT_EQ(f.Read(3, "", 0), 1);
    EXPECT_TRUE(f.recordFor(3)->fileName.blank());
    kit.push({Step::no(), Step::ok()});
    EXPECT_EQ(f.Read(4, "", 1), 0);  // 1 reads the file, which is not there
    EXPECT_EQ(f.Read(5, "", -2), 1);
    // Modules 3 and 5 remain. Module 4 took a record for its read and gave it back when the file
    // did not open.
    EXPECT_EQ(f.GetCount(), 2);
    kit.clearTranscript();
}

TEST_F(FamilyTest, AFileThatDoesNotOpenGivesTheRecordBack) {
    add(1);
    const std::string name = at("ABCRV4.DAT");
    kit.push({Step::no(), Step::ok()});
    EXPECT_EQ(f.Read(4, ""), 0);
    EXPECT_EQ(f.GetCount(), 1);
    EXPECT_EQ(f.Find(4), 0);
    EXPECT_EQ(f.allocated(), 3);
    // The heading is the one for a position out of range. It shows position 2, where the record
    // had been, and not module number 4.
    expectTranscript({
        status("Reading Reservoir data"),
        "box \"Input file error\" icon=question buttons=yesno default=2 text=" +
            quote("The input file\r" + name + "\rcould not be found.\rDo you want to look for it?") + " -> 2",
        okBox("Input File Error", "Reservoir module: Unnamed or Error\rModule number: 2\r\rError reading file " + name +
                                      "\rThe last line read was line 0"),
        status("Ready"),
    });
    // The record given back is taken by the next read.
    writeFile("ABCRV5.DAT", "5 'Five'\n1.\n");
    EXPECT_EQ(f.Read(5, ""), 1);
    EXPECT_EQ(f.Find(5), 2);
    EXPECT_EQ(f.allocated(), 3);
}

TEST_F(FamilyTest, ReadErrorsNameTheLastLineRead) {
    const std::string errorsAtEnd = "There were errors in the input file.\rEdit the module and check.";
    struct Case {
        std::string content;
        std::string message;  // after the heading; "" none
        int valid;
    } cases[] = {
        {"3 'Dam'\n 50.0\n", "", 1},
        {"", "Error reading file @\rThe last line read was line 0", 0},
        {"3\n", "Error reading file @\rThe last line read was line 0", 0},
        {"3 'Dam'\n abc\n", "Error reading file @\rThe last line read was line 1", 0},
        {"3 'Dam'\n", "Error reading file @\rThe last line read was line 1", 0},
        {"3 'Dam'\n -1.0\n", "Error reading file @\rThe last line read was line 1", 0},
        {"3 'Dam'\n 150\n", "The value is too large.", 0},
        {"3 'Dam'\r\n 50.0\r\n", "", 1},
    };
    for (const auto& c : cases) {
        writeFile("DAM.DAT", c.content);
        // A value such as 150 can be read but is too large. It gets its own box and then a closing
        // one, so two OKs are needed where a reading error needs one.
        const bool dataError = !c.message.empty() && c.message.rfind("Error reading", 0) != 0;
        oks(c.message.empty() ? 0 : dataError ? 2 : 1);
        EXPECT_EQ(f.Read(3, at("DAM.DAT")), 1) << c.content;
        const TestRecord* r = f.recordFor(3);
        EXPECT_EQ(r->valid, c.valid) << c.content;
        std::vector<std::string> b = boxes();
        std::string m = c.message;
        // The @ in the table stands for the full path, which is known only when the test runs.
        if (const auto p = m.find('@'); p != std::string::npos) m.replace(p, 1, at("DAM.DAT"));
        // The name appears in the heading only if the first line was read in full. The empty file
        // and the line "3" therefore give a heading without one.
        const std::string name = c.content.find("Dam") != std::string::npos ? "Dam" : "";
        std::vector<std::string> expected;
        if (!m.empty()) {
            expected.push_back(okBox("Input File Error", heading(name, 3) + m));
            if (dataError) expected.push_back(okBox("Input File Error", heading(name, 3) + errorsAtEnd));
        }
        EXPECT_EQ(b, expected) << c.content;
        EXPECT_FALSE(sv.units.isOpen(50));
        kit.clearTranscript();
        dropAll();
    }
}

TEST_F(FamilyTest, ANumberConflictMarksTheModuleChanged) {
    writeFile("DAM.DAT", "12 'Dam'\n 5\n");
    oks(1);
    // The number passed by the caller wins over the 12 in the file. The data is valid, but it
    // differs from what the file says, so the module is marked changed.
    EXPECT_EQ(f.Read(7, at("DAM.DAT")), 1);
    const TestRecord* r = f.recordFor(7);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->changed, 1);
    EXPECT_EQ(r->valid, 1);
    EXPECT_EQ(f.Find(12), 0);
    expectBoxes({okBox("Module number conflict",
                       heading("Dam", 7) +
                           "There is a conflict between the module number and the module number in the input file.\r"
                           "The module has been marked as 'changed'. You will be reminded to save this module!")});
}

// ---------------------------------------------------------------- writing module files

TEST_F(FamilyTest, NamesWithApostrophesAreWrittenDoubledAndReadBackAsOne) {
    TestRecord& r = add(3, "O'Brien's 'Dam'");
    r.value = 2.5f;
    EXPECT_EQ(f.Write(3), 1);
    // Each apostrophe inside the name is doubled and the whole is put in quotes, so the name ends
    // in three: two for its own last apostrophe and one that closes it.
    EXPECT_EQ(readFile("ABCRV3.DAT"), "3 'O''Brien''s ''Dam'''\n   2.5\n");
    // Number 3 must be free again, or the read would be refused as a duplicate.
    dropAll();
    EXPECT_EQ(f.Read(3, ""), 1);
    EXPECT_EQ(f.recordFor(3)->name.trimmed(), "O'Brien's 'Dam'");
    EXPECT_EQ(f.recordFor(3)->valid, 1);
    expectSilent();
}

// The value has six columns with one decimal: 7.0 is written as "   7.0", while 123456.7 and
// -99999.0 need eight characters. Infinity is reported with the same words as NaN. The file
// exists, yet no output check is scripted, as the refusal comes before it.
TEST_F(FamilyTest, ARefusedValueLeavesTheFileAsItWas) {
    writeFile("ABCRV3.DAT", "old content\n");
    TestRecord& r = add(3, "Dam");
    struct Case {
        float value;
        std::string reason;
    } cases[] = {
        {123456.7f, "does not fit its field in the module file."},
        {-99999.0f, "does not fit its field in the module file."},
        {std::numeric_limits<float>::quiet_NaN(), "is not a number."},
        {-std::numeric_limits<float>::infinity(), "is not a number."},
    };
    for (const auto& c : cases) {
        r.value = c.value;
        oks(1);
        EXPECT_EQ(f.Write(3), 0);
        EXPECT_EQ(readFile("ABCRV3.DAT"), "old content\n");
        expectBoxes({okBox("Output File Error", heading("Dam", 3) + "The module was NOT saved: the value of value " +
                                                    c.reason + "\rThe module file was left as it was.")});
    }
    // One entry in the folder means that the refused writes left no extra file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(FamilyTest, AWriteReplacesTheFileWhole) {
    writeFile("ABCRV3.DAT", "old content that is longer than the new one\n");
    TestRecord& r = add(3, "Dam");
    r.value = 7.0f;
    // With this flag set an existing file is replaced without the output check, so the test needs
    // no scripted answer.
    sv.sg.flags().overwriteAll = 1;
    EXPECT_EQ(f.Write(3), 1);
    // The new content is shorter than the old, so any rest of the old text after it would show
    // here.
    EXPECT_EQ(readFile("ABCRV3.DAT"), "3 'Dam'\n   7.0\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    EXPECT_FALSE(sv.units.isOpen(51));
    expectSilent();
}

TEST_F(FamilyTest, QuittingTheOutputCheckLeavesTheFileAsItWas) {
    writeFile("ABCRV3.DAT", "old\n");
    TestRecord& r = add(3, "Dam");
    r.value = 7.0f;
    kit.push(Step::push(dlg::kOutputCheck, dlg::output_check::kQuit));
    EXPECT_EQ(f.Write(3), 0);
    EXPECT_EQ(readFile("ABCRV3.DAT"), "old\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    kit.clearTranscript();
    // Overwrite.
    kit.push(Step::push(dlg::kOutputCheck, dlg::output_check::kOverwrite));
    EXPECT_EQ(f.Write(3), 1);
    EXPECT_EQ(readFile("ABCRV3.DAT"), "3 'Dam'\n   7.0\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    kit.clearTranscript();
}

// A full disk (a file-size limit here), a read-only module file replaced
// after Overwrite, and a folder without write permission (in which the
// writable module file is not written in place): the old file stays as it
// was, or keeps its permission bits, and a failure says why under the
// module's heading.
TEST_F(FamilyTest, AFailingDiskLeavesTheModuleFileAsItWas) {
    const std::string old = "old content\n";
    writeFile("ABCRV3.DAT", old);
    TestRecord& r = add(3, "Dam");
    r.name.assign(std::string(20, 'D'));
    r.value = 7.0f;
    r.changed = 1;
    sv.lg.text(1);
    sv.sg.flags().overwriteAll = 1;
    // The checks are joined into the result of the lambda, since a failed EXPECT inside a child
    // process would not count in this one. The limit of 8 bytes is well below the 32 that this
    // module needs.
    EXPECT_TRUE(test::inChild(
        [&] {
            kit.push(Step::ok());
            const bool failed = f.Save(3, 0) == 0;
            return boxesWere({okBox("Output File Error", heading(std::string(20, 'D'), 3) + "The file " +
                                                             at("ABCRV3.DAT") +
                                                             "\rcould not be written: File too large."
                                                             "\rThe old file was kept.")}) &&
                   failed && r.changed == 1;
        },
        {.fileSize = 8}));
    EXPECT_EQ(readFile("ABCRV3.DAT"), old);
    // The unfinished output must be gone as well, so the old file is the sole entry.
    EXPECT_EQ(listing(), std::vector<std::string>{"ABCRV3.DAT"});
}

TEST_F(FamilyTest, AReadOnlyModuleFileReplacedAfterOverwriteStaysReadOnly) {
    writeFile("ABCRV3.DAT", "old\n");
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read;
    fs::permissions(at("ABCRV3.DAT"), readOnly, fs::perm_options::replace);
    TestRecord& r = add(3, "Dam");
    r.value = 7.0f;
    kit.push(Step::push(dlg::kOutputCheck, dlg::output_check::kOverwrite));
    EXPECT_EQ(f.Write(3), 1);
    EXPECT_EQ(readFile("ABCRV3.DAT"), "3 'Dam'\n   7.0\n");
    // Replacing the content must not give the file fresh default permissions.
    EXPECT_EQ(fs::status(at("ABCRV3.DAT")).permissions(), readOnly);
    kit.clearTranscript();
}

TEST_F(FamilyTest, AFolderWithoutWritePermissionLeavesTheModuleFileAsItWas) {
    writeFile("ABCRV3.DAT", "old\n");
    // The file itself is open to everyone, so the refusal can come only from the folder.
    fs::permissions(at("ABCRV3.DAT"), fs::perms::all, fs::perm_options::replace);
    TestRecord& r = add(3, "Dam");
    r.value = 7.0f;
    sv.lg.text(1);
    sv.sg.flags().overwriteAll = 1;
    const test::ReadOnlyFolder readOnly(dir);
    EXPECT_TRUE(test::inChild(
        [&] {
            kit.push({Step::ok(), Step::push(dlg::kOutputCheck, dlg::output_check::kQuit)});
            const bool failed = f.Write(3) == 0;
            return boxesWere({okBox("Output File Error", "The file " + at("ABCRV3.DAT") +
                                                             "\rcould not be written: Permission denied."
                                                             "\rThe old file was kept.")}) &&
                   failed;
        },
        {.otherUser = true}));
    EXPECT_EQ(readFile("ABCRV3.DAT"), "old\n");
}

// A field that is too narrow is filled with asterisks and its name is kept as refused: 10.0 needs
// four characters and gets "***" in three. F drops the zero before the point, so -0.5 fits four
// columns as "-.50". trunc cuts towards zero, so -1.7 gives -1. left() neither cuts nor refuses:
// 123456 runs past its five columns.
TEST(ModuleFileWriterTest, FieldsAndRefusals) {
    struct Case {
        std::function<void(ModuleFileWriter&)> write;
        std::string line;
        std::string refusedField;
    } cases[] = {
        {[](ModuleFileWriter& w) { w.F(650.0f, 7, 0, "a"); }, "   650.", ""},
        {[](ModuleFileWriter& w) { w.F(-0.5f, 4, 2, "a"); }, "-.50", ""},
        {[](ModuleFileWriter& w) { w.F(10.0f, 3, 1, "POW"); }, "***", "POW"},
        {[](ModuleFileWriter& w) { w.Fleft(12.5f, 6, 1, "a"); }, "12.5", ""},
        {[](ModuleFileWriter& w) { w.trunc(99.9f, 3, "a"); }, " 99", ""},
        {[](ModuleFileWriter& w) { w.trunc(-1.7f, 3, "a"); }, " -1", ""},
        {[](ModuleFileWriter& w) { w.trunc(1000.0f, 3, "evap"); }, "***", "evap"},
        {[](ModuleFileWriter& w) { w.trunc(3e30f, 5, "SL"); }, "*****", "SL"},
        {[](ModuleFileWriter& w) { w.I(12345, 4, "route"); }, "****", "route"},
        {[](ModuleFileWriter& w) { w.digits(1990).put(" ").quoted("it's  "); }, "1990 'it''s'", ""},
        {[](ModuleFileWriter& w) { w.quoted(""); }, "''", ""},
        {[](ModuleFileWriter& w) { w.quoted(" ", false).put(" "); }, "' '", ""},
        {[](ModuleFileWriter& w) { w.put(" 1").blanks(3); }, " 1", ""},
        {[](ModuleFileWriter& w) { w.left(12, 5).put("|"); }, "12   |", ""},
        {[](ModuleFileWriter& w) { w.left(-3, 5).put("|"); }, "-3   |", ""},
        {[](ModuleFileWriter& w) { w.left(123456, 5).put("|"); }, "123456|", ""},
    };
    for (const auto& c : cases) {
        ModuleFileWriter w;
        c.write(w);
        // With true, blanks at the end of the line are removed, which is why Fleft(12.5, 6, 1)
        // shows as "12.5". Without the argument they stay, as "a  " shows below.
        w.endLine(true);
        ASSERT_EQ(w.lines().size(), 1u);
        EXPECT_EQ(w.lines()[0], c.line);
        EXPECT_EQ(w.refusedField(), c.refusedField) << c.line;
    }
    ModuleFileWriter w;
    w.put("a  ").endLine();
    w.put("b").endLine();
    // The first refusal is kept and later ones are ignored, so the message names the field that
    // failed first.
    w.refuse("first", "one");
    w.refuse("second", "two");
    EXPECT_EQ(w.content(), "a  \nb\n");
    EXPECT_EQ(w.refusedField(), "first");
    EXPECT_EQ(w.refusedReason(), "one");
}

}  // namespace
}  // namespace qavo::moduletest
