// Route statistics: the flow statistics of one monthly series (observed or
// simulated) over a range of whole hydrological years, October to September.
//
// Plain computations over the series handed in: no kit, no files, no
// messages. Every sum and quotient is taken in single precision, in the
// order the program has always used, so that both programs that show these
// statistics (QAVO2000's statistics dialog and files, QAVO90's calibration
// menu) give the same figures to the last bit.
#pragma once

#include <array>
#include <span>

namespace qavo::statistics {

constexpr int kMonths = 12;

// The two series compared. Their serial correlation is cut off at different
// mean annual runoffs.
enum class Series { Observed = 1, Simulated = 2 };

// The basic statistics of a series.
struct BasicStatistics {
    float mar = 0.0f;            // mean annual runoff
    float meanLog = 0.0f;        // mean of log10 of the annual totals
    float stdDev = 0.0f;         // standard deviation of the annual totals
    float stdDevLog = 0.0f;      // standard deviation of log10 of the annual totals
    float seasonalIndex = 0.0f;  // index of seasonal variability, percent
    std::array<float, kMonths> shares{};  // each month's share of the total, percent, October first
};

// The further statistics of a series, built on its mean annual runoff and
// standard deviation.
struct FurtherStatistics {
    float variability = 0.0f;        // coefficient of variability S / MAR, percent
    float skewness = 0.0f;           // coefficient of skewness of the annual totals
    float range = 0.0f;              // range of the running sum of monthly departures, percent of MAR
    float serialCorrelation = 0.0f;  // lag-one serial correlation of the annual totals
};

// The number of whole years a series of monthly flows covers (a part year at
// its end is not counted).
int yearsIn(std::span<const float> flows);

// The basic statistics of the monthly flows of N whole years, October first.
// An annual total below 0.00001 (a negative one too) counts as 0.01 for the
// logarithms. With no year every result is 0; with one year the standard
// deviations are 0; with a total of 0 the shares and the seasonal index are 0.
BasicStatistics basicStatistics(std::span<const float> flows);

// The further statistics of the same flows, from the mean annual runoff and
// standard deviation of their basic statistics. The skewness needs three
// years and the serial correlation two; with fewer they are 0.
FurtherStatistics furtherStatistics(std::span<const float> flows, float mar, float stdDev, Series series);
inline FurtherStatistics furtherStatistics(std::span<const float> flows, const BasicStatistics& basic,
                                           Series series) {
    return furtherStatistics(flows, basic.mar, basic.stdDev, series);
}

// The Time Periods of a year range: the first period (October of `firstYear`
// in a run that starts in `startYear`) and the number of years.
struct PeriodRange {
    int firstPeriod = 1;
    int years = 0;
};
PeriodRange periodsOf(int startYear, int firstYear, int lastYear);

}  // namespace qavo::statistics
