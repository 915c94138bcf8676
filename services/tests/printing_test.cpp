// Viewing and printing text files.

#include <gtest/gtest.h>

#include "file_fixture.h"
#include "services/printing.h"

namespace qavo {
namespace {

namespace fs = std::filesystem;
using filetest::FileServicesTest;
using kit::transcript::okBox;
using kit::transcript::quote;
using kit::Step;
using Lines = std::vector<std::string>;

// These tests drive the printing service through a scripted kit: each queues the answers to the
// dialogs it expects, makes its calls, and compares the transcript the kit kept with the lines
// built by the helpers below. The answers are used up in the order pushed, so they must follow the
// order in which the calls ask for them. The error and summary reports come from names set
// beforehand in the shared system globals, while the other files come from a selection dialog.
// Those globals also hold the printer choice, which carries over from one print to the next.
const std::string kFilter =
    "Def. Flows (.flo, .inp)|*.flo;*.inp|Demand (.dem)|*.dem|Gauging Stns (.obs)|*.obs|Rainfile (.ran) "
    "|*.ran|Shortage (.sho)|*.sho|Sim. Flows (.ans)|*.ans|Statistics (.out)|*.out|Summary (.sum)|*.sum|Supply "
    "(.sup)|*.sup|System|*.net;*.dat|All Files|*.*|";

Lines join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

class PrintingTest : public FileServicesTest {
protected:
    // The output folder must be set before any selection, because the expected dialog line names
    // it. EXPECT is used since ASSERT returns from the function, which a constructor does not
    // allow.
    PrintingTest() { EXPECT_EQ(sv.sg.SG_SetOutDir(dir.string()), 1); }

    std::string outDir() const { return dir.string() + "/"; }
    // The file selection, answered with the name, or cancelled when it is empty.
    std::string selection(std::string_view answer) const {
        return kit::transcript::openFile(kFilter, outDir(), "Select the File",
                                         answer.empty() ? std::nullopt : std::optional<std::string_view>(answer));
    }
    // The window title keeps the name as it was given, while the view line has the path as found
    // on disk, so the two may differ in case. The number is 1 for every view because each window
    // closes before the next opens.
    static Lines viewed(const std::string& name, const std::string& path, const std::string& how) {
        return {"window open 1 " + quote(name), "view 1 " + quote(path) + " " + how, "view 1 closed",
                "window close 1"};
    }
    static std::string printed(const std::string& path, int width) {
        return "print " + quote(path) + " width=" + std::to_string(width);
    }
    // Returned by reference, so a test can set the printer choice as well as read it.
    SystemGlobals::Flags& flags() { return sv.sg.flags(); }
};

TEST_F(PrintingTest, BeforeARunTheReportsAreNotThere) {
    const std::string first = "You should run the network simulation before\r";
    // One answer for each of the four boxes; the two prints return 1 although they print nothing.
    kit.push({Step::ok(), Step::ok(), Step::ok(), Step::ok()});
    sv.printing.SG_ShowFile(1);
    sv.printing.SG_ShowFile(2);
    EXPECT_EQ(sv.printing.SG_PrintFile(1), 1);
    EXPECT_EQ(sv.printing.SG_PrintFile(2), 1);
    EXPECT_EQ(sv.es.errorString().trimmed(), "");
    EXPECT_EQ(flags().printerChosen, 0);
    expectTranscript({
        okBox("Simulation Error Report", first + "you can view the simulation error report!"),
        okBox("Simulation Error Report", first + "you can view the simulation error report!"),
        okBox("Simulation Error Report", first + "you can print the simulation error report!"),
        okBox("Summary Report", first + "you can print the summary report!"),
    });
}

TEST_F(PrintingTest, ShowsTheReportsOfTheLastRunWithTheirSettings) {
    writeFile("QAVO2000.ERR", "report\n");
    writeFile("ABC.SUM", "summary\n");
    ASSERT_EQ(sv.sg.SG_SetErrorFile(at("qavo2000.err")), 1);  // found under its other case
    ASSERT_EQ(sv.sg.SG_SetSummaryFile(at("ABC.SUM")), 1);
    // Two answers serve four calls, as kinds 0 and 5 open no viewer and leave no line in the
    // transcript.
    kit.push({Step::closeViewer(), Step::closeViewer()});
    sv.printing.SG_ShowFile(1);
    sv.printing.SG_ShowFile(2);
    sv.printing.SG_ShowFile(0);
    sv.printing.SG_ShowFile(5);
    expectTranscript(join({
        viewed(at("qavo2000.err"), at("QAVO2000.ERR"), "mode=1 flags=294,3,10 read"),
        viewed(at("ABC.SUM"), at("ABC.SUM"), "mode=1 flags=262,4,8 read"),
    }));
    EXPECT_TRUE(kit.childWindows().empty());
}

TEST_F(PrintingTest, ShowsAChosenFileForReadingOrEditing) {
    writeFile("ROUTE7.ANS", "flows\n");
    // Each call takes a pair, the file chosen and then the closing of its viewer. The second name
    // is in lower case, so the edited path shows that the file on disk was looked up.
    kit.push({Step::file(at("ROUTE7.ANS")), Step::closeViewer(), Step::file(at("route7.ans")), Step::closeViewer()});
    sv.printing.SG_ShowFile(3);
    sv.printing.SG_ShowFile(4);
    expectTranscript(join({
        {selection(at("ROUTE7.ANS"))},
        viewed(at("ROUTE7.ANS"), at("ROUTE7.ANS"), "mode=1 flags=262,4,8 read"),
        {selection(at("route7.ans"))},
        viewed(at("route7.ans"), at("ROUTE7.ANS"), "mode=1 flags=66,4,8 edit filter=" + quote(kFilter)),
    }));
}

TEST_F(PrintingTest, NothingHappensWhenNoFileIsChosen) {
    fs::create_directory(dir / "SUB");
    std::string upper = outDir();
    // The cast matters because toupper is undefined for a negative char, which a non-ASCII byte in
    // the path could give.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Five ways of choosing no file: a cancel, the output folder itself, the same folder in
    // capitals, a missing file and a subfolder that exists.
    const std::string answers[] = {"", outDir(), upper, at("MISSING.ANS"), at("SUB")};
    for (const int kind : {3, 4}) {
        for (const std::string& a : answers) {
            kit.push(a.empty() ? Step::cancelFile() : Step::file(a));
            sv.printing.SG_ShowFile(kind);
            // Only the lines of this pass are compared, so a window or message box from a refused
            // name would show up here.
            expectTranscript({selection(a)});
        }
    }
    for (const std::string& a : answers) {
        kit.push(a.empty() ? Step::cancelFile() : Step::file(a));
        EXPECT_EQ(sv.printing.SG_PrintFile(3), 1);
        // No printer dialog is listed: the file is settled before the printer is asked for.
        expectTranscript({selection(a)});
    }
}

TEST_F(PrintingTest, TheLineWidthFollowsTheSuffix) {
    struct Case {
        std::string name;
        int width;
    } cases[] = {
        {"RESULT.OUT", 124}, {"result.out", 124}, {"R.ANS", 124},   {"G.OBS", 124},     {"S.SHO", 124},
        {"V.STO", 124},      {"ABC.SUM", 124},    {"D.FLO", 124},   {"RAIN.RAN", 124},  {"S.sup", 124},
        {"D.INP", 124},      {"REPORT.ERR", 80},  {"NOTES.TXT", 80}, {"X.ANS.ERR", 80}, {"X.ERR.ANS", 80},
        {"/runs.out/QAVO2000.PRT", 124}, {"", 80},
    };
    for (const auto& c : cases) EXPECT_EQ(Printing::lineWidthFor(c.name), c.width) << c.name;
}

TEST_F(PrintingTest, TheFirstPrintAsksForThePrinterAndLaterOnesGoStraightThrough) {
    writeFile("QAVO2000.PRT", "network print-out\n");
    writeFile("RESULT.OUT", "statistics\n");
    writeFile("QAVO2000.ERR", "report\n");
    ASSERT_EQ(sv.sg.SG_SetErrorFile(at("QAVO2000.ERR")), 1);
    // Two dialogs for four prints: one for the first print, one for the report.
    kit.push({Step::printDialog(true), Step::printDialog(true)});
    EXPECT_EQ(sv.printing.MN_PrintTextFile(at("QAVO2000.PRT"), 124), 1);
    EXPECT_EQ(flags().printerChosen, 1);
    // Without a width the suffix decides, giving 124 for .OUT; the next call passes 80 and that
    // wins.
    EXPECT_EQ(sv.printing.MN_PrintTextFile(at("result.out")), 1);
    EXPECT_EQ(sv.printing.MN_PrintTextFile(at("RESULT.OUT"), 80), 1);
    // A print of the report asks again, and leaves the choice cleared.
    EXPECT_EQ(sv.printing.SG_PrintFile(1), 1);
    EXPECT_EQ(flags().printerChosen, 0);
    expectTranscript({
        "print-dialog -> ok",
        printed(at("QAVO2000.PRT"), 124),
        printed(at("RESULT.OUT"), 124),
        printed(at("RESULT.OUT"), 80),
        "print-dialog -> ok",
        printed(at("QAVO2000.ERR"), 80),
    });
}

TEST_F(PrintingTest, ACancelledPrinterDialogPrintsNothing) {
    writeFile("A.OUT", "a\n");
    kit.push({Step::printDialog(true), Step::printDialog(false), Step::printDialog(false)});
    EXPECT_EQ(sv.printing.MN_PrintTextFile(at("A.OUT")), 1);
    flags().printerChosen = 0;  // as after a Print command
    // A cancel returns 0 and leaves the choice cleared, so the call after it asks again instead of
    // printing.
    EXPECT_EQ(sv.printing.MN_PrintTextFile(at("A.OUT")), 0);
    EXPECT_EQ(flags().printerChosen, 0);
    EXPECT_EQ(sv.printing.MN_PrintTextFile(at("A.OUT")), 0);
    expectTranscript({"print-dialog -> ok", printed(at("A.OUT"), 124), "print-dialog -> cancel",
                      "print-dialog -> cancel"});
}

TEST_F(PrintingTest, PrintsTheSummaryFileAndAChosenFile) {
    writeFile("ABC.SUM", "summary\n");
    writeFile("NOTES.TXT", "notes\n");
    ASSERT_EQ(sv.sg.SG_SetSummaryFile(at("ABC.SUM")), 1);
    // Set beforehand to show that SG_PrintFile asks for the printer even when one is already
    // chosen.
    flags().printerChosen = 1;
    kit.push({Step::printDialog(true), Step::file(at("notes.txt")), Step::printDialog(true)});
    EXPECT_EQ(sv.printing.SG_PrintFile(2), 1);
    EXPECT_EQ(sv.printing.SG_PrintFile(3), 1);
    // An unknown kind returns 1 without using an answer or adding a line.
    EXPECT_EQ(sv.printing.SG_PrintFile(7), 1);
    EXPECT_EQ(flags().printerChosen, 0);
    expectTranscript({"print-dialog -> ok", printed(at("ABC.SUM"), 124), selection(at("notes.txt")),
                      "print-dialog -> ok", printed(at("NOTES.TXT"), 80)});
}

TEST_F(PrintingTest, ThePrintedTextIsTheFile) {
    writeFile("A.ERR", "line 1\nline 2\n");
    writeFile("B.OUT", "page 1\fpage 2\n");
    // A second kit with services of its own, whose printed text lands in print.txt in the test
    // folder. One dialog is enough, as the second print reuses the choice.
    kit::HeadlessKit spooler({Step::printDialog(true)}, kit::HeadlessOptions{false, dir.string()});
    Services s(spooler, [] { throw std::runtime_error("the catalogue could not be loaded"); });
    EXPECT_EQ(s.printing.MN_PrintTextFile(at("a.err")), 1);
    EXPECT_EQ(s.printing.MN_PrintTextFile(at("B.OUT")), 1);
    // One form feed separates the two files, with none before the first or after the last; the one
    // inside B.OUT is passed on unchanged.
    EXPECT_EQ(readFile("print.txt"), "line 1\nline 2\n\fpage 1\fpage 2\n");
    EXPECT_EQ(spooler.transcript(),
              (Lines{"print-dialog -> ok", printed(at("A.ERR"), 80), printed(at("B.OUT"), 124)}));
}

}  // namespace
}  // namespace qavo
