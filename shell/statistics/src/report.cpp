/*
 * Builds the report as lines of fixed-width text, which callers write out in order. The small
 * helpers make pieces of known width, and the columns line up only because those widths add up, so
 * a change in one piece must be matched in the rows above and below it. valueCells or blankCells
 * supply the cells that flowStatisticsTable sets into its rows, while monthlyFlowsSection formats
 * its own figures.
 */
#include "statistics/report.h"

#include <cstddef>

#include "services/fortran.h"

namespace qavo::statistics {

namespace {

namespace ft = fortran;

// The two blanks that follow a cell bring it to 14 columns, the width of the empty cells in
// emptyColumns.
constexpr int kCellWidth = 12;

// The count must not be negative: the cast would turn it into an enormous length.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
std::string repeated(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

// The text padded with blanks or cut to `width` characters.
std::string field(std::string_view text, std::size_t width) {
    std::string s(text.substr(0, width));
    s.resize(width, ' ');
    return s;
}

// Three empty cells of the value columns.
std::string emptyColumns() {
    std::string s;
    for (int k = 0; k < 3; ++k) s += blanks(14) + "|";
    return s;
}

// The outer bars stand in columns 6 and 75. The 68 dashes of rule fill columns 7 to 74, just
// between them.
std::string spacer() { return blanks(5) + "|" + blanks(23) + "|" + emptyColumns(); }
std::string rule() { return blanks(6) + repeated('-', 68); }

// A row of the table that carries values, and a row that only continues the
// text of the row above it.
std::string valueRow(std::string_view text, const std::string& observed, const std::string& simulated,
                     std::string_view end = "  |") {
    // The text has to be 40 characters, from the first bar to the one after the units, or the
    // value columns shift: 5 + 40 + 15 + 15 = 75.
    return blanks(5) + std::string(text) + observed + "  |" + simulated + std::string(end);
}
// Here the text is 25 characters, the index column with its two bars; the units and value columns
// follow empty.
std::string textRow(std::string_view text) { return blanks(5) + std::string(text) + emptyColumns(); }

// Reads twelve flows from first on without a bounds check, so the caller must know that the whole
// year is there.
float sumOfYear(std::span<const float> flows, std::size_t first) {
    float total = 0.0f;
    for (std::size_t m = 0; m < kMonths; ++m) total += flows[first + m];
    return total;
}

}  // namespace

// flowStatisticsTable picks the cells by position, so this order is tied to its rows: cell 3, for
// example, must be the skewness.
StatisticsCells valueCells(const BasicStatistics& basic, const FurtherStatistics& further) {
    return {
        ft::F(basic.mar, kCellWidth, 2),
        ft::F(basic.stdDev, kCellWidth, 2),
        ft::F(further.variability, kCellWidth, 2),
        ft::F(further.skewness, kCellWidth, 4),
        ft::F(further.range, kCellWidth, 2),
        ft::F(further.serialCorrelation, kCellWidth, 4),
        ft::F(basic.meanLog, kCellWidth, 4),
        ft::F(basic.stdDevLog, kCellWidth, 4),
        ft::F(basic.seasonalIndex, kCellWidth, 2),
    };
}

// The blanks are as wide as a value, which keeps the bars in place when a series is absent.
StatisticsCells blankCells() {
    StatisticsCells cells;
    cells.fill(blanks(kCellWidth));
    return cells;
}

std::vector<std::string> titleBlock(std::string_view network) {
    return {
        "",
        blanks(25) + "QAVO 2000 : Results for System " + field(network, 3),
        blanks(25) + repeated('=', 34),
    };
}

std::string dateLine(int year, int month, int day) {
    const auto twoDigits = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    // The line ends in column 114, where the yearly totals of the monthly flows end as well.
    return blanks(98) + "DATE: " + ft::I(year, 4) + "/" + twoDigits(month) + "/" + twoDigits(day);
}

std::vector<std::string> flowStatisticsHeading(int route, std::optional<std::string_view> observationsFile) {
    return {
        "",
        "",
        blanks(25) + "FLOW STATISTICS : ROUTE NO." + ft::I(route, 3) + blanks(14),
        blanks(25) + repeated('-', 30),
        blanks(5) + "Observations file:" + (observationsFile ? std::string(*observationsFile) : blanks(100)),
        "",
    };
}

// Each statistic has its values on the first row of its name; a name that needs a second row
// continues in a textRow with empty columns. Both arguments must hold cells of 12 characters, as
// valueCells and blankCells give.
std::vector<std::string> flowStatisticsTable(const StatisticsCells& o, const StatisticsCells& s) {
    const std::string sp = spacer();
    return {
        rule(),
        sp,
        blanks(5) + "|" + blanks(9) + "INDEX" + blanks(9) + "|" + blanks(5) + "UNITS" + blanks(4) + "|" + blanks(3) +
            "OBSERVED " + blanks(2) + "|" + blanks(3) + "SIMULATED" + blanks(2) + "|",
        sp,
        rule(),
        sp,
        valueRow("|  MEAN ANNUAL RUNOFF   |  M**3*10**6  |", o[0], s[0]),
        textRow("|     ( M A R )" + blanks(9) + "|"),
        sp,
        valueRow("|  STANDARD DEVIATION   |  M**3*10**6  |", o[1], s[1]),
        textRow("|  OF ANNUAL FLOWS (S)  |"),
        sp,
        valueRow("|  COEFFICIENT OF       |  PERCENT" + blanks(5) + "|", o[2], s[2]),
        textRow("|  VARIABILITY (S/MAR)  |"),
        sp,
        valueRow("|  COEFF. OF SKEWNESS   |" + blanks(7) + "-" + blanks(6) + "|", o[3], s[3]),
        sp,
        valueRow("|  RANGE" + blanks(16) + "|  PERCENT MAR |", o[4], s[4], "  | "),
        sp,
        valueRow("|  AUTOCORRELATION COEFF|" + blanks(7) + "-" + blanks(6) + "|", o[5], s[5]),
        textRow("|  OF ANNUAL FLOWS" + blanks(6) + "|"),
        sp,
        sp,
        valueRow("|  MEAN OF LOGS OF" + blanks(6) + "| (M**3*10**6) |", o[6], s[6]),
        textRow("|  ANNUAL FLOWS" + blanks(9) + "|"),
        sp,
        valueRow("|  STD. DEV. OF LOGS    |" + blanks(7) + "-" + blanks(6) + "|", o[7], s[7]),
        textRow("|  OF ANNUAL FLOWS" + blanks(6) + "|"),
        sp,
        sp,
        valueRow("|  INDEX OF SEASONAL    |  PERCENT     |", o[8], s[8]),
        textRow("|  VARIABILITY" + blanks(10) + "|"),
        sp,
        rule(),
    };
}

// The simulated flows decide how many years are listed. Observed flows or flags that run short do
// not shorten the list: they are shown as 0.00 and blank.
std::vector<std::string> monthlyFlowsSection(const MonthlyFlows& f) {
    std::vector<std::string> out{
        std::string(kFormFeedLine),
        blanks(20) + "SIMULATED MONTHLY FLOWS : ROUTE NO." + ft::I(f.route, 3) + blanks(15) + field(f.label, 20),
        blanks(20) + repeated('-', 38),
        "",
        "    YEAR    OCT     NOV     DEC     JAN     FEB     MAR     APR     MAY     JUN     JUL     AUG     SEP     "
        "TOTAL",
        "",
    };

    // A part year at the end is not counted, so the twelve simulated flows read for each year
    // below are there.
    const int years = yearsIn(f.simulated);
    for (int y = 0; y < years; ++y) {
        const std::size_t first = static_cast<std::size_t>(y) * kMonths;
        std::string line = ft::I(f.firstYear + y, 8);
        for (std::size_t m = 0; m < kMonths; ++m) line += ft::F(f.simulated[first + m], 8, 2);
        line += ft::F(sumOfYear(f.simulated, first), 10, 2);
        out.push_back(std::move(line));
        if (!f.gauged) continue;

        // These 9 characters and a flow of 7 end in column 16, right under the simulated flow (8 +
        // 8); the flag takes the next column.
        std::string obs = " (OBS. = ";
        for (std::size_t m = 0; m < kMonths; ++m) {
            const std::size_t p = first + m;
            obs += ft::F(p < f.observed.size() ? f.observed[p] : 0.0f, 7, 2);
            obs += p < f.flags.size() ? f.flags[p] : ' ';
        }
        // An observed year that is not complete gets a total of 0 rather than the sum of the
        // months it has.
        const float total = first + kMonths <= f.observed.size() ? sumOfYear(f.observed, first) : 0.0f;
        obs += ft::F(total, 9, 2) + ")";
        out.push_back(std::move(obs));
        // The empty line separates the pairs of lines of a gauged route; the years of an ungauged
        // one follow each other directly.
        out.emplace_back();
    }

    out.emplace_back();
    std::string shares = " % TOTAL";
    for (float share : f.simulatedShares) shares += ft::F(share, 8, 2);
    // The 100.00 is fixed text, not the sum of the shares, so it is printed even when all the
    // shares are 0.
    out.push_back(shares + "    100.00");
    if (f.gauged) {
        std::string obs = " (OBS. =";
        for (float share : f.observedShares) obs += ft::F(share, 8, 2);
        out.push_back(obs + "    100.00");
    }
    return out;
}

}  // namespace qavo::statistics
