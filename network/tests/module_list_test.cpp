// The Network Pointer Array and the Summary Pointer Array: counts, growth by
// three, first-match finders, deletion with its messages, the text form of
// an entry and its splitting.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "network/network.h"
#include "testing/services_fixture.h"

namespace qavo {
namespace {

using kit::transcript::infoBox;
using kit::transcript::okBox;

// Checks the two growing arrays of a network, one of module records and one of summary elements,
// directly through ModuleList. Three sizes matter throughout: the records in use (n), the records
// held including free ones (m), and the slots allocated. Adding uses a free record or grows the
// array by three, deleting closes the gap, and the finders return a position counted from 1, or 0
// for none. Refusals that show a box need an answer pushed beforehand, and the transcript is then
// compared with the exact text.
class ModuleListTest : public test::ServicesFixture {
protected:
    ModuleListTest() : ServicesFixture({.resources = true}) {}

    // The list as module texts, records 1..n.
    std::vector<std::string> modules() const {
        std::vector<std::string> out;
        for (int i = 1; i <= list.moduleCount(); ++i) out.push_back(list.SY_GetModString(i).trimmed());
        return out;
    }
    std::vector<std::string> elements() const {
        std::vector<std::string> out;
        for (int i = 1; i <= list.summaryCount(); ++i) out.push_back(list.SY_GetSEString(i).trimmed());
        return out;
    }
    // The ASSERT leaves only this helper when an add fails; the calling test goes on and may
    // report further failures.
    void add(std::string_view code, int number) { ASSERT_EQ(list.SY_AddMR(code, number), 1); }
    void addSE(std::string_view code, int number) { ASSERT_EQ(list.SY_AddSE(code, number), 1); }

    // The order of these two members matters: list refers into net, so net has to be constructed
    // first.
    NetworkModel net{sv};
    ModuleList& list = net.list;
};

// ---------------------------------------------------------------- records

TEST_F(ModuleListTest, FourModulesMakeTwoGrowthsOfThree) {
    struct Step {
        int n, m, slots;
    } const expected[] = {{1, 3, 3}, {2, 3, 3}, {3, 3, 3}, {4, 6, 6}};
    const char* codes[] = {"RU", "CR", "RR", "RV"};
    for (int k = 0; k < 4; ++k) {
        // The flag is cleared before every add, so each add has to set it again by itself.
        net.state.changed = 0;
        add(codes[k], k + 1);
        // The first add makes three records, and the second and third use up the two spare ones.
        // The fourth finds none free and grows the array from 3 to 6.
        EXPECT_EQ(list.moduleCount(), expected[k].n) << k;
        EXPECT_EQ(list.modulesHeld(), expected[k].m) << k;
        EXPECT_EQ(list.moduleSlots(), expected[k].slots) << k;
        EXPECT_EQ(net.state.changed, 1) << k;
    }
    EXPECT_EQ(modules(), (std::vector<std::string>{"RU1", "CR2", "RR3", "RV4"}));
    // Added records carry "Y"; the spare records are free ones.
    EXPECT_EQ(list.module(4)->flag, "Y");
    // A free record is known by two blanks as its code, the number -1 and the flag "N". Searching
    // for the blanks and -1 is how a free one is found.
    for (int i = 5; i <= 6; ++i) {
        EXPECT_EQ(list.module(i)->code, "  ");
        EXPECT_EQ(list.module(i)->number, -1);
        EXPECT_EQ(list.module(i)->flag, "N");
    }
    // Six records are held, so position 7 is outside the array and gives a null pointer instead of
    // a record.
    EXPECT_EQ(list.module(7), nullptr);
    expectTranscript({});
}

TEST_F(ModuleListTest, DeletingInTheMiddleKeepsTheOrderAndTheNextAddTakesTheFreeRecord) {
    add("RU", 1);
    add("CR", 12);
    add("RR", 3);
    add("RV", 4);
    add("CR", 12);  // the same module twice
    EXPECT_EQ(list.SY_FindMR("CR", 12), 2);  // the first of the two
    EXPECT_EQ(list.SY_FindMR("CR", 13), 0);
    // Five modules lie in six held records, which leaves position 6 as the free one.
    EXPECT_EQ(list.SY_FindMR("  ", -1), 6);  // the first free record
    ASSERT_EQ(list.modulesHeld(), 6);

    net.state.changed = 0;
    // Position 2 goes and the later records move down one. The second CR 12 therefore moves from 5
    // to 4 and becomes the one the finder returns.
    EXPECT_EQ(list.SY_DeleteMR("CR", 12), 1);
    EXPECT_EQ(net.state.changed, 1);
    EXPECT_EQ(modules(), (std::vector<std::string>{"RU1", "RR3", "RV4", "CR12"}));
    EXPECT_EQ(list.moduleCount(), 4);
    // Deleting lowers m along with n, from 6 to 5, so the one free record is kept and now lies at
    // position 5.
    EXPECT_EQ(list.modulesHeld(), 5);
    EXPECT_EQ(list.SY_FindMR("CR", 12), 4);

    add("RU", 7);  // takes the free record at n + 1: nothing grows
    EXPECT_EQ(list.moduleCount(), 5);
    EXPECT_EQ(list.modulesHeld(), 5);
    // The slots stay at 6 while only 5 records are held: a deletion does not shrink the allocated
    // array.
    EXPECT_EQ(list.moduleSlots(), 6);
    EXPECT_EQ(modules(), (std::vector<std::string>{"RU1", "RR3", "RV4", "CR12", "RU7"}));

    // A free record is deleted without a message and counts only in m.
    add("CR", 8);
    add("CR", 9);  // the first grows to n + 3: n = 7, m = 8
    ASSERT_EQ(list.modulesHeld(), 8);
    EXPECT_EQ(list.SY_DeleteMR("  ", -1), 1);
    EXPECT_EQ(list.moduleCount(), 7);
    EXPECT_EQ(list.modulesHeld(), 7);
    expectTranscript({});
}

TEST_F(ModuleListTest, DeleteRefusesIllegalCodesAndNumbersAndReportsWhatIsNotFound) {
    add("CR", 5);
    add("RU", 1);
    add("RV", 2);  // no free record left
    // The cases also fix the order of the checks. ZM with 0 is refused for its code, not for its
    // number, and a blank code is legal only together with -1.
    struct Case {
        std::string code;
        int number;
        std::string text;  // "" for no message
    } const cases[] = {
        {"XX", 5, "Function: SY_DeleteMR\rIllegal network code \"XX\" was passed."},
        {"ZM", 0, "Function: SY_DeleteMR\rIllegal network code \"ZM\" was passed."},
        {"  ", 5, "Function: SY_DeleteMR\rIllegal network code \"  \" was passed."},
        {"CR", 0, "Function: SY_DeleteMR\rIllegal network number \"0\" was passed."},
        {"CR", 10000, "Function: SY_DeleteMR\rIllegal network number \"10000\" was passed."},
        {"CR", -1, "Function: SY_DeleteMR\rIllegal network number \"-1\" was passed."},
        {"CR", 7, "Function: SY_DeleteMR\rThe record for \"CR7\" was not found."},
        {"  ", -1, ""},  // no free record: nothing to delete, no message
    };
    for (const Case& c : cases) {
        net.state.changed = 0;
        // An answer is pushed only where a box is due. The silent case must get by without one.
        if (!c.text.empty()) kit.push(kit::Step::ok());
        EXPECT_EQ(list.SY_DeleteMR(c.code, c.number), 0) << c.code << c.number;
        // A refused deletion must not mark the network as changed, nor disturb the three records
        // checked after the loop.
        EXPECT_EQ(net.state.changed, 0);
        expectTranscript(c.text.empty() ? std::vector<std::string>{}
                                        : std::vector<std::string>{okBox("Programming Error", c.text)});
    }
    EXPECT_EQ(modules(), (std::vector<std::string>{"CR5", "RU1", "RV2"}));
}

TEST_F(ModuleListTest, DeleteAllEmptiesBothListsAndFreesTheArrays) {
    EXPECT_EQ(list.SY_DeleteAll(), 1);  // nothing there: nothing shown
    expectTranscript({});

    add("RU", 1);
    add("CR", 2);
    // The doubled CR 2 makes sure that the deletion of everything also copes with records that
    // look the same.
    add("CR", 2);
    add("RV", 3);
    addSE("RT", 7);
    addSE("BL", 1);
    addSE("RV", 3);
    EXPECT_EQ(list.SY_DeleteAll(), 1);
    EXPECT_EQ(list.moduleCount(), 0);
    EXPECT_EQ(list.modulesHeld(), 0);
    // Emptying the lists gives up the slots too, unlike a single deletion, which keeps them.
    EXPECT_EQ(list.moduleSlots(), 0);
    EXPECT_EQ(list.summaryCount(), 0);
    EXPECT_EQ(list.summaryHeld(), 0);
    EXPECT_EQ(list.summarySlots(), 0);
    expectTranscript({});

    // The lists start again from nothing.
    add("RR", 4);
    // Growth starts from zero again: one add gives three held records, not the six there were
    // before.
    EXPECT_EQ(list.modulesHeld(), 3);
    EXPECT_EQ(list.moduleSlots(), 3);
}

TEST_F(ModuleListTest, DeleteAllReportsRecordsThatCouldNotBeDeleted) {
    // Records that the deletion refuses: a module numbered 0 and a summary
    // element numbered above 9999.
    add("RU", 1);
    // Adding does not check the range of a number, so records can get in that deletion later
    // refuses. The legal range for deletion ends at 9999.
    add("RU", 0);
    addSE("RT", 10000);
    addSE("BL", 1);
    // Four boxes are due: for each list, one for the refused record and one for the walk that left
    // something behind.
    oks(4);
    EXPECT_EQ(list.SY_DeleteAll(), 0);
    expectTranscript({
        okBox("Programming Error", "Function: SY_DeleteMR\rIllegal network number \"0\" was passed."),
        infoBox("SY_DeleteAll", "Not all Module records were deleted successfully."),
        okBox("Programming Error", "Function: SY_DeleteSE\rIllegal Summary element route number \"10000\" was passed."),
        infoBox("SY_DeleteAll", "Not all Summary element records were deleted successfully."),
    });
    // The refused record does not stop the walk. RU 1 and BL 1 are gone and only the two illegal
    // ones remain.
    EXPECT_EQ(modules(), (std::vector<std::string>{"RU0"}));
    EXPECT_EQ(elements(), (std::vector<std::string>{"RT10000"}));

    // One walk failing alone still counts as success.
    ASSERT_EQ(list.setSummary(1, "BL", 2), 1);
    oks(2);
    // The answer is 0 only when both walks fail. A caller that gets 1 can therefore still have
    // modules left, as the count of 1 below shows.
    EXPECT_EQ(list.SY_DeleteAll(), 1);
    EXPECT_EQ(list.summaryCount(), 0);
    EXPECT_EQ(list.moduleCount(), 1);
    kit.clearTranscript();
}

TEST_F(ModuleListTest, NothingIsAddedWhileTheSystemIsNotSound) {
    sv.sg.flags().systemOk = 0;
    // The two functions that make a record refuse silently. The box comes from the add functions,
    // so the two answers are pushed only after these calls.
    EXPECT_EQ(list.SY_NewMR(), 0);
    EXPECT_EQ(list.SY_NewSE(), 0);
    oks(2);
    EXPECT_EQ(list.SY_AddMR("CR", 5), 0);
    EXPECT_EQ(list.SY_AddSE("RT", 12), 0);
    expectTranscript({
        okBox("Subroutine: SY_AddMR", "A module record for CR5 could not be added."),
        okBox("Subroutine: SY_AddSE", "A Summary file record for route 12 could not be added."),
    });
    EXPECT_EQ(list.modulesHeld(), 0);
    EXPECT_EQ(list.summaryHeld(), 0);
    EXPECT_EQ(net.state.changed, 0);
}

TEST_F(ModuleListTest, InitAndRewriteAnswerOnlyInsideTheList) {
    add("RU", 1);
    EXPECT_EQ(list.SY_InitMR(0), 0);
    // One module makes three held records, so 4 is the first position past the end. SY_InitMR
    // accepts spare records up to m, while setModule stops at n.
    EXPECT_EQ(list.SY_InitMR(4), 0);
    EXPECT_EQ(list.SY_InitMR(3), 1);  // a spare record
    EXPECT_EQ(list.setModule(2, "CR", 4, "N"), 0);  // beyond n
    EXPECT_EQ(list.setModule(1, "CR", 4, "N"), 1);
    EXPECT_EQ(list.module(1)->code, "CR");
    EXPECT_EQ(list.module(1)->number, 4);
    EXPECT_EQ(list.module(1)->flag, "N");
    EXPECT_EQ(list.SY_FindMR("CR", 4), 1);
    // Initialising a record in use turns its contents back into those of a free one.
    EXPECT_EQ(list.SY_InitMR(1), 1);
    EXPECT_EQ(list.module(1)->number, -1);
    EXPECT_EQ(list.module(1)->flag, "N");
}

// ---------------------------------------------------------------- summary elements

TEST_F(ModuleListTest, SummaryElementsKeepTheirOrderAndAnyCode) {
    addSE("RT", 7);
    addSE("BL", 2);
    addSE("RV", 3);
    addSE("XY", 5);  // stored unchanged, whatever the code
    EXPECT_EQ(elements(), (std::vector<std::string>{"RT7", "BL2", "RV3", "XY5"}));
    EXPECT_EQ(list.summaryHeld(), 6);
    EXPECT_EQ(list.SY_FindSE("RV", 3), 3);
    // Code and number have to match in the same record: RT 7 and RV 3 are there, but no RT 3.
    EXPECT_EQ(list.SY_FindSE("RT", 3), 0);

    net.state.changed = 0;
    EXPECT_EQ(list.SY_DeleteSE("BL", 2), 1);
    EXPECT_EQ(net.state.changed, 1);
    EXPECT_EQ(elements(), (std::vector<std::string>{"RT7", "RV3", "XY5"}));
    // Three elements are in use and two records are free, which the silent deletions further down
    // rely on.
    EXPECT_EQ(list.summaryHeld(), 5);

    struct Case {
        std::string code;
        int number;
        std::string text;
    } const cases[] = {
        {"RT", 0, "Function: SY_DeleteSE\rIllegal Summary element route number \"0\" was passed."},
        {"RT", 10000, "Function: SY_DeleteSE\rIllegal Summary element route number \"10000\" was passed."},
        {"RT", 8, "Function: SY_DeleteES\rThe record for Summary element route 8 was not found."},
        {"BL", 7, "Function: SY_DeleteES\rThe record for Summary element route 7 was not found."},
    };
    for (const Case& c : cases) {
        kit.push(kit::Step::ok());
        EXPECT_EQ(list.SY_DeleteSE(c.code, c.number), 0);
        expectTranscript({okBox("Programming Error", c.text)});
    }
    // A free record goes silently; with none left, -1 answers 0 silently.
    EXPECT_EQ(list.SY_DeleteSE("  ", -1), 1);
    EXPECT_EQ(list.SY_DeleteSE("  ", -1), 1);
    EXPECT_EQ(list.SY_DeleteSE("  ", -1), 0);
    EXPECT_EQ(list.summaryHeld(), 3);
    expectTranscript({});
    // A blank line numbered 0 (as the network file may hold it) is deleted.
    addSE("BL", 0);
    // Zero is accepted with BL, while RT with 0 was refused above as an illegal number.
    EXPECT_EQ(list.SY_DeleteSE("BL", 0), 1);
    EXPECT_EQ(list.SY_FindSE("BL", 0), 0);
    expectTranscript({});
}

// ---------------------------------------------------------------- texts

TEST_F(ModuleListTest, ModuleAndSummaryTexts) {
    add("RU", 1);
    add("CR", 12);
    add("RV", 9999);
    addSE("RT", 7);
    addSE("BL", 2);
    // Each text is filled up with blanks to eight characters, whatever the length of the number.
    EXPECT_EQ(list.SY_GetModString(1).view(), "RU1     ");
    EXPECT_EQ(list.SY_GetModString(2).view(), "CR12    ");
    EXPECT_EQ(list.SY_GetModString(3).view(), "RV9999  ");
    // A position outside 1 to 3 gives eight blanks rather than an error, and this holds for
    // negative positions too.
    EXPECT_EQ(list.SY_GetModString(0).view(), "        ");
    EXPECT_EQ(list.SY_GetModString(-3).view(), "        ");
    EXPECT_EQ(list.SY_GetModString(4).view(), "        ");
    EXPECT_EQ(list.SY_GetSEString(1).view(), "RT7     ");
    EXPECT_EQ(list.SY_GetSEString(2).view(), "BL2     ");
    EXPECT_EQ(list.SY_GetSEString(0).view(), "        ");
}

TEST_F(ModuleListTest, SplitModString) {
    // The number may run from 1 to 9999, and 0 or nothing at all passes only with ZM. Blanks
    // before the code are skipped, but a blank between code and number is not. Small letters are
    // refused, and so is RT, which the summary split accepts.
    struct Case {
        std::string text;
        std::string code;
        int number;
        int ok;
    } const cases[] = {
        {"ZM      ", "ZM", 0, 1},  {"ZM0     ", "ZM", 0, 1},   {"CR12    ", "CR", 12, 1}, {"  RU3   ", "RU", 3, 1},
        {"RV9999", "RV", 9999, 1}, {"RR1", "RR", 1, 1},         {"CR0     ", "CR", 0, 0},  {"XX5     ", "XX", 5, 0},
        {"CR1a    ", "CR", 0, 0},  {"CR 12   ", "CR", 0, 0},    {"RU10000 ", "RU", 10000, 0},
        {"RT7     ", "RT", 7, 0},  {"cr12    ", "cr", 12, 0},   {"        ", "  ", 0, 0},
    };
    for (const Case& c : cases) {
        if (c.ok == 0) kit.push(kit::Step::ok());
        std::string code = "??";
        // These starting values occur in none of the expected results, so an output that was never
        // written is noticed.
        int number = -5, ok = -5;
        list.SY_SplitModString(c.text, code, number, ok);
        EXPECT_EQ(code, c.code) << c.text;
        EXPECT_EQ(number, c.number) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
        // The pushed answer has to be used up, which shows that a failed split really put up its
        // box.
        EXPECT_TRUE(kit.scriptDone()) << c.text;
        kit.clearTranscript();
    }

    // The five lines of the failure.
    kit.push(kit::Step::ok());
    std::string code;
    int number = 0, ok = 0;
    // The box shows the code without its blanks, but the length is that of the text as passed in:
    // one blank, CR0 and four more blanks make 8.
    list.SY_SplitModString(" CR0    ", code, number, ok);
    expectTranscript({okBox("SY_SplitModString",
                            "The code CR0 could not be split correctly.\rCode became: CR\rTemp was: 0\r"
                            "Number became: 0\rLen of combo was: 8")});
    kit.push(kit::Step::ok());
    list.SY_SplitModString("QQ12x", code, number, ok);
    expectTranscript({okBox("SY_SplitModString",
                            "The code QQ12x could not be split correctly.\rCode became: QQ\rTemp was: 12x\r"
                            "Number became: 0\rLen of combo was: 5")});
}

TEST_F(ModuleListTest, SplitSEString) {
    // Summary elements go by BL, RT and RV here, and CR is refused although it is a module code.
    // BL passes with 0 or without a number.
    struct Case {
        std::string text;
        std::string code;
        int number;
        int ok;
    } const cases[] = {
        {"BL0     ", "BL", 0, 1},      {"BL      ", "BL", 0, 1}, {"RT7     ", "RT", 7, 1},
        {"RV9999  ", "RV", 9999, 1},   {"RV10000 ", "RV", 10000, 0}, {"CR1     ", "CR", 1, 0},
        {"RT-1    ", "RT", 0, 0},
    };
    for (const Case& c : cases) {
        if (c.ok == 0) kit.push(kit::Step::ok());
        std::string code;
        int number = -5, ok = -5;
        list.SY_SplitSEString(c.text, code, number, ok);
        EXPECT_EQ(code, c.code) << c.text;
        EXPECT_EQ(number, c.number) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_TRUE(kit.scriptDone()) << c.text;
        kit.clearTranscript();
    }
    kit.push(kit::Step::ok());
    std::string code;
    int number = 0, ok = 0;
    list.SY_SplitSEString("RV10000 ", code, number, ok);
    // A number that is too large is still handed back as 10000 with ok at 0, so a caller has to
    // look at ok before using it. The message is an info box, where the module split shows an ok
    // box.
    expectTranscript({infoBox("SY_SplitModString",
                              "The code RV10000 could not be split correctly.\rCode became: RV\rTemp was: 10000\r"
                              "Number became: 10000\rLen of combo was: 8")});
}

}  // namespace
}  // namespace qavo
