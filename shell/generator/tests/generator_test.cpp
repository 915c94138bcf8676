// The generator on the headless kit: the list of rain-gauge files on the
// pattern of the module families, the generation with its files and its
// messages, and the read-outs of the station plots.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "generator/generator.h"
#include "generator/station_plots.h"
#include "kit/transcript.h"
#include "resources/ids/services_dialogs.h"
#include "testing/child_process.h"
#include "testing/services_fixture.h"

namespace {

namespace fs = std::filesystem;
using kit::Step;
using kit::transcript::okBox;
using qavo::RainfileGenerator;

// The input files and the expected outputs are read from here only; tests that need an input in
// place copy it to their own folder first.
const fs::path kRain = fs::path(QAVO_TEST_DATA) / "rain";
const fs::path kHand = kRain / "hand";

// Dialog 135, the check before an existing output file is replaced.
constexpr int kOutputCheck = qavo::dlg::kOutputCheck;
// These are the two buttons the scripts push in the check dialog: one lets the old file be
// replaced, the other ends the generation.
constexpr int kOverwrite = qavo::dlg::output_check::kOverwrite;
constexpr int kQuit = qavo::dlg::output_check::kQuit;

// Gives each test a fresh generator on the services of the base fixture, with helpers that list
// gauge files and fill the state a dialog would otherwise hold. A test usually lists its files,
// calls setUp, puts the answers to the expected boxes in the script, runs NM_Calculate and then
// compares files, state and boxes.
class GeneratorTest : public qavo::test::ServicesFixture {
protected:
    GeneratorTest() : ServicesFixture({.resources = true}) {}

    // The hand-worked fixture's two gauge files in the test folder, listed.
    void listHandFiles() {
        // Copies are listed, not the originals, because tests remove or replace files in the
        // folder.
        fs::copy_file(kHand / "TINYP.MP", dir / "TINYP.MP");
        fs::copy_file(kHand / "TINYQ.MP", dir / "TINYQ.MP");
        // The order matters: TINYP becomes entry 1 and TINYQ entry 2, and the tests read the
        // places and flags by these positions. A failing ASSERT leaves only this helper, not the
        // test that called it.
        ASSERT_EQ(gen.NM_AddFile(at("TINYP.MP")), 1);
        ASSERT_EQ(gen.NM_AddFile(at("TINYQ.MP")), 1);
    }
    // The output names are TINY.RAN and TINY.OUT whatever code is given, so a test that wants
    // other names must assign them after this call.
    void setUp(std::string_view code, int start, int end) {
        RainfileGenerator::State& s = gen.state();
        s.code.assign(code);
        s.startYear = start;
        s.endYear = end;
        s.rainfileName.assign(at("TINY.RAN"));
        s.reportName.assign(at("TINY.OUT"));
    }
    // Writes a gauge file and lists it at once. The check is an EXPECT because the ASSERT macros
    // cannot be used in a function that returns a value. The path returned is the one the message
    // boxes show.
    std::string gaugeFile(std::string_view name, std::string_view content) {
        const std::string path = writeFile(name, content);
        EXPECT_EQ(gen.NM_AddFile(path), 1);
        return path;
    }

    // The services belong to the base class, so they exist before the generator is built on them
    // and outlive it.
    RainfileGenerator gen{sv};
};

// ---------------------------------------------------------------- the list

TEST_F(GeneratorTest, TheListGrowsByThreeSpareRecords) {
    // A new slot answers its position, counted from 1. The first call makes room for three, the
    // next two use that room up, and the fourth makes room for three more, which gives 6.
    EXPECT_EQ(gen.NM_NewSlot(), 1);
    EXPECT_EQ(gen.allocated(), 3);
    EXPECT_EQ(gen.NM_NewSlot(), 2);
    EXPECT_EQ(gen.NM_NewSlot(), 3);
    EXPECT_EQ(gen.allocated(), 3);
    EXPECT_EQ(gen.NM_NewSlot(), 4);
    EXPECT_EQ(gen.allocated(), 6);
    EXPECT_EQ(gen.NM_GetCount(), 4);
    // The loop covers the four slots in use as well as the two spare ones: taking a slot gives it
    // no handle, so all six still hold -1.
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(gen.at(k)->number, -1);
        EXPECT_EQ(gen.at(k)->hasStation, 0);
        EXPECT_EQ(gen.at(k)->longitude, 0.0f);
        EXPECT_EQ(gen.at(k)->latitude, 0.0f);
    }
    // The last spare record is found by -1; handles outside give 0.
    EXPECT_EQ(gen.NM_Find(-1), 6);
    // No record carries the handle 77, and 0 can stand for "not found" because positions start at
    // 1.
    EXPECT_EQ(gen.NM_Find(77), 0);
    // Position 5 has room in the array but lies past the count of 4, so it has no handle to give.
    EXPECT_EQ(gen.NM_GetHandle(5), 0);
    // Here the limit is the array and not the count: 7 is one past the six records allocated, and
    // 0 is one before the first.
    EXPECT_EQ(gen.NM_INIT(7), 0);
    EXPECT_EQ(gen.NM_INIT(0), 0);

    // Spare records go first in a delete of everything; the array is released.
    EXPECT_EQ(gen.NM_DeleteAll(), 1);
    EXPECT_EQ(gen.allocated(), 0);
    EXPECT_EQ(gen.NM_GetCount(), 0);
    // Deleting from the released array answers 0 and, as the next check shows, raises no box.
    EXPECT_EQ(gen.NM_Delete(1), 0);
    expectSilent();
}

TEST_F(GeneratorTest, HandlesFollowTheLargestInUse) {
    // Empty files will do, since a file's content is not looked at when it is added.
    for (const char* name : {"A.MP", "B.MP", "C.MP"}) gaugeFile(name, "");
    EXPECT_EQ(gen.NM_GetHandle(1), 1);
    EXPECT_EQ(gen.NM_GetHandle(3), 3);
    EXPECT_EQ(gen.NM_NewHandle(), 4);
    // Deletes by handle. The entry with handle 3 moves up to position 2, so from here on position
    // and handle differ, and the array shrinks to the two entries left.
    EXPECT_EQ(gen.NM_Delete(2), 1);
    EXPECT_EQ(gen.NM_GetCount(), 2);
    EXPECT_EQ(gen.allocated(), 2);
    EXPECT_EQ(gen.NM_GetHandle(2), 3);
    // Handle 2 is free again but is not reused: the new one is the largest in use plus one, 3 + 1
    // = 4.
    EXPECT_EQ(gen.NM_NewHandle(), 4);

    // Past 9999 the smallest free handle is taken.
    const_cast<RainfileGenerator::Record*>(gen.at(2))->number = 9999;
    // The handles in use are now 1 and 9999. One more than the largest would be 10000, so the
    // search goes up from 1 and stops at 2.
    EXPECT_EQ(gen.NM_NewHandle(), 2);
}

TEST_F(GeneratorTest, AddingAFileThatDoesNotExistOrIsListedIsRefused) {
    const std::string a = writeFile("GAUGE.MP", "");
    // The boxes stand in the order in which the calls below raise them; the successful add between
    // the two refusals raises none.
    const std::vector<std::string> expected = {
        okBox("Input Error", "The file:\r" + at("MISSING.MP") +
                                 "\rdoes not exist.\rSuggestion: Use the button next to the input field."),
        okBox("Input Error", "The file: " + a + "\ris already in the list."),
    };
    script(expected);
    EXPECT_EQ(gen.NM_AddFile(at("MISSING.MP")), 0);
    EXPECT_EQ(gen.NM_AddFile(a), 1);
    // Another letter case names the same file; the message shows the list's.
    std::string upper = a;
    // The last 8 characters are exactly GAUGE.MP, so only the file name changes its case and the
    // folder before it stays as it was.
    upper.replace(upper.size() - 8, 8, "gauge.mp");
    EXPECT_EQ(gen.NM_AddFile(upper), 0);
    // Neither refused call leaves an entry or a half-filled slot behind.
    EXPECT_EQ(gen.NM_GetCount(), 1);
    expectBoxes(expected);
}

TEST_F(GeneratorTest, MoreFilesThanTheGridShowsStayListed) {
    for (int k = 1; k <= 14; ++k) gaugeFile("G" + std::to_string(k) + ".MP", "");
    EXPECT_EQ(gen.NM_GetCount(), 14);
    // Room grows in threes, so 14 files need five steps and leave one spare record.
    EXPECT_EQ(gen.allocated(), 15);
    // The name is compared without the blanks that may fill its field.
    EXPECT_EQ(gen.at(14)->fileName.trimmed(), at("G14.MP"));
}

TEST_F(GeneratorTest, AClearedSystemFlagAddsNothing) {
    const std::string a = writeFile("GAUGE.MP", "");
    // Only one box is expected for the two calls: the refused add is silent, and it is the
    // generation that complains about the empty list.
    const std::vector<std::string> expected = {
        okBox("Input Error", "There are no files in your \"Raingauge Files to Use\" block!\rFirst type or select the "
                             "file to use, then press the button\rmarked with a ---->> to transfer it there.")};
    script(expected);
    // The flag is cleared after the file is written, so the existing file cannot be the reason for
    // the refusal.
    sv.sg.flags().systemOk = 0;
    EXPECT_EQ(gen.NM_AddFile(a), 0);
    EXPECT_EQ(gen.NM_GetCount(), 0);
    EXPECT_EQ(gen.NM_Calculate(), 0);
    expectBoxes(expected);
}

// ---------------------------------------------------------------- the generation

TEST_F(GeneratorTest, TheHandWorkedFixture) {
    listHandFiles();
    setUp("TINY", 1990, 1992);
    ASSERT_EQ(gen.NM_Calculate(), 1);
    expectSilent();
    // Both outputs are compared whole with the expected files, so a change in spacing or line ends
    // fails as well as a wrong number.
    EXPECT_EQ(readFile("TINY.OUT"), readPath(kHand / "TINY.OUT"));
    EXPECT_EQ(readFile("TINY.RAN"), readPath(kHand / "TINY.RAN"));
    // The outputs are first written under a temporary name; neither name may remain after a
    // successful run.
    EXPECT_FALSE(fs::exists(dir / "TINY.OUT.qavo-tmp"));
    EXPECT_FALSE(fs::exists(dir / "TINY.RAN.qavo-tmp"));

    // Each entry holds the place of its station, the state the extent and
    // the number of stations of each year.
    const RainfileGenerator::State& s = gen.state();
    // These are exact comparisons of floats. The expected values are written as a base plus
    // minutes times 1/60 in single precision; another way of writing the same sum could differ in
    // the last bit.
    EXPECT_EQ(gen.at(1)->longitude, 19.0f + 1.0f / 60.0f);
    EXPECT_EQ(gen.at(1)->latitude, -34.5f - 1.0f / 60.0f);
    EXPECT_EQ(gen.at(2)->longitude, 18.5f + 2.0f * (1.0f / 60.0f));
    EXPECT_EQ(gen.at(2)->latitude, -34.0f - 1.0f / 60.0f);
    // The extent encloses the stations with some room: the longitudes of about 18.53 and 19.02 lie
    // within 18.5 to 19.5, and the latitudes of about -34.52 and -34.02 within -35 to -34.
    EXPECT_FLOAT_EQ(s.extent.minLongitude, 18.5f);
    EXPECT_FLOAT_EQ(s.extent.maxLongitude, 19.5f);
    EXPECT_FLOAT_EQ(s.extent.minLatitude, -35.0f);
    EXPECT_FLOAT_EQ(s.extent.maxLatitude, -34.0f);
    // Index 0 is the start year: 1990 has one station, 1991 both and 1992 one. The entry after the
    // last year must be 0.
    EXPECT_EQ(s.frequency[0], 1.0f);
    EXPECT_EQ(s.frequency[1], 2.0f);
    EXPECT_EQ(s.frequency[2], 1.0f);
    EXPECT_EQ(s.frequency[3], 0.0f);
    // The generation leaves the generated flag to the dialog.
    EXPECT_EQ(s.generated, 0);
}

TEST_F(GeneratorTest, TheBaronForkGaugesOverTheExamplePeriod) {
    // Three gauges, one with a gap of three years and one that started late;
    // the files are compared with ones checked against an independent
    // single-precision computation.
    for (const char* name : {"BARON1.MP", "BARON2.MP", "BARON3.MP"}) {
        fs::copy_file(kRain / name, dir / name);
        ASSERT_EQ(gen.NM_AddFile(at(name)), 1);
    }
    setUp("BARON", 1972, 2000);
    // Replaces the TINY names that setUp has just assigned.
    gen.state().reportName.assign(at("BARON.OUT"));
    gen.state().rainfileName.assign(at("BARON.RAN"));
    ASSERT_EQ(gen.NM_Calculate(), 1);
    expectSilent();
    EXPECT_EQ(readFile("BARON.OUT"), readPath(kRain / "BARON.OUT"));
    EXPECT_EQ(readFile("BARON.RAN"), readPath(kRain / "BARON.RAN"));
    // Takes 30 counts for a period of 29 years, so that the entry after the year 2000 is checked
    // too.
    const std::vector<float> counts(gen.state().frequency.begin(), gen.state().frequency.begin() + 30);
    std::vector<float> expected;
    for (int y = 1972; y <= 2000; ++y) {
        // One gauge covers every year, one lacks 1980 to 1982, and one runs from 1975 to 1996. So
        // 1974 gives 2, 1976 gives 3, 1981 gives 2 and 1998 gives 2.
        expected.push_back(1.0f + (y <= 1979 || y >= 1983 ? 1.0f : 0.0f) + (y >= 1975 && y <= 1996 ? 1.0f : 0.0f));
    }
    expected.push_back(0.0f);
    EXPECT_EQ(counts, expected);
}

TEST_F(GeneratorTest, TheOconalufteeGaugesInOneFile) {
    // Two gauges in one file, the first in two blocks around a gap of three
    // years: the file's entry holds the place of its last block's gauge.
    fs::copy_file(kRain / "OCONA.MP", dir / "OCONA.MP");
    ASSERT_EQ(gen.NM_AddFile(at("OCONA.MP")), 1);
    setUp("OCONA", 1972, 2000);
    gen.state().reportName.assign(at("OCONA.OUT"));
    gen.state().rainfileName.assign(at("OCONA.RAN"));
    ASSERT_EQ(gen.NM_Calculate(), 1);
    EXPECT_EQ(readFile("OCONA.OUT"), readPath(kRain / "OCONA.OUT"));
    EXPECT_EQ(readFile("OCONA.RAN"), readPath(kRain / "OCONA.RAN"));
    // The minutes are 15 east and 30 south, which places the gauge at 26.75 and -27.5 degrees.
    EXPECT_EQ(gen.at(1)->longitude, 26.5f + 15.0f * (1.0f / 60.0f));
    EXPECT_EQ(gen.at(1)->latitude, -27.0f - 30.0f * (1.0f / 60.0f));
    for (int y = 1972; y <= 2000; ++y) {
        // The first gauge lacks 1988 to 1990 and the second starts in 1978, so 1975 gives 1, 1980
        // gives 2 and 1989 gives 1. Stations are counted by gauge and not by file, since there is
        // only one file here.
        const float expected = (y <= 1987 || y >= 1991 ? 1.0f : 0.0f) + (y >= 1978 ? 1.0f : 0.0f);
        EXPECT_EQ(gen.state().frequency[static_cast<std::size_t>(y - 1972)], expected) << y;
    }
}

TEST_F(GeneratorTest, AYearWithoutStationsEndsTheReportAndKeepsTheYearsBefore) {
    listHandFiles();
    setUp("TINY", 1990, 1993);
    // The 7 is a marker that no count of two stations can produce, so any write to the table
    // during the failed run would show.
    gen.state().frequency.fill(7.0f);
    const std::vector<std::string> expected = {
        okBox("Input File Error", "No records were found in year 1993\rCheck your input file(s) or reduce the range.")};
    script(expected);
    // The call answers 0 although it leaves output behind: both files are written with the years
    // before 1993.
    EXPECT_EQ(gen.NM_Calculate(), 0);
    expectBoxes(expected);
    EXPECT_EQ(readFile("TINY.OUT"), readPath(kHand / "TINY93.OUT"));
    // The rainfile equals that of the full run from 1990 to 1992, while the report has an expected
    // file of its own.
    EXPECT_EQ(readFile("TINY.RAN"), readPath(kHand / "TINY.RAN"));
    // The table of the last successful generation stays.
    EXPECT_EQ(gen.state().frequency[0], 7.0f);
}

TEST_F(GeneratorTest, TwoStationsInOneFileLeaveTheSecondInItsEntry) {
    // Joins the two fixture files so that one file holds a second header after the first station's
    // years.
    const std::string both = readPath(kHand / "TINYP.MP") + readPath(kHand / "TINYQ.MP");
    gaugeFile("BOTH.MP", both);
    setUp("TINY", 1990, 1992);
    ASSERT_EQ(gen.NM_Calculate(), 1);
    // The report is the same as with two separate files, so the split into files has no influence
    // on the result.
    EXPECT_EQ(readFile("TINY.OUT"), readPath(kHand / "TINY.OUT"));
    EXPECT_EQ(gen.NM_GetCount(), 1);
    // An entry has room for one place only, and the station read last, that of TINYQ, keeps it.
    EXPECT_EQ(gen.at(1)->longitude, 18.5f + 2.0f * (1.0f / 60.0f));
}

TEST_F(GeneratorTest, APeriodOfMoreThan150YearsKeepsTheFirst150ForThePlot) {
    // The header gives the section, the station, the first and last year, and the M.A.P. From 1800
    // to 1950 is 151 years, one more than the plot table holds.
    std::string text = "    1    1 1800 1950   120.0\n";
    // The year follows nine characters, left blank here, and only the first value is given; the
    // reader accepts such a line.
    for (int y = 1800; y <= 1950; ++y) text += "         " + std::to_string(y) + "   10\n";
    gaugeFile("LONG.MP", text);
    setUp("LONG", 1800, 1950);
    const std::vector<std::string> sorry = {
        okBox("Sorry...", "Although the rainfall calculation was done for the entire\rrange, the temporal frequncy "
                          "plot only has space for 150 years.")};
    script(sorry);
    ASSERT_EQ(gen.NM_Calculate(), 1);
    expectBoxes(sorry);
    // The name is still TINY.RAN because setUp fixes it. A line takes 96 bytes: 11 for code and
    // year, 12 values of 7 characters, and the line end. All 151 years are written, so only the
    // table is cut.
    EXPECT_EQ(readFile("TINY.RAN").size(), 151U * 96U);
    EXPECT_EQ(gen.state().frequency[149], 1.0f);

    // The read-outs answer only once this flag is set, and the generation does not set it, so the
    // test does so in the dialog's place.
    gen.state().generated = 1;
    const std::vector<std::string> instruction = {
        okBox("Programmers instruction", "Error in NM_GetFrequency: Increase the value of MNTFP.")};
    script(instruction);
    // The year 1949 has index 149, the last in the table. The year 1950 was generated but has no
    // place there, so it answers 0 with a box.
    EXPECT_EQ(gen.NM_GetFrequency(1949), 1.0f);
    EXPECT_EQ(gen.NM_GetFrequency(1950), 0.0f);
    expectBoxes(instruction);
}

TEST_F(GeneratorTest, ADamagedGaugeFileEndsTheGenerationAndLeavesTheOutputsAlone) {
    // The name goes into the file name and the failure output, and the @ in a message stands for
    // the path, which is known only once the file is written.
    struct Case {
        const char* what;
        std::string content;
        std::string message;
    };
    // The header promises two years. The same year line twice completes the block, although both
    // copies say 1990.
    const std::string header = "    1    1 1990 1991  1000.0\n";
    const std::string year = "STATION P1990  120  120  120  120  120  120   60   60   60   60  120  120\n";
    const std::vector<Case> cases = {
        {"header", header + year + year + "  1x     2 1990 1990   500.0\n",
         "There is an error in a header line of input file\r@\rThe last line read was line 4"},
        {"section", "  900    1 1990 1990   500.0\n",
         "There is an error in a header line of input file\r@\rThe last line read was line 1\r"
         "The section number must lie between 1 and 821."},
        {"map", "    5    1 1990 1990     0.0\n",
         "There is an error in a header line of input file\r@\rThe last line read was line 1\r"
         "The M.A.P. of the station must be above 0."},
        {"year line", header + year + "STATION P1991  1x0\n",
         "There is an error in a year line of input file\r@\rThe last line read was line 3"},
        {"short block", header + year,
         "The year line for 1991 is missing at the end of input file\r@\rThe last line read was line 2"},
    };
    writeFile("TINY.RAN", "the old rainfile\n");
    writeFile("TINY.OUT", "the old report\n");
    for (const Case& c : cases) {
        // Without this the files of earlier rounds would stay listed, and the first damaged one
        // would stop each later round.
        gen.NM_DeleteAll();
        const std::string good = writeFile("GOOD.MP", header + year + year);
        // The sound file comes first, so the generation has already read a whole file when it
        // meets the damaged one, and still nothing may reach the outputs.
        ASSERT_EQ(gen.NM_AddFile(good), 1);
        const std::string name = gaugeFile(std::string(c.what) + ".MP", c.content);
        setUp("TINY", 1990, 1991);
        // Set in each round because the generation clears it, even when it fails, as checked
        // below.
        sv.sg.flags().overwriteAll = 1;
        std::string message = c.message;
        message.replace(message.find('@'), 1, name);
        const std::vector<std::string> expected = {okBox("Input File Error", message)};
        script(expected);
        EXPECT_EQ(gen.NM_Calculate(), 0) << c.what;
        expectBoxes(expected);
        EXPECT_EQ(readFile("TINY.RAN"), "the old rainfile\n") << c.what;
        EXPECT_EQ(readFile("TINY.OUT"), "the old report\n") << c.what;
        EXPECT_EQ(sv.sg.flags().overwriteAll, 0);
        // The failing run must close its input unit as well.
        EXPECT_FALSE(sv.units.isOpen(qavo::unit::kWeatherBureau));
    }
}

TEST_F(GeneratorTest, AMissingGaugeFileIsPassedOver) {
    listHandFiles();
    // The file is removed only after it is listed, because adding a missing file is refused.
    fs::remove(dir / "TINYP.MP");
    // Both years are covered by TINYQ alone, so passing over the other file leaves no year without
    // a station.
    setUp("TINY", 1991, 1992);
    // Asked whether to look for it, the user says No.
    kit.push(Step::no());
    ASSERT_EQ(gen.NM_Calculate(), 1);
    EXPECT_TRUE(kit.scriptDone());
    // The entry stays in the list but is marked as having no station, which keeps the position of
    // TINYQ at 2.
    EXPECT_EQ(gen.at(1)->hasStation, 0);
    EXPECT_EQ(gen.at(2)->hasStation, 1);
    EXPECT_EQ(readFile("TINY.RAN"),
              "TINY   1991  20.00  10.00  10.00  10.00  10.00  10.00   5.00   5.00   5.00   5.00   5.00   5.00\n"
              "TINY   1992  12.00  12.00   8.00   8.00   8.00   8.00   4.00   4.00   4.00   4.00   4.00   4.00\n");
}

TEST_F(GeneratorTest, ExistingOutputsAreReplacedOnlyWhenTheUserSaysSo) {
    listHandFiles();
    setUp("TINY", 1990, 1992);
    writeFile("TINY.RAN", "the old rainfile\n");
    writeFile("TINY.OUT", "the old report\n");

    // Quit at the rainfile: the report was replaced, the rainfile stays.
    kit.push({Step::push(kOutputCheck, kOverwrite), Step::push(kOutputCheck, kQuit)});
    // The report is asked about and written first, so quitting at the second question cannot take
    // it back; the call still answers 0.
    EXPECT_EQ(gen.NM_Calculate(), 0);
    EXPECT_TRUE(kit.scriptDone());
    EXPECT_EQ(readFile("TINY.RAN"), "the old rainfile\n");
    EXPECT_EQ(readFile("TINY.OUT"), readPath(kHand / "TINY.OUT"));
    // Quitting also clears away the temporary file of the rainfile.
    EXPECT_FALSE(fs::exists(dir / "TINY.RAN.qavo-tmp"));

    // A file replaced keeps the permission bits the user gave the old one.
    const fs::perms kept = fs::perms::owner_read | fs::perms::owner_write;
    // The bits are set on the old rainfile. A new file usually gets wider rights than owner only,
    // so a replacement that did not copy the bits would show.
    fs::permissions(dir / "TINY.RAN", kept);
    // Both questions come again because the report from the first run now exists too.
    kit.push({Step::push(kOutputCheck, kOverwrite), Step::push(kOutputCheck, kOverwrite)});
    EXPECT_EQ(gen.NM_Calculate(), 1);
    EXPECT_EQ(readFile("TINY.RAN"), readPath(kHand / "TINY.RAN"));
    EXPECT_EQ(fs::status(dir / "TINY.RAN").permissions() & fs::perms::mask, kept);
    std::vector<std::string> names = listing();
    // The exact listing shows that no temporary file is left under any name.
    EXPECT_EQ(names, (std::vector<std::string>{"TINY.OUT", "TINY.RAN", "TINYP.MP", "TINYQ.MP"}));
}

// A disk that takes no more than 500 bytes a file: the report (the first
// output, longer than that) cannot be written whole; it stays as it was, the
// rainfile is left alone, and the box says why.
TEST_F(GeneratorTest, AFailedWriteLeavesTheOldFileAndSaysSo) {
    // The inputs and old outputs are prepared here, outside the child, where the limit on file
    // size does not apply.
    listHandFiles();
    setUp("TINY", 1990, 1992);
    writeFile("TINY.OUT", "the old report\n");
    writeFile("TINY.RAN", "the old rainfile\n");
    // The limit is set for a child process so that it does not bind the test program. Failed
    // checks in the child would not reach this process, so the lambda gives its verdict as a bool.
    EXPECT_TRUE(qavo::test::inChild(
        [&] {
            kit.push({Step::push(kOutputCheck, kOverwrite), Step::ok()});
            // The run must come before boxesWere, which looks at the boxes it raised.
            const bool failed = gen.NM_Calculate() == 0;
            return boxesWere({okBox("Output File Error", "The Result Output file " + at("TINY.OUT") +
                                                             "\rcould not be written: File too large."
                                                             "\rThe old file was kept.")}) &&
                   failed;
        },
        {.fileSize = 500}));
    // The folder is shared with the child, so what the child left on disk can be checked from
    // here.
    EXPECT_EQ(readFile("TINY.OUT"), "the old report\n");
    EXPECT_EQ(readFile("TINY.RAN"), "the old rainfile\n");
    EXPECT_EQ(listing(), (std::vector<std::string>{"TINY.OUT", "TINY.RAN", "TINYP.MP", "TINYQ.MP"}));
}

TEST_F(GeneratorTest, AnEmptyListOrAReversedPeriodIsRefused) {
    // One OK for each refused run, the first with an empty list and the second with the years
    // reversed.
    oks(2);
    setUp("TINY", 1990, 1992);
    EXPECT_EQ(gen.NM_Calculate(), 0);
    listHandFiles();
    setUp("TINY", 1993, 1992);
    EXPECT_EQ(gen.NM_Calculate(), 0);
    const std::vector<std::string> b = boxes();
    ASSERT_EQ(b.size(), 2U);
    // Only the second text is checked; the first box is raised by the empty list.
    EXPECT_EQ(b[1], okBox("Input Error", "The year to start is greater than the year to end."));
    EXPECT_FALSE(fs::exists(dir / "TINY.RAN"));
}

// ---------------------------------------------------------------- the read-outs

TEST_F(GeneratorTest, ReadOutsBeforeAGenerationSayTheProgramHasNotRun) {
    // A fresh generator has neither run nor any station. The last two texts differ because
    // NM_GetXCoord reports the missing run first and NM_GetYCoord the empty list.
    const std::vector<std::string> expected = {
        okBox("Programming Error", "Error in NM_GetFrequency: The program has not run yet."),
        okBox("Programming Error", "Error in NM_GetMinX: The program has not run yet."),
        okBox("Programming Error", "Error in NM_GetMaxX: The program has not run yet."),
        okBox("Programming Error", "Error in NM_GetMinY: The program has not run yet."),
        okBox("Programming Error", "Error in NM_GetMaxY: The program has not run yet."),
        okBox("Programming Error", "Error in NM_GetXCoord: The program has not run yet."),
        okBox("Programming Error", "Error in NM_GetYCoord: No stations loaded."),
    };
    script(expected);
    EXPECT_EQ(gen.NM_GetFrequency(1990), 0.0f);
    EXPECT_EQ(gen.NM_GetMinX(), 0.0f);
    EXPECT_EQ(gen.NM_GetMaxX(), 0.0f);
    EXPECT_EQ(gen.NM_GetMinY(), 0.0f);
    EXPECT_EQ(gen.NM_GetMaxY(), 0.0f);
    EXPECT_EQ(gen.NM_GetXCoord(1), 0.0f);
    EXPECT_EQ(gen.NM_GetYCoord(1), 0.0f);
    expectBoxes(expected);
}

TEST_F(GeneratorTest, ReadOutsAfterAGeneration) {
    listHandFiles();
    setUp("TINY", 1990, 1992);
    ASSERT_EQ(gen.NM_Calculate(), 1);
    gen.state().generated = 1;
    EXPECT_FLOAT_EQ(gen.NM_GetMinX(), 18.5f);
    EXPECT_FLOAT_EQ(gen.NM_GetMaxX(), 19.5f);
    EXPECT_FLOAT_EQ(gen.NM_GetMinY(), -35.0f);
    EXPECT_FLOAT_EQ(gen.NM_GetMaxY(), -34.0f);
    // The coordinates are asked for by position in the list, counted from 1.
    EXPECT_EQ(gen.NM_GetXCoord(2), gen.at(2)->longitude);
    EXPECT_EQ(gen.NM_GetYCoord(1), gen.at(1)->latitude);
    EXPECT_EQ(gen.NM_GetFrequency(1991), 2.0f);
    expectSilent();

    const std::vector<std::string> outside = {
        okBox("Programming Error", "Error in NM_GetXCoord: Station number out of range."),
        okBox("Programming Error", "Error in NM_GetYCoord: Station number out of range."),
        okBox("Programming Error", "Error in NM_GetFrequency: Outside range."),
        okBox("Programming Error", "Error in NM_GetFrequency: Outside range."),
    };
    // Just past each end is tried: station 3 of two, the year before the start and the year after
    // the end.
    script(outside);
    EXPECT_EQ(gen.NM_GetXCoord(3), 0.0f);
    EXPECT_EQ(gen.NM_GetYCoord(3), 0.0f);
    EXPECT_EQ(gen.NM_GetFrequency(1989), 0.0f);
    EXPECT_EQ(gen.NM_GetFrequency(1993), 0.0f);
    // The table is looked up by the start year the dialog holds now.
    gen.state().startYear = 1991;
    // The index is the year less the current start year. It was 1991 - 1990 = 1 with a count of 2;
    // now it is 0, which holds the count of 1 made for 1990.
    EXPECT_EQ(gen.NM_GetFrequency(1991), 1.0f);
    expectBoxes(outside);

    const std::vector<std::string> none = {
        okBox("Programming Error", "Error in NM_GetXCoord: No stations loaded."),
        okBox("Programming Error", "Error in NM_GetYCoord: No stations loaded."),
    };
    script(none);
    // The generated flag is still 1, so both read-outs now get as far as the empty list and agree
    // in their reason.
    gen.NM_DeleteAll();
    EXPECT_EQ(gen.NM_GetXCoord(1), 0.0f);
    EXPECT_EQ(gen.NM_GetYCoord(1), 0.0f);
    expectBoxes(none);
}

TEST_F(GeneratorTest, ThePlotsLeaveOutEntriesWithoutAStation) {
    listHandFiles();
    // The file holds a single blank line. It is listed as entry 3, and the generation passes over
    // it without a box.
    const std::string empty = gaugeFile("EMPTY.MP", "\n");
    setUp("TINY", 1991, 1992);
    ASSERT_EQ(gen.NM_Calculate(), 1);
    gen.state().generated = 1;
    const qavo::StationMap map = qavo::stationPoints(gen);
    // Three entries give two points, because an entry without a station would otherwise be drawn
    // at a place it does not have.
    ASSERT_EQ(map.stations.size(), 2U);
    // The points count from 0 and the entries from 1, so point 1 belongs to entry 2.
    EXPECT_EQ(map.stations[1].longitude, gen.at(2)->longitude);
    EXPECT_EQ(gen.NM_HasStation(3), 0);
    EXPECT_FLOAT_EQ(map.minLongitude, 18.5f);
    EXPECT_FLOAT_EQ(map.maxLatitude, -34.0f);

    EXPECT_EQ(qavo::stationCounts(gen, 1991, 1992), (std::vector<float>{2.0f, 1.0f}));
    expectSilent();

    // A period the table cannot answer is reported once, not once a year.
    oks(1);
    // The years 1993 to 1996 lie outside the generated period. They count as 0 so that the result
    // keeps one value a year, and the four of them raise one box together.
    EXPECT_EQ(qavo::stationCounts(gen, 1991, 1996), (std::vector<float>{2, 1, 0, 0, 0, 0}));
    EXPECT_EQ(boxes().size(), 1U);
    // Clears the box just counted, so that the count at the end starts from nothing.
    kit.clearTranscript();

    gen.state().generated = 0;
    // One box for each of the two calls, not one for each station or year.
    oks(2);
    EXPECT_TRUE(qavo::stationPoints(gen).stations.empty());
    // Without a generation the counts are zeros over the whole period asked for, whereas the
    // station list is empty.
    EXPECT_EQ(qavo::stationCounts(gen, 1991, 1992), (std::vector<float>{0, 0}));
    EXPECT_EQ(boxes().size(), 2U);
}

}  // namespace
