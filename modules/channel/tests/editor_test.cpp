// The channel module editor (dialog 112) driven by headless scripts: what the
// pages show, that an untouched page takes over nothing, the edits of every
// page with the module file written after them, the tolerances, the
// refusals with their texts, the wetlands box and the rainfile chooser.

#include <algorithm>

#include "channel_fixture.h"
#include "resources/ids/channel_dialogs.h"

namespace qavo {
namespace {

using namespace channeltest;
using kit::Step;
namespace cp = dlg::channel_page;
namespace rg = dlg::route_grid;
namespace me = dlg::module_editor;
constexpr int kEditor = dlg::kChannelEditor;

// Each test works on a fresh copy of the golden files in its own folder, so saving never touches
// the test data. A test scripts its steps, runs the editor through edit(), and then looks at the
// closed dialog through shown() and at the record through rec().
class ChannelEditorTest : public ChannelTest {
protected:
    // Module 12 of the golden file, with its routes and rainfile, unchanged.
    void SetUp() override {
        // The flow files and the rainfile have to lie beside the module file before CR_Read,
        // because the module refers to them.
        for (const char* n : {"ABCCR12.DAT", "INFLOW.FLO", "DEMAND.FLO", "RAIN1.RAN"}) {
            fs::copy_file(dataDir() / "golden" / n, dir / n, fs::copy_options::overwrite_existing);
        }
        ASSERT_EQ(cr.CR_Read(12, ""), 1);
        // Later tests read `changed` as proof of a takeover, so it must start at 0.
        ASSERT_EQ(rec(12).changed, 0);
        kit.clearTranscript();
    }

    // All steps are queued before CR_Edit, which returns only once the dialog has closed. The
    // answer is 1 when the editor took something over into the record and 0 when it did not. Steps
    // left over mean that the dialog closed earlier than the test assumed, and they would run into
    // the next script.
    int edit(std::vector<Step> steps, std::optional<int> module = 12) {
        kit.push(std::move(steps));
        const int answer = cr.CR_Edit(module);
        EXPECT_TRUE(kit.scriptDone()) << kit.transcriptText();
        return answer;
    }
    // The editor as it was when it closed.
    const kit::DialogModel& shown() const { return *kit.dialogState(kEditor); }
    std::string field(int page, int control) const { return shown().getText(kit::Ctl(page, control)); }
    // Columns and rows count from 1. In the months grid the column is the month, starting with
    // October, row 1 holds evaporation and row 2 the pan factors: column 2, row 1 is
    // evaporation[1], the value for November.
    std::string cell(int page, int grid, int column, int row) const {
        return shown().getCell(kit::Ctl(page, grid), column, row);
    }

    // Puts the page first, as field() and cell() do; Step itself wants it last.
    static Step type(int page, int control, std::string value) {
        return Step::type(kEditor, control, std::move(value), page);
    }
    static Step typeCell(int page, int grid, int column, int row, std::string value) {
        return Step::typeCell(kEditor, grid, column, row, std::move(value), page);
    }
    static Step push(int button) { return Step::push(kEditor, button); }
};

// The values the module file holds, compared exactly.
void expectSameValues(const ChannelRecord& a, const ChannelRecord& b) {
    // Plain equality even for the floats: a value that went through its shown text and came back
    // slightly different must count as a difference. `changed` is not compared here, so the tests
    // check it themselves.
    EXPECT_EQ(a.name.view(), b.name.view());
    EXPECT_EQ(a.MAP, b.MAP);
    EXPECT_EQ(a.bedLoss, b.bedLoss);
    EXPECT_EQ(a.wetlandStorage, b.wetlandStorage);
    EXPECT_EQ(a.wetlandArea, b.wetlandArea);
    EXPECT_EQ(a.recharge, b.recharge);
    EXPECT_EQ(a.evaporation, b.evaporation);
    EXPECT_EQ(a.panFactors, b.panFactors);
    EXPECT_EQ(a.primary, b.primary);
    EXPECT_EQ(a.rainfile, b.rainfile);
}

// ---------------------------------------------------------------- showing

TEST_F(ChannelEditorTest, ThePagesShowTheModule) {
    // Cancel closes the dialog at once; its last state can still be read afterwards.
    EXPECT_EQ(edit({push(me::kCancel)}), 0);
    EXPECT_EQ(field(dlg::kChannelGeneral, cp::kName), "O'Neil Reach");
    EXPECT_EQ(field(dlg::kChannelGeneral, cp::kFile), "ABCCR12.DAT");
    EXPECT_EQ(shown().getState(kit::Ctl(dlg::kChannelGeneral, cp::kFile)), kit::FieldState::ReadOnly);
    EXPECT_EQ(field(dlg::kChannelGeneral, cp::kInflowCount), "2");
    EXPECT_EQ(field(dlg::kChannelGeneral, cp::kOutflowCount), "3");
    EXPECT_TRUE(shown().getCheck(kit::Ctl(dlg::kChannelGeneral, cp::kWetlands)));

    // The routes with the letters of their given flows.
    EXPECT_EQ(shown().getGridRows(kit::Ctl(dlg::kInflowPage, rg::kInflows)), 2);
    // Column 1 holds the route number, column 2 the letter and column 3 the flow file. F stands
    // beside a route with a flow file, N beside one without.
    EXPECT_EQ(cell(dlg::kInflowPage, rg::kInflows, 1, 1), "1");
    EXPECT_EQ(cell(dlg::kInflowPage, rg::kInflows, 2, 1), "F");
    EXPECT_EQ(cell(dlg::kInflowPage, rg::kInflows, 3, 1), at("INFLOW.FLO"));
    EXPECT_EQ(cell(dlg::kInflowPage, rg::kInflows, 2, 2), "N");
    EXPECT_EQ(cell(dlg::kChannelOutflows, rg::kOutflows, 2, 1), "F");
    EXPECT_EQ(cell(dlg::kChannelOutflows, rg::kOutflows, 1, 3), "4");
    EXPECT_EQ(cell(dlg::kChannelOutflows, rg::kOutflows, 2, 3), "N");
    // The primary outflow route among the routes without given flows.
    const kit::Ctl primary(dlg::kChannelOutflows, cp::kPrimary);
    // Outflow row 1 carries an F and is therefore not offered. Each option is padded to five
    // characters, and the blanks are part of the comparison.
    EXPECT_EQ(shown().getOptions(primary), (std::vector<std::string>{"3    ", "4    "}));
    // Selections count from 1, so 2 means the second option, route 4.
    EXPECT_EQ(shown().getSelection(primary), 2);

    // The wetlands with the precision of their tolerances.
    EXPECT_EQ(field(dlg::kChannelWetlands, cp::kRainfile), at("RAIN1.RAN"));
    // The number of decimals differs by field: two for M.A.P. and bed loss, four for recharge,
    // none for evaporation and three for the pan factors.
    EXPECT_EQ(field(dlg::kChannelWetlands, cp::kMap), "650.00");
    EXPECT_EQ(field(dlg::kChannelWetlands, cp::kBedLoss), "0.50");
    EXPECT_EQ(field(dlg::kChannelWetlands, cp::kRecharge), "0.5000");
    EXPECT_EQ(cell(dlg::kChannelWetlands, cp::kMonths, 1, 1), "130");
    EXPECT_EQ(cell(dlg::kChannelWetlands, cp::kMonths, 3, 2), "0.850");
    EXPECT_EQ(rec(12).changed, 0);
}

TEST_F(ChannelEditorTest, AnUntouchedApplyTakesOverNothing) {
    ChannelRecord& r = rec(12);
    // Values finer than the file holds stay as they are.
    r.MAP = 650.4f;
    r.recharge = 0.123f;
    // The page shows this value without decimals. Read back as 50 it is 0.45 away from the record,
    // inside the tolerance of 0.5, so 50.45 must survive. In the same way 0.8004 shows as 0.800.
    r.evaporation[4] = 50.45f;
    r.panFactors[1] = 0.8004f;
    // A copy, since `r` refers to the live record that the editor works on.
    const ChannelRecord before = r;
    // Apply and OK each run the takeover, so the untouched pages are compared twice, and neither
    // pass may change anything.
    EXPECT_EQ(edit({push(me::kApply), push(me::kOk)}), 0);
    expectSameValues(r, before);
    EXPECT_EQ(r.changed, 0);
    EXPECT_EQ(cr.CR_IsChanged(12), 0);
}

TEST_F(ChannelEditorTest, CancelWithoutApplyTakesNothing) {
    EXPECT_EQ(edit({type(dlg::kChannelGeneral, cp::kName, "Other"), push(me::kCancel)}), 0);
    EXPECT_EQ(rec(12).name.trimmed(), "O'Neil Reach");
    EXPECT_EQ(rec(12).changed, 0);
}

// ---------------------------------------------------------------- taking over

TEST_F(ChannelEditorTest, EditsOfEveryPageAreSavedInTheModuleFile) {
    // The file must exist before the editor runs, because taking over the new name reads the
    // rainfile.
    rainfile("RAIN2.RAN", 8.33f);
    // The name is taken at Apply and everything after it at OK; the one answer covers both
    // takeovers.
    EXPECT_EQ(edit({type(dlg::kChannelGeneral, cp::kName, "Lower Reach"), push(me::kApply),
                    Step::select(kEditor, cp::kPrimary, 1, dlg::kChannelOutflows),
                    type(dlg::kChannelWetlands, cp::kRainfile, "RAIN2.RAN"),
                    type(dlg::kChannelWetlands, cp::kBedLoss, "0.75"),
                    typeCell(dlg::kChannelWetlands, cp::kMonths, 2, 1, "105"),
                    typeCell(dlg::kChannelWetlands, cp::kMonths, 12, 2, "0.95"), push(me::kOk)}),
              1);
    const ChannelRecord& r = rec(12);
    EXPECT_EQ(r.name.trimmed(), "Lower Reach");
    // The script selected option 1 of the two routes offered, 3 and 4.
    EXPECT_EQ(r.primary, 3);
    // Only the bare name was typed; the record ends up with the file in the test's folder.
    EXPECT_EQ(net.rg.RG_GetFileName(r.rainfile).trimmed(), at("RAIN2.RAN"));
    EXPECT_EQ(r.changed, 1);
    EXPECT_EQ(cr.CR_IsChanged(12), 1);

    kit.clearTranscript();
    sv.sg.flags().overwriteAll = 1;
    EXPECT_EQ(cr.CR_Save(12, 0), 1);
    // Compares the whole file text, so the layout of every line counts and not just the edited
    // values.
    EXPECT_EQ(readFile("ABCCR12.DAT"), readPath(dataDir() / "editor" / "ABCCR12.DAT"));
    // A successful save clears the mark again, which also lets the delete below go through without
    // a save question.
    EXPECT_EQ(cr.CR_IsChanged(12), 0);

    // Read again, the module holds the edits.
    ASSERT_EQ(cr.CR_Delete(12), 1);
    kit.clearTranscript();
    ASSERT_EQ(cr.CR_Read(12, ""), 1);
    EXPECT_EQ(rec(12).name.trimmed(), "Lower Reach");
    EXPECT_FLOAT_EQ(rec(12).bedLoss, 0.75f);
    EXPECT_FLOAT_EQ(rec(12).evaporation[1], 105.0f);
    EXPECT_EQ(rec(12).primary, 3);
}

TEST_F(ChannelEditorTest, ValuesWithinTheirTolerancesAreNotTaken) {
    // Evaporation within 0.5 of 130 stays; 130.6 is taken.
    EXPECT_EQ(edit({typeCell(dlg::kChannelWetlands, cp::kMonths, 1, 1, "130.4"),
                    type(dlg::kChannelWetlands, cp::kMap, "650.009"),
                    typeCell(dlg::kChannelWetlands, cp::kMonths, 1, 2, "0.8009"), push(me::kOk)}),
              0);
    // 130.4 is 0.4 away from the record, 650.009 is 0.009 away and 0.8009 is 0.0009 away. All
    // three lie within the tolerance of their fields, so the old values stay.
    EXPECT_FLOAT_EQ(rec(12).evaporation[0], 130.0f);
    EXPECT_FLOAT_EQ(rec(12).MAP, 650.0f);
    EXPECT_FLOAT_EQ(rec(12).panFactors[0], 0.8f);
    EXPECT_EQ(rec(12).changed, 0);
    // 130.6 differs by 0.6, more than 0.5, and is stored as typed, not as the rounded number the
    // page shows.
    EXPECT_EQ(edit({typeCell(dlg::kChannelWetlands, cp::kMonths, 1, 1, "130.6"), push(me::kOk)}), 1);
    EXPECT_FLOAT_EQ(rec(12).evaporation[0], 130.6f);
    EXPECT_EQ(rec(12).changed, 1);
}

// Apply stores 3.5 at once. Cancel drops only the 9 typed after it, and the answer is still 1
// because the record did change.
TEST_F(ChannelEditorTest, CancelAfterApplyKeepsWhatApplyTook) {
    EXPECT_EQ(edit({type(dlg::kChannelWetlands, cp::kStorage, "3.5"), push(me::kApply),
                    type(dlg::kChannelWetlands, cp::kStorage, "9"), push(me::kCancel)}),
              1);
    EXPECT_FLOAT_EQ(rec(12).wetlandStorage, 3.5f);
    EXPECT_EQ(rec(12).changed, 1);
}

// ---------------------------------------------------------------- refusals

TEST_F(ChannelEditorTest, ValuesTheFileCannotHoldAreRefusedAndNothingIsStored) {
    struct Case {
        Step step;
        std::string text;
    };
    // The limits of M.A.P. each fill six characters, -99999 and 999999, and those of the pan
    // factor seven, -9.9999 and 99.9999: the minus sign costs a digit. The last case is no number
    // at all and gets a different text. Column 5 of the months grid is February.
    const Case cases[] = {
        {type(dlg::kChannelWetlands, cp::kBedLoss, "12345"),
         "The value 12345 of bed loss cannot be taken:\rbed loss must lie between 0.00 and 9999.99."},
        {type(dlg::kChannelWetlands, cp::kArea, "-2"),
         "The value -2 of wetland area cannot be taken:\rwetland area must lie between 0.00 and 9999.99."},
        {type(dlg::kChannelWetlands, cp::kMap, "1234567"),
         "The value 1234567 of M.A.P. cannot be taken:\rM.A.P. must lie between -99999 and 999999."},
        {typeCell(dlg::kChannelWetlands, cp::kMonths, 5, 2, "123.5"),
         "The value 123.5 of pan factor of Feb cannot be taken:\rpan factor of Feb must lie between -9.9999 and "
         "99.9999."},
        {typeCell(dlg::kChannelWetlands, cp::kMonths, 5, 1, "lots"),
         "The field evaporation of Feb does not hold a number."},
    };
    for (const Case& c : cases) {
        // Every script also types a valid new name on the first page. It must not be stored
        // either: one refused value holds back the whole takeover, not just its own field.
        const ChannelRecord before = rec(12);
        // OK keeps the editor open after the refusal; Cancel closes it.
        EXPECT_EQ(edit({type(dlg::kChannelGeneral, cp::kName, "Renamed"), c.step, push(me::kOk), Step::ok(),
                        push(me::kCancel)}),
                  0);
        EXPECT_EQ(boxes(), (std::vector<std::string>{okBox("Input Error", c.text)}));
        expectSameValues(rec(12), before);
        EXPECT_EQ(rec(12).changed, 0);
        // boxes() would otherwise still hold the refusal of the case before.
        kit.clearTranscript();
    }
}

TEST_F(ChannelEditorTest, ARainfileThatCannotBeReadKeepsTheEditorOpen) {
    // Unlike a refused number, this refusal comes after the record has been touched, so the answer
    // is 1 although the editor is then cancelled.
    EXPECT_EQ(edit({type(dlg::kChannelWetlands, cp::kRainfile, "NOWHERE.RAN"), push(me::kOk), Step::ok(),
                    push(me::kCancel)}),
              1);
    // Stops the test here when there is no box, since the next line reads the first one.
    ASSERT_EQ(boxes().size(), 1u);
    // The transcript writes a carriage return as the two characters backslash and r, hence the
    // doubled backslash.
    EXPECT_NE(boxes()[0].find("NOWHERE.RAN\\rcould not be found."), std::string::npos) << boxes()[0];
    // The old rainfile was given up for the new name, which could not be read.
    EXPECT_EQ(rec(12).rainfile, 0);
    EXPECT_EQ(rec(12).changed, 1);
}

// ---------------------------------------------------------------- page events

TEST_F(ChannelEditorTest, TheWetlandsBoxShowsTheRecordWhateverIsClicked) {
    EXPECT_EQ(edit({Step::check(kEditor, cp::kWetlands, false, dlg::kChannelGeneral), push(me::kCancel)}), 0);
    EXPECT_TRUE(shown().getCheck(kit::Ctl(dlg::kChannelGeneral, cp::kWetlands)));
    // The rainfile stays in the record, so the cleared box shows that it follows M.A.P. The
    // print-out goes by the rainfile instead.
    rec(12).MAP = 0.0f;
    EXPECT_EQ(edit({Step::check(kEditor, cp::kWetlands, true, dlg::kChannelGeneral), push(me::kCancel)}), 0);
    EXPECT_FALSE(shown().getCheck(kit::Ctl(dlg::kChannelGeneral, cp::kWetlands)));
}

TEST_F(ChannelEditorTest, TheRainfileChooserStartsInTheDataFolder) {
    const std::string browse =
        "open-file filter=\"Rainfiles|*.RAN|All files|*.*|\" name=" + quote(folder()) + " title=\"Open a Rainfile\"";
    // The first chooser puts its file into the field, and cancelling the second must leave that
    // name in place. OTHER.RAN need not exist: the editor closes with Cancel, so the name is never
    // taken over.
    EXPECT_EQ(edit({push(cp::kBrowse), Step::file(at("OTHER.RAN")), push(cp::kBrowse), Step::cancelFile(),
                    push(me::kCancel)}),
              0);
    EXPECT_EQ(field(dlg::kChannelWetlands, cp::kRainfile), at("OTHER.RAN"));
    EXPECT_EQ(linesOf("open-file ").size(), 2u);
    // rfind from position 0 matches only at the start of the line, so whatever follows the title
    // is left open.
    EXPECT_EQ(linesOf("open-file ")[0].rfind(browse, 0), 0u) << linesOf("open-file ")[0];
}

TEST_F(ChannelEditorTest, OutflowRoutesWithGivenFlowsOfferNoPrimaryRoute) {
    ASSERT_EQ(cr.CR_Read(13, "", 0), 1);
    // This is the only outflow route of module 13, and its flow file rules it out as primary,
    // which leaves the list empty.
    ASSERT_EQ(cr.CR_AddOutflow(13, 20, at("DEMAND.FLO")), 1);  // a route with defined flows
    rec(13).changed = 0;
    kit.clearTranscript();
    // OK with nothing to select must not count as an edit: the answer is 0 and the primary route
    // stays 0.
    EXPECT_EQ(edit({push(me::kOk)}, 13), 0);
    EXPECT_TRUE(shown().getOptions(kit::Ctl(dlg::kChannelOutflows, cp::kPrimary)).empty());
    EXPECT_EQ(rec(13).primary, 0);
}

TEST_F(ChannelEditorTest, AnotherCodeIsAProgrammingError) {
    const std::vector<std::string> expected{
        okBox("Function CR_EDIT_GS:", "Programming Error\rThe function should be called with a code of 0, 1 or 2.")};
    script(expected);
    // 3 is the first code past the valid range: it raises the box and answers 0, while code 2
    // below answers 1 without a box.
    EXPECT_EQ(cr.CR_Edit_GS(1, 3), 0);
    expectTranscript(expected);
    // Without the editor open, the codes 0 to 2 do nothing.
    EXPECT_EQ(cr.CR_Edit_GS(1, 2), 1);
    expectTranscript({});
}

}  // namespace
}  // namespace qavo
