// The channel reach month on plain values: the balance with its supply
// failures and the wetland step, as worked by hand.

#include "channel/kernel.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

namespace qavo::channel {
namespace {

// Counters in record order: major defined, minor defined, major calculated,
// minor calculated.
using Counts = std::array<int, 4>;

Counts counts(const Counters& c) { return {c[0], c[1], c[2], c[3]}; }

// A reach with a given demand on route 2, a calculated demand on route 3 and
// its primary outflow route 4 not computed yet.
std::vector<Outflow> reach(float given, float calculated) {
    return {{2, Take::Given, given}, {3, Take::Calculated, calculated}, {4, Take::Open, 0.0f}};
}

struct Expected {
    bool definedShort;
    bool definedCounted;
    float ratio;
    bool redistributed;
    Failure calculatedKind;
    bool redistributionFailed;
};

struct BalanceCase {
    const char* what;
    float inflow, bedLoss;
    std::vector<Outflow> outflows;
    float remainder;
    std::optional<Expected> failure;
    std::array<float, 3> flows;  // of the outflows afterwards
    Counts counted;
};

TEST(ChannelKernel, BalanceAsWorkedByHand) {
    const BalanceCase cases[] = {
        {"enough water: the remainder for the primary outflow", 10.0f, 1.0f, reach(4.0f, 3.0f), 2.0f,
         std::nullopt, {4.0f, 3.0f, 0.0f}, {0, 0, 0, 0}},
        {"exactly enough: no failure", 7.0f, 0.0f, reach(4.0f, 3.0f), 0.0f, std::nullopt, {4.0f, 3.0f, 0.0f},
         {0, 0, 0, 0}},
        {"the calculated demand gets the water left, 6 of 8: (8 - 6) / 2 routes is major", 10.0f, 0.0f,
         reach(4.0f, 8.0f), -2.0f, Expected{false, false, 0.75f, true, kMajorCalculated, false},
         {4.0f, 6.0f, 0.0f}, {0, 0, 1, 0}},
        {"defined demands above the supply: the ratio is held at 0", 3.0f, 0.0f, reach(4.0f, 2.0f), -3.0f,
         Expected{true, true, 0.0f, true, kMajorCalculated, false}, {4.0f, 0.0f, 0.0f}, {1, 0, 1, 0}},
        {"only the bed loss short: the ratio is held at 1, a minor failure", 10.0f, 0.5f, reach(4.0f, 6.0f), -0.5f,
         Expected{false, false, 1.0f, true, kMinorCalculated, false}, {4.0f, 6.0f, 0.0f}, {0, 0, 0, 1}},
        {"a small defined deficit without calculated demands", 3.995f, 0.0f, reach(4.0f, 0.0f), 3.995f - 4.0f,
         Expected{true, true, 0.0f, false, kMinorCalculated, false}, {4.0f, 0.0f, 0.0f}, {0, 1, 0, 0}},
        {"a defined deficit of float rounding is no failure of the defined demands", 4.0f - 0.00005f, 0.5f,
         reach(4.0f, 0.0f), 4.0f - 0.00005f - 4.0f - 0.5f, Expected{false, false, 0.0f, false, kMinorCalculated, false},
         {4.0f, 0.0f, 0.0f}, {0, 0, 0, 0}},
        // 0.105 / 0.213 of 0.100 and of 0.113 sum to 0.105 and one bit.
        {"shared within rounding of the water left", 0.105f, 0.0f,
         {{3, Take::Calculated, 0.100f}, {5, Take::Calculated, 0.113f}, {4, Take::Open, 0.0f}}, 0.105f - 0.213f,
         Expected{false, false, 0.105f / 0.213f, true, kMajorCalculated, false},
         {0.100f * (0.105f / 0.213f), 0.113f * (0.105f / 0.213f), 0.0f}, {0, 0, 1, 0}},
        // An open outflow that carries water of its own takes its share too:
        // 1 x 0.5 + 2 x 0.5 is more than the 1 left.
        {"an open outflow carrying water: the redistribution fails", 1.0f, 0.0f,
         {{4, Take::Open, 1.0f}, {3, Take::Calculated, 2.0f}, {5, Take::Calculated, 0.0f}}, -1.0f,
         Expected{false, false, 0.5f, true, kMajorCalculated, true}, {0.5f, 1.0f, 0.0f}, {0, 0, 1, 0}},
    };
    for (const BalanceCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Outflow> outflows = c.outflows;
        Counters counters{};
        const Balance b = balance(c.inflow, c.bedLoss, outflows, counters);
        EXPECT_FLOAT_EQ(b.remainder, c.remainder);
        ASSERT_EQ(b.failure.has_value(), c.failure.has_value());
        if (c.failure) {
            const SupplyFailure& f = *b.failure;
            EXPECT_EQ(b.primary(), 0.0f);
            EXPECT_EQ(f.definedShort, c.failure->definedShort);
            EXPECT_EQ(f.definedCounted, c.failure->definedCounted);
            EXPECT_FLOAT_EQ(f.ratio, c.failure->ratio);
            EXPECT_EQ(f.redistributed, c.failure->redistributed);
            if (f.redistributed) {
                EXPECT_EQ(f.calculatedKind, c.failure->calculatedKind);
                EXPECT_TRUE(f.calculatedCounted);
                float sum = 0.0f;
                for (const Outflow& o : outflows) sum += o.take == Take::Given ? 0.0f : o.flow;
                EXPECT_FLOAT_EQ(f.redistributedSum, sum);
            }
            EXPECT_EQ(f.redistributionFailed, c.failure->redistributionFailed);
            EXPECT_FLOAT_EQ(f.left, c.inflow - demands(c.outflows).defined);
        } else {
            EXPECT_EQ(b.primary(), b.remainder);
        }
        for (std::size_t k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(outflows[k].flow, c.flows[k]) << "outflow " << k;
        EXPECT_EQ(counts(counters), c.counted);
    }
}

TEST(ChannelKernel, ACounterStopsAt255AndItsLineWithIt) {
    Counters counters{};
    counters[kMajorDefined] = 255;
    counters[kMajorCalculated] = 254;
    std::vector<Outflow> outflows = reach(4.0f, 2.0f);
    Balance b = balance(3.0f, 0.0f, outflows, counters);
    ASSERT_TRUE(b.failure);
    EXPECT_TRUE(b.failure->definedShort);
    EXPECT_FALSE(b.failure->definedCounted);
    EXPECT_TRUE(b.failure->calculatedCounted);
    outflows = reach(4.0f, 2.0f);
    b = balance(3.0f, 0.0f, outflows, counters);
    ASSERT_TRUE(b.failure);
    EXPECT_FALSE(b.failure->calculatedCounted);
    EXPECT_EQ(counts(counters), (Counts{255, 0, 255, 0}));
}

TEST(ChannelKernel, DemandsSumTheirClassesInOrder) {
    const std::vector<Outflow> outflows = {{1, Take::Given, 1.5f},      {2, Take::Calculated, 2.25f},
                                           {3, Take::Open, 7.0f},       {5, Take::Given, 0.5f},
                                           {6, Take::Calculated, 0.75f}};
    const Demands d = demands(outflows);
    EXPECT_EQ(d.total, 5.0f);
    EXPECT_EQ(d.defined, 2.0f);
    EXPECT_EQ(d.calculated, 3.0f);
}

struct WetlandCase {
    const char* what;
    float flow, evaporation;                // primary outflow before the step; potential evaporation, mm
    float capacity, area, recharge, start;  // the wetland and its storage at the start
    float outflow, end;                     // primary outflow and storage after the month
};

TEST(ChannelKernel, TheWetlandMonthAsWorkedByHand) {
    // Rain of 30 mm in every case (5 % of an M.A.P. of 600 mm).
    const float rain = rainDepth(5.0f, 600.0f);
    EXPECT_FLOAT_EQ(rain, 30.0f);
    const WetlandCase cases[] = {
        // R = min(9, 0.5 (3 + 2 - 1)) = 2; V = 0.4; W1 = 29/11 > B: Wa = Wm - (W1 - B)^2 / 2 (W1 - W)
        {"filling past the capacity", 9.0f, 130.0f, 2.0f, 4.0f, 0.5f, 1.0f, 7.0f, 3.0f - 0.2f * 671.0f / 396.0f},
        // R = min(1, 0.5 (1 + 2 - 3)) = 0; V = 0.4; W1 = 27/11 > B: Wa = B, Ev = 0.4
        {"above the capacity all month", 1.0f, 130.0f, 2.0f, 4.0f, 0.5f, 3.0f, 1.0f, 2.6f},
        // R = -0.5 (the wetland gives back); V = 2; W1 = 2/3 < B: Wa = 11/6 - 1/2 / (7/3)
        {"falling below the capacity", 0.0f, 230.0f, 2.0f, 10.0f, 0.5f, 3.0f, 0.5f, 2.5f - (11.0f / 6.0f - 3.0f / 14.0f)},
        // R = 0.4; V = 0.4; W1 = 0.4 / 1.1: Wa = Wm
        {"below the capacity all month", 4.0f, 130.0f, 2.0f, 4.0f, 0.1f, 0.0f, 3.6f, 0.4f - 0.04f / 1.1f},
        // the storage left would be negative and is 0
        {"dried out", 0.0f, 830.0f, 2.0f, 10.0f, 0.0f, 0.1f, 0.0f, 0.0f},
        // rain three times the storage: the estimate's divisor is -0.5, so W1 = W + R - V = 7
        {"flooded by rain", 1.0f, 0.0f, 2.0f, 200.0f, 0.0f, 1.0f, 1.0f, 1.0f + 3.0f * (4.0f - 25.0f / 12.0f)},
        // the recharge takes all: Q - R = 0
        {"all of a small flow recharges", 0.25f, 130.0f, 2.0f, 4.0f, 1.0f, 0.0f, 0.0f, 0.25f - 0.2f * 0.125f / 1.1f},
    };
    for (const WetlandCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Wetland wetland{c.capacity, c.area, c.recharge};
        ASSERT_TRUE(hasWetland(600.0f, wetland));
        const WetlandMonth w = wetlandMonth(wetland, c.start, c.flow, c.evaporation, rain);
        EXPECT_NEAR(w.outflow, c.outflow, 1e-5);
        EXPECT_NEAR(w.storage, c.end, 1e-5);
        EXPECT_NEAR(w.recharge, c.flow - c.outflow, 1e-5);
    }
}

TEST(ChannelKernel, AWetlandNeedsAnMapAndACapacity) {
    EXPECT_TRUE(hasWetland(0.0011f, {2.0f, 4.0f, 0.5f}));
    EXPECT_FALSE(hasWetland(0.001f, {2.0f, 4.0f, 0.5f}));
    EXPECT_FALSE(hasWetland(600.0f, {0.0f, 4.0f, 0.5f}));
}

TEST(ChannelKernel, PotentialEvaporationIsEvaporationTimesPanFactor) {
    std::array<float, 12> evaporation{};
    std::array<float, 12> pan{};
    evaporation.fill(50.0f);
    pan.fill(1.0f);
    evaporation[0] = 100.0f;
    pan[0] = 0.8f;
    const std::array<float, 12> pe = potentialEvaporation(evaporation, pan);
    EXPECT_FLOAT_EQ(pe[0], 80.0f);
    EXPECT_FLOAT_EQ(pe[11], 50.0f);
}

}  // namespace
}  // namespace qavo::channel
