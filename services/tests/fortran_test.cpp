// Formatted output with Fortran edit descriptors, record formats and
// list-directed output. Every expected string below was written by gfortran
// with the same descriptor and the same 32-bit real.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/fixed_text.h"
#include "services/fortran.h"

namespace qavo::fortran {
namespace {

// One row of the table: value is written with descriptor, w and d and has to equal expected
// character for character, blanks included. The value is a float, so the literal is rounded to 32
// bits before any formatting. That is why 0.15f, stored just above 0.15, gives 0.2 while 0.35f,
// stored just below 0.35, gives 0.3.
struct RealCase {
    char descriptor;  // 'F' or 'E'
    float value;
    int w;
    int d;
    const char* expected;
};

const RealCase kRealCases[] = {
    // Rounding to nearest on the exact binary value, ties to even.
    {'F', 0.125f, 5, 2, " 0.12"},
    {'F', 2.5f, 3, 0, " 2."},
    {'F', 3.5f, 3, 0, " 4."},
    {'F', 1.5f, 3, 0, " 2."},
    {'F', 0.005f, 5, 2, " 0.00"},
    {'F', 0.05f, 4, 1, " 0.1"},
    {'F', 0.15f, 4, 1, " 0.2"},
    {'F', 0.25f, 4, 1, " 0.2"},
    {'F', 0.35f, 4, 1, " 0.3"},
    {'F', 2.675f, 5, 2, " 2.67"},
    {'F', 99.995f, 6, 2, "100.00"},
    {'F', 123.45f, 7, 1, "  123.4"},
    {'F', 1234.567f, 8, 2, " 1234.57"},
    {'F', 12345.678f, 9, 3, "12345.678"},
    {'F', 0.3333333f, 10, 7, " 0.3333333"},
    {'F', 0.1f, 8, 2, "    0.10"},
    {'F', 0.1f, 20, 12, "      0.100000001490"},
    {'F', 1.0e-40f, 8, 2, "    0.00"},
    // Negative values that round to zero, and negative zero, keep the sign.
    {'F', -0.004f, 5, 2, "-0.00"},
    {'F', -0.004f, 4, 2, "-.00"},
    {'F', -1.0e-3f, 6, 2, " -0.00"},
    {'F', -0.0f, 5, 2, "-0.00"},
    {'F', -0.5f, 7, 0, "    -0."},
    {'F', 0.5f, 7, 0, "     0."},
    {'F', 0.0f, 7, 0, "     0."},
    {'F', 0.0f, 4, 2, "0.00"},
    // F7.0 and the optional leading zero of narrow fields.
    {'F', 650.0f, 7, 0, "   650."},
    {'F', 0.5f, 4, 2, "0.50"},
    {'F', 0.5f, 3, 2, ".50"},
    {'F', -0.5f, 4, 2, "-.50"},
    {'F', 0.4f, 2, 1, ".4"},
    {'F', -0.4f, 3, 1, "-.4"},
    {'F', 0.4f, 2, 0, "0."},
    {'F', -0.4f, 3, 0, "-0."},
    {'F', -999.99f, 8, 2, " -999.99"},
    {'F', -999.99f, 7, 2, "-999.99"},
    {'F', 1234.567f, 7, 2, "1234.57"},
    // Too wide: asterisks (the zero of F w.0 cannot be dropped).
    {'F', 650.0f, 3, 0, "***"},
    {'F', -0.5f, 3, 2, "***"},
    {'F', 99.995f, 5, 2, "*****"},
    {'F', 1.0e10f, 8, 2, "********"},
    {'F', 3.4e38f, 4, 0, "****"},
    {'F', 0.4f, 1, 0, "*"},
    {'F', -0.4f, 2, 0, "**"},
    {'F', -0.4f, 2, 1, "**"},
    // F0.d: the shortest form.
    {'F', 1.0e10f, 0, 2, "10000000000.00"},
    {'F', 0.125f, 0, 2, ".12"},
    {'F', -0.004f, 0, 2, "-.00"},
    {'F', 0.4f, 0, 0, "0."},
    // Ew.d
    {'E', 0.125f, 12, 4, "  0.1250E+00"},
    {'E', -0.004f, 10, 3, "-0.400E-02"},
    {'E', -0.4f, 9, 3, "-.400E+00"},
    {'E', -0.4f, 8, 3, "********"},
    {'E', 0.4f, 8, 3, ".400E+00"},
    {'E', 0.4f, 7, 3, "*******"},
    {'E', 0.0f, 10, 3, " 0.000E+00"},
    {'E', -0.0f, 10, 3, "-0.000E+00"},
    {'E', 9.99995f, 12, 4, "  0.1000E+02"},
    {'E', 1.0e-40f, 12, 4, "  0.1000E-39"},
    {'E', 3.4e38f, 12, 4, "  0.3400E+39"},
    {'E', 1.0f, 7, 1, "0.1E+01"},
    {'E', 2.5f, 8, 1, " 0.2E+01"},
    {'E', 650.0f, 10, 3, " 0.650E+03"},
    {'E', 1.0e10f, 15, 7, "  0.1000000E+11"},
    {'E', 0.1f, 15, 8, " 0.10000000E+00"},
    {'E', -123.456f, 11, 4, "-0.1235E+03"},
};

// Sends each row through every route to the same text: F or E directly, Format with the descriptor
// parsed from a string, and for F fields with a width also FillF. A change to one route that the
// others do not follow shows up here.
TEST(FortranOutput, RealsAsGfortranWritesThem) {
    for (const RealCase& c : kRealCases) {
        // Row 'F', 8, 2 becomes "F8.2", which names the failing row in the trace and, in
        // parentheses, is the format parsed below.
        const std::string descriptor = std::string(1, c.descriptor) + std::to_string(c.w) + "." + std::to_string(c.d);
        SCOPED_TRACE(descriptor + " of " + std::to_string(c.value));
        const std::string got = c.descriptor == 'F' ? F(c.value, c.w, c.d) : E(c.value, c.w, c.d);
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(Format("(" + descriptor + ")")(c.value), c.expected);
        // Rows with w of 0 stay out, because FillF writes into space that already exists while
        // F0.d decides its own length.
        if (c.descriptor == 'F' && c.w > 0) {
            // The same field made in place, alone and among others.
            std::string field(static_cast<std::size_t>(c.w), '?');
            // No width is passed here, so the length of the string is the width. The question
            // marks would remain visible wherever a character was not written.
            FillF(field, c.value, c.d);
            EXPECT_EQ(field, c.expected);
            const std::array<float, 3> three{c.value, c.value, c.value};
            // Three fields with nothing between them, so a field that runs over or falls short
            // damages its neighbour.
            std::string fields(3 * field.size(), '?');
            FillF(fields, c.w, c.d, three);
            EXPECT_EQ(fields, std::string(c.expected) + c.expected + c.expected);
        }
    }
}

// The digits of F and E are those of the C library's exact conversion
// ("%#.*f", "%#.*e"), which rounds the exact binary value the way gfortran
// does: checked over reals of every magnitude, the halfway cases of the
// last decimal among them, and doubles beyond the range of a real.
TEST(FortranOutput, DigitsAreTheExactConversionOfEveryMagnitude) {
    // The seed is fixed and the standard defines this generator's sequence, so a failing value
    // comes back on the next run.
    std::mt19937_64 random(2000);
    // Zero, the smallest subnormal and smallest normal double, the largest double, exact ties and
    // large integers. 9007199254740993 is 2^53 + 1, which a double cannot hold, so it is stored as
    // 9007199254740992.
    std::vector<double> values = {0.0, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 0.5, 1.5, 2.5,
                                  0.125, 0.375, 1e15, 1e16, 9007199254740993.0, 1e22, 1e23, 123456789012345678.0};
    for (int k = 0; k < 20000; ++k) {
        // Random bits taken as a float spread the values evenly over the exponents, which drawing
        // numbers from a range would not do. Infinities and NaN are dropped, and the sign is
        // removed because the loops below try both signs.
        std::uint32_t bits = static_cast<std::uint32_t>(random());
        float f = 0.0f;
        std::memcpy(&f, &bits, sizeof f);
        if (std::isfinite(f)) values.push_back(std::fabs(f));
        // Halves and quarters of the last decimal of small fields.
        values.push_back(static_cast<double>(random() % 2000000) / 8.0 / std::pow(10.0, static_cast<int>(random() % 4)));
    }
    for (int k = 0; k < 2000; ++k) {
        // The mask clears the sign bit and the lowest exponent bit. The exponent can then never be
        // all ones, so each pattern is a finite, non-negative double and needs no isfinite test.
        std::uint64_t bits = random() & 0x7fefffffffffffffull;
        double d = 0.0;
        std::memcpy(&d, &bits, sizeof d);
        values.push_back(d);
    }
    // The largest double has 309 digits before the point; with the point and 25 decimals that is
    // 335 characters, so snprintf never cuts the text.
    char buffer[2048];
    for (const double v : values) {
        // Counts above 17 matter because the exact binary value goes on past the digits that
        // identify a double. 0.1f to twelve places is 0.100000001490, not 0.1 followed by zeros.
        for (const int d : {0, 1, 2, 3, 4, 7, 9, 12, 18, 19, 25}) {
            // Fw.d in a field wide enough for any digits.
            std::snprintf(buffer, sizeof buffer, "%#.*f", d, v);
            std::string expected = buffer;
            if (d > 0 && expected.rfind("0.", 0) == 0) expected.erase(0, 1);  // F0.d drops the zero
            // ASSERT ends the test at the first mismatch, where EXPECT could print many thousands
            // of them.
            ASSERT_EQ(F(v, 0, d), expected) << "F0." << d << " of " << v;
            // For v of 0.0 this is negative zero, which has to keep its sign as well.
            ASSERT_EQ(F(-v, 0, d), "-" + expected) << "F0." << d << " of " << -v;
            // The same digits in fields of a width: the zero before the
            // point kept where it fits, asterisks where nothing fits.
            for (const int w : {4, 8, 10, 12}) {
                for (const bool minus : {false, true}) {
                    // Starts from buffer and not from expected, which may have lost its leading
                    // zero. The buffer still holds the "%#.*f" text here, since the "%#.*e" call
                    // that overwrites it comes after the width loop.
                    std::string body = (minus ? "-" : "") + std::string(buffer);
                    // The zero goes only if the text is too wide, decimals follow and the integer
                    // part is just that zero. In "-0.50" the "0." is found at 1, right behind the
                    // sign, and F4.2 gets "-.50"; in "-10.50" it is found at 2, so the zero stays.
                    if (body.size() > static_cast<std::size_t>(w) && d > 0 &&
                        body.find("0.") == (minus ? 1u : 0u))
                        body.erase(minus ? 1 : 0, 1);
                    const std::string field = body.size() > static_cast<std::size_t>(w)
                                                  ? std::string(static_cast<std::size_t>(w), '*')
                                                  : std::string(static_cast<std::size_t>(w) - body.size(), ' ') + body;
                    ASSERT_EQ(F(minus ? -v : v, w, d), field) << "F" << w << "." << d << " of " << (minus ? -v : v);
                    // Only values that a float holds unchanged go on to FillF, which is given
                    // floats here. A value rounded on the way to float could print other digits
                    // than v.
                    if (static_cast<double>(static_cast<float>(v)) != v) continue;
                    // Reals in fields side by side, as the result tables write them.
                    const float real = static_cast<float>(minus ? -v : v);
                    // The 1.5 is a fixed neighbour: whatever the first field holds, asterisks
                    // included, the second must still come out as F writes it alone.
                    const std::array<float, 2> pair{real, 1.5f};
                    std::string fields(2 * static_cast<std::size_t>(w), '?');
                    FillF(fields, w, d, pair);
                    ASSERT_EQ(fields, field + F(1.5, w, d)) << "F" << w << "." << d << " of " << real;
                }
            }
            // E needs at least one digit after the point; with d of 0 it throws, as
            // ProgrammingErrorsThrow checks.
            if (d == 0) continue;
            // Ew.d: the digits of "%#.*e" with one fewer after the point.
            std::snprintf(buffer, sizeof buffer, "%#.*e", d - 1, v);
            const std::string printed = buffer;
            const std::size_t at = printed.find('e');
            std::string digits;
            // Takes the point out so that only digits are left: 1.250e-01 gives "1250".
            for (std::size_t i = 0; i < at; ++i)
                if (printed[i] != '.') digits += printed[i];
            // C puts one digit before the point and this E form puts none, so the exponent is one
            // higher: 1.250e-01 corresponds to 0.1250E+00. Zero has no leading digit to shift and
            // keeps exponent 0.
            const int exponent = std::atoi(printed.c_str() + at + 1) + (v != 0.0 ? 1 : 0);
            // Forty columns hold the longest case, 25 digits with "0." and the exponent, so the
            // leading zero is always there for the comparison below.
            const std::string got = E(v, 40, d);
            const std::string body = got.substr(got.find_first_not_of(' '));
            if (std::abs(exponent) > 999) continue;
            ASSERT_EQ(body.substr(0, 2 + digits.size()), "0." + digits) << "E40." << d << " of " << v;
            // Skips "0." and the digits, then one more character for the letter E if the exponent
            // has two digits. With three digits the letter is absent and the sign follows
            // directly, as in 0.1000+101.
            ASSERT_EQ(std::atoi(body.c_str() + 2 + digits.size() + (std::abs(exponent) > 99 ? 0 : 1)), exponent)
                << "E40." << d << " of " << v;
        }
    }
}

// The result tables' fields (F8.2, F10.2) are filled a word at a time: at
// the edges of what fits, at the halves of the last decimal and about 2^23,
// where a real's last bit is worth more than a hundredth, they write what F
// writes field by field.
TEST(FortranOutput, ResultTableFieldsAtTheirEdges) {
    std::vector<float> values = {0.0f, -0.0f, 1e-45f, -1e-45f, 1.17549435e-38f, 0.004f, 0.005f, 0.015f, 0.025f,
                                 -0.005f, -0.015f, 0.125f, 0.375f, 2.675f, 1.005f, 99999.99f, 99999.995f,
                                 -9999.99f, -9999.995f, 9999999.0f, 9999999.99f, -999999.99f, 8388607.5f,
                                 8388608.0f, 8388609.0f, 16777216.0f, 1e30f, -1e30f,
                                 std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN()};
    // Takes the four floats on either side of each edge, for both signs. Near 100000 floats are
    // 1/128 apart: 99999.995f is stored as 99999.9921875 and prints as 99999.99, filling F8.2,
    // while the next float is 100000, which needs nine characters and gives asterisks.
    for (const float edge : {99999.995f, 9999.995f, 999999.995f, 9999999.995f, 8388608.0f, 0.005f, 1.0f}) {
        for (const float sign : {1.0f, -1.0f}) {
            float below = sign * edge;
            float above = sign * edge;
            for (int k = 0; k < 4; ++k) {
                // Below means nearer to zero and above means further from it, for negative edges
                // too, because the target of the second call carries the sign.
                below = std::nextafter(below, 0.0f);
                above = std::nextafter(above, sign * 1e30f);
                values.push_back(below);
                values.push_back(above);
            }
        }
    }
    // Counted in hundredths, these lie on either side of 2^31 and 2^32: 21474836 gives 2147483600,
    // under 2147483648, and 21474838 gives 2147483800, over it. They catch a hundredths count that
    // wraps in 32 bits.
    for (const float big : {21474836.0f, 21474838.0f, 42949672.0f, 42949676.0f}) {
        values.push_back(big);
        values.push_back(-big);
    }
    // Fields are made a few at a time: each value also among three that
    // fit, and a sweep of the hundredths across every digit.
    std::vector<float> among;
    // The three neighbours fit both widths, so only the value under test can make its group of
    // four special.
    for (const float v : values) among.insert(among.end(), {1.5f, 22.25f, v, 333.75f});
    std::vector<float> sweep;
    // Runs to just under 100000.00 in steps of 9.97. Since 997 shares no factor with 10, the last
    // digit of the hundredths takes every value. The next float above each v is added as well, so
    // that numbers just off a whole hundredth are covered.
    for (int h = 0; h < 10000000; h += 997) {
        const float v = static_cast<float>(h) / 100.0f;
        sweep.insert(sweep.end(), {v, -v, std::nextafter(v, 1e9f)});
    }
    for (const std::vector<float>* set : {&values, &among, &sweep}) {
        for (const int w : {8, 10}) {
            std::string fields(set->size() * static_cast<std::size_t>(w), '?');
            FillF(fields, w, 2, *set);
            for (std::size_t i = 0; i < set->size(); ++i) {
                // Widening a float to double is exact, so F sees the same value that FillF saw.
                // EXPECT lets the loop go on and list each field that differs.
                EXPECT_EQ(fields.substr(i * static_cast<std::size_t>(w), static_cast<std::size_t>(w)),
                          F(static_cast<double>((*set)[i]), w, 2))
                    << "F" << w << ".2 of " << (*set)[i];
            }
        }
    }
}

TEST(FortranOutput, ExponentsOfThreeDigitsDropTheLetter) {
    EXPECT_EQ(E(1.0e100, 12, 4), "  0.1000+101");
    EXPECT_EQ(E(1.23456e-120, 10, 4), "0.1235-119");
    EXPECT_EQ(E(-5.5e305, 10, 4), "-.5500+306");
}

// The long word is used where it fits with its sign, from 8 columns for inf and 9 for -inf.
// Narrower fields take the short form down to 3 and 4 columns, then asterisks. Width 0 gives the
// short form, and the number of decimals plays no part.
TEST(FortranOutput, InfinityAndNaN) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float value;
        int w;
        const char* expected;
    };
    const Case cases[] = {
        {inf, 8, "Infinity"},   {inf, 10, "  Infinity"}, {inf, 7, "    Inf"},    {inf, 3, "Inf"},
        {inf, 2, "**"},         {inf, 0, "Inf"},         {-inf, 9, "-Infinity"}, {-inf, 8, "    -Inf"},
        {-inf, 4, "-Inf"},      {-inf, 3, "***"},        {-inf, 0, "-Inf"},      {nan, 8, "     NaN"},
        {nan, 3, "NaN"},        {nan, 2, "**"},          {nan, 0, "NaN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " in " + std::to_string(c.w));
        EXPECT_EQ(F(c.value, c.w, 2), c.expected);
        if (c.w > 0) {
            EXPECT_EQ(E(c.value, c.w, 2), c.expected);
        }
    }
}

// The sign counts towards the width, so -99 fits I3 and fills I2 with asterisks. Width 0 takes as
// many columns as the number needs.
TEST(FortranOutput, Integers) {
    struct Case {
        long long value;
        int w;
        const char* expected;
    };
    const Case cases[] = {
        {0, 1, "0"},           {-1, 1, "*"},     {-1, 2, "-1"},
        {-99, 3, "-99"},       {-99, 2, "**"},   {12345, 4, "****"},
        {12345, 5, "12345"},   {650, 4, " 650"}, {2147483647LL, 0, "2147483647"},
        {-2147483648LL, 11, "-2147483648"},      {7, 0, "7"},
        {-42, 0, "-42"},       {0, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("I" + std::to_string(c.w) + " of " + std::to_string(c.value));
        EXPECT_EQ(I(c.value, c.w), c.expected);
        EXPECT_EQ(Format("(I" + std::to_string(c.w) + ")")(c.value), c.expected);
    }
}

// With a width, A sets a shorter text to the right but keeps the left end of a longer one. Quoted
// adds apostrophes around the text and doubles those within it, so that the end of the text stays
// recognisable.
TEST(FortranOutput, TextsBlanksAndQuoting) {
    EXPECT_EQ(A("ab"), "ab");
    EXPECT_EQ(A("ab", 5), "   ab");
    EXPECT_EQ(A("abcdef", 2), "ab");
    EXPECT_EQ(A("abc", 3), "abc");
    EXPECT_EQ(X(3), "   ");
    EXPECT_EQ(X(0), "");
    EXPECT_EQ(Quoted("RAIN.RAN"), "'RAIN.RAN'");
    EXPECT_EQ(Quoted("O'Brien's"), "'O''Brien''s'");
    EXPECT_EQ(Quoted(""), "''");
}

// A negative width or an E without decimals is a mistake in the call and throws; a value too wide
// for a legal field gives asterisks instead.
TEST(FortranOutput, ProgrammingErrorsThrow) {
    EXPECT_THROW(F(1.0, -1, 2), std::invalid_argument);
    EXPECT_THROW(E(1.0, 10, 0), std::invalid_argument);
    EXPECT_THROW(I(1, -2), std::invalid_argument);
}

// ---------------------------------------------------------------------------

TEST(FortranFormat, MonthlyTableLines) {
    const std::array<float, 12> v = {1.0f, 2.5f,  -3.25f, 0.0f, 1234.567f, -0.004f,
                                     99999.99f, 0.125f, 7.0f, 8.5f, -9.75f, 10.0f};
    const float total = 101250.68f;
    const float mean = 8437.56f;
    // The array is passed as one argument but supplies twelve items, one for each F8.2; total and
    // mean then take the two F10.2. The sixth and seventh values touch because 99999.99 fills all
    // eight columns.
    EXPECT_EQ(Format("(4X,I4,12F8.2,2F10.2)")(1925, v, total, mean),
              "    1925    1.00    2.50   -3.25    0.00 1234.57   -0.0099999.99    0.12    7.00    8.50   -9.75"
              "   10.00 101250.68   8437.56");
    // 1X and the seven letters take eight columns, as many as 4X,I4, so the averages stand under
    // the monthly values.
    EXPECT_EQ(Format("(1X,'AVERAGE',12F8.2,2F10.2)")(v, total, mean),
              " AVERAGE    1.00    2.50   -3.25    0.00 1234.57   -0.0099999.99    0.12    7.00    8.50   -9.75"
              "   10.00 101250.68   8437.56");
}

TEST(FortranFormat, ModuleFileLines) {
    const std::array<int, 12> evaporation = {1, 2, -3, 0, 1234, 0, 99999, 0, 7, 8, -9, 10};
    // 1234 and 99999 overflow I3, and only their own fields turn into asterisks; the columns after
    // them do not move.
    EXPECT_EQ(Format("(12(3X,I3))")(evaporation),
              "     1     2    -3     0   ***     0   ***     0     7     8    -9    10");
    EXPECT_EQ(Format("(2X,I4,1X,A)")(12, Quoted("Rain 's")), "    12 'Rain ''s'");
    // Between apostrophes a doubled one stands for a single character, so '''' is the text of one
    // apostrophe. Unlike Quoted above, this form puts quotes around the item without doubling any
    // inside it.
    EXPECT_EQ(Format("(2X,I4,1X,''''A,'''')")(12, "Upper"), "    12 'Upper'");
    EXPECT_EQ(Format("(F7.1,1X,I4,1X,A)")(123.45f, 800, "RAIN.RAN"), "  123.4  800 RAIN.RAN");
    EXPECT_EQ(Format("(3X,F3.1,1X,I5,1X,I5,2X,F4.1,2X,F4.1,1X,I5,1X,I5,2X,F4.1,2X,F4.2,1X,F5.2,3X,F3.1)")(
                  2.0f, 120, 300, 20.0f, 1.5f, 10, 600, 1.5f, 0.25f, 1.0f, 0.5f),
              "   2.0   120   300  20.0   1.5    10   600   1.5  0.25  1.00   0.5");
}

TEST(FortranFormat, RecordsReversionAndEndOfItems) {
    // Items left at the end: a new record from the last top-level group.
    EXPECT_EQ(Format("(3(I2,1X),A)")(1, 2, 3, "x", 4), " 1  2  3 x\n 4");
    // The I3 is a heading written once: later records repeat only the last group, and the fifth
    // real stands alone in a shorter one.
    EXPECT_EQ(Format("(I3/(2F6.1))")(5, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f), "  5\n   1.0   2.0\n   3.0   4.0\n   5.0");
    // The restart takes the group with its repeat count, so the second record could hold two items
    // again. The '-' after 3 is written because output stops only at the next I2.
    EXPECT_EQ(Format("(2(I2,'-'))")(1, 2, 3), " 1- 2-\n 3-");
    EXPECT_EQ(Format("(I4/I4,'z')")(1, 2), "   1\n   2z");
    // Output stops at the first data descriptor without an item; blanks of
    // nX are written only when something follows them.
    EXPECT_EQ(Format("(I4,3X,I4,2X,I4)")(5), "   5");
    // Text ahead of a descriptor that has no item is still written, hence the y.
    EXPECT_EQ(Format("('x',I4,'y',I4)")(5), "x   5y");
    EXPECT_EQ(Format("('x',I4,'y',I4)")(), "x");
    // The colon stops output there when no item is left; without it, as in the next check, the
    // text is written.
    EXPECT_EQ(Format("(I4,:,' tail')")(7), "   7");
    EXPECT_EQ(Format("(I4,' tail')")(7), "   7 tail");
    EXPECT_EQ(Format("(A,3X)")("ab"), "ab");
    EXPECT_EQ(Format("(2X)")(), "");
    // Blanks given as text are real output, unlike those of 2X above.
    EXPECT_EQ(Format("('  ')")(), "  ");
    // Texts, quotation marks, case and spacing of the format.
    EXPECT_EQ(Format("(A,2X,A3,A5,\"q\"\"q\")")("abc", "defgh", "ij"), "abc  def   ijq\"q");
    // Blanks between descriptors and lower case make no difference. 2.25 is an exact tie, so F5.1
    // rounds it to the even digit, 2.2.
    EXPECT_EQ(Format(" ( i3 , 2x , f5.1 ) ")(7, 2.25f), "  7    2.2");
    EXPECT_EQ(Format("I3,F5.1")(7, 2.25f), "  7  2.2");
    // A FixedText is written at its full width: the bar comes after all 20 characters, blanks
    // included.
    const FixedText name(20, "Catchment");
    EXPECT_EQ(Format("(A,'|')")(name), "Catchment           |");
    EXPECT_EQ(Format("(A1,A)")('Q', std::string("rest")), "Qrest");
    const std::vector<double> pair = {0.5, 1.25};
    EXPECT_EQ(Format("(2F6.2)")(pair), "  0.50  1.25");
}

TEST(FortranFormat, WrongItemsAndBadFormatsThrow) {
    // Items are not converted to suit the descriptor: a real under I, an integer under F and a
    // number under A all throw.
    EXPECT_THROW(Format("(I4)")(1.5f), std::invalid_argument);
    EXPECT_THROW(Format("(F8.2)")(3), std::invalid_argument);
    EXPECT_THROW(Format("(A)")(3), std::invalid_argument);
    // The format has no descriptor that takes an item, so going back to its start could never use
    // up the 3; it has to throw instead of repeating.
    EXPECT_THROW(Format("('title')")(3), std::invalid_argument);
    for (const char* bad : {"(I4", "I4)", "(F8)", "(F8.)", "(E10.0)", "(Q5)", "(X)", "(0I4)", "('abc)", "(A0)"}) {
        SCOPED_TRACE(bad);
        // The throw comes from building the Format, before any item is supplied, so a bad format
        // is found even if it is never applied.
        EXPECT_THROW(Format{bad}, std::invalid_argument);
    }
}

// ---------------------------------------------------------------------------

TEST(FortranList, ListDirectedOutput) {
    // The record opens with a blank and an integer takes eleven columns after a separating blank,
    // so 45 ends twelve columns after the text.
    EXPECT_EQ(List(" NUMBER OF ROUTES ", 45), "  NUMBER OF ROUTES           45");
    EXPECT_EQ(List(45, " X"), "          45  X");
    // Neighbouring texts are joined without a blank, but a text next to a number is separated from
    // it.
    EXPECT_EQ(List("A", "B", 7, 8, "C"), " AB           7           8 C");
    EXPECT_EQ(List(-2147483647 - 1), " -2147483648");
    // Reals show nine significant digits. From 0.1 up to below 1.0e9 they are written without an
    // exponent and four blanks stand in its place, so every real takes the same number of columns;
    // zero is written this way too.
    EXPECT_EQ(List(1.5f, 0.1f, 100.0f, 1.0e-2f, 1.0e8f, 1.0e9f, 123456789.0f, 0.0f, -0.0f, -1.5f),
              "   1.50000000      0.100000001       100.000000       9.99999978E-03   100000000.    "
              "   1.00000000E+09   123456792.       0.00000000      -0.00000000      -1.50000000    ");
    // Values next to the limits: 9.99999e-2f is just under 0.1 and takes an exponent, while
    // 0.99999999f is already 1 once stored as a float.
    EXPECT_EQ(List(1.0e-5f, 9.99999e-2f, 0.99999999f, 1.0e10f, 1.0e-45f),
              "   9.99999975E-06   9.99998972E-02   1.00000000       1.00000000E+10   1.40129846E-45");
    EXPECT_EQ(List(), "");
}

}  // namespace
}  // namespace qavo::fortran
