/*
 * Reduces a run of monthly flows to annual and seasonal statistics. The flows lie end to end,
 * kMonths to a year, and both calculations cut them into years through yearsIn and annualTotal.
 * furtherStatistics takes the mean and standard deviation as arguments, so they have to be worked
 * out from the same flows beforehand, as basicStatistics does. Nothing is kept between calls, and
 * a statistic the input cannot support stays at its default.
 */
#include "statistics/statistics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace qavo::statistics {

namespace {

// An annual total below this counts as kLogFloor for the logarithms.
constexpr float kLogLimit = 0.00001f;
constexpr float kLogFloor = 0.01f;
// A month's share of the year when the flow is spread evenly, percent.
constexpr float kEvenShare = 8.333333f;
// A month's part of the mean annual runoff.
constexpr float kMonthOfYear = 0.0833333f;
// The simulated serial correlation is 0 up to this mean annual runoff.
constexpr float kSimulatedMarLimit = 0.001f;

// Counts years from 0 and checks no bounds, so `year` must be below yearsIn of the same flows.
float annualTotal(std::span<const float> flows, int year) {
    float total = 0.0f;
    const std::size_t first = static_cast<std::size_t>(year) * kMonths;
    for (std::size_t m = 0; m < kMonths; ++m) total += flows[first + m];
    return total;
}

// The square root of a variance, 0 when rounding made it negative.
float deviation(float variance) { return variance < 0.0f ? 0.0f : std::sqrt(variance); }

}  // namespace

// The division drops an unfinished last year: 30 flows make 2 years and the last 6 are ignored.
int yearsIn(std::span<const float> flows) { return static_cast<int>(flows.size() / kMonths); }

BasicStatistics basicStatistics(std::span<const float> flows) {
    BasicStatistics s;
    const int n = yearsIn(flows);
    if (n == 0) return s;

    float total = 0.0f;
    float squares = 0.0f;
    float logs = 0.0f;
    float squaredLogs = 0.0f;
    std::array<float, kMonths> monthly{};
    for (int y = 0; y < n; ++y) {
        float a = annualTotal(flows, y);
        total += a;
        squares += a * a;
        // Applied after the plain sums are updated, so the floor changes only the logarithms,
        // which do not exist for 0 or less.
        if (a < kLogLimit) a = kLogFloor;
        const float l = std::log10(a);
        logs += l;
        squaredLogs += l * l;
        for (std::size_t m = 0; m < kMonths; ++m) monthly[m] += flows[static_cast<std::size_t>(y) * kMonths + m];
    }

    const float years = static_cast<float>(n);
    s.mar = total / years;
    s.meanLog = logs / years;
    if (n > 1) {
        const float spare = static_cast<float>(n - 1);
        s.stdDev = deviation((squares - total * total / years) / spare);
        s.stdDevLog = deviation((squaredLogs - logs * logs / years) / spare);
    }

    // A series without flow has no shares and no seasonality.
    if (total == 0.0f) return s;
    for (std::size_t m = 0; m < kMonths; ++m) s.shares[m] = 100.0f * monthly[m] / total;
    // Both extremes start at 0, so the index is never negative: shares that only climb above the
    // even spread are measured from 0.
    float running = 0.0f;
    float highest = 0.0f;
    float lowest = 0.0f;
    for (float share : s.shares) {
        running = running + share - kEvenShare;
        highest = std::max(highest, running);
        lowest = std::min(lowest, running);
    }
    s.seasonalIndex = highest - lowest;
    return s;
}

FurtherStatistics furtherStatistics(std::span<const float> flows, float mar, float stdDev, Series series) {
    FurtherStatistics s;
    const int n = yearsIn(flows);
    if (mar != 0.0f) s.variability = 100.0f * stdDev / mar;
    if (n == 0) return s;

    float squares = 0.0f;
    float cubes = 0.0f;
    float products = 0.0f;
    float previous = 0.0f;
    float first = 0.0f;
    float last = 0.0f;
    for (int y = 0; y < n; ++y) {
        const float a = annualTotal(flows, y);
        squares += a * a;
        const float departure = a - mar;
        cubes += departure * departure * departure;
        if (y == 0) first = a;
        else products += previous * a;
        previous = a;
        last = a;
    }

    const float years = static_cast<float>(n);
    // With two years or fewer the divisor (n - 1) * (n - 2) would be 0.
    if (n > 2 && stdDev != 0.0f) {
        s.skewness = (years * cubes / static_cast<float>((n - 1) * (n - 2))) / (stdDev * stdDev * stdDev);
    }

    if (mar != 0.0f) {
        const float monthlyMean = mar * kMonthOfYear;
        float running = 0.0f;
        float highest = 0.0f;
        float lowest = 0.0f;
        for (std::size_t p = 0; p < static_cast<std::size_t>(n) * kMonths; ++p) {
            running = running + flows[p] - monthlyMean;
            highest = std::max(highest, running);
            lowest = std::min(lowest, running);
        }
        s.range = 100.0f * (highest - lowest) / mar;
    }

    if (n > 1) {
        const float c0 = (squares - mar * mar * years) / years;
        const float total = mar * years;
        // The sum of (previous - mar) * (next - mar) over the n - 1 neighbouring pairs, multiplied
        // out so that one pass over the years is enough. Totals 10 and 30 have mar 20 and products
        // 300: (300 - 20 * (20 + 20) + 400) / 2 would miscount, since the bracket is (30 + 10),
        // the totals without the first and without the last; c1 is -50, c0 is 100.
        float c1 = (products - mar * ((total - first) + (total - last)) + static_cast<float>(n - 1) * (mar * mar)) /
                   years;
        const float limit = series == Series::Observed ? 0.0f : kSimulatedMarLimit;
        if (mar <= limit) c1 = 0.0f;
        if (c0 != 0.0f) s.serialCorrelation = c1 / c0;
    }
    return s;
}

PeriodRange periodsOf(int startYear, int firstYear, int lastYear) {
    PeriodRange r;
    // Periods count from 1: with a start in 1972, the year 1974 begins at period 25.
    r.firstPeriod = (firstYear - startYear) * kMonths + 1;
    r.years = std::max(0, lastYear - firstYear + 1);
    return r;
}

}  // namespace qavo::statistics
