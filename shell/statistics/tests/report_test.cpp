// The lines of the statistics report.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statistics/report.h"

namespace {

using namespace qavo::statistics;

std::string blanks(std::size_t n) { return std::string(n, ' '); }

TEST(StatisticsReport, TitleAndDate) {
    const std::vector<std::string> title = titleBlock("AB");
    ASSERT_EQ(title.size(), 3u);
    EXPECT_EQ(title[0], "");
    EXPECT_EQ(title[1], blanks(25) + "QAVO 2000 : Results for System AB ");
    // The underline is as long as the title text with its closing blank, 34 characters.
    EXPECT_EQ(title[2], blanks(25) + std::string(34, '='));
    // Month and day are padded with a zero to two digits.
    EXPECT_EQ(dateLine(2001, 3, 5), blanks(98) + "DATE: 2001/03/05");
    EXPECT_EQ(dateLine(1999, 12, 31), blanks(98) + "DATE: 1999/12/31");
}

TEST(StatisticsReport, FlowStatisticsTable) {
    BasicStatistics b;
    b.mar = 12.345f;
    b.stdDev = 1.5f;
    b.meanLog = 1.0791812f;
    b.stdDevLog = -0.25f;
    b.seasonalIndex = 41.666667f;
    FurtherStatistics f;
    f.variability = 12.5f;
    f.skewness = 1.7320508f;
    f.range = 1234567890.0f;  // too wide for its cell
    f.serialCorrelation = -0.1666667f;
    // The cells follow the order of the table's rows, not that of the fields: the logarithm
    // statistics of the first struct come after the skewness, range and correlation of the second.
    const StatisticsCells sim = valueCells(b, f);
    EXPECT_EQ(sim[0], "       12.35");  // 12.345 as a float is just above 12.345
    EXPECT_EQ(sim[3], "      1.7321");
    // With two decimals the value needs 13 characters; the cell has 12 and is filled with
    // asterisks instead of pushing the later columns aside.
    EXPECT_EQ(sim[4], "************");
    EXPECT_EQ(sim[5], "     -0.1667");
    EXPECT_EQ(sim[6], "      1.0792");
    EXPECT_EQ(sim[7], "     -0.2500");

    // Blank cells stand in for the observed values, so that column must keep its width without any
    // numbers.
    const std::vector<std::string> t = flowStatisticsTable(blankCells(), sim);
    ASSERT_EQ(t.size(), 34u);
    // The rule fills the space between the outer bars: 23 + 3 * 14 for the columns and 3 for the
    // inner bars make 68.
    const std::string rule = blanks(6) + std::string(68, '-');
    const std::string spacer = "     |" + blanks(23) + "|" + blanks(14) + "|" + blanks(14) + "|" + blanks(14) + "|";
    EXPECT_EQ(t[0], rule);
    EXPECT_EQ(t[1], spacer);
    EXPECT_EQ(t[2], "     |         INDEX         |     UNITS    |   OBSERVED   |   SIMULATED  |");
    EXPECT_EQ(t[4], rule);
    // A 12-character cell and two blanks fill the 14 columns between the bars.
    EXPECT_EQ(t[6], "     |  MEAN ANNUAL RUNOFF   |  M**3*10**6  |" + blanks(12) + "  |       12.35  |");
    EXPECT_EQ(t[7], "     |     ( M A R )         |" + blanks(14) + "|" + blanks(14) + "|" + blanks(14) + "|");
    EXPECT_EQ(t[12], "     |  COEFFICIENT OF       |  PERCENT     |" + blanks(12) + "  |       12.50  |");
    EXPECT_EQ(t[15], "     |  COEFF. OF SKEWNESS   |       -      |" + blanks(12) + "  |      1.7321  |");
    EXPECT_EQ(t[17], "     |  RANGE                |  PERCENT MAR |" + blanks(12) + "  |************  | ");
    EXPECT_EQ(t[19], "     |  AUTOCORRELATION COEFF|       -      |" + blanks(12) + "  |     -0.1667  |");
    EXPECT_EQ(t[23], "     |  MEAN OF LOGS OF      | (M**3*10**6) |" + blanks(12) + "  |      1.0792  |");
    EXPECT_EQ(t[30], "     |  INDEX OF SEASONAL    |  PERCENT     |" + blanks(12) + "  |       41.67  |");
    EXPECT_EQ(t[31], "     |  VARIABILITY          |" + blanks(14) + "|" + blanks(14) + "|" + blanks(14) + "|");
    EXPECT_EQ(t[33], rule);
    // Every line but the rules is as wide as the spacer (the range row has
    // one blank more).
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == rule) continue;
        EXPECT_EQ(t[i].size(), spacer.size() + (i == 17 ? 1 : 0)) << i;
    }
}

TEST(StatisticsReport, FlowStatisticsHeading) {
    const std::vector<std::string> gauged = flowStatisticsHeading(7, "/DATA/BARON.OBS");
    ASSERT_EQ(gauged.size(), 6u);
    EXPECT_EQ(gauged[0], "");
    EXPECT_EQ(gauged[1], "");
    EXPECT_EQ(gauged[2], blanks(25) + "FLOW STATISTICS : ROUTE NO.  7" + blanks(14));
    // Underlines the 30 characters of the heading but not the 14 blanks that follow it.
    EXPECT_EQ(gauged[3], blanks(25) + std::string(30, '-'));
    EXPECT_EQ(gauged[4], "     Observations file:/DATA/BARON.OBS");
    EXPECT_EQ(gauged[5], "");
    // Without a file name the line keeps a blank field of 100 characters.
    EXPECT_EQ(flowStatisticsHeading(12, std::nullopt)[4], "     Observations file:" + blanks(100));
}

TEST(StatisticsReport, MonthlyFlowsOfAGaugedAndAnUngaugedRoute) {
    std::vector<float> simulated(24, 1.0f);
    simulated[0] = 12.5f;  // October of the first year
    std::vector<float> observed(24, 2.0f);
    observed[23] = 12345.5f;  // too wide for its 7 columns
    std::vector<char> flags(24, ' ');
    flags[1] = 'E';

    MonthlyFlows m;
    m.route = 5;
    m.label = "Eldon";
    m.firstYear = 1972;
    m.simulated = simulated;
    m.simulatedShares.fill(8.333333f);
    m.gauged = true;
    m.observed = observed;
    m.flags = flags;
    m.observedShares.fill(8.333333f);

    const std::vector<std::string> g = monthlyFlowsSection(m);
    // Six heading lines, then three for each of the two years (simulated, observed, blank), then a
    // blank line and the two lines of shares.
    ASSERT_EQ(g.size(), 6u + 2 * 3 + 3);
    EXPECT_EQ(g[0], "\f");
    // The label is padded to 20 columns: 5 letters and 15 blanks.
    EXPECT_EQ(g[1], blanks(20) + "SIMULATED MONTHLY FLOWS : ROUTE NO.  5" + blanks(15) + "Eldon" + blanks(15));
    EXPECT_EQ(g[2], blanks(20) + std::string(38, '-'));
    EXPECT_EQ(g[3], "");
    EXPECT_EQ(g[4], "    YEAR    OCT     NOV     DEC     JAN     FEB     MAR     APR     MAY     JUN     JUL     AUG"
                    "     SEP     TOTAL");
    EXPECT_EQ(g[5], "");
    std::string ones;
    for (int k = 0; k < 11; ++k) ones += "    1.00";
    // The total is that of the row's twelve months: 12.5 + 11 * 1 = 23.5.
    EXPECT_EQ(g[6], "    1972   12.50" + ones + "     23.50");
    std::string twos;
    for (int k = 0; k < 10; ++k) twos += "   2.00 ";
    // Each observed flow takes 7 columns and is followed by its flag, so the E of the second month
    // stands directly behind its value and unflagged months show a blank there.
    EXPECT_EQ(g[7], " (OBS. =    2.00    2.00E" + twos + "    24.00)");
    EXPECT_EQ(g[8], "");
    EXPECT_EQ(g[9], "    1973    1.00" + ones + "     12.00");
    std::string twos11;
    for (int k = 0; k < 11; ++k) twos11 += "   2.00 ";
    // Only the printed cell overflows; the total still counts the flow itself: 11 * 2 + 12345.5 =
    // 12367.5.
    EXPECT_EQ(g[10], " (OBS. = " + twos11 + "******* " + " 12367.50)");
    EXPECT_EQ(g[11], "");
    EXPECT_EQ(g[12], "");
    std::string shares;
    for (int k = 0; k < 12; ++k) shares += "    8.33";
    // The total is not the sum of the rounded shares as printed, which would be 12 * 8.33 = 99.96.
    EXPECT_EQ(g[13], " % TOTAL" + shares + "    100.00");
    EXPECT_EQ(g[14], " (OBS. =" + shares + "    100.00");

    // The observed flows, flags and shares stay filled in, so this also checks that `gauged` alone
    // decides whether they are printed.
    m.gauged = false;
    m.label = "";
    const std::vector<std::string> u = monthlyFlowsSection(m);
    // An ungauged route has one line for each year with no blank line between years, then a blank
    // line and a single line of shares.
    ASSERT_EQ(u.size(), 6u + 2 + 2);
    // An empty label still takes its 20 columns, which join the 15 blanks before it to make 35.
    EXPECT_EQ(u[1], blanks(20) + "SIMULATED MONTHLY FLOWS : ROUTE NO.  5" + blanks(35));
    EXPECT_EQ(u[7], "    1973    1.00" + ones + "     12.00");
    EXPECT_EQ(u[8], "");
    EXPECT_EQ(u[9], " % TOTAL" + shares + "    100.00");
}

}  // namespace
