// The irrigation model. See irrigation/kernel.h.

#include "irrigation/kernel.h"

#include <cstddef>

namespace qavo::irrigation {

Monthly potentialEvaporation(const Monthly& evaporation, const Monthly& panFactors) {
    Monthly pe{};
    for (std::size_t m = 0; m < 12; ++m) pe[m] = evaporation[m] * panFactors[m];
    return pe;
}

Monthly yearDemands(const Crop& crop, const Monthly& rain) {
    Monthly demands{};
    float sum = 0.0f;
    for (std::size_t m = 0; m < 12; ++m) {
        float demand = (crop.potentialEvap[m] - crop.effRainFactors[m] * rain[m]) * crop.pIndex[m];
        // No demand is 0: a P-Index of 0 times a negative net demand is
        // -0, which the result files would show as -0.00.
        if (!(demand > 0.0f)) demand = 0.0f;
        demands[m] = demand;
        sum += demand;
    }
    // The allocation caps the year's demands; a year without demand keeps
    // them as they are.
    if (sum > 0.0f) {
        const float scale = crop.maxAllocation / sum;
        if (scale < 1.0f) {
            for (float& d : demands) d *= scale;
        }
    }
    return demands;
}

float abstraction(const Monthly& demands, float area, int month) {
    if (month < 1 || month > 12) return 0.0f;
    return demands[static_cast<std::size_t>(month - 1)] * area * 0.001f;
}

float returnFlow(float received, float percent) { return received * percent * 0.01f; }

Factor returnFlowFactor(float factor) {
    if (factor < 0.0f) {
        if (factor < kLowestFactor) return {factor, FactorCheck::BelowMinimum};
        factor = 0.0f;
    }
    if (factor > 1.0f) {
        if (factor > kHighestFactor) return {factor, FactorCheck::AboveMaximum};
        factor = 1.0f;
    }
    // A NaN factor is neither below 0 nor above 1: refused as below.
    if (!(factor >= 0.0f && factor <= 1.0f)) return {factor, FactorCheck::BelowMinimum};
    return {factor, FactorCheck::Ok};
}

}  // namespace qavo::irrigation
