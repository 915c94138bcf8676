// The reservoir module editor (dialog 151) driven by headless scripts: what
// the pages show, that an untouched page takes over nothing, the edits of
// every page with the module file written after them, the curve, the
// default-storage box, the power, the restrictions and the refusals with
// their texts.

#include "reservoir_fixture.h"
#include "resources/ids/reservoir_dialogs.h"

namespace qavo {
namespace {

using namespace reservoirtest;
using kit::Step;
namespace vp = dlg::reservoir_page;
namespace rg = dlg::route_grid;
namespace me = dlg::module_editor;
constexpr int kEditor = dlg::kReservoirEditor;

// Each test pushes a script of user steps, lets the editor run to its end and then looks at two
// things: the record, and the last state of the dialog, which can still be read after it has
// closed.
class ReservoirEditorTest : public ReservoirTest {
protected:
    // Module 12 of RES12.DAT (curve 1980-2000, a given starting storage of
    // 45.5) under its standard name, with its routes and rainfile, unchanged.
    void SetUp() override {
        // RES12.DAT names these files, so they must exist before the module is read.
        rainfile("rain.ran", 8.0f);
        flowsFile("inflow.flo", 10.0f);
        flowsFile("def.flo", 2.0f);
        fixture("RES12.DAT", "ABCRV12.DAT");
        // With an empty name the module is looked for under its standard file name, which is why
        // the fixture was copied to ABCRV12.DAT.
        ASSERT_EQ(rv.RV_Read(12, ""), 1);
        ASSERT_EQ(rec(12).valid, 1) << kit.transcriptText();
        // The tests judge the editor by this mark, so it must be clear before the first step.
        ASSERT_EQ(rec(12).changed, 0);
        kit.clearTranscript();
    }

    int edit(std::vector<Step> steps, std::optional<int> module = 12) {
        kit.push(std::move(steps));
        const int answer = rv.RV_Edit(module);
        // Steps left over mean that the editor closed too early or never asked for them, so the
        // test fails even if the answer is right.
        EXPECT_TRUE(kit.scriptDone()) << kit.transcriptText();
        return answer;
    }
    const kit::DialogModel& shown() const { return *kit.dialogState(kEditor); }
    std::string field(int page, int control) const { return shown().getText(kit::Ctl(page, control)); }
    std::string cell(int page, int grid, int column, int row) const {
        return shown().getCell(kit::Ctl(page, grid), column, row);
    }
    std::vector<int> curveYears() {
        // Only the points within the count belong to the curve; the rest of the array is ignored.
        std::vector<int> out;
        for (int i = 0; i < rec(12).curveCount; ++i) out.push_back(rec(12).capacity[i].year);
        return out;
    }

    static Step type(int page, int control, std::string value) {
        return Step::type(kEditor, control, std::move(value), page);
    }
    static Step typeCell(int page, int grid, int column, int row, std::string value) {
        return Step::typeCell(kEditor, grid, column, row, std::move(value), page);
    }
    static Step push(int button) { return Step::push(kEditor, button); }
    // The buttons of a page are addressed through the page, while Apply, OK and Cancel belong to
    // the editor itself.
    static Step pushOn(int page, int button) { return Step::push(page, button); }
    static Step tick(bool on) { return Step::check(kEditor, vp::kDefaultStorage, on, dlg::kReservoirGeneral); }
    // The three fields are typed before Add is pushed, because the button takes whatever they hold
    // at that moment. The order is year, area, volume.
    static std::vector<Step> add(int year, std::string area, std::string volume) {
        return {type(dlg::kReservoirStorage, vp::kYear, std::to_string(year)),
                type(dlg::kReservoirStorage, vp::kArea, std::move(area)),
                type(dlg::kReservoirStorage, vp::kVolume, std::move(volume)),
                pushOn(dlg::kReservoirStorage, vp::kAdd)};
    }
    static Step click(int row) { return Step::clickCell(kEditor, vp::kCurve, 1, row, dlg::kReservoirStorage); }
};

// Joins scripts, so that the four steps of add() can stand in the middle of a longer list. The
// left side is a copy and the caller's list stays as it was.
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The numbers are compared exactly and not within a tolerance, so even a value rounded to the
// digits of its field counts as a difference. Of the curve only the number of points is compared.
void expectSameValues(const ReservoirRecord& a, const ReservoirRecord& b) {
    EXPECT_EQ(a.name.view(), b.name.view());
    EXPECT_EQ(a.defaultStorage, b.defaultStorage);
    EXPECT_EQ(a.startingStorage, b.startingStorage);
    EXPECT_EQ(a.MAP, b.MAP);
    EXPECT_EQ(a.rainfile, b.rainfile);
    EXPECT_EQ(a.evaporation, b.evaporation);
    EXPECT_EQ(a.panFactors, b.panFactors);
    EXPECT_EQ(a.spillRoute, b.spillRoute);
    EXPECT_EQ(a.power, b.power);
    EXPECT_EQ(a.minStorages, b.minStorages);
    EXPECT_EQ(a.restrictions, b.restrictions);
    EXPECT_EQ(a.curveCount, b.curveCount);
}

// ---------------------------------------------------------------- showing

TEST_F(ReservoirEditorTest, ThePagesShowTheModule) {
    // Cancelling at once leaves the dialog as it was first filled, and the 0 says that nothing was
    // changed.
    EXPECT_EQ(edit({push(me::kCancel)}), 0);
    EXPECT_EQ(field(dlg::kReservoirGeneral, vp::kName), "Main Dam");
    EXPECT_EQ(field(dlg::kReservoirGeneral, vp::kFile), "ABCRV12.DAT");
    EXPECT_EQ(shown().getState(kit::Ctl(dlg::kReservoirGeneral, vp::kFile)), kit::FieldState::Greyed);
    EXPECT_EQ(field(dlg::kReservoirGeneral, vp::kInflowCount), "1");
    EXPECT_EQ(field(dlg::kReservoirGeneral, vp::kOutflowCount), "3");
    EXPECT_FALSE(shown().getCheck(kit::Ctl(dlg::kReservoirGeneral, vp::kDefaultStorage)));
    EXPECT_EQ(field(dlg::kReservoirGeneral, vp::kStartingStorage), "45.5000");
    // The module has a given starting storage, so the box is not ticked and the field can be typed
    // in.
    EXPECT_EQ(shown().getState(kit::Ctl(dlg::kReservoirGeneral, vp::kStartingStorage)), kit::FieldState::Enabled);
    EXPECT_EQ(field(dlg::kReservoirClimate, vp::kMap), "650.00");
    // The columns run from October to September, so column 12 is September. Row 1 holds the
    // evaporation and row 2 the pan factor.
    EXPECT_EQ(cell(dlg::kReservoirClimate, vp::kMonths, 12, 1), "125");
    EXPECT_EQ(cell(dlg::kReservoirClimate, vp::kMonths, 12, 2), "0.900");
    EXPECT_EQ(cell(dlg::kInflowPage, rg::kInflows, 2, 1), "F");
    EXPECT_EQ(cell(dlg::kInflowPage, rg::kInflows, 3, 1), folder() + "inflow.flo");
    EXPECT_EQ(cell(dlg::kReservoirOutflow, rg::kOutflows, 2, 1), "F");
    EXPECT_EQ(cell(dlg::kReservoirOutflow, rg::kOutflows, 2, 2), "M");
    EXPECT_EQ(cell(dlg::kReservoirOutflow, rg::kOutflows, 2, 3), "N");
    const kit::Ctl spillage(dlg::kReservoirOutflow, vp::kSpillage);
    EXPECT_EQ(shown().getOptions(spillage), (std::vector<std::string>{"2    ", "3    ", "4    "}));
    // Selections count from 1, so 3 is the third option, route 4.
    EXPECT_EQ(shown().getSelection(spillage), 3);
    EXPECT_EQ(shown().getGridRows(kit::Ctl(dlg::kReservoirStorage, vp::kCurve)), 3);
    EXPECT_EQ(cell(dlg::kReservoirStorage, vp::kCurve, 1, 3), "2000");
    EXPECT_EQ(cell(dlg::kReservoirStorage, vp::kCurve, 2, 3), "12.25");
    EXPECT_EQ(cell(dlg::kReservoirStorage, vp::kCurve, 3, 3), "120.00");
    EXPECT_EQ(field(dlg::kReservoirStorage, vp::kYear), "1980");
    EXPECT_EQ(field(dlg::kReservoirStorage, vp::kPower), "1.2500");
    // Of the three outflow routes only the one marked M, route 3, has a row for restrictions.
    EXPECT_EQ(shown().getGridRows(kit::Ctl(dlg::kReservoirRestrictions, vp::kRestrictions)), 1);
    EXPECT_EQ(cell(dlg::kReservoirRestrictions, vp::kRestrictions, 1, 1), "3");
    EXPECT_EQ(cell(dlg::kReservoirRestrictions, vp::kRestrictions, 2, 1), "40.000");
    EXPECT_EQ(cell(dlg::kReservoirRestrictions, vp::kRestrictions, 3, 1), "0.600");
}

TEST_F(ReservoirEditorTest, AnUntouchedApplyTakesOverNothing) {
    ReservoirRecord& r = rec(12);
    // These values have more digits than their fields show: 45.50004 appears as 45.5000. If Apply
    // read each field back, the record would get the rounded number and the exact comparison would
    // fail.
    r.startingStorage = 45.50004f;
    r.power = 1.25004f;
    r.MAP = 650.4f;
    r.minStorages[1] = 40.0004f;
    const ReservoirRecord before = r;
    EXPECT_EQ(edit({push(me::kApply), push(me::kOk)}), 0);
    expectSameValues(r, before);
    EXPECT_EQ(r.changed, 0);
    EXPECT_EQ(rv.RV_IsChanged(12), 0);
}

// ---------------------------------------------------------------- taking over

TEST_F(ReservoirEditorTest, EditsOfEveryPageAreSavedInTheModuleFile) {
    // Apply in the middle takes over the first edits while the editor stays open, and OK takes the
    // rest. The spillage selection 2 stands for route 3.
    EXPECT_EQ(edit(std::vector<Step>{type(dlg::kReservoirGeneral, vp::kName, "Upper Dam"),
                                     type(dlg::kReservoirGeneral, vp::kStartingStorage, "50"),
                                     type(dlg::kReservoirClimate, vp::kMap, "655"),
                                     typeCell(dlg::kReservoirClimate, vp::kMonths, 1, 1, "121"), push(me::kApply),
                                     Step::select(kEditor, vp::kSpillage, 2, dlg::kReservoirOutflow)} +
                       add(2010, "14", "150") +
                       std::vector<Step>{type(dlg::kReservoirStorage, vp::kPower, "1.3"),
                                         typeCell(dlg::kReservoirRestrictions, vp::kRestrictions, 3, 1, "0.5"),
                                         push(me::kOk)}),
              1);
    const ReservoirRecord& r = rec(12);
    EXPECT_EQ(r.name.trimmed(), "Upper Dam");
    EXPECT_EQ(r.spillRoute, 3);
    EXPECT_FLOAT_EQ(r.power, 1.3f);
    EXPECT_FLOAT_EQ(r.restrictions[1], 0.5f);
    EXPECT_FLOAT_EQ(r.startingStorage, 50.0f);
    EXPECT_EQ(r.curveCount, 4);

    // The module file exists already; with this flag it is replaced without a question, for which
    // the script has no answer.
    sv.sg.flags().overwriteAll = 1;
    EXPECT_EQ(rv.RV_Save(12, 0), 1);
    // The whole text is compared with a stored file, so layout and rounding of each line count as
    // well as the values.
    EXPECT_EQ(readFile("ABCRV12.DAT"), readPath(dataDir() / "editor" / "ABCRV12.DAT"));
    EXPECT_EQ(rv.RV_IsChanged(12), 0);
}

TEST_F(ReservoirEditorTest, TheDefaultStorageBoxActsAtOnceAndMarksTheModule) {
    // Ticked: the settled default storage shows, read-only; the module must
    // be saved without its storage line. Cancel keeps it.
    EXPECT_EQ(edit({tick(true), push(me::kCancel)}), 1);
    ReservoirRecord& r = rec(12);
    EXPECT_EQ(r.defaultStorage, 1);
    EXPECT_EQ(r.changed, 1);
    EXPECT_EQ(shown().getState(kit::Ctl(dlg::kReservoirGeneral, vp::kStartingStorage)), kit::FieldState::ReadOnly);
    const std::string settled = field(dlg::kReservoirGeneral, vp::kStartingStorage);
    // The field shows the settled storage with four decimals, so the record's value is formatted
    // the same way before the two are compared.
    EXPECT_EQ(settled, kit::formatRealField(r.startingStorage, 0, 4));
    EXPECT_NE(settled, "45.5000");

    // Unticked: the flag goes at once and the storage can be typed; 12.5
    // typed is stored on Apply.
    r.changed = 0;
    // Only the box is used here, which shows that unticking marks the module without any storage
    // being typed.
    EXPECT_EQ(edit({tick(false), push(me::kCancel)}), 1);
    EXPECT_EQ(r.defaultStorage, 0);
    EXPECT_EQ(r.changed, 1);
    EXPECT_EQ(shown().getState(kit::Ctl(dlg::kReservoirGeneral, vp::kStartingStorage)), kit::FieldState::Enabled);
    r.changed = 0;
    EXPECT_EQ(edit({type(dlg::kReservoirGeneral, vp::kStartingStorage, "12.5"), push(me::kApply), push(me::kCancel)}),
              1);
    EXPECT_EQ(r.defaultStorage, 0);
    EXPECT_FLOAT_EQ(r.startingStorage, 12.5f);
    EXPECT_EQ(r.changed, 1);
}

TEST_F(ReservoirEditorTest, APowerChangeMarksTheModuleAndARestrictionWithinItsToleranceDoesNot) {
    // The differences are 0.0005 in the factor and 0.0009 in the minimum storage. Both are too
    // small to count, so the old 0.6 stays and OK answers 0.
    EXPECT_EQ(edit({typeCell(dlg::kReservoirRestrictions, vp::kRestrictions, 3, 1, "0.6005"),
                    typeCell(dlg::kReservoirRestrictions, vp::kRestrictions, 2, 1, "40.0009"), push(me::kOk)}),
              0);
    EXPECT_FLOAT_EQ(rec(12).restrictions[1], 0.6f);
    EXPECT_EQ(rec(12).changed, 0);
    // The power differs by only 0.0001 and is still taken, so it does not share the tolerance of
    // the restrictions.
    EXPECT_EQ(edit({type(dlg::kReservoirStorage, vp::kPower, "1.2501"), push(me::kOk)}), 1);
    EXPECT_FLOAT_EQ(rec(12).power, 1.2501f);
    EXPECT_EQ(rec(12).changed, 1);
}

TEST_F(ReservoirEditorTest, ValuesTheFileCannotHoldAreRefusedAndNothingIsStored) {
    struct Case {
        Step step;
        std::string text;
    };
    // The upper limits follow from the widths in the module file: a starting storage has 8 places
    // with 3 decimals, so 9999.999 is the largest that fits, and a power with 7 places and 4
    // decimals ends at 99.9999. A minus sign takes one place, hence -9.9999.
    const Case cases[] = {
        {type(dlg::kReservoirGeneral, vp::kStartingStorage, "10000"),
         "The value 10000 of starting storage cannot be taken:\rstarting storage must lie between 0.000 and 9999.999."},
        {type(dlg::kReservoirStorage, vp::kPower, "-12"),
         "The value -12 of power cannot be taken:\rpower must lie between -9.9999 and 99.9999."},
        {typeCell(dlg::kReservoirRestrictions, vp::kRestrictions, 2, 1, "12345"),
         "The value 12345 of minimum storage of route 3 cannot be taken:\rminimum storage of route 3 must lie "
         "between -999.99 and 9999.99."},
        {typeCell(dlg::kReservoirClimate, vp::kMonths, 3, 2, "x"), "The field pan factor of Dec does not hold a number."},
    };
    for (const Case& c : cases) {
        const ReservoirRecord before = rec(12);
        // A good name is typed along with the bad value. The name must not be stored either, which
        // shows that all the fields are tested before the first is taken over. The box leaves the
        // editor open, so Cancel has to end it.
        EXPECT_EQ(edit({type(dlg::kReservoirGeneral, vp::kName, "Renamed"), c.step, push(me::kOk), Step::ok(),
                        push(me::kCancel)}),
                  0);
        EXPECT_EQ(boxes(), (std::vector<std::string>{okBox("Input Error", c.text)}));
        expectSameValues(rec(12), before);
        EXPECT_EQ(rec(12).changed, 0);
        kit.clearTranscript();
    }
}

// ---------------------------------------------------------------- the curve

TEST_F(ReservoirEditorTest, CurvePointsAreAddedReplacedAndRefused) {
    // A year of the curve is replaced without a message.
    EXPECT_EQ(edit(add(1990, "9.75", "82") + std::vector<Step>{push(me::kCancel)}), 1);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(curveYears(), (std::vector<int>{1980, 1990, 2000}));
    EXPECT_FLOAT_EQ(rec(12).capacity[1].value, 82.0f);
    EXPECT_FLOAT_EQ(rec(12).area[1].value, 9.75f);
    EXPECT_EQ(rec(12).changed, 1);

    // Years outside 1800 to 2100 and an eleventh point are refused.
    std::vector<Step> steps = add(1799, "1", "1") + std::vector<Step>{Step::ok()} + add(2101, "1", "1") +
                              std::vector<Step>{Step::ok()};
    // The curve has three points, and the seven years from 2001 to 2007 bring it to ten. The point
    // for 1970 is then the eleventh; its year is allowed, so only the limit can refuse it.
    for (int year = 2001; year <= 2007; ++year) steps = steps + add(year, "1", "1");
    steps = steps + add(1970, "1", "1") + std::vector<Step>{Step::ok(), push(me::kCancel)};
    kit.clearTranscript();
    EXPECT_EQ(edit(steps), 1);
    EXPECT_EQ(boxes(),
              (std::vector<std::string>{
                  okBox("Input Error", "Invalid year 1799"), okBox("Input Error", "Invalid year 2101"),
                  okBox("Limit Exceeded", "No more Year/Area/Volume data points can be added - the maximum allowed is 10.")}));
    EXPECT_EQ(rec(12).curveCount, 10);
    // The refused 1970 would have been sorted in at the front.
    EXPECT_EQ(curveYears().front(), 1980);
    EXPECT_EQ(shown().getGridRows(kit::Ctl(dlg::kReservoirStorage, vp::kCurve)), 10);
}

TEST_F(ReservoirEditorTest, DeleteRemovesTheClickedPoint) {
    // Row 3 is the point of 2000, the last of the curve.
    EXPECT_EQ(edit({click(3), pushOn(dlg::kReservoirStorage, vp::kDelete), push(me::kCancel)}), 1);
    EXPECT_EQ(curveYears(), (std::vector<int>{1980, 1990}));
    EXPECT_EQ(rec(12).changed, 1);
    // The clicked row was the last: the current row moves up with it.
    EXPECT_EQ(field(dlg::kReservoirStorage, vp::kYear), "1990");
    EXPECT_EQ(shown().getCurrentCell(kit::Ctl(dlg::kReservoirStorage, vp::kCurve)), (kit::Cell{1, 2}));
    // A click shows the point in the fields.
    EXPECT_EQ(edit({click(2), push(me::kCancel)}), 0);
    EXPECT_EQ(field(dlg::kReservoirStorage, vp::kArea), "9.50");
    EXPECT_EQ(field(dlg::kReservoirStorage, vp::kVolume), "80.50");
}

TEST_F(ReservoirEditorTest, AnIrrigationAbstractionRouteIsNoSpillageRoute) {
    route(5);
    ASSERT_EQ(rv.RV_AddOutflow(12, 5, ""), 1);
    downstream(5, "RR", 7);
    // Adding the outflow route marked the module, and the mark has to go for the 0 below to speak
    // for the editor alone.
    rec(12).changed = 0;
    kit.clearTranscript();
    EXPECT_EQ(edit({push(me::kCancel)}), 0);
    // Route 5 is missing from the choices for spillage although the grid still lists it in row 4,
    // marked I.
    EXPECT_EQ(shown().getOptions(kit::Ctl(dlg::kReservoirOutflow, vp::kSpillage)),
              (std::vector<std::string>{"2    ", "3    ", "4    "}));
    EXPECT_EQ(cell(dlg::kReservoirOutflow, rg::kOutflows, 2, 4), "I");
}

TEST_F(ReservoirEditorTest, AnotherCodeIsAProgrammingError) {
    const std::vector<std::string> expected{
        okBox("Function RV_EDIT_GS:", "Programming Error\rThe function should be called with a code of 0, 1 or 2.")};
    script(expected);
    // The code -1 lies just below the permitted 0 to 2; it is refused with a box and the result 0.
    EXPECT_EQ(rv.RV_Edit_GS(1, -1), 0);
    EXPECT_EQ(boxes(), expected);
}

}  // namespace
}  // namespace qavo
