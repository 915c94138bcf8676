// The text, console, file and yearly-table routines of QAVO90 on their own.

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <array>
#include <sstream>
#include <string>

#include "dos/channels.h"
#include "dos/console.h"
#include "dos/session.h"
#include "dos/strings.h"
#include "dos/year_files.h"
#include "run_fixture.h"

namespace qavo::dos::testing {
namespace {

using ::testing::HasSubstr;

// The used length ends at the first pair of blanks, or before a single blank that closes the text.
// In "my data/  x" the first eight characters count and the x after the gap is ignored.
TEST(Strings, UsedLengthEndsAtTwoBlanksOrOneTrailingBlank) {
    EXPECT_EQ(LENSTR("BAR  "), 3);
    EXPECT_EQ(LENSTR("my data/  x"), 8);  // a single blank inside counts
    EXPECT_EQ(LENSTR("ABCD"), 4);
    EXPECT_EQ(LENSTR("ABC "), 3);
    // Two leading blanks already end the text, so the digit behind them is never reached and the
    // length is 0.
    EXPECT_EQ(LENSTR("   0"), 0);
    EXPECT_EQ(LENSTR(""), 0);
}

// NUMPRT reads the first length characters as digits, a blank standing for 0 in its place: " 2 "
// over three columns is 0, 2, 0 and gives 20, while "0 2" gives 2.
TEST(Strings, NumberPartsCountBlanksAsZeros) {
    struct Case {
        const char* text;
        int length;
        int value;
        bool error;
    };
    for (const Case& c : {Case{"002CRY", 3, 2, false}, Case{"12CRY", 2, 12, false}, Case{"0 2CRY", 3, 2, false},
                          Case{" 2 ", 3, 20, false}, Case{"1XCRY", 2, 0, true}, Case{"CR", 0, 0, false}}) {
        // Starting at -1 makes the zeros expected for "1XCRY" and "CR" meaningful: NUMPRT itself
        // sets the value, both on an error and for a number part of length 0.
        int value = -1;
        bool error = false;
        NUMPRT(c.text, c.length, value, error);
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(Strings, JoinedTextsAreCutWithAMessage) {
    std::istringstream in;
    std::ostringstream out;
    Console con(in, out, {});
    FixedText target(8, "results/");
    // The target is 8 wide and already full, so the joined text would need 8 + 3 = 11 characters.
    // The part that fits stays, and the message gives both lengths.
    CATSTR(con, target, "BAR", 0);
    EXPECT_EQ(std::string(target.view()), "results/");
    EXPECT_EQ(out.str(),
              "CONCATENATION ERROR : TRUNCATION\nMAXIMUM STRING LENGTH IS 8\nRESULT STRING LENGTH IS  11\n");
    FixedText wide(12, "AB");
    // The last argument is the number of blanks put between the parts. "CD  EF" is joined by its
    // used length, so EF behind the double blank is dropped and "AB  CD" remains.
    CATSTR(con, wide, "CD  EF", 2);
    EXPECT_EQ(wide.trimmed(), "AB  CD");
}

// Backslashes become slashes and a drive letter with its colon is dropped, yet isAbsolute still
// takes the name with the drive as absolute.
TEST(Strings, DosNamesAreTakenOnThisSystem) {
    EXPECT_EQ(hostName("DATA\\BAR.RAN"), "DATA/BAR.RAN");
    EXPECT_EQ(hostName("C:\\QAVO\\X.OBS"), "/QAVO/X.OBS");
    EXPECT_TRUE(isAbsolute("C:\\QAVO\\X.OBS"));
    EXPECT_TRUE(isAbsolute("/data/X.OBS"));
    EXPECT_FALSE(isAbsolute("X.OBS"));
}

// ---------------------------------------------------------------- console

TEST(Console, ATerminalGetsUtf8GlyphsACarriageReturnAndAClearedPage) {
    std::istringstream in;
    std::ostringstream out;
    Console con(in, out, {true, true});
    // The box characters are given as code page 437 bytes, here 201, 205 and 187, and the console
    // turns them into the matching UTF-8 glyphs.
    con.boxLine(std::string(1, static_cast<char>(201)) + static_cast<char>(205) + static_cast<char>(187));
    con.newPage();
    // On a terminal each count starts with a carriage return and overwrites the one before. The
    // line stays open, so the next ordinary line must first end it, which is the line end before
    // "next".
    con.yearCounter("   YEAR :  1990");
    con.yearCounter("   YEAR :  1991");
    con.line("next");
    // The two shaded cells are followed by two backspaces, which put the cursor back on the first
    // one, so that fullCell paints over the shading from the left.
    con.shadeCells(2);
    con.fullCell();
    con.bell();
    con.line("warned");
    con.finish();
    EXPECT_EQ(out.str(),
              "\u2554\u2550\u2557\n\x1b[H\x1b[2J\r   YEAR :  1990\r   YEAR :  1991\nnext\n"
              "\u2591\u2591\b\b\u2588\n\awarned\n");
}

TEST(Console, APipeGetsPlainAsciiAndOneLinePerYear) {
    std::istringstream in("answer\n");
    std::ostringstream out;
    Console con(in, out, {false, false});
    // The same kind of bytes become plain characters on a pipe: 219 gives #, 186 gives | and 176
    // gives a full stop.
    con.boxLine(std::string(1, static_cast<char>(219)) + static_cast<char>(186) + static_cast<char>(176));
    con.newPage();
    con.yearCounter("   YEAR :  1990");
    con.yearCounter("   YEAR :  1991");
    con.put("bar ");
    // A pipe cannot step back over what was written, so the shaded cells leave no trace and the
    // bar consists of the full cells alone. The bell is silent too, and the open bar line is ended
    // before the question.
    con.shadeCells(10);
    con.fullCell();
    con.fullCell();
    con.bell();
    con.put("Question ? ");
    // Without a terminal nothing else shows the typed text, so readLine writes the answer and a
    // line end after the question. The second read finds no more input and throws, adding nothing
    // to the output.
    EXPECT_EQ(con.readLine(), "answer");
    EXPECT_THROW(con.readLine(), EndOfInput);
    EXPECT_EQ(out.str(), "#|.\n   YEAR :  1990\n   YEAR :  1991\nbar ##\nQuestion ? answer\n");
}

TEST(Console, AnswersAreCutAndLoseTheirCarriageReturn) {
    std::istringstream in("ABCDEFGH\r\n");
    std::ostringstream out;
    Console con(in, out, {true, true});
    EXPECT_EQ(con.readLine(3), "ABC");
    EXPECT_EQ(out.str(), "");  // the terminal shows what was typed
}

// ---------------------------------------------------------------- keyboard routines

class Keyboard : public ::testing::Test {
protected:
    // Give all the answers of a test in one call before the first read: str() replaces the whole
    // text and does not clear an end-of-input state the stream has already reached.
    void type(const std::string& keys) { in_.str(keys); }
    std::string screen() const { return out_.str(); }

    // The order of these members matters: the console is built on the two streams and the session
    // on the console, so each must exist before the next and outlive it.
    std::istringstream in_;
    std::ostringstream out_;
    // With the default options the answers are echoed, which is why the screen texts expected
    // below contain what was typed.
    Console con_{in_, out_, {}};
    Session s_{con_};
};

// Each call of INTIN takes one line and reports a refusal through its flag; asking again is left
// to the caller. A fraction is cut off, so -42.7 gives -42, and 2147483648 is refused for being
// one above the 32-bit maximum.
TEST_F(Keyboard, IntegersRefuseOtherCharactersAndNumbersBeyond32Bits) {
    type("-42.7\n\n4x\n2147483648\n+2147483647\n");
    int v = 0;
    bool ok = false;
    s_.INTIN(v, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(v, -42);
    s_.INTIN(v, ok);  // an empty line leaves the value
    EXPECT_TRUE(ok);
    EXPECT_EQ(v, -42);
    s_.INTIN(v, ok);
    EXPECT_FALSE(ok);
    s_.INTIN(v, ok);
    EXPECT_FALSE(ok);
    // Both refused lines have left the value of the earlier answer untouched.
    EXPECT_EQ(v, -42);
    s_.INTIN(v, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(v, 2147483647);
    EXPECT_THAT(screen(), HasSubstr("4x\n INTEGER INPUT ERROR ---- TRY AGAIN\n2147483648\n INTEGER INPUT ERROR"));
}

// An empty line gives the default passed in. Any letter but Y or N is asked again within the same
// call, and a small n comes back as N.
TEST_F(Keyboard, YesNoTakesTheDefaultAndAsksAgainForOtherLetters) {
    type("\nx\nn\n");
    EXPECT_EQ(s_.YESNO('Y'), 'Y');
    EXPECT_EQ(s_.YESNO(' '), 'N');
    EXPECT_THAT(screen(), HasSubstr("x\nPlease enter Y (or y) or N (or n)\nn\n"));
}

TEST_F(Keyboard, AbortAtTheContinueQuestionStops) {
    type("\nA\n");
    s_.CONTQ();
    EXPECT_THROW(s_.CONTQ(), Stop);
}

TEST_F(Keyboard, FoldersGetTheirClosingSlashOrStopWhenTooLong) {
    FixedText folder(limit::kFolder, "data\\basin");
    s_.DIRLEN(folder);
    EXPECT_EQ(folder.trimmed(), "data/basin/");
    // 26 letters, three digits and the slash make exactly 30 characters, which pass unchanged. The
    // next name also has 30 but no slash, so closing it would take a 31st and DIRLEN stops.
    FixedText full(limit::kFolder, "abcdefghijklmnopqrstuvwxyz012/");
    s_.DIRLEN(full);
    EXPECT_EQ(full.trimmed(), "abcdefghijklmnopqrstuvwxyz012/");
    FixedText tooLong(limit::kFolder, "abcdefghijklmnopqrstuvwxyz0123");
    EXPECT_THROW(s_.DIRLEN(tooLong), Stop);
}

// ---------------------------------------------------------------- yearly tables

class YearTables : public Keyboard {};

// The argument after the number of points chooses the method: 0 is linear, 1 geometric. Halfway
// between 10 and 20 they give 15 and the square root of 200, about 14.142.
TEST_F(YearTables, InterpolateLinearlyAndGeometrically) {
    const std::array<float, 2> years{1990, 2000};
    const std::array<float, 2> values{10, 20};
    EXPECT_FLOAT_EQ(YRINTP(s_, years.data(), values.data(), 2, 0, 1995, "F"), 15.0f);
    EXPECT_NEAR(YRINTP(s_, years.data(), values.data(), 2, 1, 1995, "F"), 14.142f, 0.001f);
    EXPECT_FLOAT_EQ(YRINTP(s_, years.data(), values.data(), 2, 0, 2000, "F"), 20.0f);
    // No ratio can be formed from a value of 0, so the geometric choice falls back to the linear
    // result, 10 at the halfway year.
    const std::array<float, 2> zero{0, 20};
    EXPECT_FLOAT_EQ(YRINTP(s_, years.data(), zero.data(), 2, 1, 1995, "F"), 10.0f);
    EXPECT_EQ(screen(), "");
}

TEST_F(YearTables, YearsOutsideTheTableWarnExtrapolateBeforeAndHoldTheLastValueAfter) {
    // One empty line for each of the two calls, to answer the question that follows a warning.
    type("\n\n");
    const std::array<float, 2> years{1990, 2000};
    const std::array<float, 2> values{10, 20};
    // Before the table the first slope is carried on: 10 a decade, so 1980 gives 10 - 10 = 0.
    // After it the last value holds, so 2010 gives 20 and not 30.
    EXPECT_FLOAT_EQ(YRINTP(s_, years.data(), values.data(), 2, 0, 1980, "BARRV1.DAT"), 0.0f);
    EXPECT_FLOAT_EQ(YRINTP(s_, years.data(), values.data(), 2, 0, 2010, "BARRV1.DAT"), 20.0f);
    EXPECT_THAT(screen(), HasSubstr("\n\n        ERROR IN THE INTERPOLATION ROUTINE\n"
                                    "        Year required is          1980.00\n"
                                    "        First year given as input 1990.00\n"
                                    "        Last year given as input  2000.00\n"
                                    "        In input file for         BARRV1.DAT\n"
                                    "        Continue at your own peril!\n"));
}

TEST_F(YearTables, FewerThanTwoPointsGiveTheOnePointOrZero) {
    type("\n\n");
    const std::array<float, 1> years{1990};
    const std::array<float, 1> values{7.5f};
    EXPECT_FLOAT_EQ(YRINTP(s_, years.data(), values.data(), 1, 0, 2020, "X.DAT"), 7.5f);
    // With a count of 0 the arrays are not consulted: the result is 0 although a value of 7.5 is
    // passed.
    EXPECT_FLOAT_EQ(YRINTP(s_, years.data(), values.data(), 0, 0, 2020, "X.DAT"), 0.0f);
    EXPECT_THAT(screen(), HasSubstr("         ERROR IN THE INTERPOLATION ROUTINE\n"
                                    "         There are LESS THAN two years\n"
                                    "        In input file for X.DAT\n"));
}

TEST_F(YearTables, YearsOutOfOrderWarnAndGoOn) {
    type("\n");
    const std::array<float, 3> years{1990, 1990, 2000};
    const std::array<float, 3> values{10, 12, 20};
    // The interpolation starts from the second 1990 entry: halfway from 12 to 20 is 16, where the
    // first entry would have given 15.
    EXPECT_FLOAT_EQ(YRINTP(s_, years.data(), values.data(), 3, 0, 1995, "X.DAT"), 16.0f);
    EXPECT_THAT(screen(), HasSubstr("        There are TWO years       1990.00\n                 OR\n"));
}

// ---------------------------------------------------------------- yearly files

class YearFiles : public Keyboard {
protected:
    void SetUp() override {
        // These fields describe one period and must agree: 1920 to 1924 is 5 years, hence 60
        // months.
        Store& st = s_.store();
        st.firstYear = 1920;
        st.lastYear = 1924;
        st.years = 5;
        st.months = 60;
    }
    // The name is fixed, so a second call in the same test would overwrite the first file.
    std::string file(const std::string& text) {
        const fs::path p = dir_.path() / "F.TXT";
        writeFile(p, text);
        return p.string();
    }
    // Builds one year's line: nine columns holding the year, then twelve fields of seven columns,
    // each followed by a flag column. Month k, counted from 0, holds v + k, and the first month
    // alone carries the flag E.
    static std::string flowsLine(int year, float v) {
        char buf[200];
        std::string line = "    " + std::to_string(year) + " ";
        for (int k = 0; k < 12; ++k) {
            std::snprintf(buf, sizeof buf, "%7.2f%c", v + k, k == 0 ? 'E' : ' ');
            line += buf;
        }
        return line + "\n";
    }
    TempFolder dir_;
};

TEST_F(YearFiles, ObservedFlowsFillMissingYearsWithZerosAndRecordTheYearsFound) {
    // 1918 lies before the period and is skipped, so it does not count as a year found; 1920 is
    // missing and becomes zeros. Month k of a year is stored at (year - 1920) * 12 + k, so the
    // last month of 1922 is at 35 with 3 + 11 = 14.
    const std::string name = file(flowsLine(1918, 1) + flowsLine(1921, 2) + flowsLine(1922, 3));
    YearRange range;
    STAFIN(s_, storage::kObserved, 1, name, layout::kFlows, &range);
    const ObservedFlows& o = s_.store().observed;
    EXPECT_EQ(range.first, 1921);
    EXPECT_EQ(range.last, 1922);
    EXPECT_FLOAT_EQ(o.values[0], 0.0f);
    EXPECT_EQ(o.flags[0], ' ');
    EXPECT_FLOAT_EQ(o.values[12], 2.0f);
    EXPECT_EQ(o.flags[12], 'E');
    EXPECT_FLOAT_EQ(o.values[35], 14.0f);
    EXPECT_FLOAT_EQ(o.values[36], 0.0f);  // 1923 and 1924: the file ended
}

TEST_F(YearFiles, DefinedFlowsWithAMissingYearStop) {
    s_.store().routeCount = 1;
    // Unlike observed flows, a defined route may have no gap: finding 1922 where 1921 is due stops
    // the run.
    const std::string name = file(flowsLine(1920, 1) + flowsLine(1922, 2));
    EXPECT_THROW(STAFIN(s_, storage::kRoute, 1, name, layout::kFlows, nullptr), Stop);
    EXPECT_THAT(screen(), HasSubstr("\n\nERROR READING FILE " + name + "\n  YEAR 1921 NOT FOUND.\n"));
}

TEST_F(YearFiles, AnUnreadableLineStopsWithItsYear) {
    s_.store().routeCount = 1;
    // The year on the bad line cannot be read, so the message names the year that was due after
    // 1920.
    const std::string name = file(flowsLine(1920, 1) + "    19x1    1.00\n");
    EXPECT_THROW(STAFIN(s_, storage::kRoute, 1, name, layout::kFlows, nullptr), Stop);
    EXPECT_THAT(screen(), HasSubstr("    ERROR READING FILE " + name + "\n  IN YEAR 1921.\n"));
}

TEST_F(YearFiles, RainfallFilesHaveTwoDigitYearsInColumnsSixToEight) {
    std::string text;
    // Five columns of name, three of year, then fields of six columns. The inserted blank widens
    // the two-digit year to its three columns.
    for (int y = 20; y <= 24; ++y) text += "BAR  " + std::to_string(y).insert(0, " ") + " 10.00  1.50" + "\n";
    const int first = FILEIN(s_, file(text), layout::kRainfall);
    EXPECT_EQ(first, 1);
    EXPECT_FLOAT_EQ(FVAL(s_, 1, 1), 10.0f);
    EXPECT_FLOAT_EQ(FVAL(s_, 1, 2), 1.5f);
    EXPECT_FLOAT_EQ(FVAL(s_, 1, 3), 0.0f);  // a field beyond the line's end
    // The same file in another case is the same entry.
    std::string upper = (dir_.path() / "f.txt").string();
    // Names are compared without regard to case, so the file keeps entry 1 and uses up no second
    // place; asking for entry 2 therefore stops.
    EXPECT_EQ(FILEIN(s_, upper, layout::kRainfall), 1);
    EXPECT_THROW(FVAL(s_, 2, 1), Stop);
    EXPECT_THAT(screen(), HasSubstr("ERROR IN FUNCTION FVAL\n FILE NUMBER LARGER THAN THOSE SAVED\n"));
}

TEST_F(YearFiles, ASeventhRainfallFileStops) {
    std::string text;
    for (int y = 20; y <= 24; ++y) text += "     " + std::to_string(y).insert(0, " ") + "  1.00\n";
    for (int k = 1; k <= 6; ++k) {
        // The six names must differ, since a name already known returns its old entry instead of
        // taking a new one.
        const fs::path p = dir_.path() / ("R" + std::to_string(k) + ".RAN");
        writeFile(p, text);
        EXPECT_EQ(FILEIN(s_, p.string(), layout::kRainfall), k);
    }
    const fs::path seventh = dir_.path() / "R7.RAN";
    writeFile(seventh, text);
    EXPECT_THROW(FILEIN(s_, seventh.string(), layout::kRainfall), Stop);
    EXPECT_THAT(screen(), HasSubstr("ERROR IN SUBROUTINE FILEIN\nMAXIMUM NUMBER OF INPUT FILES EXCEEDED\n"
                                    "MAXIMUM NUMBER OF FILES IS 6\n"));
}

// ---------------------------------------------------------------- files

TEST(Channels, AnOutputReplacesItsTargetOnlyWhenClosed) {
    TempFolder dir;
    const std::string target = (dir.path() / "X.SUM").string();
    writeFile(target, "old\n");
    Channels files;
    ASSERT_TRUE(files.openWrite(15, target));
    files.writeLine(15, "new");
    // Until the channel is closed the new text is kept apart from the target, so an interrupted
    // run leaves the old file whole.
    EXPECT_EQ(readFile(target), "old\n");
    EXPECT_TRUE(files.close(15));
    EXPECT_EQ(readFile(target), "new\n");
}

TEST(Channels, AnOutputThatCannotReplaceItsTargetLeavesItAndNoTemporaryFile) {
    TempFolder dir;
    // A folder stands where the file should go: no file is opened for it.
    const fs::path target = dir.path() / "X.SUM";
    writeFile(target / "KEEP.TXT", "kept\n");
    Channels files;
    EXPECT_FALSE(files.openWrite(15, target.string()));
    // A folder put there after the file was opened: the written file cannot
    // take its place.
    const fs::path later = dir.path() / "Y.SUM";
    ASSERT_TRUE(files.openWrite(16, later.string()));
    writeFile(later / "KEEP.TXT", "kept\n");
    files.writeLine(16, "new");
    EXPECT_FALSE(files.close(16));
    EXPECT_EQ(readFile(target / "KEEP.TXT"), "kept\n");
    EXPECT_EQ(readFile(later / "KEEP.TXT"), "kept\n");
    int entries = 0;
    // Counts whatever is in the folder besides the two targets, so a temporary file left by either
    // failure would show up here.
    for (const auto& e : fs::directory_iterator(dir.path())) entries += e.path() == target || e.path() == later ? 0 : 1;
    EXPECT_EQ(entries, 0);
}

// The file replaced keeps the permission bits the user gave it; one known
// under another case gives way to the name as given.
TEST(Channels, AReplacedFileKeepsItsPermissionsAndOneInAnotherCaseGoes) {
    TempFolder dir;
    // Reading and writing for the owner alone is narrower than what a new file usually gets, so
    // lost permissions would be noticed.
    const fs::perms kept = fs::perms::owner_read | fs::perms::owner_write;
    const fs::path same = dir.path() / "X.SUM";
    const fs::path other = dir.path() / "y.sum";
    for (const fs::path& p : {same, other}) {
        writeFile(p, "old\n");
        fs::permissions(p, kept);
    }
    Channels files;
    ASSERT_TRUE(files.openWrite(15, same.string()));
    // The folder holds y.sum, but Y.SUM is asked for: the old spelling disappears on closing, and
    // the new file takes over its permissions.
    ASSERT_TRUE(files.openWrite(16, (dir.path() / "Y.SUM").string()));
    files.writeLine(15, "new");
    files.writeLine(16, "new");
    EXPECT_EQ(files.closeAll(), std::vector<std::string>{});
    EXPECT_EQ(readFile(same), "new\n");
    EXPECT_EQ(readFile(dir.path() / "Y.SUM"), "new\n");
    EXPECT_FALSE(fs::exists(other));
    for (const fs::path& p : {same, dir.path() / "Y.SUM"}) {
        EXPECT_EQ(fs::status(p).permissions() & fs::perms::mask, kept) << p;
    }
}

TEST(Channels, ACtrlZEndsAnInputFile) {
    TempFolder dir;
    const std::string name = (dir.path() / "IN.TXT").string();
    // The Ctrl-Z stands in the middle of the second line: the text before it is still delivered,
    // and everything after it, the third line included, is treated as beyond the end.
    writeFile(name, "one\r\ntwo\x1a\r\nthree\r\n");
    Channels files;
    ASSERT_TRUE(files.openRead(12, name));
    std::string line;
    EXPECT_TRUE(files.readLine(12, line));
    EXPECT_EQ(line, "one");
    EXPECT_TRUE(files.readLine(12, line));
    EXPECT_EQ(line, "two");
    EXPECT_FALSE(files.readLine(12, line));
}

}  // namespace
}  // namespace qavo::dos::testing
