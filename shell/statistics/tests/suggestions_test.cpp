// The calibration suggestions, worked by hand from the sign table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statistics/suggestions.h"

namespace {

using namespace qavo::statistics;

using Outcome = Advice::Outcome;

BasicStatistics stats(float mar, float meanLog, float stdDev, float stdDevLog, float seasonalIndex) {
    BasicStatistics s;
    s.mar = mar;
    s.meanLog = meanLog;
    s.stdDev = stdDev;
    s.stdDevLog = stdDevLog;
    s.seasonalIndex = seasonalIndex;
    return s;
}

// The rows of the fixed pairs as "Increase ST,ZMIN,ZMAX" lines.
std::vector<std::string> rowTexts(const Advice& a) {
    std::vector<std::string> out;
    for (const ActionRow& r : a.rows) {
        out.push_back(std::string(r.action == Action::Increase ? "Increase " : "Decrease ") +
                      std::string(parameterList(r.list)));
    }
    return out;
}
std::vector<std::string> suggestionTexts(const Advice& a) {
    std::vector<std::string> out;
    for (const Suggestion& s : a.suggestions) {
        out.push_back(std::string(s.action == Action::Increase ? "Increase " : "Decrease ") +
                      std::string(parameterName(s.parameter)));
    }
    return out;
}

const BasicStatistics kObserved = stats(100.0f, 2.0f, 30.0f, 0.15f, 40.0f);

struct AdviceCase {
    const char* name;
    BasicStatistics simulated;
    Outcome outcome;
    std::vector<std::string> suggestions;
    int largest, smallest;  // remembered afterwards; -1 where rounding decides between equals
};

TEST(CalibrationSuggestions, SignTableAdvice) {
    const std::vector<AdviceCase> cases = {
        // Simulated 10 % too high throughout: every column flips, ST and
        // ZMAX sum to 5: more soil moisture capacity and absorption.
        {"too high", stats(110.0f, 2.2f, 33.0f, 0.165f, 44.0f), Outcome::Suggestions,
         {"Increase ST", "Increase ZMAX"}, -1, 5},
        // 10 % too low: nothing flips, ST and ZMAX sum to -5.
        {"too low", stats(90.0f, 1.8f, 27.0f, 0.135f, 36.0f), Outcome::Suggestions,
         {"Decrease ST", "Decrease ZMAX"}, -1, 5},
        // Too high but for a seasonal index a little too low: sums POW 1,
        // ST 3, FT -1, ZMIN 1, ZMAX 3; dropping the seasonal index (the
        // smallest difference) brings ST and ZMAX to 4.
        {"seasonality right", stats(120.0f, 2.4f, 36.0f, 0.18f, 39.6f), Outcome::Suggestions,
         {"Increase ST", "Increase ZMAX"}, -1, 5},
        // Differences 0.01, -0.05, 0.2, -0.2, 0.5 (weighted 0.01, 0.05,
        // 0.1, 0.133, 0.2): the three passes drop MAR, the mean of logs and
        // the standard deviation and find no agreement; the seasonal index
        // differs most and is too high: lag and groundwater go up.
        {"too seasonal", stats(101.0f, 1.9f, 36.0f, 0.12f, 60.0f), Outcome::Suggestions,
         {"Increase GW", "Increase TL", "Increase GL"}, 5, 4},
        // The same with the log deviation differing most: nothing agrees.
        {"nothing agrees", stats(101.0f, 1.9f, 36.0f, 0.09f, 60.0f), Outcome::NoFurther, {}, 4, 5},
    };
    for (const AdviceCase& c : cases) {
        SuggestionMemory memory;
        const Advice a = advise(kObserved, c.simulated, memory);
        EXPECT_EQ(a.outcome, c.outcome) << c.name;
        EXPECT_EQ(suggestionTexts(a), c.suggestions) << c.name;
        if (c.largest >= 0) {
            EXPECT_EQ(memory.largest, c.largest) << c.name;
        }
        EXPECT_EQ(memory.smallest, c.smallest) << c.name;
    }
}

TEST(CalibrationSuggestions, FixedPairs) {
    SuggestionMemory memory;
    // Simulated above observed in MAR, log deviation and seasonal index.
    EXPECT_EQ(rowTexts(advise(kObserved, stats(110.0f, 2.2f, 33.0f, 0.165f, 44.0f), memory)),
              (std::vector<std::string>{"Increase ST,ZMIN,ZMAX", "Decrease FT", "Increase ST,FT,ZMAX",
                                        "Decrease ZMIN", "Increase FT,ST,TL,ZMAX,GL", "Decrease POW,ZMIN"}));
    // Below, and equal (equal counts as not below).
    EXPECT_EQ(rowTexts(advise(kObserved, stats(90.0f, 1.8f, 27.0f, 0.15f, 36.0f), memory)),
              (std::vector<std::string>{"Increase FT", "Decrease ST,ZMIN,ZMAX", "Increase ZMIN",
                                        "Decrease ST,FT,ZMAX", "Increase POW,ZMIN", "Decrease FT,ST,TL,ZMAX,GL"}));
}

TEST(CalibrationSuggestions, StrangeObservations) {
    SuggestionMemory memory;
    const BasicStatistics simulated = stats(110.0f, 2.2f, 33.0f, 0.165f, 44.0f);
    const std::vector<BasicStatistics> strange = {
        stats(0.0f, 2.0f, 30.0f, 0.15f, 40.0f),
        stats(0.00001f, 2.0f, 30.0f, 0.15f, 40.0f),
        stats(100.0f, 0.00005f, 30.0f, 0.15f, 40.0f),
        stats(100.0f, 2.0f, 30.0f, -0.0001f, 40.0f),
        stats(100.0f, 2.0f, 30.0f, 0.15f, 0.0f),
    };
    for (const BasicStatistics& observed : strange) {
        const Advice a = advise(observed, simulated, memory);
        EXPECT_EQ(a.outcome, Outcome::StrangeObservations) << observed.mar << " " << observed.meanLog;
        EXPECT_TRUE(a.suggestions.empty());
        // The fixed pairs are still given.
        EXPECT_EQ(a.rows[0].list, 4);
    }
    EXPECT_EQ(memory.largest, 0);
    EXPECT_EQ(memory.smallest, 0);
    // Just above the limits the observations are taken.
    EXPECT_EQ(advise(stats(0.00002f, 2.0f, 30.0f, 0.15f, 40.0f), simulated, memory).outcome, Outcome::Suggestions);
}

TEST(CalibrationSuggestions, MemoryOfTheSmallestDifference) {
    // Every weighted difference of 99 or more: no statistic has the
    // smallest, so the passes have nothing to drop. Differences 10000,
    // -200, 1000, 999, 1000 flip all columns but the mean of logs' and
    // leave no sum at 5.
    const BasicStatistics observed = stats(1.0f, 0.5f, 1.0f, 0.1f, 1.0f);
    const BasicStatistics wild = stats(10001.0f, -99.5f, 1001.0f, 100.0f, 1001.0f);
    SuggestionMemory fresh;
    const Advice none = advise(observed, wild, fresh);
    EXPECT_EQ(none.outcome, Outcome::NoFurther);
    EXPECT_EQ(fresh.largest, 1);
    EXPECT_EQ(fresh.smallest, 0);

    // After a calculation that noted the mean of logs as the smallest
    // difference, the passes drop that statistic: ST and ZMAX reach 4.
    SuggestionMemory earlier{0, 2};
    const Advice remembered = advise(observed, wild, earlier);
    EXPECT_EQ(suggestionTexts(remembered), (std::vector<std::string>{"Increase ST", "Increase ZMAX"}));
    EXPECT_EQ(earlier.smallest, 2);

    // Identical statistics: no difference above 0 keeps the largest noted.
    SuggestionMemory kept{3, 1};
    advise(kObserved, kObserved, kept);
    EXPECT_EQ(kept.largest, 3);
    EXPECT_EQ(kept.smallest, 1);
}

TEST(CalibrationSuggestions, Names) {
    EXPECT_EQ(parameterName(Parameter::ZMAX), "ZMAX");
    EXPECT_EQ(parameterList(6), "FT,ST,TL,ZMAX,GL");
    EXPECT_EQ(parameterList(0), "");
    EXPECT_EQ(parameterList(7), "");
    EXPECT_EQ(calibrationParameterNames().front(), "POW");
    EXPECT_EQ(calibrationParameterNames().back(), "R");
}

}  // namespace
