// The Simulation Error Report and the plain ErrorString writer.

#include <gtest/gtest.h>

#include "file_fixture.h"
#include "resources/ids/services_dialogs.h"
#include "services/error_report.h"

namespace qavo {
namespace {

namespace fs = std::filesystem;
using filetest::FileServicesTest;
using kit::transcript::okBox;
using kit::transcript::push;
using kit::transcript::setText;
using kit::transcript::typed;
using kit::Step;

// The report clock stands at the fixture's time, 2001/03/07 09:05:03.
class ErrorReportTest : public FileServicesTest {
protected:
    // Clears first, so the error string holds just this text whatever an earlier write left
    // behind.
    void line(std::string_view text) {
        sv.es.ES_Clear();
        sv.es.ES_AddString(text, 0);
    }
    // Handed out by reference, because some tests set flags to prepare a state as well as reading
    // them.
    SystemGlobals::Flags& flags() { return sv.sg.flags(); }
    std::string message() const { return sv.es.errorString().trimmed(); }
};

TEST_F(ErrorReportTest, ARunWritesTheReportAsTheGoldenFile) {
    std::string name = at("QAVO2000.ERR");
    // The name is passed by reference: the output check may change it, and the caller then finds
    // the name really used. Here no file is in the way, so it comes back as given.
    ASSERT_EQ(sv.er.ES_OpenEF(name), 1);
    EXPECT_EQ(name, at("QAVO2000.ERR"));
    EXPECT_EQ(flags().errorReportOpen, 1);
    EXPECT_EQ(flags().errorsWritten, 0);
    EXPECT_EQ(message(), "");

    sv.es.ES_Clear();
    sv.es.ES_AddString("Network:", 10);
    sv.es.ES_AddString("ABC", 1);
    // With flag 0 the line goes to the report but does not mark the run as having errors.
    sv.er.ES_WriteEF(0);
    EXPECT_EQ(flags().errorsWritten, 0);

    line("Channel reach CR12: the water balance does not close in October 2001.");
    sv.er.ES_WriteEF();
    EXPECT_EQ(flags().errorsWritten, 1);
    // A successful write leaves the error string in place, so the caller can still use the
    // message.
    EXPECT_EQ(message(), "Channel reach CR12: the water balance does not close in October 2001.");

    line("Reservoir RV3:\r\nthe demand of route 7 could not be supplied in March 2002.");
    sv.er.ES_WriteEF();
    // An empty error string is written too, as an empty line, and does not count as an error.
    sv.es.ES_Clear();
    sv.er.ES_WriteEF();
    line("Supply failures of CR12: major 2, minor 1");
    sv.er.ES_WriteEF(1);

    EXPECT_EQ(sv.er.ES_CloseEF(), 1);
    EXPECT_EQ(flags().errorReportOpen, 0);
    // Three writes of this run count, yet the value is 1: it is a mark that something was
    // reported, not a tally.
    EXPECT_EQ(flags().errorsWritten, 1);  // kept after the close for the command that ran
    EXPECT_FALSE(sv.units.isOpen(unit::kErrorReport));
    EXPECT_EQ(message(), "");
    // The report is compared after the close, when its content has been written out.
    EXPECT_EQ(readFile("QAVO2000.ERR"), readPath(QAVO_TEST_DATA "/services/error_report.ERR"));
    expectTranscript({});
}

TEST_F(ErrorReportTest, TheHeadLineCarriesTheDateAndTimeOfTheClock) {
    struct Case {
        Clock::DateTime t;
        std::string head;
    } cases[] = {
        {{2001, 3, 7, 9, 5, 3}, "          Date of run: 2001/03/07          Time: 09:05:03"},
        {{1999, 12, 31, 23, 59, 59}, "          Date of run: 1999/12/31          Time: 23:59:59"},
        {{2000, 10, 1, 0, 0, 0}, "          Date of run: 2000/10/01          Time: 00:00:00"},
        {{2024, 2, 29, 10, 10, 10}, "          Date of run: 2024/02/29          Time: 10:10:10"},
    };
    for (const auto& c : cases) {
        // The clock is set before the open, since it is ES_OpenEF that writes the head line.
        sv.clock.set(c.t);
        std::string name = at("HEAD.ERR");
        // Removes the report of the round before. An existing file would bring up the output check
        // dialog, for which no answer is queued. In the first round there is nothing to remove,
        // which is no error.
        fs::remove(name);
        ASSERT_EQ(sv.er.ES_OpenEF(name), 1);
        ASSERT_EQ(sv.er.ES_CloseEF(), 1);
        EXPECT_EQ(readFile("HEAD.ERR"), c.head + "\n");
    }
    expectTranscript({});
}

TEST_F(ErrorReportTest, OnlyNonBlankLinesWithoutFlagZeroCount) {
    struct Case {
        std::string text;
        std::optional<int> flag;
        int counts;
    } cases[] = {
        {"a problem", std::nullopt, 1}, {"a problem", 1, 1}, {"a problem", 2, 1},
        {"a problem", 0, 0},            {"", std::nullopt, 0}, {"", 1, 0},
    };
    for (const auto& c : cases) {
        std::string name = at("COUNT.ERR");
        fs::remove(name);
        ASSERT_EQ(sv.er.ES_OpenEF(name), 1);
        line(c.text);
        // An empty optional stands for the call without an argument, so that the default of
        // ES_WriteEF is tested as well as the explicit values.
        if (c.flag) {
            sv.er.ES_WriteEF(*c.flag);
        } else {
            sv.er.ES_WriteEF();
        }
        // Cases expecting 0 follow cases that set 1, so this also shows that each open starts the
        // mark afresh.
        EXPECT_EQ(flags().errorsWritten, c.counts) << c.text << " " << c.flag.value_or(-1);
        sv.er.ES_CloseEF();
        const std::string content = readFile("COUNT.ERR");
        // Skips the head line and compares the rest. For the blank text a lone newline remains:
        // the line is written although it does not count.
        EXPECT_EQ(content.substr(content.find('\n') + 1), c.text + "\n");
    }
    expectTranscript({});
}

TEST_F(ErrorReportTest, WritingWhileClosedDoesNothing) {
    line("a problem");
    sv.er.ES_WriteEF();
    EXPECT_EQ(flags().errorsWritten, 0);
    EXPECT_EQ(message(), "a problem");
    // A write without an open report must not create a file either.
    EXPECT_TRUE(listing().empty());
    expectTranscript({});
}

TEST_F(ErrorReportTest, OpenRefusesAnOpenReportAndABlankName) {
    std::string name = at("A.ERR");
    ASSERT_EQ(sv.er.ES_OpenEF(name), 1);
    std::string other = at("B.ERR");
    std::string blank = "   ";
    kit.push({Step::ok()});
    // The refusal comes before anything is done with the second name: B.ERR is never created, and
    // the first report goes on taking lines.
    EXPECT_EQ(sv.er.ES_OpenEF(other), 0);
    EXPECT_EQ(flags().errorReportOpen, 1);  // the open report stays open
    line("still written");
    sv.er.ES_WriteEF();
    EXPECT_EQ(sv.er.ES_CloseEF(), 1);
    EXPECT_EQ(readFile("A.ERR").substr(readFile("A.ERR").find('\n') + 1), "still written\n");
    EXPECT_FALSE(fs::exists(other));

    kit.push({Step::ok()});
    // A name of blanks counts as having zero length. Both boxes are compared together below, in
    // the order in which they came.
    EXPECT_EQ(sv.er.ES_OpenEF(blank), 0);
    EXPECT_EQ(flags().errorReportOpen, 0);
    expectTranscript({
        okBox("Programming Error", "Function: ES_OpenEF\rAn error file was open when it should not have been."),
        okBox("Programming Error", "Function: ES_OpenEF\rZero length file name passed."),
    });
}

TEST_F(ErrorReportTest, AnExistingReportIsCheckedUnlessOverwriteAllIsOn) {
    writeFile("QAVO2000.ERR", "last run\n");
    writeFile("OTHER.ERR", "other\n");

    // Change to an existing name keeps the dialog; Change to a new one takes it.
    std::string name = at("QAVO2000.ERR");
    // OTHER.ERR exists, so the first Change keeps the dialog up and shows that name again.
    // RUN2.ERR is new, so the second Change opens it and ends the dialog.
    kit.push({Step::type(dlg::kOutputCheck, dlg::output_check::kName, at("OTHER.ERR")),
              Step::push(dlg::kOutputCheck, dlg::output_check::kChange),
              Step::type(dlg::kOutputCheck, dlg::output_check::kName, at("RUN2.ERR")),
              Step::push(dlg::kOutputCheck, dlg::output_check::kChange)});
    ASSERT_EQ(sv.er.ES_OpenEF(name), 1);
    // The caller's variable now holds the name chosen in the dialog, and both older files keep
    // their content.
    EXPECT_EQ(name, at("RUN2.ERR"));
    EXPECT_EQ(flags().overwriteAll, 0);
    sv.er.ES_CloseEF();
    EXPECT_EQ(readFile("QAVO2000.ERR"), "last run\n");
    EXPECT_EQ(readFile("OTHER.ERR"), "other\n");
    EXPECT_EQ(readFile("RUN2.ERR"), "          Date of run: 2001/03/07          Time: 09:05:03\n");
    expectTranscript({
        "dialog 135 load",
        setText(dlg::kOutputCheck, dlg::output_check::kProposed, "The Simulation Error Report file:"),
        "dialog 135 show modeless",
        setText(dlg::kOutputCheck, dlg::output_check::kName, at("QAVO2000.ERR")),
        typed(dlg::kOutputCheck, dlg::output_check::kName, at("OTHER.ERR")),
        push(dlg::kOutputCheck, dlg::output_check::kChange),
        setText(dlg::kOutputCheck, dlg::output_check::kName, at("OTHER.ERR")),
        typed(dlg::kOutputCheck, dlg::output_check::kName, at("RUN2.ERR")),
        push(dlg::kOutputCheck, dlg::output_check::kChange),
        "dialog 135 unload",
    });

    // Overwrite All sets the option of the System Globals.
    name = at("QAVO2000.ERR");
    // One push is enough: Overwrite All opens the proposed file and also turns the option on for
    // later reports.
    kit.push(Step::push(dlg::kOutputCheck, dlg::output_check::kOverwriteAll));
    ASSERT_EQ(sv.er.ES_OpenEF(name), 1);
    EXPECT_EQ(flags().overwriteAll, 1);
    sv.er.ES_CloseEF();
    // The dialog lines of this step are not compared, so they are dropped before the silent case
    // is checked.
    kit.clearTranscript();

    // With it on, the next report replaces its file silently.
    name = at("OTHER.ERR");
    ASSERT_EQ(sv.er.ES_OpenEF(name), 1);
    sv.er.ES_CloseEF();
    EXPECT_EQ(readFile("OTHER.ERR"), "          Date of run: 2001/03/07          Time: 09:05:03\n");
    expectTranscript({});
}

TEST_F(ErrorReportTest, QuitInTheCheckFailsTheOpen) {
    writeFile("QAVO2000.ERR", "last run\n");
    // Set beforehand to show that an open that fails resets the mark as well.
    flags().errorsWritten = 1;
    std::string name = at("QAVO2000.ERR");
    kit.push(Step::push(dlg::kOutputCheck, dlg::output_check::kQuit));
    EXPECT_EQ(sv.er.ES_OpenEF(name), 0);
    EXPECT_EQ(flags().errorsWritten, 0);
    EXPECT_EQ(flags().errorReportOpen, 0);
    EXPECT_FALSE(sv.units.isOpen(unit::kErrorReport));
    EXPECT_EQ(readFile("QAVO2000.ERR"), "last run\n");
    EXPECT_TRUE(kit.scriptDone());
}

TEST_F(ErrorReportTest, CloseTwiceTellsTheSecondTime) {
    std::string name = at("A.ERR");
    ASSERT_EQ(sv.er.ES_OpenEF(name), 1);
    line("left over");
    EXPECT_EQ(sv.er.ES_CloseEF(), 1);
    EXPECT_EQ(message(), "");
    kit.push(Step::ok());
    // The second close refuses with a box and answers 0, but clears the error string just as the
    // successful one does.
    line("left over");
    EXPECT_EQ(sv.er.ES_CloseEF(), 0);
    EXPECT_EQ(message(), "");
    expectTranscript({okBox("Programming Error", "Function: ES_CloseEF\rThe error file was already closed.")});
}

TEST_F(ErrorReportTest, AFailedWriteClosesTheReport) {
    // On Linux writes to /dev/full fail for lack of space. The unit is opened directly, since
    // ES_OpenEF would already fail on its head line, and the flag is then set by hand to match.
    ASSERT_TRUE(sv.units.replace(unit::kErrorReport, "/dev/full"));
    flags().errorReportOpen = 1;
    line("a problem");
    kit.push(Step::ok());
    sv.er.ES_WriteEF();
    EXPECT_EQ(flags().errorReportOpen, 0);
    // The mark stays 0, because the line never reached the report.
    EXPECT_EQ(flags().errorsWritten, 0);
    EXPECT_FALSE(sv.units.isOpen(unit::kErrorReport));
    EXPECT_EQ(message(), "");
    expectTranscript({okBox("Output File Error",
                            "An error occured during writing to the error file.\rThe error file will be closed.")});

    // Later lines of the run are dropped without a word.
    line("another problem");
    // The failure reset the open flag, so this write behaves like one on a closed report. No
    // answer is queued, and a second box would show in the transcript.
    sv.er.ES_WriteEF();
    expectTranscript({});
}

TEST_F(ErrorReportTest, AHeadLineThatCannotBeWrittenFailsTheOpen) {
    // The device exists, so without this option the open would bring up the output check instead
    // of reaching the write.
    flags().overwriteAll = 1;
    std::string name = "/dev/full";
    kit.push(Step::ok());
    EXPECT_EQ(sv.er.ES_OpenEF(name), 0);
    EXPECT_EQ(flags().errorReportOpen, 0);
    EXPECT_EQ(flags().errorsWritten, 0);
    EXPECT_FALSE(sv.units.isOpen(unit::kErrorReport));
    expectTranscript({okBox("Output File Error",
                            "An error occured during writing to the error file.\rThe error file will be closed.")});
}

TEST_F(ErrorReportTest, EsWriteWritesTheErrorStringToAnOpenUnit) {
    writeFile("IN.DAT", "in\n");
    // Prepares one unit for each outcome: 25 can be written, 30 is open for reading and 32 fails
    // on writing. Unit 33 is left unopened.
    ASSERT_TRUE(sv.units.create(25, at("PRINT.PRT")));
    ASSERT_TRUE(sv.units.openRead(30, at("IN.DAT")));
    ASSERT_TRUE(sv.units.replace(32, "/dev/full"));
    struct Case {
        int unit;
        int result;
        std::string box;  // "" for none
    } cases[] = {
        {25, 1, ""},
        {33, 0, "ES_WRITE: File not open."},
        {30, 0, "ES_WRITE: Not allowed to write to the file."},
        {32, 0, "ES_WRITE: Write Failed."},
    };
    for (const auto& c : cases) {
        line("  Module CR12    area 12.5 km\xB2");
        if (!c.box.empty()) kit.push(Step::ok());
        EXPECT_EQ(sv.er.ES_WRITE(c.unit), c.result) << c.unit;
        // ES_WRITE keeps the error string on success and on failure, unlike ES_WriteEF, which
        // clears it when the write fails.
        EXPECT_EQ(message(), "  Module CR12    area 12.5 km\xB2");
        expectTranscript(c.box.empty() ? std::vector<std::string>{}
                                       : std::vector<std::string>{okBox("Programming Error", c.box)});
    }
    // A carriage return inside the text starts a new line in the file, so this one write gives
    // "two" and "lines". The cleared string after it gives an empty line.
    line("two\rlines");
    EXPECT_EQ(sv.er.ES_WRITE(25), 1);
    sv.es.ES_Clear();
    EXPECT_EQ(sv.er.ES_WRITE(25), 1);
    sv.units.closeAll();
    EXPECT_EQ(readFile("PRINT.PRT"), "  Module CR12    area 12.5 km\xB2\ntwo\nlines\n\n");
}

TEST(Clock, AnswersTheFixedTimeUntilBackToRealTime) {
    Clock clock;
    const Clock::DateTime fixed{2001, 3, 7, 9, 5, 3};
    clock.set(fixed);
    EXPECT_EQ(clock.now(), fixed);
    clock.useRealTime();
    // The real time cannot be known in advance, so only the range of its parts is checked.
    const Clock::DateTime t = clock.now();
    EXPECT_GE(t.year, 1970);
    EXPECT_TRUE(t.month >= 1 && t.month <= 12);
    EXPECT_TRUE(t.day >= 1 && t.day <= 31);
    EXPECT_TRUE(t.hour >= 0 && t.hour <= 23);
}

}  // namespace
}  // namespace qavo
