#include "statistics/suggestions.h"

#include <cmath>
#include <cstddef>
#include <optional>

namespace qavo::statistics {

namespace {

// The five statistics compared, in this order: MAR, mean of logs, standard
// deviation, standard deviation of logs, seasonal index.
constexpr std::size_t kCompared = 5;
constexpr std::size_t kSeasonalIndex = 4;
constexpr std::array<float, kCompared> kWeights{1.0f, 1.0f, 0.5f, 0.6666667f, 0.4f};

// How each parameter moves each statistic, before the columns of the
// statistics that the simulation overestimates are flipped. The first five
// parameters take part in every test; the last three (GW, TL, GL) only
// follow the seasonal index.
constexpr std::size_t kTested = 5;
using SignTable = std::array<std::array<int, kCompared>, kAdvisedParameters>;
constexpr SignTable kSigns{{
    {-1, -1, 1, 1, 1},       // POW
    {-1, -1, -1, -1, -1},    // ST
    {1, 1, -1, -1, -1},      // FT
    {-1, -1, 1, 1, 1},       // ZMIN
    {-1, -1, -1, -1, -1},    // ZMAX
    {0, 0, 0, 0, -1},        // GW
    {0, 0, 0, 0, -1},        // TL
    {0, 0, 0, 0, -1},        // GL
}};

// A weighted difference no statistic reaches; a dropped statistic gets it.
constexpr float kDropped = 99.0f;
// An observed statistic this close to 0 makes the observations suspect.
constexpr float kMarLimit = 0.00001f;
constexpr float kStatisticLimit = 0.0001f;

constexpr std::array<std::string_view, kAdvisedParameters> kNames{"POW", "ST", "FT", "ZMIN", "ZMAX", "GW", "TL", "GL"};
constexpr std::array<std::string_view, 6> kLists{"FT",           "ZMIN",       "POW,ZMIN",
                                                 "ST,ZMIN,ZMAX", "ST,FT,ZMAX", "FT,ST,TL,ZMAX,GL"};
constexpr std::array<std::string_view, kCalibrationParameters> kCalibrationNames{
    "POW", "SL", "ST", "FT", "GW", "ZMIN", "ZMAX", "PI", "TL", "GL", "R"};

std::array<float, kCompared> compared(const BasicStatistics& s) {
    return {s.mar, s.meanLog, s.stdDev, s.stdDevLog, s.seasonalIndex};
}

// One fixed pair: list `c` is the one for an observed value below the
// simulated one, else `c` - 3; "Increase" that list, "Decrease" the one
// three further on (counted round from 6 to 1).
void fixedPair(Advice& advice, std::size_t firstRow, int lowList, float observed, float simulated) {
    const int c = observed < simulated ? lowList + 3 : lowList;
    advice.rows[firstRow] = {Action::Increase, c};
    advice.rows[firstRow + 1] = {Action::Decrease, c + 3 > 6 ? c - 3 : c + 3};
}

// The first statistic whose weighted difference is strictly the smallest
// (from kDropped down); 0 when none is below kDropped.
int smallestOf(const std::array<float, kCompared>& w) {
    float least = kDropped;
    int found = 0;
    for (std::size_t j = 0; j < kCompared; ++j) {
        if (w[j] < least) {
            least = w[j];
            found = static_cast<int>(j) + 1;
        }
    }
    return found;
}

int largestOf(const std::array<float, kCompared>& w) {
    float most = 0.0f;
    int found = 0;
    for (std::size_t j = 0; j < kCompared; ++j) {
        if (w[j] > most) {
            most = w[j];
            found = static_cast<int>(j) + 1;
        }
    }
    return found;
}

}  // namespace

std::string_view parameterName(Parameter parameter) { return kNames[static_cast<std::size_t>(parameter)]; }

std::string_view parameterList(int number) {
    if (number < 1 || number > static_cast<int>(kLists.size())) return {};
    return kLists[static_cast<std::size_t>(number - 1)];
}

const std::array<std::string_view, kCalibrationParameters>& calibrationParameterNames() { return kCalibrationNames; }

Advice advise(const BasicStatistics& observed, const BasicStatistics& simulated, SuggestionMemory& memory) {
    Advice advice;
    fixedPair(advice, 0, 1, observed.mar, simulated.mar);
    fixedPair(advice, 2, 2, observed.stdDevLog, simulated.stdDevLog);
    fixedPair(advice, 4, 3, observed.seasonalIndex, simulated.seasonalIndex);

    const std::array<float, kCompared> obs = compared(observed);
    const std::array<float, kCompared> sim = compared(simulated);
    bool strange = std::fabs(obs[0]) <= kMarLimit;
    for (std::size_t j = 1; j < kCompared; ++j) strange = strange || std::fabs(obs[j]) <= kStatisticLimit;
    if (strange) {
        advice.outcome = Advice::Outcome::StrangeObservations;
        return advice;
    }

    // The relative differences; a statistic the simulation overestimates
    // flips its column, so that every sign tells which way the parameter
    // should move.
    SignTable signs = kSigns;
    std::array<int, kAdvisedParameters> sums{};
    std::array<float, kCompared> w{};
    for (std::size_t j = 0; j < kCompared; ++j) {
        const float d = (sim[j] - obs[j]) / obs[j];
        w[j] = kWeights[j] * std::fabs(d);
        for (std::size_t a = 0; a < kAdvisedParameters; ++a) {
            if (d > 0.0f) signs[a][j] = -signs[a][j];
            sums[a] += signs[a][j];
        }
    }
    if (const int j = largestOf(w); j != 0) memory.largest = j;
    if (const int j = smallestOf(w); j != 0) memory.smallest = j;

    std::array<std::optional<Action>, kAdvisedParameters> hits{};
    // The parameters whose sum over the statistics still counted reaches
    // the number of those statistics, one way or the other.
    const auto agreeing = [&](int needed) {
        bool any = false;
        for (std::size_t a = 0; a < kTested; ++a) {
            if (sums[a] == needed) hits[a] = Action::Increase;
            else if (sums[a] == -needed) hits[a] = Action::Decrease;
            else continue;
            any = true;
        }
        return any;
    };

    bool found = agreeing(static_cast<int>(kCompared));
    // Drop the statistics that differ least, one at a time.
    for (int pass = 1; pass <= 3 && !found && memory.smallest != 0; ++pass) {
        const std::size_t j = static_cast<std::size_t>(memory.smallest - 1);
        for (std::size_t a = 0; a < kTested; ++a) sums[a] -= signs[a][j];
        found = agreeing(static_cast<int>(kCompared) - pass);
        if (found) break;
        w[j] = kDropped;
        if (const int next = smallestOf(w); next != 0) memory.smallest = next;
    }
    if (!found && memory.largest == static_cast<int>(kSeasonalIndex) + 1) {
        for (std::size_t a = kTested; a < kAdvisedParameters; ++a) {
            if (sums[a] > 0) hits[a] = Action::Increase;
            else if (sums[a] < 0) hits[a] = Action::Decrease;
        }
    }

    for (std::size_t a = 0; a < kAdvisedParameters; ++a) {
        if (hits[a]) advice.suggestions.push_back({*hits[a], static_cast<Parameter>(a)});
    }
    advice.outcome = advice.suggestions.empty() ? Advice::Outcome::NoFurther : Advice::Outcome::Suggestions;
    return advice;
}

}  // namespace qavo::statistics
