// The System Globals and the Time Period arithmetic.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testing/services_fixture.h"

namespace qavo {
namespace {

namespace fs = std::filesystem;
using kit::transcript::okBox;

// Builds the expected content of a blank-filled field, so padded("AB", 3) is "AB ". The text is
// copied into a string because the FixedText is a temporary that is gone when the statement ends.
std::string padded(std::string_view s, std::size_t width) { return std::string(FixedText(width, s).view()); }

// Gives the tests the globals of the fixture's services. Tests that provoke message boxes call oks
// with the number of boxes first, make the calls, and then compare the transcript. Each comparison
// lists only the boxes since the previous one.
class GlobalsTest : public test::ServicesFixture {
protected:
    SystemGlobals& sg = sv.sg;

    // Has the same name as the fixture's function, so the tests below reach this one and get the
    // ErrorString check along with each transcript.
    void expectTranscript(const std::vector<std::string>& lines) {
        ServicesFixture::expectTranscript(lines);
        EXPECT_TRUE(sv.es.errorString().blank()) << "the ErrorString is cleared after each message";
    }
};

TEST_F(GlobalsTest, StartsAndResetsToTheUnsetState) {
    // Used both on the untouched globals and after SG_Init, so that starting and resetting are
    // held to the same state: -1 for the years, blanks over the full width of each text, zero for
    // the flags.
    auto expectReset = [&] {
        EXPECT_EQ(sg.SG_GetStartYear(), -1);
        EXPECT_EQ(sg.SG_GetEndYear(), -1);
        EXPECT_EQ(sg.SG_GetInDir().view(), std::string(87, ' '));
        EXPECT_EQ(sg.SG_GetOutDir().view(), std::string(87, ' '));
        EXPECT_EQ(sg.SG_GetNetName().view(), "   ");
        EXPECT_EQ(sg.SG_GetErrorFile().view(), std::string(100, ' '));
        EXPECT_EQ(sg.SG_GetSummaryFile().view(), std::string(100, ' '));
        const auto& f = sg.flags();
        // One sum checks seven flags at once. systemOk is not among them, because the reset does
        // not touch it.
        EXPECT_EQ(f.printerChosen + f.errorsWritten + f.errorReportOpen + f.overwriteAll + f.moduleCheck +
                      f.connectivityCheck + f.results,
                  0);
    };
    expectReset();

    // Each value has to be accepted here; otherwise the check after the reset would pass on fields
    // that had never changed.
    ASSERT_EQ(sg.SG_SetStartYear(1950), 1);
    ASSERT_EQ(sg.SG_SetEndYear(1990), 1);
    ASSERT_EQ(sg.SG_SetInDir("/"), 1);
    ASSERT_EQ(sg.SG_SetOutDir("/"), 1);
    ASSERT_EQ(sg.SG_SetNetName("abc"), 1);
    ASSERT_EQ(sg.SG_SetErrorFile("/out/QAVO2000.ERR"), 1);
    ASSERT_EQ(sg.SG_SetSummaryFile("/out/ABC.SUM"), 1);
    sg.flags() = {1, 1, 1, 1, 1, 1, 1, 0};

    EXPECT_EQ(sg.SG_Init(), 1);
    expectReset();
    EXPECT_EQ(sg.flags().systemOk, 0) << "the reset leaves system ok alone";
    // systemOk is tried at 0 above and at 1 here, so a reset that cleared it or one that set it
    // would fail one of the two checks.
    sg.flags().systemOk = 1;
    sg.SG_Init();
    EXPECT_EQ(sg.flags().systemOk, 1);
    expectTranscript({});
}

TEST_F(GlobalsTest, YearsWithinTheRulesAreStored) {
    struct Case {
        int start, end;
        // Both end years count in full, so the number is (end - start + 1) * 12: 1801 to 1802
        // gives 24, and 1900 to 2049 gives 1800. 1801 is the earliest year accepted.
        int periods;
    } cases[] = {{1801, 1802, 24}, {1900, 2049, 1800}, {2000, 2000 + 1, 24}, {1990, 1991, 24}};
    for (const auto& c : cases) {
        // Without the reset the next start year would be checked against the previous end year,
        // and 1900 would be refused after 1802.
        sg.SG_Init();
        EXPECT_EQ(sg.SG_SetStartYear(c.start), 1);
        EXPECT_EQ(sg.SG_SetEndYear(c.end), 1);
        EXPECT_EQ(sg.SG_GetStartYear(), c.start);
        EXPECT_EQ(sg.SG_GetEndYear(), c.end);
        EXPECT_EQ(sg.SG_GetNPeriods(), c.periods);
    }
    // The end year first works the same way.
    sg.SG_Init();
    EXPECT_EQ(sg.SG_SetEndYear(1960), 1);
    EXPECT_EQ(sg.SG_SetStartYear(1950), 1);
    // 1950 to 1960 is eleven years, and 11 * 12 is 132.
    EXPECT_EQ(sg.SG_GetNPeriods(), 132);
    expectTranscript({});
}

TEST_F(GlobalsTest, EarlyYearsAreRefusedSilently) {
    // The list includes -1, the value that marks an unset year, so a year cannot be put back to
    // unset through its setter.
    for (int year : {1800, 0, -1, -5000}) {
        sg.SG_Init();
        EXPECT_EQ(sg.SG_SetStartYear(year), 0);
        EXPECT_EQ(sg.SG_SetEndYear(year), 0);
        EXPECT_EQ(sg.SG_GetStartYear(), -1);
        EXPECT_EQ(sg.SG_GetEndYear(), -1);
    }
    sg.SG_SetStartYear(1900);
    // This end year is too early and also before the start. The empty transcript shows that the
    // early-year check comes first, as the check on order would have shown a box.
    EXPECT_EQ(sg.SG_SetEndYear(1800), 0);
    EXPECT_EQ(sg.SG_GetEndYear(), -1);
    expectTranscript({});
}

TEST_F(GlobalsTest, TheSecondYearIsCheckedAgainstTheFirst) {
    // The first year is stored whatever the other will be.
    ASSERT_EQ(sg.SG_SetStartYear(2000), 1);

    oks(2);
    EXPECT_EQ(sg.SG_SetEndYear(1990), 0);
    // The same year twice is refused too, so a simulation covers at least two years.
    EXPECT_EQ(sg.SG_SetEndYear(2000), 0);
    EXPECT_EQ(sg.SG_GetEndYear(), -1);
    expectTranscript({okBox("Input Error", "A Simulation can not run from 2000 to 1990."),
                      okBox("Input Error", "A Simulation can not run from 2000 to 2000.")});

    ASSERT_EQ(sg.SG_SetEndYear(2010), 1);
    oks(1);
    // The start year is checked against the end year in the same way. The message names the
    // refused 2011, while 2000 stays stored.
    EXPECT_EQ(sg.SG_SetStartYear(2011), 0);
    EXPECT_EQ(sg.SG_GetStartYear(), 2000);
    expectTranscript({okBox("Input Error", "A Simulation can not run from 2011 to 2010.")});
}

TEST_F(GlobalsTest, AtMost150YearsAreSimulated) {
    const std::string tooMany151 =
        "The maximum period of simulation is 150 years. Specified are 151 years.\rReduce the number of years.";
    ASSERT_EQ(sg.SG_SetStartYear(1900), 1);
    oks(1);
    // Both ends count: 1900 to 2050 is 151 years, one too many, and 2049 below makes exactly 150.
    EXPECT_EQ(sg.SG_SetEndYear(2050), 0);
    EXPECT_EQ(sg.SG_GetEndYear(), -1);
    expectTranscript({okBox("Input Error", tooMany151)});

    ASSERT_EQ(sg.SG_SetEndYear(2049), 1);
    oks(1);
    // With the end at 2049 this would be 2049 - 1850 + 1 = 200 years, the number in the message.
    EXPECT_EQ(sg.SG_SetStartYear(1850), 0);
    EXPECT_EQ(sg.SG_GetStartYear(), 1900);
    expectTranscript({okBox("Input Error", "The maximum period of simulation is 150 years. Specified are 200 "
                                           "years.\rReduce the number of years.")});
}

TEST_F(GlobalsTest, DirExistsAsksTheFileSystem) {
    const std::string file = dir.string() + "/plain.txt";
    // The stream is a temporary and closes at the end of the statement, so the file is there
    // before the checks. It exists but is no folder, and DirExists has to answer 0.
    std::ofstream(file) << "x\n";
    std::string backslashed = dir.string();
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');

    // Blanks around a name are ignored, backslashes count as slashes, and a closing slash may be
    // given or left out. An empty or blank name is no folder.
    struct Case {
        std::string folder;
        int exists;
    } cases[] = {
        {"/", 1},
        {"\\", 1},
        {"", 0},
        {"     ", 0},
        {dir.string(), 1},
        {dir.string() + "/", 1},
        {"  " + dir.string() + "   ", 1},
        {backslashed, 1},
        {file, 0},
        {dir.string() + "/missing", 0},
        {"C:\\", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(sg.DirExists(c.folder), c.exists) << '"' << c.folder << '"';
}

TEST_F(GlobalsTest, FoldersAreStoredWithTheirClosingSlash) {
    std::string backslashed = dir.string() + "\\";
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');

    // However the folder is typed, it is stored with forward slashes, without outer blanks and
    // with a single closing slash; the root stays "/" and does not become "//".
    struct Case {
        std::string typed;
        std::string stored;
    } cases[] = {
        {dir.string(), dir.string() + "/"},
        {dir.string() + "/", dir.string() + "/"},
        {backslashed, dir.string() + "/"},
        {"  " + dir.string() + "  ", dir.string() + "/"},
        {"/", "/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sg.SG_SetInDir(c.typed), 1) << c.typed;
        // Compares all 87 characters, so anything left over from a longer earlier name would be
        // seen.
        EXPECT_EQ(sg.SG_GetInDir().view(), padded(c.stored, 87)) << c.typed;
        EXPECT_EQ(sg.SG_SetOutDir(c.typed), 1) << c.typed;
        EXPECT_EQ(sg.SG_GetOutDir().view(), padded(c.stored, 87)) << c.typed;
    }
    expectTranscript({});
}

TEST_F(GlobalsTest, AMissingFolderIsRefused) {
    // Valid folders are stored first so that the checks after the refusals can show that they are
    // kept.
    ASSERT_EQ(sg.SG_SetInDir(dir.string()), 1);
    ASSERT_EQ(sg.SG_SetOutDir(dir.string()), 1);
    const std::string missing = dir.string() + "/no such folder";

    oks(3);
    EXPECT_EQ(sg.SG_SetInDir(missing + "   "), 0);
    // Only the first slash is typed as a backslash. The message shows the name with forward
    // slashes, so it is converted before it is reported.
    EXPECT_EQ(sg.SG_SetOutDir("\\" + missing.substr(1)), 0);
    // A blank name gets a message without a name, and with no double blank where the name would
    // stand.
    EXPECT_EQ(sg.SG_SetInDir("   "), 0);
    EXPECT_EQ(sg.SG_GetInDir().trimmed(), dir.string() + "/");
    EXPECT_EQ(sg.SG_GetOutDir().trimmed(), dir.string() + "/");
    expectTranscript({okBox("Input Error", "The data folder " + missing + " does not exist."),
                      okBox("Input Error", "The result folder " + missing + " does not exist."),
                      okBox("Input Error", "The data folder does not exist.")});
}

TEST_F(GlobalsTest, AFolderLongerThanItsFieldIsRefused) {
    // A folder whose name has `length` characters without its closing slash.
    auto folderOfLength = [&](std::size_t length) {
        std::string name = dir.string() + "/";
        // Fills up with the letter d until the whole path has the wanted length. The test folder's
        // own path has to be shorter than that, since the subtraction is unsigned.
        name += std::string(length - name.size(), 'd');
        // The folder is really created, so a refusal can only be due to its length and not to a
        // missing folder.
        fs::create_directories(name);
        return name;
    };
    const std::string fits = folderOfLength(86);  // 87 with its slash
    const std::string tooLong = folderOfLength(87);
    const std::string longer = folderOfLength(120);

    EXPECT_EQ(sg.SG_SetInDir(fits), 1);
    // The name and its slash take up the field completely, so no padding is needed in the
    // comparison.
    EXPECT_EQ(sg.SG_GetInDir().view(), fits + "/");
    EXPECT_EQ(sg.SG_SetOutDir(fits + "/"), 1);
    EXPECT_EQ(sg.SG_GetOutDir().view(), fits + "/");
    expectTranscript({});

    oks(3);
    EXPECT_EQ(sg.SG_SetInDir(tooLong), 0);
    // The closing slash is not counted twice, as 87 characters plus the slash make 88 either way,
    // but the message repeats the name as it was typed.
    EXPECT_EQ(sg.SG_SetInDir(tooLong + "/"), 0);
    EXPECT_EQ(sg.SG_SetOutDir(longer), 0);
    EXPECT_EQ(sg.SG_GetInDir().view(), fits + "/");
    EXPECT_EQ(sg.SG_GetOutDir().view(), fits + "/");
    const std::string why = " is too long (at most 87 characters).";
    expectTranscript({okBox("Input Error", "The data folder " + tooLong + why),
                      okBox("Input Error", "The data folder " + tooLong + "/" + why),
                      okBox("Input Error", "The result folder " + longer + why)});
}

TEST_F(GlobalsTest, TheNetworkNameIsFixedOnceSet) {
    EXPECT_EQ(sg.SG_SetNetName("ab"), 1);
    EXPECT_EQ(sg.SG_GetNetName().view(), "AB ");
    // Once a name is stored, giving it again succeeds only if it matches apart from blanks at the
    // end.
    EXPECT_EQ(sg.SG_SetNetName("AB"), 1);
    EXPECT_EQ(sg.SG_SetNetName("AB      "), 1);
    expectTranscript({});

    const std::string fixed =
        "The network name AB can no longer be changed.\rClose the network first, then start again to use a "
        "different name.";
    oks(4);
    // The comparison does not change the case: "ab" was accepted as a new name and stored as AB,
    // but is refused now. The leading blank of the next call counts as a difference too.
    EXPECT_EQ(sg.SG_SetNetName("ab"), 0);
    EXPECT_EQ(sg.SG_SetNetName(" AB"), 0);
    EXPECT_EQ(sg.SG_SetNetName("XYZ"), 0);
    // An empty name is reported as blank even though a name is already fixed, so that check comes
    // before the comparison.
    EXPECT_EQ(sg.SG_SetNetName(""), 0);
    EXPECT_EQ(sg.SG_GetNetName().view(), "AB ");
    expectTranscript({okBox("Input Error", fixed), okBox("Input Error", fixed), okBox("Input Error", fixed),
                      okBox("Input Error", "Illegal blank Network name.")});
}

TEST_F(GlobalsTest, ANewNetworkNameIsLettersAndDigits) {
    // Accepted names are stored in capitals and filled up to three characters. A blank within or
    // before the name makes it illegal, as does the byte E9, which is not an ASCII letter. The
    // message quotes the name as typed, without capitals.
    struct Case {
        std::string name;
        int result;
        std::string stored;   // after an accepted name
        std::string message;  // after a refused one
    } cases[] = {
        {"ab", 1, "AB ", ""},
        {"r2d", 1, "R2D", ""},
        {"9", 1, "9  ", ""},
        {"abcdef", 1, "ABC", ""},  // cut to three characters without a word
        {"A-1", 0, "", "Illegal Network name: A-1"},
        {"A B", 0, "", "Illegal Network name: A B"},
        {" AB", 0, "", "Illegal Network name:  AB"},
        {"ab\xE9", 0, "", "Illegal Network name: ab\xE9"},
        {"   ", 0, "", "Illegal blank Network name."},
    };
    for (const auto& c : cases) {
        // Clears the stored name; otherwise each case after the first would be judged as a change
        // of a fixed name.
        sg.SG_Init();
        if (c.result == 0) oks(1);
        EXPECT_EQ(sg.SG_SetNetName(c.name), c.result) << c.name;
        // After a refusal stored is empty, so this expects three blanks: nothing of the refused
        // name may be kept.
        EXPECT_EQ(sg.SG_GetNetName().view(), padded(c.stored, 3)) << c.name;
        if (c.result == 0) {
            expectTranscript({okBox("Input Error", c.message)});
        } else {
            expectTranscript({});
        }
    }
}

TEST_F(GlobalsTest, ReportNamesOfAtMost100CharactersAreRecorded) {
    // "/results/" has 9 characters and 91 more make exactly 100, the full width of the field.
    const std::string longest = "/results/" + std::string(91, 'x');
    const std::string tooLong = longest + "y";
    ASSERT_EQ(longest.size(), 100u);

    // Blanks at the end do not count towards the limit, so these 103 characters are accepted.
    EXPECT_EQ(sg.SG_SetErrorFile(longest + "   "), 1);
    EXPECT_EQ(sg.SG_GetErrorFile().view(), longest);
    EXPECT_EQ(sg.SG_SetSummaryFile("/results/ABC.SUM"), 1);
    EXPECT_EQ(sg.SG_GetSummaryFile().trimmed(), "/results/ABC.SUM");
    // An empty name is allowed and blanks the field, unlike an empty network name.
    EXPECT_EQ(sg.SG_SetSummaryFile(""), 1);
    EXPECT_TRUE(sg.SG_GetSummaryFile().blank());
    expectTranscript({});

    oks(2);
    EXPECT_EQ(sg.SG_SetErrorFile(tooLong), 0);
    EXPECT_EQ(sg.SG_SetSummaryFile(tooLong), 0);
    // The refused names leave both fields as they were: the longest name in one, blanks in the
    // other.
    EXPECT_EQ(sg.SG_GetErrorFile().view(), longest);
    EXPECT_TRUE(sg.SG_GetSummaryFile().blank());
    expectTranscript({okBox("Set Error File Name", "Error: the file name " + tooLong + " is too long."),
                      okBox("Set Summary File Name", "Error: the file name " + tooLong + " is too long.")});
}

TEST_F(GlobalsTest, PeriodsCountMonthsFromOctoberOfTheStartYear) {
    ASSERT_EQ(sg.SG_SetStartYear(2000), 1);
    ASSERT_EQ(sg.SG_SetEndYear(2009), 1);
    // Period 1 is month 1 of the start year. The month is (period - 1) % 12 + 1 and the year is
    // start + (period - 1) / 12, so period 13 is month 1 of 2001. Period 1800 is accepted although
    // this simulation has only 120, because the limit is 150 years of months.
    struct Case {
        int period, month, year;
    } cases[] = {{1, 1, 2000}, {12, 12, 2000}, {13, 1, 2001}, {120, 12, 2009}, {1800, 12, 2149}};
    for (const auto& c : cases) {
        EXPECT_EQ(sg.SG_GetMonth(c.period), c.month) << c.period;
        EXPECT_EQ(sg.SG_GetYear(c.period), c.year) << c.period;
    }
    EXPECT_EQ(sg.SG_GetNPeriods(), 120);
    EXPECT_EQ(sg.SG_GetPeriod(2000, 1), 1);
    EXPECT_EQ(sg.SG_GetPeriod(2001, 1), 13);
    EXPECT_EQ(sg.SG_GetPeriod(2009, 12), sg.SG_GetNPeriods());
    // Goes from each period to its year and month and back, which would expose a slip of one at
    // any turn of the year.
    for (int p = 1; p <= 120; ++p) EXPECT_EQ(sg.SG_GetPeriod(sg.SG_GetYear(p), sg.SG_GetMonth(p)), p);
    expectTranscript({});
}

TEST_F(GlobalsTest, IllegalPeriodsAreReported) {
    ASSERT_EQ(sg.SG_SetStartYear(2000), 1);
    ASSERT_EQ(sg.SG_SetEndYear(2009), 1);
    oks(4);
    // For a period outside 1 to 1800 the month comes back as 0, which is no month, but the year
    // comes back as the start year. A caller cannot recognise the failure from the year alone.
    EXPECT_EQ(sg.SG_GetMonth(0), 0);
    EXPECT_EQ(sg.SG_GetMonth(1801), 0);
    EXPECT_EQ(sg.SG_GetYear(0), 2000);
    EXPECT_EQ(sg.SG_GetYear(1801), 2000);
    expectTranscript({okBox("Programming Error", "Function SG_GetMonth: Illegal time period 0"),
                      okBox("Programming Error", "Function SG_GetMonth: Illegal time period 1801"),
                      okBox("Programming Error", "Function SG_GetYear: Illegal time period 0"),
                      okBox("Programming Error", "Function SG_GetYear: Illegal time period 1801")});

    oks(3);
    // A year outside the range still gives a usable period, the first or the last one: 1 for 1999
    // and 120 for 2010. A wrong month gives 0 instead.
    EXPECT_EQ(sg.SG_GetPeriod(1999, 5), 1);
    EXPECT_EQ(sg.SG_GetPeriod(2010, 1), 120);
    EXPECT_EQ(sg.SG_GetPeriod(2005, 13), 0);
    expectTranscript(
        {okBox("Input Error", "Error getting the time period\rYear before the start of the simulation range: 1999"),
         okBox("Input Error", "Error getting the time period\rYear larger than the end of the simulation range: 2010"),
         okBox("Programming Error", "Error getting the time period\rInvalid month number: 13")});

    // The year is checked before the month.
    oks(1);
    // Month 0 is illegal as well, but only the message about the year appears and the result is 1,
    // not 0.
    EXPECT_EQ(sg.SG_GetPeriod(1999, 0), 1);
    expectTranscript(
        {okBox("Input Error", "Error getting the time period\rYear before the start of the simulation range: 1999")});
}

// With both years at -1 the count is (-1 - -1 + 1) * 12 = 12, so a result above zero does not show
// that the years have been set.
TEST_F(GlobalsTest, UnsetYearsGiveOneYearOfPeriods) { EXPECT_EQ(sg.SG_GetNPeriods(), 12); }

}  // namespace
}  // namespace qavo
