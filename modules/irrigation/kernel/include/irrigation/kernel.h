// The irrigation model of one irrigation module as plain computations: the
// potential evaporation the reset derives, the crop demands of a
// hydrological year, a month's abstraction and return flow, and the rule for
// the factor by which a supplier scales the return flow. No files, no
// messages and no kit: the callers gather the rain and the irrigated area of
// the year and put what comes out on the routes.
//
// Demands are in mm, flows in million m3 per month (mm x km2 x 0.001); all
// arithmetic is in 32-bit reals in the order the formulas are written.
// Monthly tables run over the hydrological year: index 0 = October ... 11 =
// September.
#pragma once

#include <array>

namespace qavo::irrigation {

using Monthly = std::array<float, 12>;

// A factor this little outside 0..1 is taken as the bound.
inline constexpr float kLowestFactor = -0.0001f;
inline constexpr float kHighestFactor = 1.0001f;

// What the crop needs over a year.
struct Crop {
    Monthly potentialEvap{};   // mm per month
    Monthly effRainFactors{};  // share of the rain that reduces the demand
    Monthly pIndex{};          // share of the irrigated land irrigated in the month
    float maxAllocation = 0.0f;  // mm per year
};

// The reset: evaporation x pan factor, month by month.
Monthly potentialEvaporation(const Monthly& evaporation, const Monthly& panFactors);

// The demands of a hydrological year from the rain of its twelve months
// (mm): (PE - effective rainfall factor x rain) x P-Index, not below 0 (and
// never -0); a year whose demands add up to more than the maximum
// allocation has every demand scaled down to it. A year without demand
// keeps its zeros.
Monthly yearDemands(const Crop& crop, const Monthly& rain);

// What a month takes from the abstraction route (million m3): the month's
// demand x the irrigated area of the year (km2) x 0.001; month 1 is
// October, a month outside 1..12 takes nothing.
float abstraction(const Monthly& demands, float area, int month);

// The return flow of what the abstraction route carries: percent of it.
float returnFlow(float received, float percent);

// The factor by which a supplier that could not meet the abstraction
// scales the month's return flow: within 0.0001 of 0..1 it is taken as the
// bound, further outside (or not a number) it is refused.
enum class FactorCheck { Ok, BelowMinimum, AboveMaximum };
struct Factor {
    float value = 0.0f;
    FactorCheck check = FactorCheck::Ok;
};
Factor returnFlowFactor(float factor);

}  // namespace qavo::irrigation
