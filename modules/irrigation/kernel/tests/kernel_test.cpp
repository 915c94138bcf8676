// The irrigation kernel on plain arrays: the year's demands with the
// allocation, a month's abstraction and return flow, and the factor rule of
// the return flow adjustment.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "irrigation/kernel.h"

namespace qavo::irrigation {
namespace {

Monthly all(float v) {
    Monthly m{};
    m.fill(v);
    return m;
}

TEST(IrrigationKernel, PotentialEvaporationIsEvaporationTimesPanFactor) {
    Monthly pan = all(1.0f);
    pan[0] = 0.8f;
    const Monthly pe = potentialEvaporation(all(150.0f), pan);
    EXPECT_FLOAT_EQ(pe[0], 120.0f);
    for (std::size_t m = 1; m < 12; ++m) EXPECT_FLOAT_EQ(pe[m], 150.0f);
}

TEST(IrrigationKernel, YearDemandsWithTheAllocation) {
    // (PE - effective rainfall factor x rain) x P-Index, not below 0; a year
    // above the maximum allocation is scaled down to it.
    struct Case {
        const char* what;
        float pe, effRain, pIndex, allocation, rain;
        float demand;  // every month
    } cases[] = {
        {"(150 - 0.7 x 50) x 0.8", 150.0f, 0.7f, 0.8f, 5000.0f, 50.0f, 92.0f},
        {"900 mm a year capped at 600", 75.0f, 0.0f, 1.0f, 600.0f, 0.0f, 50.0f},
        {"900 mm a year within 1000", 75.0f, 0.0f, 1.0f, 1000.0f, 0.0f, 75.0f},
        {"900 mm a year at exactly 900", 75.0f, 0.0f, 1.0f, 900.0f, 0.0f, 75.0f},
        {"an allocation of 0", 75.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
        {"rain above the evaporation", 50.0f, 1.0f, 0.8f, 5000.0f, 80.0f, 0.0f},
        {"no land irrigated, rain above the evaporation", 50.0f, 1.0f, 0.0f, 5000.0f, 80.0f, 0.0f},
        {"a year without demand keeps its zeros", 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const Crop crop{all(k.pe), all(k.effRain), all(k.pIndex), k.allocation};
        const Monthly demands = yearDemands(crop, all(k.rain));
        for (float d : demands) {
            EXPECT_FLOAT_EQ(d, k.demand);
            EXPECT_FALSE(std::signbit(d));
        }
    }

    // Months differ: only the year's sum is capped, each month keeps its
    // share (100 and 50 mm in two months, 75 mm allowed: 50 and 25).
    Crop crop{all(0.0f), all(0.0f), all(1.0f), 75.0f};
    crop.potentialEvap[0] = 100.0f;
    crop.potentialEvap[5] = 50.0f;
    const Monthly demands = yearDemands(crop, all(0.0f));
    EXPECT_FLOAT_EQ(demands[0], 50.0f);
    EXPECT_FLOAT_EQ(demands[5], 25.0f);
    EXPECT_FLOAT_EQ(demands[1], 0.0f);
}

TEST(IrrigationKernel, AbstractionAndReturnFlowOfAMonth) {
    Monthly demands = all(92.0f);
    demands[11] = 40.0f;
    struct Case {
        int month;
        float area, abstraction;
    } cases[] = {
        {1, 10.0f, 92.0f * 10.0f * 0.001f},   // 0.92 million m3
        {12, 10.0f, 40.0f * 10.0f * 0.001f},  // September
        {5, 0.0f, 0.0f},                      // nothing irrigated this year
        {0, 10.0f, 0.0f},                     // no month
        {13, 10.0f, 0.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.month);
        EXPECT_EQ(abstraction(demands, k.area, k.month), k.abstraction);
    }
    // A quarter of what the abstraction route carries returns.
    EXPECT_FLOAT_EQ(returnFlow(0.92f, 25.0f), 0.23f);
    EXPECT_EQ(returnFlow(0.0f, 25.0f), 0.0f);
}

TEST(IrrigationKernel, ReturnFlowFactorRule) {
    struct Case {
        float factor;
        FactorCheck check;
        float value;
    } cases[] = {
        {0.5f, FactorCheck::Ok, 0.5f},
        {0.0f, FactorCheck::Ok, 0.0f},
        {1.0f, FactorCheck::Ok, 1.0f},
        {-0.00005f, FactorCheck::Ok, 0.0f},  // within the tolerance: the bound
        {1.00005f, FactorCheck::Ok, 1.0f},
        {-0.01f, FactorCheck::BelowMinimum, -0.01f},
        {1.01f, FactorCheck::AboveMaximum, 1.01f},
        {std::numeric_limits<float>::quiet_NaN(), FactorCheck::BelowMinimum, 0.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.factor);
        const Factor f = returnFlowFactor(k.factor);
        EXPECT_EQ(f.check, k.check);
        if (!std::isnan(k.factor)) {
            EXPECT_EQ(f.value, k.value);
        }
    }
}

}  // namespace
}  // namespace qavo::irrigation
