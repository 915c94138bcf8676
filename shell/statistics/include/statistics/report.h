// The layout of the route statistics report, line by line: the title block,
// the date, the table of the nine flow statistics, and the monthly flows of
// the route year by year with their shares of the total. Plain text, no
// files: the callers write the lines where they belong.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "statistics/statistics.h"

namespace qavo::statistics {

// The line that starts a new page.
inline constexpr std::string_view kFormFeedLine = "\f";

// The cells of one series in the table of flow statistics, 12 characters
// each, in table order: MAR, standard deviation, coefficient of
// variability, skewness, range, serial correlation, mean of logs, standard
// deviation of logs, seasonal index.
constexpr int kTableStatistics = 9;
using StatisticsCells = std::array<std::string, kTableStatistics>;

// The statistics formatted as the table shows them (2 decimals, 4 for the
// skewness, the serial correlation and the two log statistics); asterisks
// fill a cell whose value does not fit.
StatisticsCells valueCells(const BasicStatistics& basic, const FurtherStatistics& further);
// The cells of a series that is not there: blanks.
StatisticsCells blankCells();

// An empty line, the title naming the network (3 characters) and its rule.
std::vector<std::string> titleBlock(std::string_view network);
// "DATE: 2001/03/05" at the right of the page.
std::string dateLine(int year, int month, int day);

// Two empty lines, the heading of the table of route `route` with its rule,
// the observations file the observed statistics come from (its name as
// given; none: blanks), and an empty line.
std::vector<std::string> flowStatisticsHeading(int route, std::optional<std::string_view> observationsFile);
// The table of the nine flow statistics, observed beside simulated (34 lines).
std::vector<std::string> flowStatisticsTable(const StatisticsCells& observed, const StatisticsCells& simulated);

// The monthly flows of a route: the simulated flows of every year with,
// for a gauged route, the observed flows and their flags beneath, then the
// monthly shares of the total.
struct MonthlyFlows {
    int route = 0;
    std::string_view label;                 // beside the heading: the station's name (20 characters)
    int firstYear = 0;                      // the year of the first 12 flows
    std::span<const float> simulated;       // 12 a year, October first
    std::array<float, kMonths> simulatedShares{};
    // A gauged route: its observed flows, flags and shares.
    bool gauged = false;
    std::span<const float> observed;        // as many as `simulated`
    std::span<const char> flags;            // one for each observed flow
    std::array<float, kMonths> observedShares{};
};
// A form feed line, the heading, the year lines, and the share lines.
std::vector<std::string> monthlyFlowsSection(const MonthlyFlows& flows);

}  // namespace qavo::statistics
