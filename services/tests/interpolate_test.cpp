// Year-table interpolation and sorting.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "services/interpolate.h"

namespace qavo {
namespace {

// Records what Interpolate tells.
class Recorder : public Prompter {
public:
    // Title and text are joined into one string, so a single comparison checks both, along with
    // the number and order of the messages.
    void Tell(std::string_view text, std::string_view title) override {
        told.push_back(std::string(title) + ": " + std::string(text));
    }
    // These tests expect no question to be asked. A call is recorded as a test failure, and the
    // "N" is there just to give the caller an answer.
    std::string GetYN(std::string_view, std::string_view, std::string_view) override {
        ADD_FAILURE() << "no question expected";
        return "N";
    }
    std::vector<std::string> told;
};

// Matches what Recorder::Tell puts in front of a text: the title, then a colon and a blank. A
// change to that format must be made here too.
const std::string kTitle = "Interpolation Error: ";

// Halfway between 2000 and 2010 the linear value is (20 + 80) / 2 = 50, while the geometric one is
// the square root of 20 * 80 = 40. Years that are points of the table give their own value in both
// modes. The last two rows use a mode that is neither kLinear nor kGeometric: the result is 0, and
// no message is told.
TEST(Interpolate, GivesLinearAndGeometricValuesBetweenThePoints) {
    const std::vector<YearValue> table{{1990, 10.0f}, {2000, 20.0f}, {2010, 80.0f}};
    struct Case {
        int year;
        int mode;
        float value;
    } cases[] = {
        {1995, kLinear, 15.0f},
        {1995, kGeometric, 14.142136f},
        {1990, kLinear, 10.0f},
        {1990, kGeometric, 10.0f},
        {2000, kLinear, 20.0f},
        {2000, kGeometric, 20.0f},
        {1991, kLinear, 11.0f},
        {2005, kLinear, 50.0f},
        {2005, kGeometric, 40.0f},
        {2010, kLinear, 80.0f},
        {2010, kGeometric, 80.0f},
        {1995, 2, 0.0f},
        {1995, -1, 0.0f},
    };
    Recorder ui;
    for (const auto& c : cases) {
        const float v = Interpolate(ui, 3, table, c.year, c.mode, "RR4");
        // The tolerance grows with the expected value, to 8e-4 for 80. The lower bound of 1 keeps
        // it at 1e-5 for the rows that expect 0, where a purely relative tolerance would allow no
        // difference.
        EXPECT_NEAR(v, c.value, 1e-5f * std::max(1.0f, c.value)) << c.year << " mode " << c.mode;
    }
    EXPECT_TRUE(ui.told.empty());
}

// The comparison is exact, so a change in the order of the operations or in their precision can
// break this test even if the result differs in just the last bit.
TEST(Interpolate, WorksInSinglePrecision) {
    // f = 1/3 rounded to a float, and the linear value in float arithmetic.
    const std::vector<YearValue> table{{2000, 0.1f}, {2003, 0.7f}};
    Recorder ui;
    const float f = 1.0f / 3.0f;
    EXPECT_EQ(Interpolate(ui, 2, table, 2001, kLinear, "X"), 0.1f + (0.7f - 0.1f) * f);
}

// Years as far apart as a module file may hold them: no difference of two
// of them overflows.
TEST(Interpolate, YearsAtTheEndsOfTheirRange) {
    // The lowest int is written as a subtraction because 2147483648 does not fit an int literal.
    // The two years lie 4294967295 apart, more than an int can hold, so the fraction for year 0
    // comes out near 0.5 only if the differences are taken in a wider type.
    const std::vector<YearValue> table{{-2147483647 - 1, 0.0f}, {2147483647, 1.0f}};
    Recorder ui;
    EXPECT_NEAR(Interpolate(ui, 2, table, 0, kLinear, "X"), 0.5f, 1e-6f);
    EXPECT_NEAR(Interpolate(ui, 2, table, 2147483647, kLinear, "X"), 1.0f, 1e-6f);
    EXPECT_TRUE(ui.told.empty());
}

// One point that is zero or negative is enough to switch to the linear value. Two negative points
// switch as well, though their ratio is positive: -10 and -30 give -20, where a geometric mean
// would give about -17.32.
TEST(Interpolate, ZeroOrNegativePointsTakeTheLinearValueInGeometricMode) {
    struct Case {
        float lo, hi, value;
    } cases[] = {
        {0.0f, 20.0f, 10.0f},
        {20.0f, 0.0f, 10.0f},
        {-10.0f, 30.0f, 10.0f},   // no logarithm of a negative value
        {-10.0f, -30.0f, -20.0f},
    };
    Recorder ui;
    for (const auto& c : cases) {
        const std::vector<YearValue> table{{1990, c.lo}, {2000, c.hi}};
        const float v = Interpolate(ui, 2, table, 1995, kGeometric, "RV1");
        EXPECT_FALSE(std::isnan(v));
        EXPECT_FLOAT_EQ(v, c.value) << c.lo << " " << c.hi;
    }
    EXPECT_TRUE(ui.told.empty());
}

// The year is set in a field of five after one blank: 1989 gets one more blank in front, -5 gets
// three, and 123456 does not fit and becomes five stars. Trailing blanks of the name are dropped,
// and an empty name leaves "Module:" with nothing after it.
TEST(Interpolate, TellsEachErrorAndGivesZero) {
    const std::string range = " is outside the data range.";
    struct Case {
        std::vector<YearValue> table;
        // The number of rows in use, which may be less than the table holds. With 0 the table
        // counts as too short, even though two rows are there.
        int n;
        int year;
        std::string name;
        std::string told;
    } cases[] = {
        {{{1990, 10}}, 1, 1990, "RR4", "Module: RR4\rCan not interpolate with less than 2 years."},
        {{{1990, 10}, {2000, 20}}, 0, 1995, "RR4", "Module: RR4\rCan not interpolate with less than 2 years."},
        {{{1990, 10}, {1990, 20}}, 2, 1990, "RR4", "Module: RR4\rDuplicate years or the years are in the wrong order."},
        {{{2000, 1}, {1990, 2}}, 2, 1995, "RV2 ", "Module: RV2\rDuplicate years or the years are in the wrong order."},
        {{{1990, 1}, {2000, 2}, {1995, 3}}, 3, 1992, "RV2",
         "Module: RV2\rDuplicate years or the years are in the wrong order."},
        {{{1990, 10}, {2000, 20}}, 2, 1989, "RR4", "Module: RR4\rThe required year  1989" + range},
        {{{1990, 10}, {2000, 20}}, 2, 2001, "RR4", "Module: RR4\rThe required year  2001" + range},
        {{{1990, 10}, {2000, 20}}, 2, 123456, "RR4", "Module: RR4\rThe required year *****" + range},
        {{{1990, 10}, {2000, 20}}, 2, -5, "", "Module:\rThe required year    -5" + range},
        // only the first n rows count
        {{{1990, 10}, {2000, 20}, {2010, 30}}, 2, 2005, "RR4", "Module: RR4\rThe required year  2005" + range},
    };
    // A new Recorder for each case keeps the messages of earlier cases out of the comparison
    // below. The order of the years is checked over all n rows: 1992 lies between the first two
    // rows of 1990, 2000, 1995, yet the table is refused.
    for (const auto& c : cases) {
        Recorder ui;
        const std::vector<YearValue> before = c.table;
        EXPECT_EQ(Interpolate(ui, c.n, c.table, c.year, kLinear, c.name), 0.0f);
        EXPECT_EQ(ui.told, std::vector<std::string>{kTitle + c.told});
        // Interpolate refuses an unordered table and does not sort it; sorting is left to
        // SortYears.
        for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(c.table[i].year, before[i].year);
    }
}

// The two rows of 1990 hold 2 and 4 and must come out in that order, so the sort has to be stable.
TEST(SortYears, SortsByYearKeepingEqualYearsInOrder) {
    std::vector<YearValue> table{{2000, 1}, {1990, 2}, {2010, 3}, {1990, 4}, {1980, 5}};
    SortYears(table, 5, 1);
    const std::vector<std::pair<int, float>> sorted{{1980, 5}, {1990, 2}, {1990, 4}, {2000, 1}, {2010, 3}};
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        EXPECT_EQ(table[i].year, sorted[i].first);
        EXPECT_EQ(table[i].value, sorted[i].second);
    }
    // The duplicates survive and are refused by Interpolate.
    Recorder ui;
    EXPECT_EQ(Interpolate(ui, 5, table, 1995, kLinear, "RR1"), 0.0f);
    EXPECT_EQ(ui.told.size(), 1u);
}

TEST(SortYears, LetsAnUnorderedTableBeInterpolated) {
    std::vector<YearValue> table{{2000, 1}, {1990, 2}};
    Recorder ui;
    // Refused while unordered, which tells the one message counted at the end. After the sort,
    // 1995 lies halfway between 2 and 1 and gives 1.5 without a further message.
    EXPECT_EQ(Interpolate(ui, 2, table, 1995, kLinear, "RV2"), 0.0f);
    SortYears(table, 2, 1);
    EXPECT_FLOAT_EQ(Interpolate(ui, 2, table, 1995, kLinear, "RV2"), 1.5f);
    EXPECT_EQ(ui.told.size(), 1u);
}

// Flag 1 asks for the sort; the other values tried leave the rows alone. Each flag gets its own
// copy of the unordered rows, so one that sorted could not hide behind another.
TEST(SortYears, DoesNothingWithoutFlagOneOrWithFewRows) {
    const std::vector<YearValue> start{{2000, 1}, {1990, 2}, {1980, 3}};
    for (const int flag : {0, 2, -1}) {
        std::vector<YearValue> table = start;
        SortYears(table, 3, flag);
        EXPECT_EQ(table[0].year, 2000);
        EXPECT_EQ(table[2].year, 1980);
    }
    std::vector<YearValue> table = start;
    SortYears(table, 1, 1);
    EXPECT_EQ(table[0].year, 2000);
    // The third row keeps its place although 1980 is the smallest year, because it lies beyond the
    // count given.
    SortYears(table, 2, 1);  // only the first two rows
    EXPECT_EQ(table[0].year, 1990);
    EXPECT_EQ(table[1].year, 2000);
    EXPECT_EQ(table[2].year, 1980);
}

}  // namespace
}  // namespace qavo
