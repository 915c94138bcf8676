// The runoff module editor (dialog 143), driven by headless scripts: what the
// pages show, what Apply and OK take over (and that an untouched page takes
// over nothing), the module file written after the edits, the refusals with
// their texts, the year tables and the page letters.

#include <cstring>

#include "resources/ids/runoff_dialogs.h"
#include "runoff_fixture.h"

namespace qavo::moduletest {
namespace {

using kit::Step;
namespace rp = dlg::runoff_page;
namespace me = dlg::module_editor;
// The transcript lines these tests search for spell this dialog number out as 143, so a renumbered
// dialog needs those strings changed too.
constexpr int kEditor = dlg::kRunoffEditor;

// A test builds module 7, queues a script of steps through edit(), and then looks at three things:
// the record, the dialog model left after closing, and the kit's transcript. The small step
// builders below fix the dialog number, so that a script names just page, control and value.
class RunoffEditorTest : public RunoffTest {
protected:
    // Module 7 as the writer's golden file holds it, with its rainfile and
    // two outflow routes; saved, so that it starts unchanged.
    RunoffRecord& module7() {
        // The reference is to the live record that the editor works on. A test that wants to
        // compare before and after must take a copy first.
        RunoffRecord& r = RunoffTest::module7(40.0f);
        r.changed = 0;
        return r;
    }

    // Runs the editor on module 7 (or as given) with the steps; its answer.
    int edit(std::vector<Step> steps, std::optional<char> page = std::nullopt, std::optional<int> module = 7) {
        // The script has to be queued before RU_Edit, which runs the dialog to its end and takes
        // its input from these steps.
        kit.push(std::move(steps));
        const int answer = ru.RU_Edit(module, page);
        // A step left over means that the editor closed, or skipped a box, earlier than the script
        // expected. EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(kit.scriptDone()) << kit.transcriptText();
        return answer;
    }
    // The whole line must match, at whatever place in the transcript, so this proves neither order
    // nor number. Clear the transcript between two runs, or a line of the first can satisfy a
    // check on the second.
    bool saw(std::string_view line) const {
        const auto& t = kit.transcript();
        return std::find(t.begin(), t.end(), line) != t.end();
    }

    static Step type(int page, int control, std::string value) { return Step::type(kEditor, control, std::move(value), page); }
    // Column comes before row and both count from 1, while the grid model is read as
    // cells[row][column] from 0: column 2, row 1 of the outflow grid is cells[0][1], the
    // percentage of the first route.
    static Step cell(int page, int grid, int column, int row, std::string value) {
        return Step::typeCell(kEditor, grid, column, row, std::move(value), page);
    }
    // For the buttons of the editor itself; a button on a page is pushed with Step::push and the
    // page's number in place of the dialog's.
    static Step push(int button) { return Step::push(kEditor, button); }
};

// The values that make up the module file, compared field by field.
void expectSameValues(const RunoffRecord& a, const RunoffRecord& b) {
    EXPECT_EQ(a.name.view(), b.name.view());
    EXPECT_EQ(a.area, b.area);
    EXPECT_EQ(a.MAP, b.MAP);
    EXPECT_EQ(a.rainfile, b.rainfile);
    // A float parameter added to the module file must join this list, or a change to it goes
    // unnoticed. The comparison is exact on purpose: a value that had been through its rounded
    // text would differ.
    for (float RunoffRecord::*p : {&RunoffRecord::POW, &RunoffRecord::SL, &RunoffRecord::ST, &RunoffRecord::FT,
                                   &RunoffRecord::GW, &RunoffRecord::ZMIN, &RunoffRecord::ZMAX, &RunoffRecord::PI,
                                   &RunoffRecord::TL, &RunoffRecord::GL, &RunoffRecord::R}) {
        EXPECT_EQ(a.*p, b.*p);
    }
    EXPECT_EQ(a.evaporation, b.evaporation);
    EXPECT_EQ(a.panFactors, b.panFactors);
    EXPECT_EQ(a.percentages, b.percentages);
    // Whole arrays are compared, including entries beyond count. The changed mark, the route
    // numbers and the working copies are left out, so callers test the mark themselves.
    for (const auto t : {&RunoffRecord::afforestation, &RunoffRecord::paved}) {
        EXPECT_EQ((a.*t).count, (b.*t).count);
        EXPECT_EQ((a.*t).years, (b.*t).years);
        EXPECT_EQ((a.*t).values, (b.*t).values);
    }
}

TEST_F(RunoffEditorTest, WithoutRunoffModulesThereIsNoEditor) {
    kit.push(Step::ok());
    EXPECT_EQ(ru.RU_Edit(), 0);
    expectTranscript({infoBox("Edit Runoff Modules", "There are currently no Runoff Modules in the network")});
}

TEST_F(RunoffEditorTest, ThePagesShowTheModuleWithThePrecisionTheyAreTakenBackWith) {
    RunoffRecord& r = module7();
    const RunoffRecord before = r;
    EXPECT_EQ(edit({push(me::kApply), push(me::kOk)}), 0);
    const kit::DialogModel& d = *kit.dialogState(kEditor);
    auto shown = [&](int page, int control) { return d.find(kit::Ctl(page, control))->text; };
    EXPECT_EQ(shown(dlg::kRunoffGeneral, rp::kName), "O'Brien's Creek");
    EXPECT_EQ(shown(dlg::kRunoffGeneral, rp::kFile), "ABCRU7.DAT");
    EXPECT_EQ(shown(dlg::kRunoffGeneral, rp::kArea), "1234.56");
    EXPECT_EQ(shown(dlg::kRunoffGeneral, rp::kOutflowCount), "2");
    EXPECT_EQ(shown(dlg::kRunoffClimate, rp::kRainfile), at("RAIN1.RAN"));
    EXPECT_EQ(shown(dlg::kRunoffClimate, rp::kMap), "650.90");
    EXPECT_EQ(shown(dlg::kRunoffCalibration, rp::kTl), "0.505");
    EXPECT_EQ(shown(dlg::kRunoffCalibration, rp::kSt), "300.700");
    const kit::GridModel& months = *d.find(kit::Ctl(dlg::kRunoffClimate, rp::kMonths))->grid;
    EXPECT_EQ(months.cells[0][0], "121");
    EXPECT_EQ(months.cells[1][1], "0.995");
    EXPECT_EQ(months.rowLabels, std::vector<std::string>({"Evaporation (mm)", "Pan Factor"}));
    const kit::GridModel& out = *d.find(kit::Ctl(dlg::kRunoffOutflow, rp::kOutflows))->grid;
    // An ASSERT, because the next lines index both rows.
    ASSERT_EQ(out.rows(), 2);
    EXPECT_EQ(out.cells[0], std::vector<std::string>({"11", "60.000"}));
    EXPECT_EQ(out.cells[1], std::vector<std::string>({"12", "40.000"}));
    // The route number is read-only and the percentage can be typed, which is why the scripts edit
    // column 2 of this grid.
    EXPECT_EQ(out.columnStates[0], kit::FieldState::ReadOnly);
    EXPECT_EQ(out.columnStates[1], kit::FieldState::Enabled);
    const kit::GridModel& paved = *d.find(kit::Ctl(dlg::kRunoffPaved, rp::kPavedTable))->grid;
    EXPECT_EQ(paved.cells[0], std::vector<std::string>({"1985", "0.051"}));
    // The same value appears as 0.051 in the table and as 0.0505 in the field. If Apply took the
    // table's text back, the paved value would become 0.051 and the comparison below would fail.
    EXPECT_EQ(shown(dlg::kRunoffPaved, rp::kValue), "0.0505");
    // Apply and OK on the untouched pages changed nothing: no value rounded,
    // the module not marked.
    EXPECT_EQ(r.changed, 0);
    expectSameValues(r, before);
    expectSilent();
}

TEST_F(RunoffEditorTest, AFieldChangedOnEachPageReachesTheModuleFile) {
    RunoffRecord& r = module7();
    // Apply takes over the first four pages, and the year pairs added after it wait for OK. Both
    // percentages are retyped so that they still add up to 100 (70 + 30); changing one alone would
    // bring the box about the total.
    EXPECT_EQ(edit({
                  type(dlg::kRunoffGeneral, rp::kName, "Baron Fork"),
                  type(dlg::kRunoffClimate, rp::kMap, "812"),
                  cell(dlg::kRunoffClimate, rp::kMonths, 1, 1, "130"),
                  type(dlg::kRunoffCalibration, rp::kPow, "1.8"),
                  cell(dlg::kRunoffOutflow, rp::kOutflows, 2, 1, "70"),
                  cell(dlg::kRunoffOutflow, rp::kOutflows, 2, 2, "30"),
                  push(me::kApply),
                  type(dlg::kRunoffPaved, rp::kYear, "1995"),
                  type(dlg::kRunoffPaved, rp::kValue, "0.1"),
                  Step::push(dlg::kRunoffPaved, rp::kAdd),
                  type(dlg::kRunoffAfforestation, rp::kYear, "1980"),
                  type(dlg::kRunoffAfforestation, rp::kValue, "2"),
                  Step::push(dlg::kRunoffAfforestation, rp::kAdd),
                  push(me::kOk),
              }),
              1);
    EXPECT_TRUE(saw("dialog 143 focus 0/1069"));  // Apply passed
    expectSilent();
    EXPECT_EQ(r.changed, 1);
    EXPECT_EQ(r.name.trimmed(), "Baron Fork");
    EXPECT_FLOAT_EQ(r.percentages[0], 70.0f);
    EXPECT_EQ(r.afforestation.count, 3);
    // 1980 was typed last but sits at index 1, since the pairs are kept in order of year.
    EXPECT_EQ(r.afforestation.years[1], 1980);
    ASSERT_EQ(ru.RU_Save(7, 0), 1);
    // The saved file must equal the stored one in full, so a change to a value typed above needs
    // EDITED.DAT changed with it.
    EXPECT_EQ(readFile("ABCRU7.DAT"), readPath(dataDir() / "runoff" / "editor" / "EDITED.DAT"));
    EXPECT_EQ(ru.RU_IsChanged(7), 0);
}

TEST_F(RunoffEditorTest, ValuesThatCannotBeTakenAreRefusedWithTheirTexts) {
    RunoffRecord& r = module7();
    const RunoffRecord before = r;
    // One push of OK reports all five bad values, hence five answers in a row. The editor then
    // stays open and needs Cancel to end the script.
    EXPECT_EQ(edit({
                  type(dlg::kRunoffGeneral, rp::kArea, "0"),
                  cell(dlg::kRunoffClimate, rp::kMonths, 1, 1, "1"),
                  type(dlg::kRunoffCalibration, rp::kPow, "12"),
                  type(dlg::kRunoffCalibration, rp::kGl, "abc"),
                  cell(dlg::kRunoffOutflow, rp::kOutflows, 2, 1, "-5"),
                  push(me::kOk),
                  Step::ok(), Step::ok(), Step::ok(), Step::ok(), Step::ok(),
                  push(me::kCancel),
              }),
              0);
    // The boxes follow the order of the checks, not of the typing: the percentage, typed last, is
    // reported second.
    expectBoxes({
        okBox("Input Error", "At 0.00 km\xB2, the catchment is too small."),
        okBox("Input Error", "Illegal outflow percentage of -5.000 set for route 11.\rPlease correct."),
        okBox("Input Error",
              "The value 1 of evaporation of Oct cannot be taken:\revaporation of Oct must lie between 2 and 999."),
        okBox("Input Error", "The value 12 of POW cannot be taken:\rPOW must lie between 0.0 and 9.9."),
        okBox("Input Error", "The field GL does not hold a number."),
    });
    expectSameValues(r, before);
    EXPECT_EQ(r.changed, 0);
}

TEST_F(RunoffEditorTest, PercentagesOffAHundredKeepTheEditorOpenButAreTaken) {
    RunoffRecord& r = module7();
    // The routes now give 60 + 30 = 90 percent. Unlike an illegal value, a wrong total is reported
    // after the percentages are taken, so the answer is 1 although the editor is left by Cancel.
    EXPECT_EQ(edit({
                  cell(dlg::kRunoffOutflow, rp::kOutflows, 2, 2, "30"),
                  push(me::kOk),
                  Step::ok(),
                  push(me::kCancel),
              }),
              1);
    expectBoxes({okBox("Input Error",
                       "The total flow accounted for in your outflow routes\ris less than 100 percent.")});
    EXPECT_FLOAT_EQ(r.percentages[1], 30.0f);
    EXPECT_EQ(r.changed, 1);
}

TEST_F(RunoffEditorTest, TheYearTablesAreEditedInTheirWorkingCopies) {
    RunoffRecord& r = module7();
    // The area is the upper limit for an afforested area, and the empty table lets the script
    // count its pairs from zero.
    r.area = 50.0f;
    r.afforestation = RunoffYearTable{};
    const int page = dlg::kRunoffAfforestation;
    std::vector<Step> steps;
    // A pair typed and added; a refused one answers its box.
    auto add = [&](std::string year, std::string value, bool refused = false) {
        steps.push_back(type(page, rp::kYear, std::move(year)));
        steps.push_back(type(page, rp::kValue, std::move(value)));
        steps.push_back(Step::push(page, rp::kAdd));
        if (refused) steps.push_back(Step::ok());
    };
    // The first three years come out of order to show that the table sorts them.
    add("1990", "1");
    add("1970", "2");
    add("1980", "3");
    add("1980", "4");        // replaces the value of 1980
    add("2000", "50.0005");  // within the catchment area and its tolerance
    add("2001", "50.01", true);
    add("1799", "1", true);
    // Six more pairs join 1970, 1980, 1990 and 2000 and make ten; the two refused ones took no
    // place.
    for (int y = 2002; y <= 2007; ++y) add(std::to_string(y), "1");
    add("2008", "1", true);  // the eleventh pair
    // Row 2 holds 1980 at this point, because the rows run by year.
    steps.push_back(Step::clickCell(kEditor, rp::kAfforestationTable, 2, 2, page));
    steps.push_back(Step::push(page, rp::kDelete));
    steps.push_back(push(me::kCancel));
    EXPECT_EQ(edit(std::move(steps)), 0);
    // The click put the pair of row 2 into the fields; Delete left row 2 current.
    EXPECT_TRUE(saw("dialog 143 set 149/1152 int \"1980\""));
    expectBoxes({
        okBox("Input Error", "Invalid afforested area of 50.01 km\xB2.\rCatchment area: 50.00 km\xB2."),
        okBox("Input Error", "Invalid year 1799"),
        okBox("Limit Exceeded", "No more Year/Area pairs can be added - the maximum allowed is 10."),
    });
    // The working copy can still be read from the record after Cancel, which is how the edits are
    // checked here.
    const RunoffYearTable& t = r.afforestationEdit;
    ASSERT_EQ(t.count, 9);  // ten pairs, the second deleted
    EXPECT_EQ(t.years[0], 1970);
    EXPECT_EQ(t.years[1], 1990);  // 1980 (replaced by 4) went
    // Index 4 is 2003, after 1970, 1990, 2000 and 2002.
    EXPECT_FLOAT_EQ(t.values[4], 1.0f);
    EXPECT_EQ(t.years[2], 2000);
    EXPECT_EQ(kit.dialogState(kEditor)->find(kit::Ctl(page, rp::kAfforestationTable))->grid->current.row, 2);
    // Cancel: the module's own table is as it was, nothing marked.
    EXPECT_EQ(r.afforestation.count, 0);
    EXPECT_EQ(r.changed, 0);
}

TEST_F(RunoffEditorTest, PageLettersAndTheRainfileChooser) {
    module7();
    EXPECT_EQ(edit({push(me::kCancel)}, 'C'), 0);
    EXPECT_TRUE(saw("dialog 143 set 0/1149 page 147"));
    EXPECT_TRUE(saw("dialog 143 focus 147/1166"));
    kit.clearTranscript();
    EXPECT_EQ(edit({push(me::kCancel)}, 'O'), 0);
    EXPECT_TRUE(saw("dialog 143 set 0/1149 page 156"));
    kit.clearTranscript();
    // No module chosen: blank pages, no page brought forward.
    EXPECT_EQ(edit({push(me::kCancel)}, std::nullopt, std::nullopt), 0);
    EXPECT_FALSE(saw("dialog 143 set 0/1149 page 155"));
    kit.clearTranscript();

    // A copy under a second name gives the chooser another readable rainfile.
    writeFile("OTHER.RAN", readFile("RAIN1.RAN"));
    RunoffRecord& r = *ru.recordFor(7);
    // The first chooser is cancelled and the second picks the file, so both ways back from the
    // chooser are run before OK.
    EXPECT_EQ(edit({Step::push(dlg::kRunoffClimate, rp::kBrowse), Step::cancelFile(),
                    Step::push(dlg::kRunoffClimate, rp::kBrowse), Step::file(at("OTHER.RAN")), push(me::kOk)}),
              1);
    // The record holds the rainfile's number, so its name has to be looked up.
    EXPECT_EQ(net.rg.RG_GetFileName(r.rainfile).trimmed(), at("OTHER.RAN"));
    const auto files = linesOf("open-file");
    ASSERT_EQ(files.size(), 2u);
    // This is the cancelled chooser, hence no file at the end of the expected line.
    EXPECT_EQ(files[0], kit::transcript::openFile("Rainfiles|*.RAN|All files|*.*|", folder(), "Open a Rainfile", std::nullopt));
    expectSilent();
}

}  // namespace
}  // namespace qavo::moduletest
