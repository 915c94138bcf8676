// The reservoir month on plain values: spill, full supply, shortages with
// their rationing and failure classes, the dry reservoir, the spillage route
// and the relations of the month.

#include "reservoir/kernel.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace qavo::reservoir {
namespace {

// Counters in record order: major defined, minor defined, major calculated,
// minor calculated.
using Counts = std::array<int, 4>;

Counts counts(const Counters& c) { return {c[0], c[1], c[2], c[3]}; }

// The outflows of every case: a defined demand of 5, a monthly abstraction
// of 1.5 (restricted from 3), an irrigation abstraction of 2 and the
// spillage route, not computed yet.
const std::array<Outflow, 4> kOutflows = {{{Demand::Defined, 5.0f},
                                           {Demand::Monthly, 1.5f},
                                           {Demand::Calculated, 2.0f},
                                           {Demand::Passed, 0.0f}}};

// October: half full (50, area 5 km2) of a capacity of 100 (area 10 km2);
// evaporation 100 mm less 40 mm of rain takes 0.3 from 5 km2.
MonthInput october(float inflow) {
    return {.inflow = inflow, .storage = 50.0f, .area = 5.0f, .capacity = 100.0f, .fullArea = 10.0f, .power = 1.0f,
            .potentialEvap = 100.0f, .rain = 40.0f};
}
// The same reservoir empty: nothing evaporates.
MonthInput empty(float inflow) {
    MonthInput in = october(inflow);
    in.storage = 0.0f;
    in.area = 0.0f;
    return in;
}

struct MonthCase {
    const char* what;
    MonthInput in;
    float storage, area, spill, deficit;
    std::array<float, 4> flows;  // the outflows afterwards; the spillage route with a demand of 0
    Counts counted;
    std::optional<float> factor;  // the return flows shrink by this
};

TEST(ReservoirKernel, MonthsAsWorkedByHand) {
    const float f1 = 3.496f / 3.5f;
    const MonthCase cases[] = {
        // 80 + 50 - 8.5 - 0.3 = 121.2: 100 stays, 21.2 spills.
        {"spill", october(80.0f), 100.0f, 10.0f, 21.2f, 0.0f, {5.0f, 1.5f, 2.0f, 21.2f}, {0, 0, 0, 0}, std::nullopt},
        // 10 + 50 - 8.5 - 0.3 = 51.2, area 10 x 0.512.
        {"full supply", october(10.0f), 51.2f, 5.12f, 0.0f, 0.0f, {5.0f, 1.5f, 2.0f, 0.0f}, {0, 0, 0, 0},
         std::nullopt},
        // Without evaporation 58.5 + 50 - 8.5 is exactly the capacity: no spill.
        {"exactly full", {.inflow = 58.5f, .storage = 50.0f, .area = 5.0f, .capacity = 100.0f, .fullArea = 10.0f},
         100.0f, 10.0f, 0.0f, 0.0f, {5.0f, 1.5f, 2.0f, 0.0f}, {0, 0, 0, 0}, std::nullopt},
        // 8.496 serves the defined 5; 3.496 of the calculated 3.5 is left, short by 0.004.
        {"minor calculated failure", empty(8.496f), 0.0f, 0.0f, 0.0f, 8.5f - 8.496f,
         {5.0f, 1.5f * f1, 2.0f * f1, 0.0f}, {0, 0, 0, 1}, f1},
        {"major calculated failure", empty(6.0f), 0.0f, 0.0f, 0.0f, 2.5f, {5.0f, 1.5f / 3.5f, 2.0f / 3.5f, 0.0f},
         {0, 0, 1, 0}, 1.0f / 3.5f},
        {"nothing left for the calculated demands", empty(5.0f), 0.0f, 0.0f, 0.0f, 3.5f, {5.0f, 0.0f, 0.0f, 0.0f},
         {0, 0, 1, 0}, 0.0f},
        // 4.995 of the defined 5, short by 0.005: they get 4.995 / 5 of it, the others nothing.
        {"minor defined failure", empty(4.995f), 0.0f, 0.0f, 0.0f, 8.5f - 4.995f, {4.995f, 0.0f, 0.0f, 0.0f},
         {0, 1, 0, 0}, 0.0f},
        {"major defined failure", empty(3.0f), 0.0f, 0.0f, 0.0f, 5.5f, {3.0f, 0.0f, 0.0f, 0.0f}, {1, 0, 0, 0}, 0.0f},
        {"dry", empty(0.0f), 0.0f, 0.0f, 0.0f, 8.5f, {0.0f, 0.0f, 0.0f, 0.0f}, {1, 0, 0, 0}, 0.0f},
    };
    for (const MonthCase& c : cases) {
        SCOPED_TRACE(c.what);
        Counters counters{};
        const Month m = month(c.in, demands(kOutflows), counters);
        EXPECT_NEAR(m.storage, c.storage, 1e-4);
        EXPECT_NEAR(m.area, c.area, 1e-4);
        EXPECT_NEAR(m.spill, c.spill, 1e-4);
        EXPECT_NEAR(m.deficit, c.deficit, 1e-4);
        for (std::size_t k = 0; k < 3; ++k) {
            const Outflow& o = kOutflows[k];
            const std::optional<float> after = outflowAfter(m, o, o.demand);
            EXPECT_NEAR(after.value_or(o.demand), c.flows[k], 1e-4) << "outflow " << k;
        }
        EXPECT_NEAR(spillageFlow(m, 0.0f), c.flows[3], 1e-4);
        EXPECT_EQ(counts(counters), c.counted);
        EXPECT_EQ(adjustsReturnFlows(m), c.factor.has_value());
        if (c.factor) {
            EXPECT_NEAR(m.shortage->calculatedFactor, *c.factor, 1e-6);
        }
    }
}

TEST(ReservoirKernel, TheReportOfAShortageNamesWhatFailed) {
    struct Case {
        const char* what;
        float inflow;
        bool definedMet, calculatedReduced, dry;
    } cases[] = {
        {"calculated demands reduced", 6.0f, true, true, false},
        {"defined demands too large", 3.0f, false, false, false},
        {"dry", 0.0f, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Counters counters{};
        const Month m = month(empty(c.inflow), demands(kOutflows), counters);
        ASSERT_TRUE(m.shortage);
        EXPECT_EQ(m.shortage->definedMet, c.definedMet);
        EXPECT_EQ(m.shortage->calculatedReduced, c.calculatedReduced);
        EXPECT_EQ(m.shortage->dry, c.dry);
    }
    // No shortage, no report.
    Counters counters{};
    EXPECT_FALSE(month(october(10.0f), demands(kOutflows), counters).shortage);
}

TEST(ReservoirKernel, RainAboveTheEvaporationRaisesTheStorage) {
    MonthInput in = october(0.0f);
    in.potentialEvap = 0.0f;
    in.rain = 10.0f;
    Counters counters{};
    const Month m = month(in, Demands{}, counters);
    EXPECT_NEAR(m.evaporation, -0.05f, 1e-6);
    EXPECT_NEAR(m.storage, 50.05f, 1e-5);
    EXPECT_NEAR(m.area, 5.005f, 1e-5);
}

TEST(ReservoirKernel, ADefinedDemandOfRoundingSizeIsNotScaled) {
    // 0.00005 available of a defined 0.00008: the route keeps its demand.
    const std::array<Outflow, 1> tiny = {{{Demand::Defined, 0.00008f}}};
    Counters counters{};
    const Month m = month(empty(0.00005f), demands(tiny), counters);
    ASSERT_TRUE(m.shortage);
    EXPECT_EQ(m.shortage->definedFactor, 1.0f);
    EXPECT_EQ(counts(counters), (Counts{0, 1, 0, 0}));
}

TEST(ReservoirKernel, ACounterStopsAt255) {
    Counters counters{};
    counters[kMajorDefined] = 254;
    for (int k = 0; k < 3; ++k) month(empty(0.0f), demands(kOutflows), counters);
    EXPECT_EQ(counts(counters), (Counts{255, 0, 0, 0}));
}

TEST(ReservoirKernel, DemandsSumTheirClassesInOrder) {
    const Demands d = demands(kOutflows);
    EXPECT_EQ(d.total, 8.5f);
    EXPECT_EQ(d.defined, 5.0f);
    EXPECT_EQ(d.calculated, 3.5f);
}

TEST(ReservoirKernel, TheRelationsOfTheMonth) {
    // The restriction applies at or below the minimum storage.
    EXPECT_EQ(abstraction(3.0f, 60.0f, 60.0f, 0.5f), 1.5f);
    EXPECT_EQ(abstraction(3.0f, 60.5f, 60.0f, 0.5f), 3.0f);
    EXPECT_EQ(abstraction(3.0f, 10.0f, 60.0f, 1.2f), 3.0f * 1.2f);
    // The surface follows the storage by the power of the relation.
    EXPECT_FLOAT_EQ(surfaceArea(50.0f, 100.0f, 10.0f, 1.0f), 5.0f);
    EXPECT_FLOAT_EQ(surfaceArea(50.0f, 100.0f, 10.0f, 1.5f), 10.0f * std::pow(0.5f, 1.5f));
    EXPECT_EQ(surfaceArea(50.0f, 0.0f, 10.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(rainDepth(8.0f, 500.0f), 40.0f);
    // Without a given starting storage a run starts half full: with power
    // 1.5 the surface is 0.3536 of the area at full supply.
    const Start half = halfFull(100.0f, 10.0f, 1.5f);
    EXPECT_EQ(half.storage, 50.0f);
    EXPECT_NEAR(half.area, 3.5355f, 1e-4);
    // The spillage route never gets less than nothing.
    Month m;
    m.deficit = 2.0f;
    EXPECT_EQ(spillageFlow(m, 1.5f), 0.0f);
    m.deficit = 0.0f;
    m.spill = 3.0f;
    EXPECT_EQ(spillageFlow(m, 1.5f), 4.5f);
    std::array<float, 12> evaporation{};
    std::array<float, 12> pan{};
    evaporation.fill(120.0f);
    pan.fill(0.5f);
    EXPECT_EQ(potentialEvaporation(evaporation, pan)[6], 60.0f);
}

}  // namespace
}  // namespace qavo::reservoir
