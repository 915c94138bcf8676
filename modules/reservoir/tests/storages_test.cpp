// The storages of the reservoirs after a run: the queries, the Summary File
// line, the Supply Failure Summary, the storages file and its dialog.

#include "reservoir_fixture.h"
#include "resources/ids/reservoir_dialogs.h"
#include "resources/ids/services_dialogs.h"
#include "testing/child_process.h"

namespace qavo {
namespace {

using namespace reservoirtest;
using kit::Step;

// Tests what can be read and written from the reservoirs' monthly storages without computing a
// month: records are filled by hand, then queried, written to files or saved through the dialog.
// The run covers 1990 and 1991, so periods 1 to 24 matter, and period p sits at index p - 1 of the
// storages. Where a message box is expected, its answer is scripted before the call, and the boxes
// or the whole transcript are compared afterwards. The order of the expected lines must therefore
// follow the order of the calls.
class ReservoirStoragesTest : public ReservoirTest {
protected:
    // An empty reservoir module with a name and a curve.
    void make(int module, std::string_view name) {
        // The empty file name makes a blank module; it has to exist before rec() is called, which
        // throws for an unknown number.
        ASSERT_EQ(rv.RV_Read(module, "", 0), 1);
        ReservoirRecord& r = rec(module);
        r.name.assign(name);
        r.curveCount = 2;
        // The two curve years straddle the start of the run, so 1990 has to be interpolated: 50 +
        // 60 x 5/6 = 100.
        r.capacity[0] = {1985, 50.0f};
        r.capacity[1] = {1991, 110.0f};
        r.area[0] = {1985, 5.0f};
        r.area[1] = {1991, 11.0f};
        // Drops what the setup put in the transcript, so that a later expectTranscript sees only
        // the calls of the test itself.
        kit.clearTranscript();
    }
    // Storages 1.00 in the first year and 3.00 in the second.
    void storages(int module) {
        ReservoirRecord& r = rec(module);
        // Periods 1 to 12 get 1 and 13 to 24 get 3, which gives the two years different totals and
        // an average that equals neither of them.
        for (int p = 1; p <= 24; ++p) r.storages[static_cast<std::size_t>(p - 1)] = p <= 12 ? 1.0f : 3.0f;
    }
};

TEST_F(ReservoirStoragesTest, QueriesRefuseMissingModulesAndPeriodsOutsideTheRun) {
    make(1, "MAIN DAM");
    rec(1).storages[0] = 7.5f;
    // The last element belongs to period 1800, the highest one the queries accept; 1801 is refused
    // below.
    rec(1).storages[kMaxPeriods - 1] = 2.5f;
    EXPECT_FLOAT_EQ(rv.RV_GetValue(1, 1), 7.5f);
    EXPECT_FLOAT_EQ(rv.RV_GetValue(1, 1800), 2.5f);
    // An empty sum is a valid draft of 0, distinct from the kNoValue returned on an error.
    EXPECT_FLOAT_EQ(rv.RV_GetDraft(1, 1), 0.0f);  // no outflow routes
    expectTranscript({});

    const auto value = [](int module, int p, const char* why) {
        return okBox("Programming Error", "Function: RV_GetValue\rError reading a value for reservoir " +
                                              std::to_string(module) + " for time period " + std::to_string(p) +
                                              ".\r" + why);
    };
    const auto draft = [](int module, int p, const char* why) {
        return okBox("Programming Error", "Function: RV_GetDraft\rError determining draft for reservoir " +
                                              std::to_string(module) + " for time period " + std::to_string(p) +
                                              ".\r" + why);
    };
    // Module 9 is asked for with period 5, which is in range, so the box can only come from the
    // missing reservoir and not from the period check.
    const std::vector<std::string> expected = {
        value(1, 0, "Outside time range."),     value(1, 1801, "Outside time range."),
        value(9, 5, "Reservoir not found."),    draft(1, 0, "Outside time range."),
        draft(1, 1801, "Outside time range."),
        draft(9, 5, "Reservoir not found."),
        okBox("Programming Error", "Error in RV_GetMaxCap:\rThe Reservoir 9 does not exist."),
        okBox("Programming Error", "Error in RV_GetYearBuilt:\rThe Reservoir 9 does not exist."),
    };
    script(expected);
    EXPECT_FLOAT_EQ(rv.RV_GetValue(1, 0), Reservoir::kNoValue);
    EXPECT_FLOAT_EQ(rv.RV_GetValue(1, 1801), Reservoir::kNoValue);
    EXPECT_FLOAT_EQ(rv.RV_GetValue(9, 5), Reservoir::kNoValue);
    EXPECT_FLOAT_EQ(rv.RV_GetDraft(1, 0), Reservoir::kNoValue);
    EXPECT_FLOAT_EQ(rv.RV_GetDraft(1, 1801), Reservoir::kNoValue);
    EXPECT_FLOAT_EQ(rv.RV_GetDraft(9, 5), Reservoir::kNoValue);
    // These two queries answer a missing reservoir with 0 rather than kNoValue, so only the box
    // tells it apart from a reservoir whose capacities are all 0.
    EXPECT_FLOAT_EQ(rv.RV_GetMaxCap(9), 0.0f);
    EXPECT_EQ(rv.RV_GetYearBuilt(9), 0);
    expectTranscript(expected);
}

TEST_F(ReservoirStoragesTest, LargestCapacityAndYearBuilt) {
    make(1, "MAIN DAM");
    // 1990 lies between 50 (1985) and 110 (1991): 100; 1991 gives 110.
    EXPECT_FLOAT_EQ(rv.RV_GetMaxCap(1), 110.0f);
    // The year built is the first curve year with a capacity above 0, even when it lies before the
    // run.
    EXPECT_EQ(rv.RV_GetYearBuilt(1), 1985);
    ReservoirRecord& r = rec(1);
    r.curveCount = 3;
    // Leading points without capacity do not count as built: 1970 and 1975 are passed over and
    // 1980 is the answer.
    r.capacity[0] = {1970, 0.0f};
    r.capacity[1] = {1975, 0.0f};
    r.capacity[2] = {1980, 100.0f};
    EXPECT_EQ(rv.RV_GetYearBuilt(1), 1980);
    // With no capacity above 0 left in the curve the year is 0, and no message appears.
    r.capacity[2].value = 0.0f;
    EXPECT_EQ(rv.RV_GetYearBuilt(1), 0);
    EXPECT_EQ(rv.RV_Exists(1), 1);
    EXPECT_EQ(rv.RV_Exists(2), 0);
    // A negative number is answered like an unused one, without a box; the empty transcript below
    // covers all the queries of this test.
    EXPECT_EQ(rv.RV_Exists(-1), 0);
    expectTranscript({});
}

TEST_F(ReservoirStoragesTest, TheSummaryLineHoldsTheYearsStorages) {
    make(3, "MAIN DAM");
    // Each period gets its own value, 1.25 times its number, so a shifted month would show: period
    // 12 holds 15.00 and period 13 holds 16.25.
    for (int p = 1; p <= 24; ++p) rec(3).storages[static_cast<std::size_t>(p - 1)] = static_cast<float>(p) * 1.25f;
    // 12345.00 needs eight characters and the field has seven, so the line shows seven asterisks
    // and keeps its width.
    rec(3).storages[23] = 12345.0f;  // too wide for its field
    ASSERT_TRUE(sv.units.create(unit::kSummaryFile, at("ABCRUN.SUM")));
    // A line is written only at the last month of a year. Period 11 writes nothing and still
    // returns 1, as do the missing module 4 and period 1801; periods 12 and 24 give the two lines
    // expected below.
    EXPECT_EQ(rv.RV_WriteSE(unit::kSummaryFile, 3, 11), 1);
    EXPECT_EQ(rv.RV_WriteSE(unit::kSummaryFile, 3, 12), 1);
    EXPECT_EQ(rv.RV_WriteSE(unit::kSummaryFile, 4, 12), 1);
    EXPECT_EQ(rv.RV_WriteSE(unit::kSummaryFile, 3, 1801), 1);
    EXPECT_EQ(rv.RV_WriteSE(unit::kSummaryFile, 3, 24), 1);
    // Unit 0 is the one call here that fails, and it does so without a box.
    EXPECT_EQ(rv.RV_WriteSE(0, 3, 12), 0);
    ASSERT_TRUE(sv.units.close(unit::kSummaryFile));
    expectTranscript({});
    EXPECT_EQ(readFile("ABCRUN.SUM"),
              " RV   3 Q   1.25   2.50   3.75   5.00   6.25   7.50   8.75  10.00  11.25  12.50  13.75  15.00\n"
              " RV   3 Q  16.25  17.50  18.75  20.00  21.25  22.50  23.75  25.00  26.25  27.50  28.75*******\n");
}

TEST_F(ReservoirStoragesTest, TheSupplyFailureSummaryNamesEachReservoirThatFailed) {
    make(1, "MAIN DAM");
    make(2, "Upper");
    make(3, "Lower");
    auto& f = rec(1).failures;
    // The counters left at 0 must give no line, and module 2, which has none set, must give no
    // block at all.
    f[ReservoirRecord::kMinorDefined] = 3;
    f[ReservoirRecord::kMinorCalculated] = 1;
    f[ReservoirRecord::kMajorCalculated] = 255;
    rec(3).failures[ReservoirRecord::kMajorDefined] = 2;

    const std::vector<std::string> closed = {okBox("Programming Error", "RV_WriteSErr: Error file not open.")};
    // Without an open report the summary is refused with a box and a 0, so openReport() has to
    // come before the call that succeeds.
    script(closed);
    EXPECT_EQ(rv.RV_WriteSErr(), 0);
    expectTranscript(closed);

    openReport();
    EXPECT_EQ(rv.RV_WriteSErr(), 1);
    expectTranscript({});
    // report() closes the file before reading it. The wording "At least" fits counters that stop
    // at 255: the true number of failures may be higher.
    EXPECT_EQ(report(), kReportHead +
                            "\nReservoir Module MAIN DAM\nModule number: 1\n"
                            "At least 3 minor failure(s) to supply defined demands.\n"
                            "At least 1 minor failure(s) to supply calculated demands.\n"
                            "At least 255 major failure(s) to supply calculated demands.\n"
                            "\nReservoir Module Lower\nModule number: 3\n"
                            "At least 2 major failure(s) to supply defined demands.\n");
    EXPECT_EQ(sv.sg.flags().errorsWritten, 1);
}

TEST_F(ReservoirStoragesTest, TheStoragesFileHasTheMonthlyTableLayout) {
    make(1, "MAIN DAM");
    storages(1);
    // RV_WriteStor returns 0 on success as well as on the failures tested below, so the result
    // says nothing; the file and the boxes decide.
    EXPECT_EQ(rv.RV_WriteStor(1, at("STOR.ANS")), 0);
    expectTranscript({});
    const std::string ones = "    1.00    1.00    1.00    1.00    1.00    1.00    1.00    1.00    1.00    1.00    1.00    1.00";
    const std::string threes = "    3.00    3.00    3.00    3.00    3.00    3.00    3.00    3.00    3.00    3.00    3.00    3.00";
    const std::string twos = "    2.00    2.00    2.00    2.00    2.00    2.00    2.00    2.00    2.00    2.00    2.00    2.00";
    // A row is the year in 8 characters, twelve months of 8, then total and mean in 10 each. The
    // last row averages the columns over the years: (1 + 3) / 2 = 2 for each month and (12 + 36) /
    // 2 = 24 for the total.
    EXPECT_EQ(readFile("STOR.ANS"), "    1990" + ones + "     12.00      1.00\n" + "    1991" + threes +
                                        "     36.00      3.00\n" + "  \n" + " AVERAGE" + twos +
                                        "     24.00      2.00\n");
}

TEST_F(ReservoirStoragesTest, TheStoragesFileWarnsOfNegativeStoragesAndNeedsAName) {
    make(1, "MAIN DAM");
    storages(1);
    rec(1).storages[2] = -0.5f;
    rec(1).storages[3] = -0.00005f;  // not below -1.0E-4
    // Together with the -0.5 this makes the count of 2 in the warning; the tiny value above stays
    // within the tolerance.
    rec(1).storages[20] = -2.0f;
    const std::vector<std::string> expected = {
        okBox("URGENT WARNING", "2 NEGATVE values were written to the output file."),
        okBox("Programming Error", "RV_WriteStor: No file specified to write to."),
    };
    script(expected);
    EXPECT_EQ(rv.RV_WriteStor(1, at("STOR.ANS")), 0);
    EXPECT_EQ(rv.RV_WriteStor(1, "   "), 0);
    // A missing module gives neither a box nor a file here, unlike in the queries, which report
    // it.
    EXPECT_EQ(rv.RV_WriteStor(7, at("NONE.ANS")), 0);
    expectTranscript(expected);
    EXPECT_FALSE(fs::exists(at("NONE.ANS")));
}

// A full disk (a file-size limit here): no partial storages file is left,
// an existing one stays as it was, and the user is told why; the negative
// storages are not reported for a file not written. A read-only file
// replaced after Overwrite stays read-only.
TEST_F(ReservoirStoragesTest, AFullDiskLeavesNoPartialStoragesFile) {
    make(1, "MAIN DAM");
    storages(1);
    // Planted so that a warning about negative storages, wrongly given for a file that failed,
    // would show up as an extra box in the child.
    rec(1).storages[2] = -0.5f;
    writeFile("OLD.ANS", "old\n");
    sv.lg.text(1);
    // Lets the existing OLD.ANS be replaced without the overwrite dialog, so the child needs to
    // script only the two error boxes.
    sv.sg.flags().overwriteAll = 1;
    // The size limit holds in the child process only. At 100 bytes not even the first row fits,
    // which takes 8 + 96 + 20 = 124 characters before its line end. The lambda hands its verdict
    // back as a bool, and the files are examined here afterwards.
    EXPECT_TRUE(test::inChild(
        [&] {
            kit.push({Step::ok(), Step::ok()});
            const bool answers = rv.RV_WriteStor(1, at("OLD.ANS")) == 0 && rv.RV_WriteStor(1, at("STOR.ANS")) == 0;
            return boxesWere({okBox("Output File Error", "The Reservoir Storages File: " + at("OLD.ANS") +
                                                             "\rcould not be written: File too large."
                                                             "\rThe old file was kept."),
                              okBox("Output File Error", "The Reservoir Storages File: " + at("STOR.ANS") +
                                                             "\rcould not be written: File too large."
                                                             "\rNo file was made.")}) &&
                   answers;
        },
        {.fileSize = 100}));
    EXPECT_EQ(readFile("OLD.ANS"), "old\n");
    EXPECT_FALSE(fs::exists(at("STOR.ANS")));

    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(at("OLD.ANS"), readOnly, fs::perm_options::replace);
    // Brings the overwrite dialog back for the read-only case.
    sv.sg.flags().overwriteAll = 0;
    // The second step answers the warning about the negative storage, which appears now because
    // the file is really written.
    kit.push({Step::push(dlg::kOutputCheck, dlg::output_check::kOverwrite), Step::ok()});
    EXPECT_EQ(rv.RV_WriteStor(1, at("OLD.ANS")), 0);
    EXPECT_EQ(readFile("OLD.ANS").substr(0, 8), "    1990");
    EXPECT_EQ(fs::status(at("OLD.ANS")).permissions(), readOnly);
    EXPECT_TRUE(kit.scriptDone());
}

TEST_F(ReservoirStoragesTest, TheDialogKeepsATypedNameAndStaysOpenForTheNextReservoir) {
    // Made in reverse order on purpose: the dialog lists modules by number, so module 12 is choice
    // 2 and module 1 is choice 1.
    make(12, "Upper");
    make(1, "MAIN DAM");
    storages(12);
    storages(1);
    const std::string mine = at("MINE.ANS");
    // The user sees the default name before typing another one (the extra
    // field event lets the dialog show it first).
    kit.push({
        kit::Step::select(dlg::kSaveStorages, dlg::storages::kReservoir, 2),
        kit::Step::changed(dlg::kSaveStorages, dlg::storages::kReservoir),
        kit::Step::type(dlg::kSaveStorages, dlg::storages::kFile, mine),
        kit::Step::push(dlg::kSaveStorages, dlg::storages::kOk),
        kit::Step::select(dlg::kSaveStorages, dlg::storages::kReservoir, 1),
        kit::Step::push(dlg::kSaveStorages, dlg::storages::kOk),
        kit::Step::push(dlg::kSaveStorages, dlg::storages::kOk),
    });
    // Each OK with a reservoir chosen saves its file, then clears the choice and the name and
    // leaves the dialog open. The third OK finds nothing chosen and ends the dialog.
    EXPECT_EQ(rv.RV_SaveStorages(), 0);
    // The second changed event for the same choice sets no text again. The default name is the
    // network name, RV, the module number and .ANS in the data folder.
    expectTranscript({
        "dialog 161 load",
        "dialog 161 set 0/1100 options 2 \"1       ( MAIN DAM )\" \"12      ( Upper )\"",
        "dialog 161 set 0/1100 selection 0",
        "dialog 161 set 0/1017 text \"\"",
        "dialog 161 show modeless",
        "dialog 161 0/1100 selected 2",
        "event changed dialog=161 control=0/1100",
        "dialog 161 set 0/1017 text " + quote(at("ABCRV12.ANS")),
        "event changed dialog=161 control=0/1100",
        "dialog 161 0/1017 typed " + quote(mine),
        "event changed dialog=161 control=0/1017",
        "event push dialog=161 button=1",
        "dialog 161 set 0/1100 selection 0",
        "dialog 161 set 0/1017 text \"\"",
        "dialog 161 0/1100 selected 1",
        "event changed dialog=161 control=0/1100",
        "dialog 161 set 0/1017 text " + quote(at("ABCRV1.ANS")),
        "event push dialog=161 button=1",
        "dialog 161 set 0/1100 selection 0",
        "dialog 161 set 0/1017 text \"\"",
        "event push dialog=161 button=1",
        "dialog 161 unload",
    });
    EXPECT_NE(readFile("MINE.ANS").find("    1991    3.00"), std::string::npos);
    // The default name was shown but then replaced by typing, so no file may exist under it.
    EXPECT_FALSE(fs::exists(at("ABCRV12.ANS")));
    // Both reservoirs hold the same storages and the file does not name its reservoir, so the two
    // files must match.
    EXPECT_EQ(readFile("MINE.ANS"), readFile("ABCRV1.ANS"));
}

TEST_F(ReservoirStoragesTest, TheDialogAsksForAFileName) {
    make(1, "MAIN DAM");
    kit.push({
        kit::Step::select(dlg::kSaveStorages, dlg::storages::kReservoir, 1),
        kit::Step::changed(dlg::kSaveStorages, dlg::storages::kReservoir),
        kit::Step::type(dlg::kSaveStorages, dlg::storages::kFile, ""),
        kit::Step::push(dlg::kSaveStorages, dlg::storages::kOk),
        kit::Step::ok(),
        kit::Step::push(dlg::kSaveStorages, dlg::storages::kCancel),
    });
    // The emptied name brings up the box and the dialog stays open, which is why the script still
    // needs Cancel to end it.
    EXPECT_EQ(rv.RV_SaveStorages(), 0);
    const std::vector<std::string> expected = {okBox("Input Error", "Please supply an output file name.")};
    EXPECT_EQ(boxes(), expected) << kit.transcriptText();
    EXPECT_TRUE(kit.scriptDone());
    // An emptied name must not fall back to the default that was shown before.
    EXPECT_FALSE(fs::exists(at("ABCRV1.ANS")));
}

}  // namespace
}  // namespace qavo
