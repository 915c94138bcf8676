// The graph series against values worked by hand: the rounding of axis and
// class sizes, the gross-yield search, the frequency classes with their
// cumulative curve, the monthly, yearly and mean flows, the coefficient of
// efficiency, and the reservoir and station plots.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "graphs/series.h"

namespace {

using qavo::graphs::GraphType;
using qavo::graphs::HistStatus;
using qavo::graphs::RouteSeries;
using qavo::graphs::YearRange;

// Only the first three labels are given. The reservoir test passes five, the last two being the
// titles of its upper and storage panels.
const qavo::graphs::GraphLabels kLabels{"TITLE", "X TITLE", "Y TITLE"};

// Appends the whole sequence again on each pass, so {1, 3} taken 6 times gives the 12 alternating
// months 1, 3, 1, 3 and so on. With times at 0 the result is empty.
std::vector<float> repeat(std::vector<float> values, int times) {
    std::vector<float> out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), values.begin(), values.end());
    return out;
}

// ---------------------------------------------------------------- GR_NiceRound

TEST(NiceRound, RoundsUpToOneSignificantDigitAndDividesByTen) {
    struct Case {
        float v;
        float expected;
    };
    // 51 goes up to 60 and is divided to 6. 10 and 100 already have one significant digit and are
    // only divided, while 9.99 carries into the next decade: 10, then 1. The values run from 0.001
    // to 12345 so that the scaling is tried on both sides of 1.
    const Case cases[] = {
        {5.0F, 0.5F},  {51.0F, 6.0F},  {0.37F, 0.04F}, {37.0F, 4.0F},    {38.0F, 4.0F},
        {1.0F, 0.1F},  {10.0F, 1.0F},  {100.0F, 10.0F}, {250.0F, 30.0F}, {9.99F, 1.0F},
        {12345.0F, 2000.0F}, {0.001F, 0.0001F}, {3.0F, 0.3F},
    };
    for (const Case& c : cases) {
        // The tolerance is relative, because the expected values run from 0.0001 to 2000. A fixed
        // one would be too loose for the small results or too tight for the large ones.
        EXPECT_NEAR(qavo::graphs::GR_NiceRound(c.v), c.expected, c.expected * 1e-6F) << c.v;
    }
}

TEST(NiceRound, DropsAFractionBelowOneMillionth) {
    // 4.0000001 is 4 as far as single precision and the rounding care.
    EXPECT_FLOAT_EQ(qavo::graphs::GR_NiceRound(40.000001F), 4.0F);
    // The leading digit with its fraction is 4.01 here. The 0.01 is far above a millionth, so it
    // counts and the value goes up to 50, then 5.
    EXPECT_FLOAT_EQ(qavo::graphs::GR_NiceRound(40.1F), 5.0F);
}

TEST(NiceRound, HasNoResultForValuesThatAreNotPositive) {
    // The comparison is exact. A NaN that came through would fail it, since NaN equals nothing, so
    // even the NaN input has to give a plain 0.
    for (float v : {0.0F, -5.0F, -0.001F, std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_EQ(qavo::graphs::GR_NiceRound(v), 0.0F) << v;
    }
}

// ---------------------------------------------------------------- gross yield

// One year of 5 wet months of 7.6 (October to February) and 7 dry months:
// the mean annual flow 38 gives X = 40, capacities 4, 8, ..., 80 and a first
// draft of 40/12. A reservoir of capacity 4k runs empty in the dry months
// unless 7 D < 4k; the drafts tried are (200 - j)/60 for j = 0, 1, ..., so
// the yield 12 D is (200 - j)/5 with the smallest j for which
// 240 k > 7 (200 - j).
TEST(GrossYield, CapacitiesAndDraftsOfAYearWithSevenDryMonths) {
    // The sum 38 is rounded to a step of 4, and X = 40 is ten such steps. The same flows serve as
    // simulated and observed, so both curves must agree and one table of yields serves for the two
    // sets.
    const std::vector<float> flows = {7.6F, 7.6F, 7.6F, 7.6F, 7.6F, 0, 0, 0, 0, 0, 0, 0};
    const RouteSeries series{flows, flows};
    const auto graph = qavo::graphs::grossYield({1990, 1990}, series, kLabels);
    ASSERT_TRUE(graph.has_value());
    const auto& v = graph->values;
    ASSERT_EQ(v.sets, 2);
    ASSERT_EQ(v.points, 20);
    // For k = 1, 7 (200 - j) must stay below 240, so 200 - j is at most 34 and the yield is 34/5 =
    // 6.8. For k = 4 the limit is 960/7 = 137.1, which gives 137/5 = 27.4.
    const float expectedYield[] = {6.8F, 13.6F, 20.4F, 27.4F, 34.2F};
    for (int k = 1; k <= 20; ++k) {
        // From k = 6 on, the first draft already holds: 240 * 6 = 1440 is more than 7 * 200 =
        // 1400, so j stays 0 and the yield is the full 40.
        const float yield = k <= 5 ? expectedYield[k - 1] : 40.0F;
        for (int set : {1, 2}) {
            EXPECT_NEAR(v.xAt(set, k), 4.0F * static_cast<float>(k), 1e-4F) << "capacity " << k;
            // Neighbouring drafts differ by 0.2 in yield, so this tolerance still catches a search
            // that stops one step early or late.
            EXPECT_NEAR(v.yAt(set, k), yield, 1e-3F) << "capacity " << 4 * k << " set " << set;
        }
    }
    EXPECT_EQ(graph->text.xMin, 0.0F);
    EXPECT_NEAR(graph->text.xMax, 80.0F, 1e-4F);
    // The y axis ends 1% above the highest yield, 40 * 1.01. The x axis ends at the last capacity
    // with no such margin.
    EXPECT_NEAR(graph->text.yMax, 40.4F, 1e-3F);
    EXPECT_EQ(graph->text.title, "TITLE");
}

TEST(GrossYield, SimulatedAndObservedFlowsMakeTheirOwnCurve) {
    // Observed flows set X; simulated flows that never run dry yield X.
    const std::vector<float> observed = {7.6F, 7.6F, 7.6F, 7.6F, 7.6F, 0, 0, 0, 0, 0, 0, 0};
    // These flows total 120 a year, yet the yield expected is 40: the search starts at the draft
    // X/12 and never tries a higher one, so X caps the curve.
    const std::vector<float> simulated(12, 10.0F);
    const auto graph = qavo::graphs::grossYield({2000, 2000}, {simulated, observed}, kLabels);
    ASSERT_TRUE(graph.has_value());
    EXPECT_NEAR(graph->values.yAt(1, 1), 40.0F, 1e-4F);
    EXPECT_NEAR(graph->values.yAt(2, 1), 6.8F, 1e-3F);
}

TEST(GrossYield, NothingWhenTheMeanAnnualFlowIsTooLowOrNegative) {
    // Both years are constant, so 0.00005 a month is a mean annual flow of 0.0006, positive but
    // still too low to build capacities on.
    for (float q : {0.00005F, 0.0F, -2.0F}) {
        const std::vector<float> flows(24, q);
        EXPECT_FALSE(qavo::graphs::grossYield({1990, 1991}, {flows, flows}, kLabels).has_value()) << q;
    }
    const std::vector<float> flows(12, 1.0F);
    // X comes from the observed flows, so an empty observed series gives no graph even though the
    // simulated flows are usable.
    EXPECT_FALSE(qavo::graphs::grossYield({1990, 1990}, {flows, {}}, kLabels).has_value());
}

TEST(GrossYield, SearchEndsWhenNoDraftCanBeMet) {
    // Negative flows empty any reservoir whatever the draft: the search
    // stops with no yield instead of lowering the draft for ever.
    const std::vector<float> flows = {5.0F, -30.0F, 5.0F, 5.0F, 5.0F, 5.0F, 5.0F, 5.0F, 5.0F, 5.0F, 5.0F, 5.0F};
    // Both arrays start at zero, so a yield reads as 0 below whether the search writes that value
    // or leaves the entry alone.
    std::array<float, 20> capacities{};
    std::array<float, 20> yields{};
    // The 40 is handed in directly and is not the sum of these flows, which is 25. It gives the
    // same capacities 4, 8, ..., 80 as in the yearly case above.
    qavo::graphs::GR_CalcYield(flows, 40.0F, capacities, yields);
    // Capacities of 32 and more hold the 30 taken in month 2; 28 and less
    // cannot, whatever the draft, so the search stops there (32 holds it at a draft below 2).
    for (int k = 1; k <= 20; ++k) {
        // Capacities are expected for all 20 entries, also for those where no draft can be met.
        EXPECT_NEAR(capacities[static_cast<std::size_t>(k - 1)], 4.0F * static_cast<float>(k), 1e-4F);
        // k = 7 is a capacity of 28, less than the 30 taken out in month 2; k = 8 is 32, which
        // leaves 2 for the draft. Above that only the sign of the yield is checked.
        if (k <= 7) {
            EXPECT_EQ(yields[static_cast<std::size_t>(k - 1)], 0.0F) << k;
        } else {
            EXPECT_GT(yields[static_cast<std::size_t>(k - 1)], 0.0F) << k;
        }
    }
}

// ---------------------------------------------------------------- histogram and cumulative frequency

// Twelve observed months with mean 5.0: class width 0.25, classes up to 5.0.
// 0.0 and 0.1 fall in class 1, 0.3 in class 2 and 4.9 in class 20; 5.0 and
// above are in no class but count in the total. Every simulated month is 1.0
// (class 5).
const std::vector<float> kObserved = {7.3F, 0.0F, 0.1F, 0.3F, 4.9F, 5.0F, 6.0F, 6.0F, 6.0F, 8.4F, 8.0F, 8.0F};
// 1.0 lies on the bound between classes 4 and 5 and counts in class 5, because a class includes
// its lower bound and excludes its upper one.
const std::vector<float> kSimulated(12, 1.0F);

TEST(Histogram, ClassesOfWidthAQuarterUpToFive) {
    qavo::graphs::Graph g;
    ASSERT_EQ(qavo::graphs::frequencyGraph(GraphType::Histogram, {kSimulated, kObserved}, kLabels, g),
              HistStatus::Done);
    const auto& v = g.values;
    ASSERT_EQ(v.sets, 2);
    // The outline has one starting point on the axis, two corners for each of the 20 classes, and
    // one closing point back on the axis: 1 + 40 + 1 = 42.
    ASSERT_EQ(v.points, 42);
    const float month = 100.0F / 12.0F;
    // Size 21 lets the index be the class number, 1 to 20; entry 0 is not used.
    std::vector<float> observedClass(21, 0.0F);
    // Each share is taken of all 12 months. The 8 months at 5.0 or more are in no class, so the
    // observed bars add up to 4/12, about 33%, and not to 100.
    observedClass[1] = 2 * month;
    observedClass[2] = month;
    observedClass[20] = month;
    for (int set : {1, 2}) {
        EXPECT_EQ(v.xAt(set, 1), 0.0F);
        EXPECT_EQ(v.yAt(set, 1), 0.0F);
        for (int k = 1; k <= 20; ++k) {
            const float c = set == 2 ? observedClass[static_cast<std::size_t>(k)] : (k == 5 ? 100.0F : 0.0F);
            // Points 2k and 2k + 1 are the left and right top corners of class k. Class 5 has
            // points 10 and 11, at 1.0 and 1.25.
            EXPECT_FLOAT_EQ(v.xAt(set, 2 * k), 0.25F * static_cast<float>(k - 1)) << k;
            EXPECT_FLOAT_EQ(v.xAt(set, 2 * k + 1), 0.25F * static_cast<float>(k)) << k;
            EXPECT_NEAR(v.yAt(set, 2 * k), c, 1e-4F) << "set " << set << " class " << k;
            EXPECT_NEAR(v.yAt(set, 2 * k + 1), c, 1e-4F) << "set " << set << " class " << k;
        }
        EXPECT_FLOAT_EQ(v.xAt(set, 42), 5.0F);
        EXPECT_EQ(v.yAt(set, 42), 0.0F);
    }
    EXPECT_FLOAT_EQ(g.text.xMax, 5.0F);
    // The peak is the simulated class 5 with all months, 100%, and the axis ends 1% above it. Both
    // sets share this range.
    EXPECT_NEAR(g.text.yMax, 101.0F, 1e-3F);
    EXPECT_EQ(g.text.xMin, 0.0F);
    EXPECT_EQ(g.text.yMin, 0.0F);
}

TEST(Histogram, CumulativeCurveStartsAtTheZeroMonths) {
    qavo::graphs::Graph g;
    ASSERT_EQ(qavo::graphs::frequencyGraph(GraphType::CumulativeFrequency, {kSimulated, kObserved}, kLabels, g),
              HistStatus::Done);
    const auto& v = g.values;
    const float month = 100.0F / 12.0F;
    // Observed: one zero month; then 2, 3 and (from 5.0) 4 months.
    EXPECT_EQ(v.xAt(2, 1), 0.0F);
    // The first point counts only months of exactly zero flow. The month of 0.1 joins at the next
    // point, the bound 0.25.
    EXPECT_NEAR(v.yAt(2, 1), month, 1e-4F);
    EXPECT_FLOAT_EQ(v.xAt(2, 2), 0.25F);
    EXPECT_NEAR(v.yAt(2, 2), 2 * month, 1e-4F);
    for (int j = 3; j <= 20; ++j) {
        EXPECT_FLOAT_EQ(v.xAt(2, j), 0.25F * static_cast<float>(j - 1)) << j;
        EXPECT_NEAR(v.yAt(2, j), 3 * month, 1e-4F) << j;
    }
    // The curve is complete at point 21, the bound 5.0. The remaining points repeat it, so the
    // graph keeps the 42 points of the histogram. It ends at 4 months of 12, because flows of 5.0
    // and more are not below the last bound.
    for (int j = 21; j <= 42; ++j) {
        EXPECT_FLOAT_EQ(v.xAt(2, j), 5.0F) << j;
        EXPECT_NEAR(v.yAt(2, j), 4 * month, 1e-4F) << j;
    }
    // Simulated: no zero month; every month at 1.0, reached at the bound 1.25.
    EXPECT_EQ(v.yAt(1, 1), 0.0F);
    // Point 5 is the bound 1.0. Months of exactly 1.0 are not below it, so the curve is still at 0
    // here and jumps to 100 at the next point.
    EXPECT_EQ(v.yAt(1, 5), 0.0F);
    EXPECT_NEAR(v.yAt(1, 6), 100.0F, 1e-4F);
    EXPECT_FLOAT_EQ(v.xAt(1, 6), 1.25F);
    EXPECT_NEAR(g.text.yMax, 101.0F, 1e-3F);
}

TEST(Histogram, ThirtyPercentZeroMonthsStartTheCurveAtThirty) {
    std::vector<float> observed;
    // Three months in every ten are zero: 36 of 120, or 30%. The other 84 at 2.0 give the mean 0.7
    // * 2.0 = 1.4.
    for (int i = 0; i < 120; ++i) observed.push_back(i % 10 < 3 ? 0.0F : 2.0F);
    qavo::graphs::Graph g;
    ASSERT_EQ(qavo::graphs::frequencyGraph(GraphType::CumulativeFrequency, {observed, observed}, kLabels, g),
              HistStatus::Done);
    EXPECT_NEAR(g.values.yAt(2, 1), 30.0F, 1e-3F);
    EXPECT_NEAR(g.values.yAt(1, 1), 30.0F, 1e-3F);
    // The mean 1.4 gives classes up to 2.0: a month of 2.0 lies beyond them.
    EXPECT_FLOAT_EQ(g.text.xMax, 2.0F);
    // The last bound is 2.0 itself, so the months of 2.0 never join and the curve stays flat at
    // its starting 30.
    EXPECT_NEAR(g.values.yAt(2, 42), 30.0F, 1e-3F);
}

TEST(Histogram, RefusesFlowsTooLowForClasses) {
    struct Case {
        float flow;
        HistStatus status;
    };
    // The flows are constant, so each one is also the mean. 0.02 passes the test of the mean but
    // still fails on the range, and 0.5 is the lowest value here that gets classes. Both graph
    // types must answer alike.
    for (const Case& c : {Case{0.0005F, HistStatus::MeanTooLow}, Case{-3.0F, HistStatus::MeanTooLow},
                          Case{0.0F, HistStatus::MeanTooLow}, Case{0.02F, HistStatus::RangeTooLow},
                          Case{0.4F, HistStatus::RangeTooLow}, Case{0.5F, HistStatus::Done}}) {
        const std::vector<float> flows(12, c.flow);
        for (GraphType type : {GraphType::Histogram, GraphType::CumulativeFrequency}) {
            qavo::graphs::Graph g;
            EXPECT_EQ(qavo::graphs::frequencyGraph(type, {flows, flows}, kLabels, g), c.status) << c.flow;
        }
    }
}

// ---------------------------------------------------------------- hydrographs and mean monthly flows

TEST(Hydrographs, MonthlyPointsAtTheEndOfEachMonth) {
    std::vector<float> simulated, observed;
    for (int i = 1; i <= 24; ++i) {
        simulated.push_back(static_cast<float>(i));
        // The observed peak of 50 in month 7 is above the simulated maximum of 24, so the y range
        // shows whether both series were searched.
        observed.push_back(i == 7 ? 50.0F : 1.0F);
    }
    const auto g = qavo::graphs::monthlyHydrograph({1990, 1991}, {simulated, observed}, kLabels);
    ASSERT_EQ(g.values.sets, 2);
    ASSERT_EQ(g.values.points, 24);
    // Month i is plotted at 1990 + i/12. The first point is thus one month inside the range, and
    // month 24 falls exactly on its end, 1992.
    EXPECT_FLOAT_EQ(g.values.xAt(1, 1), 1990.0F + 1.0F / 12.0F);
    EXPECT_FLOAT_EQ(g.values.xAt(2, 24), 1992.0F);
    EXPECT_EQ(g.values.yAt(1, 24), 24.0F);
    EXPECT_EQ(g.values.yAt(2, 7), 50.0F);
    EXPECT_EQ(g.text.xMin, 1990.0F);
    EXPECT_EQ(g.text.xMax, 1992.0F);
    EXPECT_EQ(g.text.yMin, 0.0F);
    EXPECT_FLOAT_EQ(g.text.yMax, 50.5F);  // the observed peak takes part

    // An empty observed series drops the second set, and the range then follows the simulated
    // flows alone: 24 * 1.01 = 24.24.
    const auto one = qavo::graphs::monthlyHydrograph({1990, 1991}, {simulated, {}}, kLabels);
    EXPECT_EQ(one.values.sets, 1);
    EXPECT_FLOAT_EQ(one.text.yMax, 24.24F);
}

TEST(Hydrographs, YearlyTotalsAtTheStartOfEachYear) {
    const std::vector<float> simulated = repeat({1.0F}, 24);
    std::vector<float> observed = repeat({2.0F}, 24);
    // Index 12 is the first month of the second year, so that year totals 10 + 11 * 2 = 32 while
    // the first stays at 24.
    observed[12] = 10.0F;
    const auto g = qavo::graphs::yearlyHydrograph({1990, 1991}, {simulated, observed}, kLabels);
    ASSERT_EQ(g.values.points, 2);
    EXPECT_EQ(g.values.xAt(1, 1), 1990.0F);
    EXPECT_EQ(g.values.xAt(1, 2), 1991.0F);
    EXPECT_EQ(g.values.yAt(1, 1), 12.0F);
    EXPECT_EQ(g.values.yAt(2, 1), 24.0F);
    EXPECT_EQ(g.values.yAt(2, 2), 32.0F);
    // The x range opens one year before the first point and ends on the last one, unlike the
    // monthly graph, which starts at the first year itself.
    EXPECT_EQ(g.text.xMin, 1989.0F);
    EXPECT_EQ(g.text.xMax, 1991.0F);
    EXPECT_FLOAT_EQ(g.text.yMax, 32.32F);
}

TEST(Hydrographs, MeanMonthlyFlowsOverTheYears) {
    const std::vector<float> year1 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // Over one year: the year's own values.
    const auto one = qavo::graphs::meanMonthlyFlows({1975, 1975}, {year1, year1}, kLabels);
    ASSERT_EQ(one.values.points, 12);
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(one.values.xAt(1, m), static_cast<float>(m));
        EXPECT_FLOAT_EQ(one.values.yAt(1, m), static_cast<float>(m));
        EXPECT_FLOAT_EQ(one.values.yAt(2, m), static_cast<float>(m));
    }
    EXPECT_EQ(one.text.xMin, 0.0F);
    EXPECT_EQ(one.text.xMax, 12.0F);
    EXPECT_FLOAT_EQ(one.text.yMax, 12.12F);
    // Over three years: October 1, 2 and 6 give 3; September 12, 12, 0 give 8.
    std::vector<float> three = year1;
    three.insert(three.end(), year1.begin(), year1.end());
    three.insert(three.end(), year1.begin(), year1.end());
    // Months run on without a break from October, so month m of year n (both from 0) is at 12 n +
    // m: 12 and 24 are Octobers, 35 is the last September.
    three[12] = 2;
    three[24] = 6;
    three[35] = 0;
    const auto g = qavo::graphs::meanMonthlyFlows({1975, 1977}, {three, {}}, kLabels);
    EXPECT_EQ(g.values.sets, 1);
    EXPECT_FLOAT_EQ(g.values.yAt(1, 1), 3.0F);
    EXPECT_FLOAT_EQ(g.values.yAt(1, 12), 8.0F);
}

// ---------------------------------------------------------------- scatter diagram

TEST(Scatter, CoefficientOfEfficiency) {
    struct Case {
        std::vector<float> observed;
        std::vector<float> simulated;
        float e;
    };
    // The efficiency is 1 - S_err/S_obs, with S_obs taken about the observed mean. In the third
    // case the errors 2 and 2 give 8 against 2, so 1 - 4 = -3: there is no lower limit at 0.
    const Case cases[] = {
        {{1, 2, 3, 4}, {1, 2, 3, 4}, 1.0F},       // perfect
        {{1, 2, 3, 4}, {2.5F, 2.5F, 2.5F, 2.5F}, 0.0F},  // the observed mean
        {{1, 3}, {3, 1}, -3.0F},                 // S_obs 2, S_err 8
        {{0, 2, 4}, {1, 2, 3}, 0.75F},           // S_obs 8, S_err 2
    };
    // The observed series comes first here, while RouteSeries holds the simulated one first. The
    // order matters: the last case with its arguments swapped would give 0 and not 0.75.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(qavo::graphs::efficiency(c.observed, c.simulated), c.e);
    // Constant observed flows make S_obs zero, and dividing the error sum 2 by it gives no finite
    // number. Code that uses the result has to expect this.
    EXPECT_FALSE(std::isfinite(qavo::graphs::efficiency(std::vector<float>{2, 2, 2}, std::vector<float>{1, 2, 3})));
}

TEST(Scatter, SimulatedAgainstObservedWithCommonRange) {
    std::vector<float> observed = repeat({1.0F, 3.0F}, 6);
    std::vector<float> simulated = repeat({3.0F, 1.0F}, 6);
    // Month 6 is the only one that breaks the pattern. Its 9 is the highest value of either series
    // and sets the range.
    simulated[5] = 9.0F;
    const auto g = qavo::graphs::scatterDiagram({1980, 1980}, {simulated, observed}, kLabels);
    ASSERT_EQ(g.values.sets, 1);
    ASSERT_EQ(g.values.points, 12);
    EXPECT_EQ(g.values.xAt(1, 1), 1.0F);
    EXPECT_EQ(g.values.yAt(1, 1), 3.0F);
    EXPECT_EQ(g.values.yAt(1, 6), 9.0F);
    // The observed flows reach only 3, but both axes get the common maximum 9 * 1.01, so equal
    // flows lie on the diagonal of the plot.
    EXPECT_FLOAT_EQ(g.text.xMax, 9.09F);
    EXPECT_FLOAT_EQ(g.text.yMax, 9.09F);
    EXPECT_EQ(g.text.xMin, 0.0F);
    EXPECT_FLOAT_EQ(g.text.efficiency, qavo::graphs::efficiency(observed, simulated));
}

// ---------------------------------------------------------------- reservoir and station plots

TEST(Reservoir, DraftAboveAndStorageInPercentBelow) {
    // One draft and one storage stand out from otherwise constant series, in different months, so
    // a mix-up of sets or months shows in the values below.
    std::vector<float> drafts(12, 2.0F);
    drafts[3] = 4.0F;
    std::vector<float> storages(12, 50.0F);
    storages[0] = 200.0F;
    const auto g = qavo::graphs::reservoirPlot({1990, 1990}, drafts, storages, 200.0F,
                                               {"DAM", "X", " ", "ACTUAL DRAFT", "STORAGE STATE"});
    ASSERT_EQ(g.values.sets, 2);
    ASSERT_EQ(g.values.points, 12);
    EXPECT_FLOAT_EQ(g.values.xAt(1, 1), 1990.0F + 1.0F / 12.0F);
    EXPECT_EQ(g.values.yAt(1, 4), 4.0F);
    // Storage is plotted as a percentage of the capacity 200: 200 gives 100 and 50 gives 25.
    // Drafts in the first set keep their own units.
    EXPECT_FLOAT_EQ(g.values.yAt(2, 1), 100.0F);
    EXPECT_FLOAT_EQ(g.values.yAt(2, 2), 25.0F);
    // The upper range comes from the drafts alone, 4 * 1.01; the storages have their own fixed
    // range up to 100.
    EXPECT_FLOAT_EQ(g.text.yMax, 4.04F);
    EXPECT_EQ(g.text.lowerYMax, 100.0F);
    EXPECT_EQ(g.text.xMin, 1990.0F);
    EXPECT_EQ(g.text.xMax, 1991.0F);
    EXPECT_EQ(g.text.upperTitle, "ACTUAL DRAFT");
    EXPECT_EQ(g.text.storageTitle, "STORAGE STATE");
}

TEST(Reservoir, NoCapacityGivesAnEmptyStoragePanel) {
    const std::vector<float> drafts(12, 1.0F);
    const std::vector<float> storages(12, 5.0F);
    // A capacity of 0 cannot serve as a divisor for the percentages. The storages of 5 must come
    // out as 0, neither infinite nor NaN, and the lower axis keeps its 100.
    const auto g = qavo::graphs::reservoirPlot({1990, 1990}, drafts, storages, 0.0F, kLabels);
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(g.values.yAt(2, i), 0.0F) << i;
    EXPECT_EQ(g.text.lowerYMax, 100.0F);
}

TEST(StationPlots, TemporalBarsAndGeographicPoints) {
    const std::vector<float> counts = {1, 2, 3, 3, 2, 2};
    // One count is given for each year from 1920 to 1925, and the 3.0 is the number of listed
    // files.
    const auto t = qavo::graphs::temporalStationPlot({1920, 1925}, counts, 3.0F, kLabels);
    ASSERT_EQ(t.values.points, 6);
    EXPECT_EQ(t.values.xAt(1, 1), 1920.0F);
    EXPECT_EQ(t.values.xAt(1, 6), 1925.0F);
    EXPECT_EQ(t.values.yAt(1, 3), 3.0F);
    EXPECT_EQ(t.text.xMin, 1920.0F);
    // The range goes one year past the last point, which leaves the bar of 1925 its full width.
    EXPECT_EQ(t.text.xMax, 1926.0F);
    // The number of files is the top of the axis as it stands, without the 1% margin of the flow
    // graphs.
    EXPECT_EQ(t.text.yMax, 3.0F);
    // A count above the number of listed files widens the range.
    EXPECT_EQ(qavo::graphs::temporalStationPlot({1920, 1925}, counts, 2.0F, kLabels).text.yMax, 3.0F);

    const qavo::graphs::StationPoint stations[] = {{19.0F, -34.5F}, {20.5F, -33.0F}};
    // The limits are given as x from, x to, y from, y to, and are taken over unchanged rather than
    // worked out from the stations.
    const auto g = qavo::graphs::geographicStationPlot(stations, {18.5F, 21.0F, -35.0F, -32.5F}, kLabels);
    ASSERT_EQ(g.values.sets, 1);
    ASSERT_EQ(g.values.points, 2);
    EXPECT_EQ(g.values.xAt(1, 2), 20.5F);
    EXPECT_EQ(g.values.yAt(1, 2), -33.0F);
    EXPECT_EQ(g.text.xMin, 18.5F);
    EXPECT_EQ(g.text.xMax, 21.0F);
    EXPECT_EQ(g.text.yMin, -35.0F);
    EXPECT_EQ(g.text.yMax, -32.5F);
}

TEST(TextBlock, TitlesAreCutToTheirFields) {
    // 80 characters are more than the widest field, 64, so every title has to be cut. The labels
    // go through a hydrograph, which shows that the panel titles are cut there too.
    const std::string longText(80, 'A');
    const auto g = qavo::graphs::monthlyHydrograph({1990, 1990}, {std::vector<float>(12, 1.0F), {}},
                                                   {longText, longText, longText, longText, longText});
    EXPECT_EQ(g.text.title.size(), 40u);
    EXPECT_EQ(g.text.xTitle.size(), 25u);
    EXPECT_EQ(g.text.yTitle.size(), 25u);
    EXPECT_EQ(g.text.upperTitle.size(), 64u);
    EXPECT_EQ(g.text.storageTitle.size(), 64u);
}

}  // namespace
