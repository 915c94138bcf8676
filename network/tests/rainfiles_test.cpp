// Rainfiles: the layouts and their recognition, reading with gaps, sharing
// and release, values, the check M.A.P., deleting all and the list dialog.

#include <gtest/gtest.h>

#include <filesystem>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "network/network.h"
#include "resources/ids/rainfile_dialogs.h"
#include "testing/services_fixture.h"

namespace qavo {

// Reaches into the pointer array where the operations cannot lead.
template <>
struct RecordStoreAccess<Rainfiles::Record> {
    // The record at a position taken out of the store, its number with it.
    static void lose(RecordStore<Rainfiles::Record>& store, int position) {
        // Positions count from 1 while the array counts from 0, so position 3 is element 2. The
        // at() throws for a position outside the array instead of touching foreign memory.
        auto& slot = store.records_.at(static_cast<std::size_t>(position - 1));
        // The number is read through the slot, so it has to leave the index before the slot is
        // emptied.
        store.unindex(slot->number, position);
        // The slot stays in the array as a null pointer, so the later records keep their positions
        // and the array keeps its length.
        slot.reset();
    }
};

// Gives the tests a record that they can change and a way to break the store. Both take a position
// in the array, not a Rainfile number; the two differ once an earlier record has been released.
class RainfilesTestAccess {
public:
    // The record is handed out by reference, so a test can overwrite its number. The position must
    // still hold a record, because the pointer is dereferenced without a check.
    static Rainfiles::Record& record(Rainfiles& rg, int position) { return *rg.store_.at(position); }
    // A position whose record was lost: nothing can release it.
    static void loseRecord(Rainfiles& rg, int position) {
        RecordStoreAccess<Rainfiles::Record>::lose(rg.store_, position);
    }
};

namespace {

using kit::Step;
using kit::transcript::okBox;

// RG_Read sets this status before it works on a file and kReady when it is done, also when the
// reading fails. A blank file name sets neither.
const std::string kReading = kit::transcript::status(2, "Reading Rainfile data");
const std::string kReady = kit::transcript::status(2, "Ready");

std::string fixture(std::string_view name) {
    return std::string(QAVO_TEST_DATA) + "/network/rainfiles/" + std::string(name);
}

// The value that the fixtures hold for a month of a year: the year's last
// two digits and the month as hundredths (20.01 for October 1920).
float fixtureValue(int year, int month) { return static_cast<float>(year % 100 + month / 100.0); }

// A layout-1 line as the rainfile generator writes it.
std::string layout1Line(std::string_view code, int year) {
    char buf[128];
    std::string line;
    // The code is cut or padded to six columns and the year is right-aligned in the next five. A
    // four-digit year therefore stands in columns 8-11, where layout 1 is recognised.
    std::snprintf(buf, sizeof buf, "%-6.6s%5d", std::string(code).c_str(), year);
    line = buf;
    for (int m = 1; m <= 12; ++m) {
        // Each month takes seven columns with two decimals. January stands in columns 12-18 and
        // December ends in column 95, so October 1920 is written as "  20.10".
        std::snprintf(buf, sizeof buf, "%7.2f", static_cast<double>(fixtureValue(year, m)));
        line += buf;
    }
    return line;
}

// Each test gets its own services and network model, so the numbers start at 1 and the array
// starts without records.
class RainfilesTest : public test::ServicesFixture {
protected:
    // Ten years give 120 monthly values, period 1 being January 1920 and period 120 December 1929.
    // Tests that need other years call setPeriod again before they read.
    RainfilesTest() : ServicesFixture({.resources = true}) { setPeriod(1920, 1929); }

    // ASSERT_EQ returns from the function it stands in, which must be void, so the checks are kept
    // out of the constructor. A failed check leaves setPeriod but not its caller.
    void setPeriod(int start, int end) {
        sv.sg.SG_Init();
        ASSERT_EQ(sv.sg.SG_SetStartYear(start), 1);
        ASSERT_EQ(sv.sg.SG_SetEndYear(end), 1);
    }

    // Writes the lines, each with its line end, and answers the file's full name.
    std::string writeLines(std::string_view name, const std::vector<std::string>& lines) const {
        std::string text;
        for (const auto& l : lines) text += l + '\n';
        return writeFile(name, text);
    }
    // A clean layout-1 file of the years from..to.
    std::string writeYears(std::string_view name, std::string_view code, int from, int to) const {
        // Both end years are included: 1920 to 1929 gives ten lines.
        std::vector<std::string> lines;
        for (int y = from; y <= to; ++y) lines.push_back(layout1Line(code, y));
        return writeLines(name, lines);
    }

    // Scripts an OK for every box of the transcript to come.
    void answerBoxes(const std::vector<std::string>& lines) {
        // Must run before the call that opens the boxes, since the steps have to be waiting by
        // then. Status lines are passed over: a transcript of kReading, one box and kReady adds
        // one step.
        for (const auto& l : lines) {
            if (l.rfind("box ", 0) == 0 && l.find("buttons=ok") != std::string::npos) kit.push(Step::ok());
        }
    }
    // The values of the first `years` years of the period: those of the years
    // listed as the fixtures hold them, 0.0 for the others.
    void expectYears(int number, int firstYear, int years, const std::set<int>& withData) {
        // Periods count months from 1. Period 14 of a span from 1920 gives 1920 + 13 / 12 = 1921
        // and 13 % 12 + 1 = 2, so 21.02 is expected if 1921 is listed and 0.0 if it is not.
        for (int p = 1; p <= years * 12; ++p) {
            const int year = firstYear + (p - 1) / 12;
            const int month = (p - 1) % 12 + 1;
            const float expected = withData.count(year) ? fixtureValue(year, month) : 0.0f;
            // Stops at the first wrong month, so that one shifted line does not report every month
            // after it. The test that called goes on.
            ASSERT_FLOAT_EQ(rg().RG_GetValue(number, p), expected) << "period " << p;
        }
    }

    Rainfiles& rg() { return net.rg; }
    // Takes a position. Tests that hold a number turn it into a position with RG_Find first, or
    // rely on the two being equal while nothing has been released.
    const Rainfiles::Record& record(int position) { return RainfilesTestAccess::record(net.rg, position); }

    // sv belongs to the base class, so it is built before the model that uses it and destroyed
    // after it.
    NetworkModel net{sv};
};

// Both ends are included, so years(1920, 1920) holds one year.
std::set<int> years(int from, int to) {
    std::set<int> s;
    for (int y = from; y <= to; ++y) s.insert(y);
    return s;
}

// ---------------------------------------------------------------- layouts

TEST_F(RainfilesTest, LayoutIsRecognisedFromTheFirstLine) {
    // The carriage return in the text is the line break inside the box.
    const auto notARainfile = [](const std::string& p) {
        return std::vector<std::string>{okBox("Input Error", "The file " + p + "\ris not a Rainfile.")};
    };
    struct Case {
        std::string file;
        int layout;
        std::vector<std::string> transcript;
    } cases[] = {
        // 1920 in columns 8-11.
        {fixture("LAYOUT1.RAN"), 1, {}},
        // 20 in columns 7-8, a blank in 9, a digit in 10.
        {fixture("LAYOUT2.RAN"), 2, {}},
        // 1650 in columns 8-11: a whole number, but too small; no second try.
        {fixture("YEAR1650.RAN"), 0, notARainfile(fixture("YEAR1650.RAN"))},
        // Columns 9-11 blank: columns 8-11 are the whole number 5.
        {fixture("BLANK911.RAN"), 0, notARainfile(fixture("BLANK911.RAN"))},
        // No first line at all.
        {fixture("EMPTY.RAN"), 0, notARainfile(fixture("EMPTY.RAN"))},
        {fixture("NOSUCH.RAN"), 0,
         {okBox("Programming Error", "RG_FFormat: The Rainfile " + fixture("NOSUCH.RAN") + " could not be found.")}},
    };
    // The boxes are scripted from the same transcript that is checked afterwards, so a box too
    // many or too few shows up as a difference.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        answerBoxes(c.transcript);
        EXPECT_EQ(rg().RG_FFormat(c.file), c.layout);
        expectTranscript(c.transcript);
        // The test unit has to be closed again on every outcome. Left open, it would make the next
        // recognition fail, as ABusyRecognitionUnitRefusesTheFile shows.
        EXPECT_FALSE(sv.units.isOpen(unit::kRainfileTest));
        EXPECT_TRUE(sv.es.errorString().blank());
    }
}

// The other tests name this file in upper case. Finding it by a lower-case name matters where the
// file system tells the two apart.
TEST_F(RainfilesTest, RecognitionFindsAFileUnderAnotherCase) {
    EXPECT_EQ(rg().RG_FFormat(fixture("layout2.ran")), 2);
    expectTranscript({});
}

// The first file is still held while the second is read, so this also checks that the two records
// keep separate values and names.
TEST_F(RainfilesTest, BothLayoutsAreReadOverThePeriod) {
    struct Case {
        std::string file;
        std::string name;
    } cases[] = {{"LAYOUT1.RAN", "KAROO"}, {"LAYOUT2.RAN", "VAAL0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const int n = rg().RG_Read(fixture(c.file));
        ASSERT_GE(n, 1);
        // expectTranscript compares what was recorded since the last check, which is why each pass
        // expects the same two lines.
        expectTranscript({kReading, kReady});
        expectYears(n, 1920, 10, years(1920, 1929));
        EXPECT_FLOAT_EQ(rg().RG_GetValue(n, 121), 0.0f);  // after the period
        // Names come back at a fixed width of 20: five characters from the file and 15 blanks.
        EXPECT_EQ(rg().RG_GetName(n).view(), std::string(c.name) + std::string(15, ' '));
        EXPECT_EQ(rg().RG_GetFileName(n).trimmed(), fixture(c.file));
        EXPECT_EQ(rg().RG_GetFileName(n).width(), 100u);
        EXPECT_FALSE(sv.units.isOpen(unit::kRainfile));
        EXPECT_FALSE(sv.units.isOpen(unit::kRainfileTest));
    }
    EXPECT_EQ(rg().count(), 2);
    // Two records are in use and one is spare, because the array grows by three at a time.
    EXPECT_EQ(rg().allocated(), 3);
    expectTranscript({});
}

// writeLines adds the line feed, so each line ends in both characters. The carriage return lands
// in column 96, just behind the last value, and must not spoil December.
TEST_F(RainfilesTest, LinesEndingInCarriageReturnAndLineFeedAreRead) {
    std::vector<std::string> lines;
    for (int y = 1920; y <= 1929; ++y) lines.push_back(layout1Line("DOS001", y) + "\r");
    const int n = rg().RG_Read(writeLines("DOS.RAN", lines));
    expectTranscript({kReading, kReady});
    expectYears(n, 1920, 10, years(1920, 1929));
    // The code fills six columns but the name keeps five of them, so DOS001 becomes DOS00.
    EXPECT_EQ(rg().RG_GetName(n).trimmed(), "DOS00");
}

// The fixture holds 1920 to 1929. With the shorter period its first two lines must not shift the
// values: period 1 has to be January 1922.
TEST_F(RainfilesTest, YearsBeforeThePeriodAreSkippedAndLinesAfterItNotRead) {
    setPeriod(1922, 1924);
    const int n = rg().RG_Read(fixture("LAYOUT1.RAN"));
    expectTranscript({kReading, kReady});
    expectYears(n, 1922, 3, years(1922, 1924));
    // Period 37 would be January 1925. The file has that year, but it lies after the period, so
    // the value stays 0.0.
    EXPECT_FLOAT_EQ(rg().RG_GetValue(n, 37), 0.0f);
}

// ---------------------------------------------------------------- gaps

TEST_F(RainfilesTest, GapsAreWarnedAboutAndLeftAtZero) {
    // A gap at the start moves the data to its proper years, while a gap in the middle ends the
    // reading: in MIDGAP.RAN the years from 1925 on stay at 0.0. The name is taken from the file
    // even when none of its years fall in the period.
    struct Case {
        std::string file;
        std::string title;
        std::string text;  // the file name follows the first piece
        std::set<int> withData;
        std::string name;
    } cases[] = {
        {"LEADGAP.RAN", "Warning", "\rhas no data for the years from 1920 to 1921.", years(1922, 1929), "LEADG"},
        {"MIDGAP.RAN", "Input File Error", "\rData for the year 1925 was not found.", years(1920, 1924), "MIDGP"},
        {"ENDS1925.RAN", "Warning", "\rhas no data from 1926 to 1929.", years(1920, 1925), "ENDS0"},
        {"BEFORE.RAN", "Warning", "\rhas no data from 1920 to 1929.", {}, "BEFOR"},
        // A file that starts after the period: the gap ends with the period.
        {"AFTER.RAN", "Warning", "\rhas no data for the years from 1920 to 1929.", {}, "AFTER"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The error about a missing year opens with other words than the warnings, so the title
        // decides the first piece.
        const std::string first = c.title == "Input File Error" ? "Error reading Rainfile " : "The Rainfile ";
        const std::vector<std::string> transcript = {kReading, okBox(c.title, first + fixture(c.file) + c.text),
                                                     kReady};
        answerBoxes(transcript);
        const int n = rg().RG_Read(fixture(c.file));
        ASSERT_GE(n, 1);
        expectTranscript(transcript);
        expectYears(n, 1920, 10, c.withData);
        const int position = rg().RG_Find(n);
        // A file with gaps is kept like any other: it has one user and counts as read, although
        // some or all of its values are 0.0.
        EXPECT_EQ(record(position).users, 1);
        EXPECT_EQ(record(position).valuesRead, 1);
        EXPECT_EQ(rg().RG_GetName(n).trimmed(), c.name);
        EXPECT_FALSE(sv.units.isOpen(unit::kRainfile));
        EXPECT_TRUE(sv.es.errorString().blank());
    }
    // Nothing was released between the cases, so all five files are still held.
    EXPECT_EQ(rg().count(), 5);
}

// The period of 150 years fills all 1800 values. The file starts in 2005, which is 155 years after
// 1850, so zeros written up to its first year would take 1860 places. The gap has to end at 1999,
// in the values and in the warning.
TEST_F(RainfilesTest, AFileAfterTheLongestPeriodWritesNothingPastItsValues) {
    setPeriod(1850, 1999);
    const std::string file = writeYears("LATE.RAN", "LATE01", 2005, 2007);
    const std::vector<std::string> transcript = {
        kReading, okBox("Warning", "The Rainfile " + file + "\rhas no data for the years from 1850 to 1999."), kReady};
    answerBoxes(transcript);
    const int n = rg().RG_Read(file);
    ASSERT_EQ(n, 1);
    expectTranscript(transcript);
    for (int p = 1; p <= Rainfiles::kPeriods; ++p) ASSERT_FLOAT_EQ(rg().RG_GetValue(n, p), 0.0f) << p;
    EXPECT_EQ(rg().RG_GetName(n).trimmed(), "LATE0");
}

// The file reaches past the period on both sides. Its first ten years are skipped, period 1 is
// January 1850 (50.01) and period 1800 is December 1999 (99.12).
TEST_F(RainfilesTest, TheLongestPeriodIsReadToItsLastValue) {
    setPeriod(1850, 1999);
    const std::string file = writeYears("LONG.RAN", "LONG01", 1840, 2010);
    const int n = rg().RG_Read(file);
    expectTranscript({kReading, kReady});
    EXPECT_FLOAT_EQ(rg().RG_GetValue(n, 1), fixtureValue(1850, 1));
    EXPECT_FLOAT_EQ(rg().RG_GetValue(n, 1800), fixtureValue(1999, 12));
}

// ---------------------------------------------------------------- bad input

TEST_F(RainfilesTest, AShortLineReadsItsMissingFieldsAsZero) {
    // The short line is that of 1923, the fourth year, so its months are periods 37 to 48. It
    // holds three values, and the other nine read as zero without a warning.
    const int n = rg().RG_Read(fixture("SHORTLIN.RAN"));
    expectTranscript({kReading, kReady});
    for (int m = 1; m <= 12; ++m) {
        EXPECT_FLOAT_EQ(rg().RG_GetValue(n, 36 + m), m <= 3 ? fixtureValue(1923, m) : 0.0f) << m;
    }
    // Period 49 is January 1924: the line after the short one is read from its own start.
    EXPECT_FLOAT_EQ(rg().RG_GetValue(n, 49), fixtureValue(1924, 1));
}

// Such a line is treated as the end of the file. The years before it are kept, and the warning
// names the first year without data up to the end of the period.
TEST_F(RainfilesTest, AnUnreadableLineEndsTheDataWithAWarning) {
    kit.push(Step::ok());
    const int n = rg().RG_Read(fixture("LETTERS.RAN"));
    ASSERT_EQ(n, 1);
    expectTranscript(
        {kReading, okBox("Warning", "The Rainfile " + fixture("LETTERS.RAN") + "\rhas no data from 1924 to 1929."),
         kReady});
    expectYears(n, 1920, 10, years(1920, 1923));
    // Letters in the year field read the same way.
    const std::string file = writeLines("YEARX.RAN", {layout1Line("YEARX1", 1920), "YEARX1 19x1  1.00"});
    kit.push(Step::ok());
    const int m = rg().RG_Read(file);
    expectTranscript({kReading, okBox("Warning", "The Rainfile " + file + "\rhas no data from 1921 to 1929."), kReady});
    expectYears(m, 1920, 10, years(1920, 1920));
}

// Each refusal has to come before a record is taken or a user counted. A missing file gets a
// message of its own here, not the one that RG_FFormat gives, and a blank name is refused without
// status or box.
TEST_F(RainfilesTest, AFileThatCannotBeTakenLeavesTheRainfilesAsTheyWere) {
    const int first = rg().RG_Read(fixture("LAYOUT1.RAN"));
    ASSERT_EQ(first, 1);
    kit.clearTranscript();
    const std::string missing = fixture("NOSUCH.RAN");
    struct Case {
        std::string file;
        std::vector<std::string> transcript;
    } cases[] = {
        {missing,
         {kReading, okBox("Input Error", "The Rainfall (*.RAN) file\r" + missing + "\rcould not be found."), kReady}},
        {fixture("EMPTY.RAN"),
         {kReading, okBox("Input Error", "The file " + fixture("EMPTY.RAN") + "\ris not a Rainfile."), kReady}},
        {fixture("YEAR1650.RAN"),
         {kReading, okBox("Input Error", "The file " + fixture("YEAR1650.RAN") + "\ris not a Rainfile."), kReady}},
        {"", {}},
        {"    ", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        answerBoxes(c.transcript);
        EXPECT_EQ(rg().RG_Read(c.file), 0);
        expectTranscript(c.transcript);
        // One record in use, three allocated, one user and a free second record: the state left by
        // the first reading.
        EXPECT_EQ(rg().count(), 1);
        EXPECT_EQ(rg().allocated(), 3);
        EXPECT_EQ(record(1).users, 1);
        EXPECT_EQ(record(2).number, 0);
        EXPECT_TRUE(sv.es.errorString().blank());
    }
    expectYears(first, 1920, 10, years(1920, 1929));
}

// Another file holds the unit that recognition opens, so RG_FFormat cannot open this one. It
// answers with the same message as for a file that does not exist, and RG_Read gives up.
TEST_F(RainfilesTest, ABusyRecognitionUnitRefusesTheFile) {
    const std::string other = writeYears("OTHER.RAN", "OTHER1", 1920, 1929);
    ASSERT_TRUE(sv.units.openRead(unit::kRainfileTest, other));
    kit.push(Step::ok());
    EXPECT_EQ(rg().RG_Read(fixture("LAYOUT1.RAN")), 0);
    expectTranscript({kReading,
                      okBox("Programming Error",
                            "RG_FFormat: The Rainfile " + fixture("LAYOUT1.RAN") + " could not be found."),
                      kReady});
    // Recognition comes before the search for a record, so the array has not even been allocated.
    EXPECT_EQ(rg().allocated(), 0);
}

// The reading unit is taken but the recognition unit is free. The layout is recognised and the
// record registered before the open fails, so the caller gets a valid number whose values are all
// 0.0 and whose name is blank.
TEST_F(RainfilesTest, AFileThatCannotBeOpenedIsRegisteredWithoutValues) {
    const std::string other = writeYears("OTHER.RAN", "OTHER1", 1920, 1929);
    ASSERT_TRUE(sv.units.openRead(unit::kRainfile, other));
    kit.push(Step::ok());
    const int n = rg().RG_Read(fixture("LAYOUT1.RAN"));
    ASSERT_EQ(n, 1);
    expectTranscript(
        {kReading, okBox("Programming Error", "Could not open file " + fixture("LAYOUT1.RAN")), kReady});
    expectYears(n, 1920, 10, {});
    EXPECT_TRUE(rg().RG_GetName(n).blank());
    EXPECT_EQ(record(1).users, 1);
    EXPECT_EQ(record(1).valuesRead, 1);
    EXPECT_EQ(rg().RG_GetFileName(n).trimmed(), fixture("LAYOUT1.RAN"));
}

// With systemOk at 0 no record can be made. RG_New answers 0 without a box, while RG_Read reports
// which file found no space.
TEST_F(RainfilesTest, NoRecordToBeHad) {
    sv.sg.flags().systemOk = 0;
    EXPECT_EQ(rg().RG_New(), 0);
    kit.push(Step::ok());
    EXPECT_EQ(rg().RG_Read(fixture("LAYOUT1.RAN")), 0);
    expectTranscript({kReading,
                      okBox("System out of memory", "Memory error - No space to read\rRainfile " +
                                                        fixture("LAYOUT1.RAN")),
                      kReady});
    EXPECT_EQ(rg().allocated(), 0);
}

// ---------------------------------------------------------------- records

TEST_F(RainfilesTest, SharedByFileNameWithoutRegardToCaseAndFreedByTheLastUser) {
    // Three readings need two records, because the second name differs from the first in case
    // alone. The test then follows numbers and positions as they drift apart: a number stays with
    // its record, while a position changes when an earlier record goes.
    const std::string folder = std::string(QAVO_TEST_DATA) + "/network/rainfiles/";
    EXPECT_EQ(rg().RG_Read(folder + "LAYOUT1.RAN"), 1);
    EXPECT_EQ(rg().RG_Read(folder + "layout1.ran"), 1);
    EXPECT_EQ(rg().RG_Read(folder + "LAYOUT2.RAN"), 2);
    expectTranscript({kReading, kReady, kReading, kReady, kReading, kReady});
    EXPECT_EQ(rg().count(), 2);
    EXPECT_EQ(record(1).users, 2);
    // The name the first module gave stays.
    EXPECT_EQ(rg().RG_GetFileName(1).trimmed(), folder + "LAYOUT1.RAN");

    EXPECT_EQ(rg().RG_Release(1), 1);
    EXPECT_EQ(record(1).users, 1);
    EXPECT_EQ(rg().count(), 2);
    EXPECT_EQ(rg().RG_Release(1), 1);
    EXPECT_EQ(rg().count(), 1);
    // Freeing a record takes it out of the array, which shrinks from three to two: Rainfile 2 and
    // one spare.
    EXPECT_EQ(rg().allocated(), 2);
    EXPECT_EQ(rg().RG_Find(1), 0);
    EXPECT_EQ(rg().RG_Find(2), 1);  // moved one position forward
    // Number 1 is gone, so a further release is refused. Asking for its names gives blanks of the
    // usual width and no box.
    EXPECT_EQ(rg().RG_Release(1), 0);
    EXPECT_EQ(rg().RG_GetFileName(1).trimmed(), "");
    EXPECT_EQ(rg().RG_GetName(1).width(), 20u);
    // Number 0 is the last free record.
    EXPECT_EQ(rg().RG_Release(0), 1);
    EXPECT_EQ(rg().allocated(), 1);
    EXPECT_EQ(rg().RG_Release(0), 0);

    // A new reading grows the array and takes the next number.
    EXPECT_EQ(rg().RG_Read(folder + "LAYOUT1.RAN"), 3);
    EXPECT_EQ(rg().RG_Find(3), 2);
    EXPECT_EQ(rg().allocated(), 4);
    EXPECT_EQ(rg().RG_Release(2), 1);
    EXPECT_EQ(rg().RG_Release(3), 1);
    EXPECT_EQ(rg().count(), 0);
    EXPECT_EQ(rg().allocated(), 2);
    EXPECT_EQ(rg().RG_Release(0), 1);
    EXPECT_EQ(rg().RG_Release(0), 1);
    EXPECT_EQ(rg().allocated(), 0);
    // One reading has happened since the last check, and the releases left no line of their own.
    expectTranscript({kReading, kReady});
}

// A rainfile once read is shared as it was read: the modules after the first
// do not look at the file again, so neither a file gone since nor one
// rewritten since changes what they get.
TEST_F(RainfilesTest, ARainfileHeldIsSharedWithoutLookingAtTheFileAgain) {
    const std::string name = writeYears("SHARED.RAN", "ST1", 1920, 1929);
    EXPECT_EQ(rg().RG_Read(name), 1);
    expectTranscript({kReading, kReady});
    // The new content would not pass as a Rainfile, so the next reading succeeds only if the file
    // is left alone.
    writeLines("SHARED.RAN", {"not a rainfile at all"});
    EXPECT_EQ(rg().RG_Read(name), 1);
    std::filesystem::remove(name);
    std::string other = name;
    // "SHARED.RAN" is ten characters long, so this changes the case of the file name and leaves
    // the folder as it was.
    other.replace(other.size() - 10, 10, "shared.ran");
    EXPECT_EQ(rg().RG_Read(other), 1);
    expectTranscript({kReading, kReady, kReading, kReady});
    EXPECT_EQ(record(1).users, 3);
    expectYears(1, 1920, 10, years(1920, 1929));
    // Released by every module, it is read from its file again.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(rg().RG_Release(1), 1);
    kit.push(Step::ok());
    EXPECT_EQ(rg().RG_Read(name), 0);
}

// The second name differs in the last separator and in case, yet it must lead to the record of the
// first.
TEST_F(RainfilesTest, ABackslashInTheNameStandsForASlash) {
    const std::string folder = std::string(QAVO_TEST_DATA) + "/network/rainfiles";
    EXPECT_EQ(rg().RG_Read(folder + "/LAYOUT2.RAN"), 1);
    EXPECT_EQ(rg().RG_Read(folder + "\\layout2.ran"), 1);
    expectTranscript({kReading, kReady, kReading, kReady});
    EXPECT_EQ(rg().count(), 1);
    EXPECT_EQ(record(1).users, 2);
}

TEST_F(RainfilesTest, TheArrayGrowsByThreeRecords) {
    for (int k = 1; k <= 4; ++k) {
        const std::string code = "STN00" + std::to_string(k);
        EXPECT_EQ(rg().RG_Read(writeYears(code + ".RAN", code, 1920, 1929)), k);
        EXPECT_EQ(rg().count(), k);
        // The fourth reading finds no spare record, which takes the array from three to six.
        EXPECT_EQ(rg().allocated(), k <= 3 ? 3 : 6);
    }
    for (int k = 5; k <= 6; ++k) EXPECT_EQ(record(k).number, 0);
    // Free records carry the number 0, so a search for 0 finds one of them; the last position is
    // the one answered.
    EXPECT_EQ(rg().RG_Find(0), 6);  // the last free record
    // RG_INIT takes a position from 1 to the allocated count, so 0 and 7 are refused with six
    // records.
    EXPECT_EQ(rg().RG_INIT(0), 0);
    EXPECT_EQ(rg().RG_INIT(7), 0);
    EXPECT_EQ(rg().RG_INIT(6), 1);
    // A spare record is taken and given the next number, 5, without reading a file.
    EXPECT_EQ(rg().RG_New(), 5);
    EXPECT_EQ(rg().count(), 5);
}

// The next number is one past the highest, and holes below it are left: 1 and 5 give 6. Once a
// number of 10000 or more is held, the smallest unused number is taken instead, so 1, 3 and 10000
// give 2.
TEST_F(RainfilesTest, NextNumber) {
    EXPECT_EQ(rg().RG_NextNumber(), 1);
    struct Case {
        std::vector<int> numbers;
        int next;
    } cases[] = {
        {{1, 2, 9999}, 10000},
        {{1, 5}, 6},
        {{1, 10000, 3}, 2},
        {{2, 10001, 1}, 3},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(rg().RG_DeleteAll(), 1);
        while (rg().count() < static_cast<int>(c.numbers.size())) ASSERT_GE(rg().RG_New(), 1);
        for (std::size_t k = 0; k < c.numbers.size(); ++k) {
            // The numbers are written straight into the records, because reaching 10000 through
            // RG_New would take thousands of records.
            RainfilesTestAccess::record(net.rg, static_cast<int>(k) + 1).number = c.numbers[k];
        }
        EXPECT_EQ(rg().RG_NextNumber(), c.next);
    }
}

// ---------------------------------------------------------------- values

TEST_F(RainfilesTest, AValueThatCannotBeGivenIsReported) {
    // After the code and the year come two fields of seven columns, so period 1 holds -999.99 and
    // period 2 holds 1.00. The remaining months and years read as 0.0.
    const std::string lowFile = writeLines("LOW.RAN", {"LOW001 1920-999.99   1.00"});
    kit.push(Step::ok());
    ASSERT_EQ(rg().RG_Read(lowFile), 1);
    expectTranscript({kReading, okBox("Warning", "The Rainfile " + lowFile + "\rhas no data from 1921 to 1929."), kReady});
    const std::string notFound = okBox("Programming Error", "Rainfile Record not found.\rTo retrieve data.");
    // The box that closes each failure, with the reason as its last line. An unknown number such
    // as 7 opens the box notFound before it, while number 0 opens this one alone.
    auto second = [](int n, int p, std::string_view last) {
        return okBox("Programming Error", "Function: RG_GetValue\rError reading a value for Rainfile " +
                                              std::to_string(n) + " for time period " + std::to_string(p) + ".\r" +
                                              std::string(last));
    };
    // The range tested is that of the stored values, 1 to 1800, not that of the years set: period
    // 1800 answers 0.0 although the period has 120 months. A stored value below -999 is reported
    // as if it lay outside the range.
    struct Case {
        int number, period;
        float answer;
        std::vector<std::string> transcript;
    } cases[] = {
        {1, 2, 1.0f, {}},
        {1, 1800, 0.0f, {}},
        {1, 0, -999.99f, {second(1, 0, "Outside time range.")}},
        {1, 1801, -999.99f, {second(1, 1801, "Outside time range.")}},
        {1, 1, -999.99f, {second(1, 1, "Outside time range.")}},  // a stored value below -999
        {7, 5, -999.99f, {notFound, second(7, 5, "Rainfile Record not found.")}},
        {0, 5, -999.99f, {second(0, 5, "Rainfile Record not found.")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + "/" + std::to_string(c.period));
        answerBoxes(c.transcript);
        EXPECT_FLOAT_EQ(rg().RG_GetValue(c.number, c.period), c.answer);
        expectTranscript(c.transcript);
        EXPECT_TRUE(sv.es.errorString().blank());
    }
}

TEST_F(RainfilesTest, CheckMapIsSetAndAskedAboutWhenShared) {
    ASSERT_EQ(rg().RG_Read(fixture("LAYOUT1.RAN")), 1);
    EXPECT_FLOAT_EQ(rg().RG_GetCheckMAP(1), 0.0f);
    EXPECT_EQ(rg().RG_SetCheckMAP(1, 650.5f), 1);  // one user: never asked
    EXPECT_EQ(rg().RG_SetCheckMAP(1, 700.0f), 1);
    EXPECT_EQ(rg().RG_SetCheckMAP(1, 650.5f), 1);
    // The second reading makes two users, and from then on a larger change needs consent.
    ASSERT_EQ(rg().RG_Read(fixture("LAYOUT1.RAN")), 1);
    kit.clearTranscript();

    // From 650.5 to 651.5 is exactly 1.0, which still passes without a question. The step to 652.0
    // below is 1.5 and is asked about.
    EXPECT_EQ(rg().RG_SetCheckMAP(1, 651.5f), 1);  // within 1.0
    EXPECT_EQ(rg().RG_SetCheckMAP(1, 650.5f), 1);
    // The question shows whole numbers, so the stored 650.5 appears as 650. It also gives the
    // number of modules that share the value.
    const std::string question =
        "The MAP that is used to check Rainfile KAROO is different from before.\rPrevious value: 650   New value: "
        "652\rThis will affect the checks for 2 modules.\rDo you want to change the check value?";
    kit.push(Step::no());
    // Answering No gives 0 and keeps the old value, so the same change can be asked about again
    // with Yes.
    EXPECT_EQ(rg().RG_SetCheckMAP(1, 652.0f), 0);
    expectTranscript({kit::transcript::question("Change Check M.A.P.?", question, 2, 2)});
    EXPECT_FLOAT_EQ(rg().RG_GetCheckMAP(1), 650.5f);
    kit.push(Step::yes());
    EXPECT_EQ(rg().RG_SetCheckMAP(1, 652.0f), 1);
    expectTranscript({kit::transcript::question("Change Check M.A.P.?", question, 2, 1)});
    EXPECT_FLOAT_EQ(rg().RG_GetCheckMAP(1), 652.0f);
    EXPECT_TRUE(sv.es.errorString().blank());

    // Refused without a word.
    EXPECT_EQ(rg().RG_SetCheckMAP(1, 0.001f), 0);
    EXPECT_EQ(rg().RG_SetCheckMAP(1, -5.0f), 0);
    EXPECT_EQ(rg().RG_SetCheckMAP(9, 600.0f), 0);
    EXPECT_FLOAT_EQ(rg().RG_GetCheckMAP(1), 652.0f);
    expectTranscript({});

    kit.push(Step::ok());
    // Unlike the setter, the getter opens a box for an unknown number and then answers 0.0.
    EXPECT_FLOAT_EQ(rg().RG_GetCheckMAP(9), 0.0f);
    expectTranscript({okBox("Programming Error", "The Rainfile with the number 9 could not be found.")});
    EXPECT_TRUE(sv.es.errorString().blank());
}

// ---------------------------------------------------------------- deleting all

TEST_F(RainfilesTest, DeleteAllReleasesSharedAndSpareRecords) {
    // With nothing held there is nothing to release, and that counts as success.
    EXPECT_EQ(rg().RG_DeleteAll(), 1);
    ASSERT_EQ(rg().RG_Read(fixture("LAYOUT1.RAN")), 1);
    ASSERT_EQ(rg().RG_Read(fixture("LAYOUT1.RAN")), 1);
    ASSERT_EQ(rg().RG_Read(fixture("LAYOUT2.RAN")), 2);
    kit.clearTranscript();
    // Rainfile 1 has two users, so one release would not free it. All users and the spare third
    // record have to go in this one call.
    EXPECT_EQ(rg().RG_DeleteAll(), 1);
    expectTranscript({});
    EXPECT_EQ(rg().count(), 0);
    EXPECT_EQ(rg().allocated(), 0);
    // With no records left the numbers start again at 1.
    EXPECT_EQ(rg().RG_Read(fixture("LAYOUT2.RAN")), 1);
}

TEST_F(RainfilesTest, DeleteAllEndsWhenAReleaseFails) {
    ASSERT_EQ(rg().RG_Read(fixture("LAYOUT1.RAN")), 1);
    ASSERT_EQ(rg().RG_Read(fixture("LAYOUT2.RAN")), 2);
    kit.clearTranscript();
    // Two files are held and position 3 is the spare record. With its pointer gone, no release can
    // succeed there once the other two are freed.
    RainfilesTestAccess::loseRecord(net.rg, 3);
    kit.push(Step::ok());
    EXPECT_EQ(rg().RG_DeleteAll(), 0);
    expectTranscript({okBox("Programming Error", "Not all Rainfiles were deleted successfully.")});
    // The failure is reported by one box and the answer 0, but the array is emptied all the same.
    EXPECT_EQ(rg().count(), 0);
    EXPECT_EQ(rg().allocated(), 0);
    EXPECT_TRUE(sv.es.errorString().blank());
}

// ---------------------------------------------------------------- the list

TEST_F(RainfilesTest, TheListShowsEveryRainfileInUse) {
    ASSERT_EQ(rg().RG_Read(fixture("LAYOUT1.RAN")), 1);
    ASSERT_EQ(rg().RG_Read(fixture("LAYOUT1.RAN")), 1);
    ASSERT_EQ(rg().RG_Read(fixture("LAYOUT2.RAN")), 2);
    kit.clearTranscript();
    // The answer to the modal dialog has to be scripted before RG_ShowAll, which returns after the
    // dialog has closed.
    kit.push(Step::modal(dlg::kRainfileList, dlg::rainfile_list::kOk));
    EXPECT_EQ(rg().RG_ShowAll(), 1);
    // Cells are given as column, row: "cell 3,1" is the times used of the first Rainfile, 2
    // because it was read twice.
    expectTranscript({
        "dialog 108 load",
        "dialog 108 set 0/1024 rows 2",
        "dialog 108 set 0/1024 cell 1,1 int \"1\"",
        "dialog 108 set 0/1024 cell 2,1 text \"KAROO\"",
        "dialog 108 set 0/1024 cell 3,1 int \"2\"",
        "dialog 108 set 0/1024 cell 1,2 int \"2\"",
        "dialog 108 set 0/1024 cell 2,2 text \"VAAL0\"",
        "dialog 108 set 0/1024 cell 3,2 int \"1\"",
        "dialog 108 show modal",
        "dialog 108 modal -> 1",
        "dialog 108 unload",
    });
    // The grid as the dialog was shown: three read-only columns.
    const kit::DialogModel* shown = kit.dialogState(dlg::kRainfileList);
    // The dialog has been unloaded by now, but the kit still answers its state as it was shown.
    // These checks stop the test before a null pointer is followed.
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->caption(), "Rainfiles");
    const kit::ControlModel* grid = shown->find(dlg::rainfile_list::kGrid);
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->grid.has_value());
    EXPECT_EQ(grid->grid->capacity, 3000);
    ASSERT_EQ(grid->grid->columnCount(), 3);
    const char* headings[] = {"Number", "Station Name", "Times Used"};
    const kit::GridColumnKind kinds[] = {kit::GridColumnKind::Integer, kit::GridColumnKind::Text,
                                         kit::GridColumnKind::Integer};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(grid->grid->columns[static_cast<std::size_t>(k)].heading, headings[k]);
        EXPECT_EQ(grid->grid->columns[static_cast<std::size_t>(k)].kind, kinds[k]);
        EXPECT_EQ(grid->grid->columnStates[static_cast<std::size_t>(k)], kit::FieldState::ReadOnly);
    }
    // The column is as wide as the names that RG_GetName gives.
    EXPECT_EQ(grid->grid->columns[1].width, 20);
    EXPECT_NE(shown->find(dlg::rainfile_list::kOk), nullptr);

    // With no rainfiles the list is empty.
    ASSERT_EQ(rg().RG_DeleteAll(), 1);
    kit.push(Step::modal(dlg::kRainfileList, dlg::rainfile_list::kOk));
    // The dialog is still shown when nothing is held: the grid is set to 0 rows and no cell is
    // written.
    EXPECT_EQ(rg().RG_ShowAll(), 1);
    expectTranscript({"dialog 108 load", "dialog 108 set 0/1024 rows 0", "dialog 108 show modal",
                      "dialog 108 modal -> 1", "dialog 108 unload"});
}

}  // namespace
}  // namespace qavo
