// The irrigation module editor (dialog 160) driven by headless scripts: what
// the pages show, that an untouched page takes over nothing, the edits of
// every page with the module file written after them, the year/area table,
// the refusals with their texts and the check M.A.P. of the rainfile.

#include "irrigation_fixture.h"
#include "resources/ids/irrigation_dialogs.h"

namespace qavo {
namespace {

using namespace irrigationtest;
using kit::Step;
namespace ip = dlg::irrigation_page;
namespace me = dlg::module_editor;
// Drives the editor by pushing a list of steps to the kit, calling RR_Edit and then looking at its
// answer, the record of module 5 and the dialog as it was left. In these tests the answer is 1
// when the record was changed and 0 when it was not, whichever button closed the dialog. Fields
// are taken over by Apply or OK, while the buttons of the year/area table act on the record at
// once. The steps must stand in the order in which they are needed, with the answer to a box right
// after the step that raises it.
constexpr int kEditor = dlg::kIrrigationEditor;

// Offers builders for the steps and readers for the dialog's fields and cells, so that the tests
// can name a page and a control and leave out the kit's own calls.
class IrrigationEditorTest : public IrrigationTest {
protected:
    // Module 5 of the golden file with its routes and rainfile, unchanged.
    void SetUp() override {
        fixture("ABCRR5.DAT");
        fixture("RAIN.RAN");
        // Both files must be in place by now, as the module file names the rainfile. A fatal
        // assertion is right here, since the tests depend on an unchanged and valid module.
        ASSERT_EQ(rr.RR_Read(5, ""), 1);
        ASSERT_EQ(rec(5).changed, 0);
        ASSERT_EQ(rec(5).valid, 1) << kit.transcriptText();
        kit.clearTranscript();
    }

    int edit(std::vector<Step> steps, std::optional<int> module = 5) {
        // The steps go in before the call, because RR_Edit does not return until the dialog has
        // been closed.
        kit.push(std::move(steps));
        const int answer = rr.RR_Edit(module);
        // Steps left over mean that the dialog closed early or that an expected box did not come;
        // the transcript then shows how far it got.
        EXPECT_TRUE(kit.scriptDone()) << kit.transcriptText();
        return answer;
    }
    // The pointer is used without a test, so the editor must have been opened by edit() before.
    // The kit keeps the state after the dialog has closed, which is what lets the tests read it.
    const kit::DialogModel& shown() const { return *kit.dialogState(kEditor); }
    std::string field(int page, int control) const { return shown().getText(kit::Ctl(page, control)); }
    // The column comes before the row, and both count from 1: column 1, row 2 of the pair table is
    // the year of the second pair.
    std::string cell(int page, int grid, int column, int row) const {
        return shown().getCell(kit::Ctl(page, grid), column, row);
    }
    // The year/area pairs of module 5.
    std::vector<std::pair<int, float>> pairs() {
        std::vector<std::pair<int, float>> out;
        for (int i = 0; i < rec(5).pairCount; ++i) out.emplace_back(rec(5).pairs[i].year, rec(5).pairs[i].value);
        return out;
    }

    static Step type(int page, int control, std::string value) {
        return Step::type(kEditor, control, std::move(value), page);
    }
    static Step typeCell(int page, int grid, int column, int row, std::string value) {
        return Step::typeCell(kEditor, grid, column, row, std::move(value), page);
    }
    // For the buttons of the editor itself, such as OK, Apply and Cancel; pushOn is for a button
    // that sits on one of its pages.
    static Step push(int button) { return Step::push(kEditor, button); }
    static Step pushOn(int page, int button) { return Step::push(page, button); }
    // Adds a pair on the area page.
    static std::vector<Step> add(int year, std::string area) {
        // Both fields are filled before Add is pressed, as the button takes the year and the area
        // together.
        return {type(dlg::kIrrigationArea, ip::kYear, std::to_string(year)),
                type(dlg::kIrrigationArea, ip::kArea, std::move(area)), pushOn(dlg::kIrrigationArea, ip::kAdd)};
    }
    static Step click(int row) { return Step::clickCell(kEditor, ip::kTable, 1, row, dlg::kIrrigationArea); }
};

// Joins step lists. Taking the first by value leaves the caller's list alone. A bare brace list
// cannot be an operand of +, which is why the tests spell out std::vector<Step> around theirs.
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Compares the floats exactly, because a value that was rounded for display and taken back would
// differ slightly. Of the pairs it compares the count, and it leaves out the routes and the
// changed flag, which the tests look at themselves where they matter.
void expectSameValues(const IrrigationRecord& a, const IrrigationRecord& b) {
    EXPECT_EQ(a.name.view(), b.name.view());
    EXPECT_EQ(a.returnPercent, b.returnPercent);
    EXPECT_EQ(a.MAP, b.MAP);
    EXPECT_EQ(a.rainfile, b.rainfile);
    EXPECT_EQ(a.evaporation, b.evaporation);
    EXPECT_EQ(a.panFactors, b.panFactors);
    EXPECT_EQ(a.maxAllocation, b.maxAllocation);
    EXPECT_EQ(a.pIndex, b.pIndex);
    EXPECT_EQ(a.effRainFactors, b.effRainFactors);
    EXPECT_EQ(a.pairCount, b.pairCount);
}

// ---------------------------------------------------------------- showing

TEST_F(IrrigationEditorTest, ThePagesShowTheModule) {
    EXPECT_EQ(edit({push(me::kCancel)}), 0);
    EXPECT_EQ(field(dlg::kIrrigationGeneral, ip::kName), "Vaal Irrigation");
    EXPECT_EQ(field(dlg::kIrrigationGeneral, ip::kFile), "ABCRR5.DAT");
    EXPECT_EQ(field(dlg::kIrrigationGeneral, ip::kAbstraction), "3");
    EXPECT_EQ(field(dlg::kIrrigationGeneral, ip::kReturn), "4");
    // The route number is shown but cannot be typed over.
    EXPECT_EQ(shown().getState(kit::Ctl(dlg::kIrrigationGeneral, ip::kReturn)), kit::FieldState::ReadOnly);
    EXPECT_EQ(field(dlg::kIrrigationGeneral, ip::kPercentage), "25.0000");
    EXPECT_EQ(field(dlg::kIrrigationClimate, ip::kRainfile), at("RAIN.RAN"));
    EXPECT_EQ(field(dlg::kIrrigationClimate, ip::kMap), "650.00");
    // The columns run from October, so column 3 is December; row 1 holds the evaporation.
    EXPECT_EQ(cell(dlg::kIrrigationClimate, ip::kMonths, 3, 1), "180");
    EXPECT_EQ(cell(dlg::kIrrigationClimate, ip::kMonths, 3, 2), "0.850");
    EXPECT_EQ(shown().getGridRows(kit::Ctl(dlg::kIrrigationArea, ip::kTable)), 3);
    EXPECT_EQ(cell(dlg::kIrrigationArea, ip::kTable, 1, 2), "1995");
    EXPECT_EQ(cell(dlg::kIrrigationArea, ip::kTable, 2, 2), "12.50");
    // The year and area fields start out with the first pair of the table.
    EXPECT_EQ(field(dlg::kIrrigationArea, ip::kYear), "1990");
    EXPECT_EQ(field(dlg::kIrrigationArea, ip::kArea), "10.00");
    EXPECT_EQ(field(dlg::kIrrigationCrops, ip::kAllocation), "900.00");
    EXPECT_EQ(cell(dlg::kIrrigationCrops, ip::kCrops, 3, 1), "0.5000");
    EXPECT_EQ(cell(dlg::kIrrigationCrops, ip::kCrops, 3, 2), "0.7500");
}

TEST_F(IrrigationEditorTest, AnUntouchedApplyTakesOverNothing) {
    IrrigationRecord& r = rec(5);
    // More digits than the field shows: with four decimals this reads 25.0000, and taking the text
    // back would turn the value into 25.
    r.returnPercent = 25.00004f;
    r.MAP = 650.4f;
    r.pIndex[0] = 0.12345f;
    const IrrigationRecord before = r;
    // Apply and OK are both pressed, so neither may write an unedited field back.
    EXPECT_EQ(edit({push(me::kApply), push(me::kOk)}), 0);
    expectSameValues(r, before);
    EXPECT_EQ(r.changed, 0);
    EXPECT_EQ(rr.RR_IsChanged(5), 0);
}

// ---------------------------------------------------------------- taking over

TEST_F(IrrigationEditorTest, EditsOfEveryPageAreSavedInTheModuleFile) {
    // Covers three ways into the record in one run: Apply takes the first edits, Add puts in its
    // pair at once, and OK takes the edits made after that.
    EXPECT_EQ(edit(std::vector<Step>{type(dlg::kIrrigationGeneral, ip::kName, "Vaal Lower"),
                                     type(dlg::kIrrigationGeneral, ip::kPercentage, "30.5"),
                                     type(dlg::kIrrigationClimate, ip::kMap, "655"),
                                     typeCell(dlg::kIrrigationClimate, ip::kMonths, 4, 1, "210"), push(me::kApply)} +
                       add(2000, "16.25") +
                       std::vector<Step>{type(dlg::kIrrigationCrops, ip::kAllocation, "950"),
                                         typeCell(dlg::kIrrigationCrops, ip::kCrops, 12, 1, "0.15"),
                                         typeCell(dlg::kIrrigationCrops, ip::kCrops, 1, 2, "0.65"), push(me::kOk)}),
              1);
    const IrrigationRecord& r = rec(5);
    EXPECT_EQ(r.name.trimmed(), "Vaal Lower");
    EXPECT_FLOAT_EQ(r.returnPercent, 30.5f);
    // The three pairs of the file and the one for 2000.
    EXPECT_EQ(r.pairCount, 4);
    EXPECT_EQ(r.changed, 1);

    sv.sg.flags().overwriteAll = 1;
    EXPECT_EQ(rr.RR_Save(5, 0), 1);
    EXPECT_EQ(readFile("ABCRR5.DAT"), readPath(dataDir() / "editor" / "ABCRR5.DAT"));
    // The changed flag was 1 before the saving, so RR_Save has to clear it.
    EXPECT_EQ(rr.RR_IsChanged(5), 0);
}

TEST_F(IrrigationEditorTest, ValuesWithinTheirTolerancesAreNotTaken) {
    // A difference of 0.00009 in the percentage is ignored, while the 0.0002 typed further down is
    // taken. Typing into a field is thus not enough to mark the module as changed.
    EXPECT_EQ(edit({type(dlg::kIrrigationGeneral, ip::kPercentage, "25.00009"),
                    typeCell(dlg::kIrrigationClimate, ip::kMonths, 2, 1, "150.4"),
                    typeCell(dlg::kIrrigationCrops, ip::kCrops, 2, 1, "0.20009"), push(me::kOk)}),
              0);
    EXPECT_EQ(rec(5).changed, 0);
    EXPECT_EQ(edit({type(dlg::kIrrigationGeneral, ip::kPercentage, "25.0002"), push(me::kOk)}), 1);
    EXPECT_FLOAT_EQ(rec(5).returnPercent, 25.0002f);
}

TEST_F(IrrigationEditorTest, ValuesTheFileCannotHoldAreRefusedAndNothingIsStored) {
    struct Case {
        Step step;
        std::string text;
    };
    // The limits for allocation, evaporation and rainfall factor match the field widths used by
    // RR_Write. The allocation, for example, is written 8 wide with three decimals, which leaves
    // room up to 9999.999, so 12345 does not fit.
    const Case cases[] = {
        {type(dlg::kIrrigationGeneral, ip::kPercentage, "101"),
         "The value 101 of return flow percentage cannot be taken:\rreturn flow percentage must lie between 0.00 and "
         "100.00."},
        {type(dlg::kIrrigationCrops, ip::kAllocation, "12345"),
         "The value 12345 of maximum annual allocation cannot be taken:\rmaximum annual allocation must lie between "
         "0.000 and 9999.999."},
        {typeCell(dlg::kIrrigationCrops, ip::kCrops, 1, 2, "100"),
         "The value 100 of effective rainfall factor of Oct cannot be taken:\reffective rainfall factor of Oct must "
         "lie between -9.9999 and 99.9999."},
        {typeCell(dlg::kIrrigationClimate, ip::kMonths, 1, 1, "1e9"),
         "The value 1000000000 of evaporation of Oct cannot be taken:\revaporation of Oct must lie between -999.99 "
         "and 9999.99."},
        {type(dlg::kIrrigationClimate, ip::kMap, "six"), "The field M.A.P. does not hold a number."},
    };
    for (const Case& c : cases) {
        const IrrigationRecord before = rec(5);
        // The new name is acceptable in itself but must not be stored either: one refused value
        // holds back the whole Apply. The ok answers the box, and Cancel is needed because the
        // dialog is still open after it.
        EXPECT_EQ(edit({type(dlg::kIrrigationGeneral, ip::kName, "Renamed"), c.step, push(me::kApply), Step::ok(),
                        push(me::kCancel)}),
                  0);
        EXPECT_EQ(boxes(), (std::vector<std::string>{okBox("Input Error", c.text)}));
        expectSameValues(rec(5), before);
        EXPECT_EQ(rec(5).changed, 0);
    }
}

TEST_F(IrrigationEditorTest, TheCheckMapOfASharedRainfileAsksOnlyForALargeChange) {
    // The rainfile needs a second user for this test, since its check M.A.P. is shared by the
    // modules that read it.
    IrrigationRecord& other = blank(6, "Other");
    other.rainfile = net.rg.RG_Read(at("RAIN.RAN"));  // a second user of the rainfile
    ASSERT_FLOAT_EQ(net.rg.RG_GetCheckMAP(other.rainfile), 650.0f);
    // Going from 650 to 655 raises no question. The module takes its new M.A.P. and the rainfile
    // keeps 650.
    EXPECT_EQ(edit({type(dlg::kIrrigationClimate, ip::kMap, "655"), push(me::kOk)}), 1);
    EXPECT_TRUE(boxes().empty());
    EXPECT_FLOAT_EQ(net.rg.RG_GetCheckMAP(other.rainfile), 650.0f);
    // 670 is far enough off to be asked about. The question comes after OK, and answering no
    // protects the check value of the rainfile while the module still takes its 670.
    EXPECT_EQ(edit({type(dlg::kIrrigationClimate, ip::kMap, "670"), push(me::kOk), Step::no()}), 1);
    const std::vector<std::string> asked = boxes();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("buttons=yesno"), std::string::npos) << asked[0];
    EXPECT_FLOAT_EQ(rec(5).MAP, 670.0f);
    EXPECT_FLOAT_EQ(net.rg.RG_GetCheckMAP(other.rainfile), 650.0f);
}

// ---------------------------------------------------------------- the year/area table

TEST_F(IrrigationEditorTest, AddingAYearTwiceKeepsOnePairWithTheLastArea) {
    // The second add finds 2010 in the table and replaces its area, so 10 becomes 12 and no fifth
    // pair appears.
    EXPECT_EQ(edit(add(2010, "10") + add(2010, "12") + std::vector<Step>{push(me::kCancel)}), 1);
    EXPECT_EQ(pairs(), (std::vector<std::pair<int, float>>{{1990, 10.0f}, {1995, 12.5f}, {2005, 20.0f}, {2010, 12.0f}}));
    // The table acts on the record at once: Cancel keeps it, and the module
    // must be saved.
    EXPECT_EQ(rec(5).changed, 1);
    EXPECT_EQ(cell(dlg::kIrrigationArea, ip::kTable, 1, 4), "2010");
    EXPECT_EQ(cell(dlg::kIrrigationArea, ip::kTable, 2, 4), "12.00");
}

TEST_F(IrrigationEditorTest, AddsOutsideTheYearsOrBeyondTenPairsAreRefused) {
    // 1799 and 2101 are refused, and each refusal needs its ok before the next step can run.
    std::vector<Step> steps = add(1799, "1") + std::vector<Step>{Step::ok()} + add(2101, "1") +
                              std::vector<Step>{Step::ok()};
    // Seven more years, 2010 to 2016, fill the table from 3 pairs to 10, so that 2030 is the one
    // too many.
    for (int year = 2010; year < 2017; ++year) steps = steps + add(year, "1");
    steps = steps + add(2030, "1") + std::vector<Step>{Step::ok(), push(me::kCancel)};
    EXPECT_EQ(edit(steps), 1);
    EXPECT_EQ(boxes(), (std::vector<std::string>{okBox("Input Error", "Invalid year 1799"),
                                                 okBox("Input Error", "Invalid year 2101"),
                                                 okBox("Limit Exceeded",
                                                       "No more Year/Area pairs can be added - the maximum allowed is 10.")}));
    EXPECT_EQ(rec(5).pairCount, 10);
    // The last place still holds 2016, so the refused 2030 has pushed nothing out.
    EXPECT_EQ(rec(5).pairs[9].year, 2016);
}

TEST_F(IrrigationEditorTest, DeleteRemovesTheClickedPair) {
    // Row 2 is the pair of 1995. Cancel does not bring it back, because the table has already
    // changed the record.
    EXPECT_EQ(edit({click(2), pushOn(dlg::kIrrigationArea, ip::kDelete), push(me::kCancel)}), 1);
    EXPECT_EQ(pairs(), (std::vector<std::pair<int, float>>{{1990, 10.0f}, {2005, 20.0f}}));
    // The selection stays in place and shows its pair.
    EXPECT_EQ(field(dlg::kIrrigationArea, ip::kYear), "2005");

    // The last pair removed: the selection moves to the new last pair;
    // nothing left: one blank row.
    EXPECT_EQ(edit({click(2), pushOn(dlg::kIrrigationArea, ip::kDelete), pushOn(dlg::kIrrigationArea, ip::kDelete),
                    pushOn(dlg::kIrrigationArea, ip::kDelete), push(me::kCancel)}),
              1);
    // The run began with two pairs and pressed Delete three times: 2005 went first, then 1990, and
    // the third press found nothing to remove.
    EXPECT_TRUE(pairs().empty());
    EXPECT_EQ(shown().getGridRows(kit::Ctl(dlg::kIrrigationArea, ip::kTable)), 1);
    EXPECT_EQ(cell(dlg::kIrrigationArea, ip::kTable, 1, 1), "");
    // With no pair left to show, the field falls back to 1900.
    EXPECT_EQ(field(dlg::kIrrigationArea, ip::kYear), "1900");

    // No pair selected: Delete removes nothing and changes nothing.
    rec(5).changed = 0;
    EXPECT_EQ(edit({pushOn(dlg::kIrrigationArea, ip::kDelete), push(me::kCancel)}), 0);
    EXPECT_EQ(rec(5).changed, 0);
}

}  // namespace
}  // namespace qavo
