// Reading rain-gauge files: the blocks of well-formed files, and damaged
// files that must end in a fault naming the line, never a crash or a hang.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "generator/gauge_reader.h"

namespace {

using namespace qavo::rain;

// A reader over the lines of a text.
struct TextReader {
    // The reader pulls its lines through a callback that holds this object's address, so the
    // object must stay where it was built. The callback returns false at the end of the text.
    explicit TextReader(std::string text)
        : in(std::move(text)), reader([this](std::string& line) { return static_cast<bool>(std::getline(in, line)); }) {}
    // Declared before the reader, whose callback reads from it.
    std::istringstream in;
    GaugeReader reader;
};

// All the blocks of a text, or the fault that ended the reading.
struct Outcome {
    // Blocks completed before a fault stay here; the block in which the fault arose is not added.
    std::vector<StationBlock> blocks;
    GaugeError error;
};

// Calls readHeader and then readYears for each block, since the header tells how many year lines
// follow. It stops at the end of the text or at the first fault.
Outcome readAll(const std::string& text) {
    TextReader t(text);
    Outcome out;
    for (;;) {
        // A fresh block each round, so that no years of the one before are carried over.
        StationBlock b;
        const GaugeReader::Status s = t.reader.readHeader(b);
        if (s == GaugeReader::Status::End) return out;
        if (s == GaugeReader::Status::Fault || !t.reader.readYears(b)) {
            out.error = t.reader.error();
            return out;
        }
        out.blocks.push_back(b);
    }
}

// Section, position, first and last year take five columns each, then comes the M.A.P. This header
// asks for two year lines.
const std::string kHeader = "    1    1 1990 1991  1000.0\n";
// Nine characters of station name, four of year, then twelve values of five columns each.
const std::string kYear1990 = "STATION P1990  120  120  120  120  120  120   60   60   60   60  120  120\n";
const std::string kYear1991 = "STATION P1991  150   50  100  100  100  100   50   50   50   50  100  100\n";

TEST(GaugeReader, ReadsTheBlocksOfAFile) {
    // The blank lines between and after the blocks are skipped. The second header runs from 2001
    // to 2000 and so takes no year lines.
    const Outcome o = readAll(kHeader + kYear1990 + kYear1991 + "\n" + "  300  900 2001 2000   12.5\n" + "\n\n");
    EXPECT_EQ(o.error.fault, GaugeFault::None);
    ASSERT_EQ(o.blocks.size(), 2U);
    const StationBlock& b = o.blocks[0];
    EXPECT_EQ(b.section, 1);
    EXPECT_EQ(b.position, 1);
    EXPECT_EQ(b.firstYear, 1990);
    EXPECT_EQ(b.lastYear, 1991);
    EXPECT_FLOAT_EQ(b.map, 1000.0f);
    ASSERT_EQ(b.years.size(), 2U);
    EXPECT_FLOAT_EQ(b.years[0][0], 120.0f);
    EXPECT_FLOAT_EQ(b.years[1][1], 50.0f);
    EXPECT_FLOAT_EQ(b.years[1][11], 100.0f);
    // A last year before the first: a header without year lines.
    EXPECT_TRUE(o.blocks[1].years.empty());
    EXPECT_FLOAT_EQ(o.blocks[1].map, 12.5f);
}

TEST(GaugeReader, TheYearsWrittenInTheLinesAreNotUsedAndBlankFieldsAreZero) {
    // The first line says 1234 where the header says 1990 and still counts as the first year. It
    // ends after one value, so the rest become 0.
    const Outcome o = readAll(kHeader + "         1234   10\n" + "XXXXXXXXX    \n");
    ASSERT_EQ(o.blocks.size(), 1U);
    EXPECT_FLOAT_EQ(o.blocks[0].years[0][0], 10.0f);
    EXPECT_FLOAT_EQ(o.blocks[0].years[0][1], 0.0f);
    EXPECT_FLOAT_EQ(o.blocks[0].years[1][0], 0.0f);
}

TEST(GaugeReader, DamagedFilesEndInAFaultOnTheirLine) {
    struct Case {
        const char* what;
        std::string text;
        GaugeFault fault;
        int line;
    };
    const std::vector<Case> cases = {
        {"letters in the section", "   1a    1 1990 1991  1000.0\n", GaugeFault::Header, 1},
        {"letters in the M.A.P.", "    1    1 1990 1991  1O00.0\n", GaugeFault::Header, 1},
        {"a header after a block", kHeader + kYear1990 + kYear1991 + "garbage here\n", GaugeFault::Header, 4},
        {"a section without a band", "  822    1 1990 1991  1000.0\n", GaugeFault::NoBand, 1},
        {"section 0", "    0    1 1990 1991  1000.0\n", GaugeFault::NoBand, 1},
        {"a M.A.P. of 0", "    1    1 1990 1991     0.0\n", GaugeFault::NoMap, 1},
        {"a negative M.A.P.", "    1    1 1990 1991  -500.0\n", GaugeFault::NoMap, 1},
        {"a header without a M.A.P.", "    1    1 1990 1991\n", GaugeFault::NoMap, 1},
        {"letters in a value", kHeader + kYear1990 + "STATION P1991  1x0   50\n", GaugeFault::YearLine, 3},
        {"letters in the year", kHeader + "STATION P19x1  150\n", GaugeFault::YearLine, 2},
        {"the file ends in a block", kHeader + kYear1990, GaugeFault::EndInBlock, 2},
        {"a record of a thousand centuries", "    1    1    199999  1000.0\n" + kYear1990, GaugeFault::EndInBlock, 2},
        {"bytes of another kind of file", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), GaugeFault::Header, 1},
    };
    for (const Case& c : cases) {
        const Outcome o = readAll(c.text);
        EXPECT_EQ(o.error.fault, c.fault) << c.what;
        EXPECT_EQ(o.error.line, c.line) << c.what;
    }
}

TEST(GaugeReader, TheFaultTellsWhatWasWrong) {
    const Outcome header = readAll("   1a    1 1990 1991  1000.0\n");
    // The column is where the field starts, counted from 1, although "1a" itself stands further
    // right; the text found comes without its leading blanks.
    EXPECT_EQ(header.error.read.column, 1);
    EXPECT_EQ(header.error.read.found, "1a");

    const Outcome end = readAll(kHeader + kYear1990);
    // The header promises 1990 and 1991 but only one year line follows, so 1991 is the first year
    // missing.
    EXPECT_EQ(end.error.missingYear, 1991);
}

TEST(GaugeReader, AnEmptyFileHasNoBlocks) {
    EXPECT_TRUE(readAll("").blocks.empty());
    EXPECT_EQ(readAll("").error.fault, GaugeFault::None);
    // Lines of blanks or tabs count as empty, so this text ends like an empty file.
    EXPECT_EQ(readAll("\n   \n\t\n").error.fault, GaugeFault::None);
}

}  // namespace
