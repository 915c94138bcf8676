// The route statistics of small series, worked by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "statistics/statistics.h"

namespace {

using qavo::statistics::basicStatistics;
using qavo::statistics::BasicStatistics;
using qavo::statistics::furtherStatistics;
using qavo::statistics::FurtherStatistics;
using qavo::statistics::Series;

// Years of monthly flows, each year given by its 12 flows.
std::vector<float> years(std::initializer_list<std::vector<float>> list) {
    std::vector<float> flows;
    for (const std::vector<float>& year : list) flows.insert(flows.end(), year.begin(), year.end());
    return flows;
}
std::vector<float> even(float monthly) { return std::vector<float>(12, monthly); }
std::vector<float> october(float total) {
    std::vector<float> year(12, 0.0f);
    year[0] = total;
    return year;
}

// Close to the hand-worked value, to the precision of single-precision
// sums (a standard deviation loses digits to the difference of two sums).
void expectClose(float actual, double expected, const std::string& what) {
    const double tolerance = 2e-5 * std::max(1.0, std::fabs(expected));
    EXPECT_NEAR(actual, expected, tolerance) << what;
}

struct BasicCase {
    const char* name;
    std::vector<float> flows;
    double mar, meanLog, stdDev, stdDevLog, seasonalIndex;
};

TEST(RouteStatistics, BasicStatisticsOfSmallSeries) {
    const std::vector<BasicCase> cases = {
        // Annual totals 12 and 24: logs 1.0791812 and 1.3802112.
        {"two even years", years({even(1.0f), even(2.0f)}), 18.0, 1.2296962, std::sqrt(72.0), 0.2128616, 0.0},
        // Totals 12, 12, 36: T = 60, Q = 1584, S^2 = (1584 - 3600 / 3) / 2 = 192.
        {"a wet third year", years({even(1.0f), even(1.0f), even(3.0f)}), 20.0, (2 * 1.0791812 + 1.5563025) / 3,
         std::sqrt(192.0), 0.2754661, 0.0},
        // Every month dry: log10 of 0.01 for each year.
        {"all zero", years({even(0.0f), even(0.0f), even(0.0f)}), 0.0, -2.0, 0.0, 0.0, 0.0},
        // A dry year counts as 0.01 in the logs (-2), then 1 and 2:
        // L = 1, L2 = 9, S_log^2 = (9 - 1 / 3) / 2; T = 110, Q = 10100.
        {"a dry year", years({even(0.0f), october(10.0f), october(100.0f)}), 110.0 / 3, 1.0 / 3,
         std::sqrt((10100.0 - 12100.0 / 3) / 2), std::sqrt((9.0 - 1.0 / 3) / 2), 91.666667},
        // A negative total counts in the sums but as 0.01 in the logs:
        // totals -5 and 15, T = 10, Q = 250, logs -2 and 1.1760913.
        {"a negative year", years({october(-5.0f), october(15.0f)}), 5.0, (-2.0 + 1.1760913) / 2, std::sqrt(200.0),
         (1.1760913 + 2.0) / std::sqrt(2.0), 91.666667},
        // One year: no spread; all the flow in October makes the running
        // sum of shares climb to 91.67 and fall back to 0.
        {"one year", years({october(12.0f)}), 12.0, 1.0791812, 0.0, 0.0, 91.666667},
        {"no year", {}, 0.0, 0.0, 0.0, 0.0, 0.0},
    };
    for (const BasicCase& c : cases) {
        const BasicStatistics s = basicStatistics(c.flows);
        expectClose(s.mar, c.mar, std::string(c.name) + ": MAR");
        expectClose(s.meanLog, c.meanLog, std::string(c.name) + ": mean of logs");
        expectClose(s.stdDev, c.stdDev, std::string(c.name) + ": standard deviation");
        expectClose(s.stdDevLog, c.stdDevLog, std::string(c.name) + ": standard deviation of logs");
        expectClose(s.seasonalIndex, c.seasonalIndex, std::string(c.name) + ": seasonal index");
    }
}

TEST(RouteStatistics, MonthlySharesAndSeasonalIndex) {
    // Even flows: every share is 8.333333 %, the index exactly 0.
    const BasicStatistics flat = basicStatistics(years({even(3.0f), even(3.0f)}));
    for (float share : flat.shares) EXPECT_FLOAT_EQ(share, 8.333333f);
    EXPECT_EQ(flat.seasonalIndex, 0.0f);

    // Half the flow in October, half in April: the running sum rises to
    // 41.67 in October, falls to 0 by March, rises to 41.67 in April and
    // falls back to 0: the index is 41.67.
    std::vector<float> year(12, 0.0f);
    year[0] = 6.0f;
    year[6] = 6.0f;
    const BasicStatistics twoPeaks = basicStatistics(years({year}));
    EXPECT_FLOAT_EQ(twoPeaks.shares[0], 50.0f);
    EXPECT_FLOAT_EQ(twoPeaks.shares[6], 50.0f);
    EXPECT_FLOAT_EQ(twoPeaks.shares[3], 0.0f);
    expectClose(twoPeaks.seasonalIndex, 41.666667, "two peaks");

    // Only September wet: the running sum falls to -91.67 first.
    std::vector<float> late(12, 0.0f);
    late[11] = 5.0f;
    expectClose(basicStatistics(years({late})).seasonalIndex, 91.666667, "September");

    // A total of 0: no shares.
    const BasicStatistics dry = basicStatistics(years({even(0.0f)}));
    for (float share : dry.shares) EXPECT_EQ(share, 0.0f);
}

TEST(RouteStatistics, FurtherStatisticsOfSmallSeries) {
    // Totals 12, 12, 36 (MAR 20, S^2 = 192): departures -8, -8, 16.
    const std::vector<float> flows = years({even(1.0f), even(1.0f), even(3.0f)});
    const BasicStatistics b = basicStatistics(flows);
    const FurtherStatistics f = furtherStatistics(flows, b, Series::Simulated);
    expectClose(f.variability, 100.0 * std::sqrt(192.0) / 20.0, "variability");
    // C = 2 (-512) + 4096 = 3072; (3 C / (2 x 1)) / S^3 = 4608 / 192^1.5 = sqrt(3).
    expectClose(f.skewness, std::sqrt(3.0), "skewness");
    // Each month departs by 1 - 20 / 12 for 24 months, then by 3 - 20 / 12:
    // the running sum falls to -16 and climbs back to 0; 100 x 16 / 20.
    EXPECT_NEAR(f.range, 80.0, 1e-3);
    // c0 = (1584 - 400 x 3) / 3 = 128; P = 144 + 432;
    // c1 = (576 - 20 x (48 + 24) + 2 x 400) / 3 = -64 / 3.
    expectClose(f.serialCorrelation, (-64.0 / 3) / 128.0, "serial correlation");

    // Symmetric departures: no skewness.
    const std::vector<float> symmetric = years({even(1.0f), even(2.0f), even(3.0f)});
    EXPECT_NEAR(furtherStatistics(symmetric, basicStatistics(symmetric), Series::Observed).skewness, 0.0f, 1e-6);
}

TEST(RouteStatistics, FurtherStatisticsAtTheEdges) {
    // Two years: no skewness (N - 2 = 0); the serial correlation of two
    // totals is -0.5.
    const std::vector<float> two = years({october(10.0f), october(30.0f)});
    const FurtherStatistics f2 = furtherStatistics(two, basicStatistics(two), Series::Observed);
    EXPECT_EQ(f2.skewness, 0.0f);
    expectClose(f2.serialCorrelation, -0.5, "two years");

    // One year: no spread, so no skewness and no serial correlation.
    const std::vector<float> one = years({october(10.0f)});
    const FurtherStatistics f1 = furtherStatistics(one, basicStatistics(one), Series::Observed);
    EXPECT_EQ(f1.variability, 0.0f);
    EXPECT_EQ(f1.skewness, 0.0f);
    EXPECT_EQ(f1.serialCorrelation, 0.0f);

    // A mean annual runoff of 0: no variability and no range.
    const std::vector<float> dry = years({even(0.0f), even(0.0f), even(0.0f)});
    const FurtherStatistics f0 = furtherStatistics(dry, basicStatistics(dry), Series::Simulated);
    EXPECT_EQ(f0.variability, 0.0f);
    EXPECT_EQ(f0.range, 0.0f);
    EXPECT_EQ(f0.serialCorrelation, 0.0f);

    // A tiny mean annual runoff: the simulated serial correlation is cut
    // off at 0.001, the observed one only at 0.
    const std::vector<float> tiny = years({october(0.0003f), october(0.0007f)});
    const BasicStatistics bt = basicStatistics(tiny);
    EXPECT_NEAR(furtherStatistics(tiny, bt, Series::Observed).serialCorrelation, -0.5f, 1e-3);
    EXPECT_EQ(furtherStatistics(tiny, bt, Series::Simulated).serialCorrelation, 0.0f);
}

TEST(RouteStatistics, PeriodsOfAYearRange) {
    const qavo::statistics::PeriodRange r = qavo::statistics::periodsOf(1972, 1975, 1977);
    EXPECT_EQ(r.firstPeriod, 37);
    EXPECT_EQ(r.years, 3);
    EXPECT_EQ(qavo::statistics::periodsOf(1972, 1972, 1972).firstPeriod, 1);
    EXPECT_EQ(qavo::statistics::periodsOf(1972, 1975, 1974).years, 0);
}

}  // namespace
