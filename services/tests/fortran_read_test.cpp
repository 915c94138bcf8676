// List-directed (free-format) reads, whole-line reads and fixed-column
// fields. The accepted forms and the values read are those of gfortran's
// list-directed and formatted (BN) input; where gfortran takes a value that
// the model cannot use (Infinity, NaN, a real beyond the range of a 32-bit
// real, a fixed field holding only a sign or a point) the read fails.

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "services/fixed_text.h"
#include "services/fortran_read.h"
#include "services/units.h"

namespace qavo::fortran {
namespace {

// Describes a failure for the test output.
std::string Describe(const ReadStatus& s) { return s ? "ok" : s.error().message(); }

// One list-directed read of a single real. The braces may stop after value, because failure has a
// default that only the cases with another kind of error replace.
struct RealCase {
    const char* text;
    std::optional<float> value;  // nullopt: the read fails
    // Compared only when value is nullopt; a case that reads successfully ignores it.
    ReadFailure failure = ReadFailure::BadReal;
};

// The expected floats are the nearest 32-bit values. 16777217 lies halfway between 16777216 and
// 16777218 and goes to the even one, and 123456789 becomes 123456792 because floats are 8 apart
// there. An exponent needs no letter, so 1.0+3 is 1000. The two ends of the range differ: 1e-50 is
// read as 0, while 1e50 fails, as does 3.4028236e38, which lies just past the point where rounding
// still gives the largest float.
const RealCase kReals[] = {
    {"1", 1.0f},
    {"1.", 1.0f},
    {".5", 0.5f},
    {"-.5", -0.5f},
    {"1e3", 1000.0f},
    {"1.5D0", 1.5f},
    {"1.5q0", 1.5f},
    {"+.5e-2", 0.005f},
    {"1.0+3", 1000.0f},
    {"1.5d-2", 0.015f},
    {"0.1", 0.1f},
    {"  -1.25  ", -1.25f},
    {"123456789", 123456792.0f},
    {"16777217", 16777216.0f},
    {"0.333333333333", 0.333333343f},
    {"3.4028235e38", 3.4028235e38f},
    {"1.17549435E-38", 1.17549435e-38f},
    {"1e-40", 1e-40f},
    {"1.4E-45", 1.4e-45f},
    {"1e-50", 0.0f},
    {"1.5/", 1.5f},
    {"1,5", 1.0f},
    {"1 5", 1.0f},
    {"1*2.5", 2.5f},
    {"1E", std::nullopt},
    {".", std::nullopt},
    {"-", std::nullopt},
    {"+", std::nullopt},
    {"e5", std::nullopt},
    {"D5", std::nullopt},
    {"1.e", std::nullopt},
    {"1.5e+", std::nullopt},
    {"1+", std::nullopt},
    {"- 5", std::nullopt},
    {"0x10", std::nullopt},
    {"12:5", std::nullopt},
    {"1.5abc", std::nullopt},
    {"'1.5'", std::nullopt},
    {"\"1.5\"", std::nullopt},
    {"1;5", std::nullopt},
    {"inf", std::nullopt},
    {"nan", std::nullopt},
    {"1e50", std::nullopt, ReadFailure::OutOfRange},
    {"-1e50", std::nullopt, ReadFailure::OutOfRange},
    {"3.4028236e38", std::nullopt, ReadFailure::OutOfRange},
    {"0*5", std::nullopt, ReadFailure::ZeroRepeat},
};

TEST(ListRead, Reals) {
    for (const RealCase& c : kReals) {
        SCOPED_TRACE(c.text);
        ListReader in(std::string(c.text) + "\n7\n");
        // No case yields -77, so finding it afterwards proves that a failed read did not touch the
        // variable.
        float v = -77.0f;
        const ReadStatus s = in.read(v);
        if (c.value) {
            // A fatal assertion leaves the test function, so the cases after a failing one are not
            // run. It has to be fatal because the code below relies on the outcome.
            ASSERT_TRUE(s) << Describe(s);
            // An exact comparison on purpose: a result one rounding step away must not pass.
            EXPECT_EQ(v, *c.value);
        } else {
            ASSERT_FALSE(s);
            EXPECT_EQ(s.error().failure, c.failure);
            EXPECT_EQ(s.error().line, 1);
            EXPECT_EQ(s.error().item, 1);
            EXPECT_EQ(s.error().expected, "a real number");
            EXPECT_EQ(v, -77.0f);
        }
        // The next read starts on the next line.
        float next = 0.0f;
        // For "1 5" the first read takes 1 and drops the 5, so this read must give 7. The same
        // holds after a failure such as "1.5abc".
        EXPECT_TRUE(in.read(next));
        EXPECT_EQ(next, 7.0f);
    }
}

// One call fills variables of different types, and each is converted according to the type of its
// own variable.
TEST(ListRead, NegativeZeroAndDoubles) {
    ListReader in("-0 0.1\n");
    float z = 1.0f;
    double d = 0.0;
    ASSERT_TRUE(in.read(z, d));
    EXPECT_EQ(z, 0.0f);
    // Needed because -0.0f == 0.0f is true, so the comparison above cannot see a lost sign.
    EXPECT_TRUE(std::signbit(z));
    EXPECT_EQ(d, 0.1);  // read directly as a double, not through a float
}

// The counterpart of the real cases for int, with BadInteger as the usual failure.
struct IntegerCase {
    const char* text;
    std::optional<int> value;
    ReadFailure failure = ReadFailure::BadInteger;
};

// The limits are tested on both sides: 2147483647 is read and 2147483648 is out of range. The
// lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit an int. A
// point or an exponent makes the text a bad integer even when the value is whole, as in 5.0 or
// 5e0. A repeat count must be unsigned digits, so -2*5 and 1.5*2 fail.
const IntegerCase kIntegers[] = {
    {"+5", 5},
    {"-0", 0},
    {"00012", 12},
    {" 3 ", 3},
    {"3*7", 7},
    {"5/", 5},
    {"\t4", 4},
    {"2147483647", 2147483647},
    {"-2147483648", -2147483647 - 1},
    {"5.", std::nullopt},
    {"5.0", std::nullopt},
    {"12.5", std::nullopt},
    {"5e0", std::nullopt},
    {"1d0", std::nullopt},
    {"12abc", std::nullopt},
    {"'5'", std::nullopt},
    {"0x1F", std::nullopt},
    {"+", std::nullopt},
    {"- 5", std::nullopt},
    {"-2*5", std::nullopt},
    {"2**5", std::nullopt},
    {"1.5*2", std::nullopt},
    {"2*'a b'", std::nullopt},
    {"2147483648", std::nullopt, ReadFailure::OutOfRange},
    {"-2147483649", std::nullopt, ReadFailure::OutOfRange},
    {"99999999999", std::nullopt, ReadFailure::OutOfRange},
};

// The same scheme as for the reals, with 8 on the line that follows.
TEST(ListRead, Integers) {
    for (const IntegerCase& c : kIntegers) {
        SCOPED_TRACE(c.text);
        ListReader in(std::string(c.text) + "\n8\n");
        int v = -77;
        const ReadStatus s = in.read(v);
        if (c.value) {
            ASSERT_TRUE(s) << Describe(s);
            EXPECT_EQ(v, *c.value);
        } else {
            ASSERT_FALSE(s);
            EXPECT_EQ(s.error().failure, c.failure);
            EXPECT_EQ(s.error().expected, "an integer");
            EXPECT_EQ(v, -77);
        }
        // For "3*7" the first read uses one of the three sevens. The two left over must not carry
        // into this read, which has to give 8.
        int next = 0;
        EXPECT_TRUE(in.read(next));
        EXPECT_EQ(next, 8);
    }
}

TEST(ListRead, TheFailingValueIsReported) {
    ListReader in("  12  'Rain'\n 3.5 12.5\n");
    int n = 0;
    std::string name;
    ASSERT_TRUE(in.read(n, name));
    float a = 0.0f;
    int b = 0;
    const ReadStatus s = in.read(a, b);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().failure, ReadFailure::BadInteger);
    EXPECT_EQ(s.error().line, 2);
    EXPECT_EQ(s.error().item, 2);
    // The whole value is quoted, not just the part before the point at which an integer could have
    // ended.
    EXPECT_EQ(s.error().found, "12.5");
    EXPECT_EQ(s.error().message(), "line 2, value 2: an integer was expected, found \"12.5\"");
    EXPECT_EQ(a, 3.5f);  // the values before the failing one are read
}

// One read of a single text; every failing case is expected to give BadText.
struct TextCase {
    const char* text;
    std::optional<const char*> value;  // nullopt: the read fails
};

// Inside quotes a doubled delimiter stands for one, and the other kind of quote is plain text.
// Unquoted text ends at a blank, comma or slash, so ab/cd gives ab. A star makes a repeat count
// only after digits: 3*x is x, but a*b stays whole. After the closing quote a separator or the end
// of the line must follow, which is why 'abc'def fails.
const TextCase kTexts[] = {
    {"'abc'", "abc"},
    {"'it''s'", "it's"},
    {"\"dq\"\"x\"", "dq\"x"},
    {"\"it's\"", "it's"},
    {"abc", "abc"},
    {"abc,def", "abc"},
    {"'ab c' x", "ab c"},
    {"ab/cd", "ab"},
    {"5", "5"},
    {"a*b", "a*b"},
    {"3*x", "x"},
    {"2*'q'", "q"},
    {"''", ""},
    {"' lead'", " lead"},
    {"'trail  '", "trail  "},
    {"'tab\there'", "tab\there"},
    {"'ab'/", "ab"},
    {"'ab',", "ab"},
    {"'abc'def", std::nullopt},
    {"'a'\"b\"", std::nullopt},
};

TEST(ListRead, Texts) {
    for (const TextCase& c : kTexts) {
        SCOPED_TRACE(c.text);
        ListReader in(std::string(c.text) + "\n9\n");
        // A visible start value tells an empty text, which sets the variable to "", from a null
        // value, which would leave it as it was.
        std::string v = "<unset>";
        const ReadStatus s = in.read(v);
        if (c.value) {
            ASSERT_TRUE(s) << Describe(s);
            EXPECT_EQ(v, *c.value);
        } else {
            ASSERT_FALSE(s);
            EXPECT_EQ(s.error().failure, ReadFailure::BadText);
            // The report covers the whole run of characters, including what follows the closing
            // quote.
            EXPECT_EQ(s.error().found, c.text);
        }
        std::string next;
        EXPECT_TRUE(in.read(next));
        EXPECT_EQ(next, "9");
    }
}

TEST(ListRead, TextsSpanLinesAndFillFixedFields) {
    ListReader in("'ab\ncd' 'O''Brien and a long name' 1*\n'abc\n");
    std::string joined;
    FixedText name(20, "keep");
    FixedText untouched(4, "same");
    ASSERT_TRUE(in.read(joined, name, untouched));
    EXPECT_EQ(joined, "abcd");  // the line end adds nothing
    // The text has 23 characters once the doubled quote is reduced, and the field keeps the first
    // 20.
    EXPECT_EQ(name.view(), "O'Brien and a long n");
    EXPECT_EQ(untouched.view(), "same");  // a null value
    EXPECT_EQ(in.line(), 2);
    // A text not closed before the end of the file.
    std::string open;
    const ReadStatus s = in.read(open);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().failure, ReadFailure::BadText);
    EXPECT_EQ(s.error().line, 3);
    EXPECT_EQ(s.error().found, "'abc");
}

// Reads of three integers, one after the other, until the first failure;
// each result is the three values or "error <line>" / "eof".
std::vector<std::string> ReadTriples(const std::string& text) {
    // A single reader serves all the rounds, so what one read leaves behind is seen by the next.
    ListReader in(text);
    std::vector<std::string> results;
    // Only the end of the file leaves this loop. It relies on every other failure using up its
    // line; a read that failed without moving on would repeat for ever.
    for (;;) {
        // Set afresh in each round, so a null value shows as -77 rather than as a number from the
        // round before.
        std::array<int, 3> v = {-77, -77, -77};
        const ReadStatus s = in.read(v);
        if (!s) {
            results.push_back(s.error().failure == ReadFailure::EndOfFile ? "eof"
                                                                          : "error " + std::to_string(s.error().line));
            // A triple cut short by the end of the file gives just "eof"; the values already read
            // are not listed.
            if (s.error().failure == ReadFailure::EndOfFile) return results;
            continue;
        }
        results.push_back(std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::to_string(v[2]));
    }
}

// Each case lists the results of all the reads up to the end of the file, so a line wrongly kept
// or dropped shows in the later entries.
TEST(ListRead, RecordsSeparatorsNullsAndContinuation) {
    using V = std::vector<std::string>;
    struct Case {
        const char* text;
        // One entry for each read, the last being "eof".
        V expected;
    };
    const Case cases[] = {
        // The rest of a line after the last value wanted is passed over.
        {"1 2 3 4 5\n6 7 8\n", {"1 2 3", "6 7 8", "eof"}},
        {"1 2 3 junk\n4 5 6\n", {"1 2 3", "4 5 6", "eof"}},
        {"1 2 3/junk\n4 5 6\n", {"1 2 3", "4 5 6", "eof"}},
        // A read goes on over line ends and empty lines.
        {"1,2\n\n3 9\n4\n", {"1 2 3", "eof"}},
        {"1\n2\n3\n4\n", {"1 2 3", "eof"}},
        {"  \n\n1 2 3", {"1 2 3", "eof"}},
        {"1 2,\n3\n4 5 6\n", {"1 2 3", "4 5 6", "eof"}},
        {"1,2,3,\n4 5 6\n", {"1 2 3", "4 5 6", "eof"}},
        {"1\t2\t3\n4 5 6\n", {"1 2 3", "4 5 6", "eof"}},
        {"1 2 3\r\n4 5 6\r\n", {"1 2 3", "4 5 6", "eof"}},
        {"1,2,3,4,5,6,7\n", {"1 2 3", "eof"}},
        // Null values leave the variables unchanged; a comma after a line
        // end is the separator of the value before it.
        {"1,,3\n4 5 6\n", {"1 -77 3", "4 5 6", "eof"}},
        {",2,3\n4 5 6\n", {"-77 2 3", "4 5 6", "eof"}},
        {"1 2 , ,3\n4 5 6\n", {"1 2 -77", "4 5 6", "eof"}},
        {"1, 2 ,,\n4 5 6\n", {"1 2 -77", "4 5 6", "eof"}},
        {"1, 2 ,\n,\n4 5 6\n", {"1 2 -77", "4 5 6", "eof"}},
        {", , ,\n1 1 1\n", {"-77 -77 -77", "1 1 1", "eof"}},
        {"1\n,2\n", {"eof"}},
        // Repeat counts.
        {"2*5 7\n4 5 6\n", {"5 5 7", "4 5 6", "eof"}},
        {"3*5\n1 1 1\n", {"5 5 5", "1 1 1", "eof"}},
        {"4*5\n1 1 1\n", {"5 5 5", "1 1 1", "eof"}},
        {"2* 9\n4 5 6\n", {"-77 -77 9", "4 5 6", "eof"}},
        {"2*,5 6\n", {"-77 -77 5", "eof"}},
        {"1 2*\n7 7 7\n", {"1 -77 -77", "7 7 7", "eof"}},
        // A slash ends the read.
        {"1 /\n4 5 6\n", {"1 -77 -77", "4 5 6", "eof"}},
        {"1\n/\n7 7 7\n", {"1 -77 -77", "7 7 7", "eof"}},
        // Failures, and the end of the file within a read.
        {"1 2 x\n4 5 6\n", {"error 1", "4 5 6", "eof"}},
        {"1 2\n3x\n4 5 6\n", {"error 2", "4 5 6", "eof"}},
        {"1 2\n", {"eof"}},
        {"", {"eof"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadTriples(c.text), c.expected);
    }
}

TEST(ListRead, EndOfFileTellsWhatWasWanted) {
    ListReader in("  12  'Rain'\n  1.5 2.5\n");
    int n = 0;
    std::string name;
    ASSERT_TRUE(in.read(n, name));
    std::array<float, 12> evaporation{};
    const ReadStatus s = in.read(evaporation);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().failure, ReadFailure::EndOfFile);
    EXPECT_EQ(s.error().line, 2);
    EXPECT_EQ(s.error().item, 3);
    EXPECT_EQ(s.error().message(), "end of file after line 2 where value 3 (a real number) was expected");
    // Running out of input does not undo the values already stored.
    EXPECT_EQ(evaporation[1], 2.5f);
    // A read of no values takes one line, and fails at the end.
    ListReader two("a\nb\n");
    // With no variables to fill, a read still consumes a line, which makes it a way to skip one.
    EXPECT_TRUE(two.read());
    EXPECT_TRUE(two.read());
    EXPECT_FALSE(two.read());
}

TEST(ListRead, MixedTypesOnOneRecord) {
    ListReader in("12 'O''Brien' 1e2\n12 Rain 3.5 extra\n12 'Ra\nin' 3.5\n12 , , 3\n12.5 'x' 1\n");
    int n = 0;
    std::string s = "none";
    float r = -1.0f;
    ASSERT_TRUE(in.read(n, s, r));
    EXPECT_EQ(s, "O'Brien");
    EXPECT_EQ(r, 100.0f);
    ASSERT_TRUE(in.read(n, s, r));
    EXPECT_EQ(s, "Rain");
    EXPECT_EQ(r, 3.5f);
    ASSERT_TRUE(in.read(n, s, r));
    EXPECT_EQ(s, "Rain");
    // In "12 , , 3" the first comma ends the 12 and the second leaves the text null, so the 3 goes
    // to the real.
    ASSERT_TRUE(in.read(n, s, r));
    EXPECT_EQ(s, "Rain");  // null
    EXPECT_EQ(r, 3.0f);
    const ReadStatus bad = in.read(n, s, r);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().line, 6);
    EXPECT_EQ(bad.error().item, 1);
}

// A record lets one read be made in steps: the count is fetched first, the vector is sized from
// it, and the values follow from the same position instead of a new line.
TEST(ListRead, RecordWhoseLengthDependsOnAValue) {
    ListReader in("3 1.5 2.5\n 3.5 9 9\n7\n");
    auto record = in.record();
    int count = 0;
    record.get(count);
    std::vector<float> values(static_cast<std::size_t>(count));
    record.get(values);
    const ReadStatus s = record.end();
    ASSERT_TRUE(s) << Describe(s);
    EXPECT_EQ(values, (std::vector<float>{1.5f, 2.5f, 3.5f}));
    int next = 0;
    EXPECT_TRUE(in.read(next));
    EXPECT_EQ(next, 7);
}

TEST(ListRead, WholeLinesBetweenListReads) {
    std::istringstream file("TITLE LINE \r\n  4\r\n\r\n  1925 rest\n");
    ListReader in(file);
    std::string title;
    ASSERT_TRUE(in.readLine(title));
    // The carriage return is removed as part of the line end, but the blank before it is kept.
    EXPECT_EQ(title, "TITLE LINE ");
    int count = 0;
    ASSERT_TRUE(in.read(count));
    EXPECT_EQ(count, 4);
    std::string empty = "x";
    ASSERT_TRUE(in.readLine(empty));
    EXPECT_EQ(empty, "");
    int year = 0;
    ASSERT_TRUE(in.read(year));
    EXPECT_EQ(year, 1925);
    EXPECT_EQ(in.line(), 4);
    EXPECT_FALSE(in.readLine(title));
}

TEST(ListRead, FileOpenOnAUnit) {
    // The process number in the name keeps test runs going on at the same time from sharing a
    // file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("qavo_listread_" + std::to_string(::getpid()) + ".dat");
    {
        // Binary mode writes the \r\n pairs exactly as given. The block closes the stream, so the
        // text is on disk before the file is opened for reading.
        std::ofstream out(path, std::ios::binary);
        // The last line has no line end, and its 4 must still be read.
        out << "  12 'Upper Vaal'\r\n  123.4  800 'RAIN.RAN'\r\n   4";
    }
    {
        UnitFile file(std::fopen(path.c_str(), "rb"), path, UnitFile::Access::Read);
        ListReader in(file);
        int number = 0;
        FixedText name(20);
        ASSERT_TRUE(in.read(number, name));
        EXPECT_EQ(number, 12);
        EXPECT_EQ(name.trimmed(), "Upper Vaal");
        float area = 0.0f;
        int map = 0;
        std::string rainfile;
        ASSERT_TRUE(in.read(area, map, rainfile));
        EXPECT_EQ(area, 123.4f);
        EXPECT_EQ(map, 800);
        EXPECT_EQ(rainfile, "RAIN.RAN");
        // A reader made afresh goes on where the file stands.
        ListReader again(file);
        int count = 0;
        // This works only if the first reader took no more from the file than the lines it used;
        // had it read ahead, the 4 would be lost to the second reader.
        ASSERT_TRUE(again.read(count));
        EXPECT_EQ(count, 4);
        EXPECT_FALSE(again.read(count));
    }
    std::filesystem::remove(path);
}

TEST(ListRead, AnyLineSource) {
    int served = 0;
    // A source is a callable that fills the line, without a line end, and returns true, or returns
    // false when there are no more. This one serves "1 2", then "3", then reports the end, so the
    // first read needs two calls.
    ListReader in([&served](std::string& line) {
        if (served == 2) return false;
        line = served++ == 0 ? "1 2" : "3";
        return true;
    });
    std::array<int, 3> v{};
    ASSERT_TRUE(in.read(v));
    EXPECT_EQ(v, (std::array<int, 3>{1, 2, 3}));
    EXPECT_FALSE(in.read(v[0]));
}

// ---------------------------------------------------------------------------

TEST(FixedColumns, IntegerAndRealFields) {
    // One field read twice, as an integer and as a real, since many texts suit only one of them.
    // Blanks are dropped before conversion: " 1 2 3 " is 123 and "1.5E 2" is 150. An empty or
    // blank field is 0, but a sign or point alone fails. "1-2" is no integer, yet as a real it is
    // 1 with exponent -2, or 0.01. A tab does not count as a blank.
    struct Case {
        const char* field;
        // In both results nullopt means that reading the field as that type fails.
        std::optional<int> integer;
        std::optional<float> real;
    };
    // Fields of 7 columns read as I7 and F7.0 (blanks not significant).
    const Case cases[] = {
        {"       ", 0, 0.0f},
        {"", 0, 0.0f},
        {"   1234", 1234, 1234.0f},  // no implied decimals: a whole number
        {"  12.34", std::nullopt, 12.34f},
        {" 1 2 3 ", 123, 123.0f},
        {"  -12  ", -12, -12.0f},
        {"  -0   ", 0, -0.0f},
        {"  +7", 7, 7.0f},
        {"- 1", -1, -1.0f},
        {"    5.", std::nullopt, 5.0f},
        {" .5", std::nullopt, 0.5f},
        {"  0.1", std::nullopt, 0.1f},
        {"1.5e2  ", std::nullopt, 150.0f},
        {"1.5+2  ", std::nullopt, 150.0f},
        {"1.5d2", std::nullopt, 150.0f},
        {"1.5E 2", std::nullopt, 150.0f},
        {"1 . 5", std::nullopt, 1.5f},
        {"1-2", std::nullopt, 0.01f},
        {"1.5E-50", std::nullopt, 0.0f},
        {"9999999", 9999999, 9999999.0f},
        {"-999999", -999999, -999999.0f},
        {"  12abc", std::nullopt, std::nullopt},
        {" 1,2", std::nullopt, std::nullopt},
        {"\t12", std::nullopt, std::nullopt},
        {"1..5", std::nullopt, std::nullopt},
        {"1.5e", std::nullopt, std::nullopt},
        {"   -   ", std::nullopt, std::nullopt},
        {"   .   ", std::nullopt, std::nullopt},
        {"e5", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"  1e50", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("[") + c.field + "]");
        // Four leading characters place the field at column 5, counting from 1. Texts shorter than
        // 7 characters end the line inside the field, which is allowed.
        const std::string line = std::string("YEAR") + c.field;
        int i = -77;
        // The 5 here is the line number for error reports; the 5 passed to the field read is the
        // starting column.
        FixedRecord ri(line, 5);
        ri.I(i, 5, 7);
        if (c.integer) {
            EXPECT_TRUE(ri.ok()) << Describe(ri.status());
            EXPECT_EQ(i, *c.integer);
        } else {
            ASSERT_FALSE(ri.ok());
            EXPECT_EQ(i, -77);
            EXPECT_EQ(ri.status().error().line, 5);
            EXPECT_EQ(ri.status().error().column, 5);
            EXPECT_EQ(ri.status().error().expected, "an integer");
        }
        float f = -77.0f;
        FixedRecord rf(line, 5);
        rf.F(f, 5, 7);
        if (c.real) {
            EXPECT_TRUE(rf.ok()) << Describe(rf.status());
            EXPECT_EQ(f, *c.real);
            // Separates -0.0 from 0.0, which compare equal; "  -0   " must keep its sign as a
            // real.
            EXPECT_EQ(std::signbit(f), std::signbit(*c.real));
        } else {
            ASSERT_FALSE(rf.ok());
            EXPECT_EQ(f, -77.0f);
            EXPECT_EQ(rf.status().error().expected, "a real number");
        }
    }
}

TEST(FixedColumns, RainfileLinesOfBothLayouts) {
    // Layout 1: station in 1-7, year in 8-11, 12 values of 7 columns from 12.
    const std::string one = std::string("0012345") + "1925" + "   12.5" + "      7" + "  100.0" + "   8.25" +
                            std::string(7 * 7, ' ') + "    1.5" + " X";
    FixedRecord r1(one, 1);
    std::string station;
    int year = 0;
    std::array<float, 12> v{};
    r1.A(station, 1, 7).I(year, 8, 4);
    // Field k starts at 12 + 7k, so the last one, k = 11, covers columns 89 to 95.
    for (int k = 0; k < 12; ++k) r1.F(v[static_cast<std::size_t>(k)], 12 + 7 * k, 7);
    ASSERT_TRUE(r1.ok()) << Describe(r1.status());
    EXPECT_EQ(station, "0012345");
    EXPECT_EQ(year, 1925);
    EXPECT_EQ(v, (std::array<float, 12>{12.5f, 7.0f, 100.0f, 8.25f, 0, 0, 0, 0, 0, 0, 0, 1.5f}));
    // Layout 2: station in 1-6, two-digit year in 7-8, 12 values of 6 columns
    // from 9; the line ends early, the missing fields are 0.
    const std::string two = "ABC   25 10.5    33";
    FixedRecord r2(two, 2);
    std::string code;
    int yy = 0;
    std::array<float, 12> w;
    // Starting from -1 shows that the missing fields are really set to 0 and not just left alone.
    w.fill(-1.0f);
    r2.A(code, 1, 6).I(yy, 7, 2);
    for (int k = 0; k < 12; ++k) r2.F(w[static_cast<std::size_t>(k)], 9 + 6 * k, 6);
    ASSERT_TRUE(r2.ok());
    // A text field keeps its full width, trailing blanks included.
    EXPECT_EQ(code, "ABC   ");
    EXPECT_EQ(yy, 25);
    EXPECT_EQ(w, (std::array<float, 12>{10.5f, 33.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // A text field beyond the end of the line is blank.
    std::string flag = "x";
    FixedRecord(two, 2).A(flag, 40, 3);
    EXPECT_EQ(flag, "   ");
}

TEST(FixedColumns, FirstFailureIsKeptAndLaterFieldsAreNotRead) {
    // The third field holds the letter O in place of a zero. The fourth is a valid 3.0, so finding
    // c unchanged proves that it was skipped and not that it failed by itself.
    const std::string line = "   1925   12.5  1O.0   3.0";
    FixedRecord r(line, 17);
    int year = 0;
    float a = 0, b = -1, c = -1;
    // The calls can be chained without a check after each one, because the record remembers its
    // first failure and one look at the end is enough.
    r.I(year, 1, 7).F(a, 8, 7).F(b, 15, 7).F(c, 22, 5);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(year, 1925);
    EXPECT_EQ(a, 12.5f);
    EXPECT_EQ(b, -1.0f);
    EXPECT_EQ(c, -1.0f);
    const ReadError& e = r.status().error();
    EXPECT_EQ(e.failure, ReadFailure::BadReal);
    EXPECT_EQ(e.item, 3);
    // The column is where the field begins, not where its text does: the field starts at 15, while
    // the 1 stands in column 17.
    EXPECT_EQ(e.column, 15);
    // The blanks around the text are left out of the report.
    EXPECT_EQ(e.found, "1O.0");
    EXPECT_EQ(e.message(), "line 17, column 15: a real number was expected, found \"1O.0\"");
}

}  // namespace
}  // namespace qavo::fortran
