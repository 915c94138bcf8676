// The irrigation model: the October demands with the allocation, the
// monthly abstraction and return flow, the irrigated area through the
// years, and the return flow adjustment.
//
// The expected values are worked by hand from the model's formulas; each
// test says how. Rain is the rainfile's percentage of M.A.P.; demands are
// in mm, flows in million m3 (mm x km2 x 0.001).

#include <algorithm>
#include <array>
#include <string>

#include "irrigation_fixture.h"

namespace qavo {
namespace {

using namespace irrigationtest;

struct Irrigated {
    float evaporation = 150.0f;  // every month, pan factor 1
    float effRain = 0.7f;
    float pIndex = 0.8f;
    float allocation = 5000.0f;
    float map = 500.0f;
    float area = 10.0f;  // in every year
    float percent = 25.0f;
    bool returnRoute = true;
};

class IrrigationModelTest : public IrrigationTest {
protected:
    // Module 5 taking from route 3 (from channel module 2) and returning
    // into route 4 (to channel module 7), with a rainfile giving `rain` %
    // of M.A.P. in every month; reset for a run.
    IrrigationRecord& module(const Irrigated& s, float rain) {
        rainfile("RAIN.RAN", rain);
        IrrigationRecord& r = blank(5, "Vaal Irrigation");
        r.MAP = s.map;
        r.rainfile = net.rg.RG_Read(at("RAIN.RAN"));
        EXPECT_GE(r.rainfile, 1);
        r.evaporation.fill(s.evaporation);
        r.effRainFactors.fill(s.effRain);
        r.pIndex.fill(s.pIndex);
        r.maxAllocation = s.allocation;
        r.pairCount = 2;
        r.pairs[0] = {1990, s.area};
        r.pairs[1] = {1995, s.area};
        r.returnPercent = s.percent;
        EXPECT_EQ(rr.RR_AddInflow(5, 3, " "), 1);
        upstream(3, "CR", 2);
        if (s.returnRoute) {
            EXPECT_EQ(rr.RR_AddOutflow(5, 4, " "), 1);
            downstream(4, "CR", 7);
        }
        reset();
        return r;
    }
    void reset() {
        EXPECT_EQ(rr.RR_Reset(), 1);
        EXPECT_EQ(net.rt.RT_Reset(), 1);
        kit.clearTranscript();
    }
    float supplied(int route, int period) { return net.rt.RT_GetValue(route, period, 1); }
    float demand(int route, int period) { return net.rt.RT_GetValue(route, period, 2); }
};

// Potential evaporation 150, effective rainfall factor 0.7, rain 10 % of
// 500 mm = 50 mm, P-Index 0.8: demand = (150 - 0.7 x 50) x 0.8 = 92 mm; over
// 10 km2 the abstraction is 92 x 10 x 0.001 = 0.92; a quarter of it returns.
TEST_F(IrrigationModelTest, DemandAbstractionAndReturnFlow) {
    IrrigationRecord& r = module(Irrigated{}, 10.0f);
    EXPECT_FLOAT_EQ(r.potentialEvap[0], 150.0f);
    for (int p = 1; p <= 12; ++p) {
        SCOPED_TRACE(p);
        ASSERT_EQ(rr.RR_Calculate(5, p), 1);
        EXPECT_FLOAT_EQ(r.demands[static_cast<std::size_t>(p - 1)], 92.0f);
        EXPECT_FLOAT_EQ(demand(3, p), 0.92f);
        EXPECT_FLOAT_EQ(supplied(3, p), 0.92f);
        EXPECT_FLOAT_EQ(supplied(4, p), 0.23f);
    }
    EXPECT_FLOAT_EQ(r.yearArea, 10.0f);
    EXPECT_EQ(net.rt.RT_IsProcessed(3), 1);
    EXPECT_EQ(net.rt.RT_IsProcessed(4), 1);
    expectTranscript({});
}

TEST_F(IrrigationModelTest, PanFactorsMakeThePotentialEvaporation) {
    Irrigated s;
    s.effRain = 0.0f;
    s.pIndex = 1.0f;
    IrrigationRecord& r = module(s, 10.0f);
    r.panFactors[0] = 0.8f;  // October: 150 x 0.8 = 120 mm
    reset();
    EXPECT_FLOAT_EQ(r.potentialEvap[0], 120.0f);
    EXPECT_FLOAT_EQ(r.potentialEvap[1], 150.0f);
    ASSERT_EQ(rr.RR_Calculate(5, 1), 1);
    EXPECT_FLOAT_EQ(supplied(3, 1), 1.2f);
}

// Twelve demands of 75 mm (evaporation 75, no rain, P-Index 1) sum to 900
// mm: an allocation of 600 scales each by 2/3 to 50 mm (0.5 over 10 km2);
// 1000 leaves 75 mm (0.75); 0 makes every demand 0.
TEST_F(IrrigationModelTest, TheAllocationCapsTheYear) {
    struct Case {
        float allocation;
        float demand;
    };
    const Case cases[] = {{600.0f, 50.0f}, {1000.0f, 75.0f}, {900.0f, 75.0f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.allocation);
        Irrigated s;
        s.evaporation = 75.0f;
        s.effRain = 0.0f;
        s.pIndex = 1.0f;
        s.allocation = c.allocation;
        IrrigationRecord& r = module(s, 10.0f);
        ASSERT_EQ(rr.RR_Calculate(5, 1), 1);
        for (float d : r.demands) EXPECT_FLOAT_EQ(d, c.demand);
        EXPECT_FLOAT_EQ(supplied(3, 1), c.demand * 0.01f);
        EXPECT_FLOAT_EQ(supplied(4, 1), c.demand * 0.01f * 0.25f);
        kit.push(kit::Step::no());  // the module was never saved
        ASSERT_EQ(rr.RR_DeleteAll(), 1);
        kit.clearTranscript();
    }
}

// Rain of 40 % of 500 mm = 200 mm against an evaporation of 150: the demand
// would be (150 - 0.7 x 200) x 0.8 = 8 mm with factor 0.7, and with factor 1
// it is (150 - 200) x 0.8 < 0, so 0: no abstraction, no return flow.
TEST_F(IrrigationModelTest, RainAboveTheEvaporationGivesNoDemand) {
    Irrigated s;
    s.effRain = 1.0f;
    IrrigationRecord& r = module(s, 40.0f);
    ASSERT_EQ(rr.RR_Calculate(5, 1), 1);
    EXPECT_EQ(r.demands[0], 0.0f);
    EXPECT_EQ(supplied(3, 1), 0.0f);
    EXPECT_EQ(demand(3, 1), 0.0f);
    EXPECT_EQ(supplied(4, 1), 0.0f);
    expectTranscript({});
}

// Without a return flow route only the abstraction demand is set.
TEST_F(IrrigationModelTest, NoReturnFlowRoute) {
    Irrigated s;
    s.returnRoute = false;
    module(s, 10.0f);
    ASSERT_EQ(rr.RR_Calculate(5, 1), 1);
    EXPECT_FLOAT_EQ(demand(3, 1), 0.92f);
    EXPECT_FALSE(net.rt.RT_Exists(4));
    expectTranscript({});
}

// The irrigated area is interpolated in October and kept for the year: with
// the pairs (1990, 10) and (1992, 20) it is 10, 15 and 20 km2 in the years
// 1990 to 1992; the demand of 92 mm then abstracts 0.92, 1.38 and 1.84.
TEST_F(IrrigationModelTest, TheAreaOfEachYear) {
    ASSERT_EQ(sv.sg.SG_SetEndYear(1992), 1);
    IrrigationRecord& r = module(Irrigated{}, 10.0f);
    r.pairs[1] = {1992, 20.0f};
    const float expected[] = {0.92f, 1.38f, 1.84f};
    for (int year = 0; year < 3; ++year) {
        for (int m = 1; m <= 12; ++m) {
            const int p = year * 12 + m;
            ASSERT_EQ(rr.RR_Calculate(5, p), 1);
            EXPECT_FLOAT_EQ(supplied(3, p), expected[year]) << "period " << p;
        }
        EXPECT_FLOAT_EQ(r.yearArea, 10.0f + 5.0f * static_cast<float>(year));
    }
    expectTranscript({});
}

// A month's rain of its own: October 10 % (50 mm, demand 92), November 20 %
// (100 mm: (150 - 70) x 0.8 = 64), the rest 0 % ((150 - 0) x 0.8 = 120).
TEST_F(IrrigationModelTest, EachMonthHasItsOwnRain) {
    IrrigationRecord& r = module(Irrigated{}, 0.0f);
    std::array<float, 12> months{};
    months[0] = 10.0f;
    months[1] = 20.0f;
    rainfile("RAIN2.RAN", {months, months});
    r.rainfile = net.rg.RG_Read(at("RAIN2.RAN"));
    kit.clearTranscript();
    ASSERT_EQ(rr.RR_Calculate(5, 1), 1);
    EXPECT_FLOAT_EQ(r.demands[0], 92.0f);
    EXPECT_FLOAT_EQ(r.demands[1], 64.0f);
    for (std::size_t m = 2; m < 12; ++m) EXPECT_FLOAT_EQ(r.demands[m], 120.0f);
    ASSERT_EQ(rr.RR_Calculate(5, 2), 1);
    EXPECT_FLOAT_EQ(supplied(3, 2), 0.64f);
    EXPECT_FLOAT_EQ(supplied(4, 2), 0.16f);
}

TEST_F(IrrigationModelTest, AMissingModuleStopsTheRun) {
    const std::vector<std::string> expected{
        okBox("Programming Error", "Error in RR_Calculate:\rThe Irrigation Module 9 does not exist."),
        okBox("Programming Error", "Adjust Return Flow: The Irrigation Module 9\rdoes not exist."),
    };
    script(expected);
    EXPECT_EQ(rr.RR_Calculate(9, 1), 0);
    EXPECT_EQ(rr.RR_AdjustReturnFlow(9, 0.5f, 1), 0);
    expectTranscript(expected);
}

// The supplier met part of the abstraction: the return flow of the month is
// scaled by the same factor; factors a hair outside 0..1 are taken as the
// bound, others are refused and change nothing.
TEST_F(IrrigationModelTest, AdjustingTheReturnFlow) {
    module(Irrigated{}, 10.0f);
    for (int p = 1; p <= 4; ++p) ASSERT_EQ(rr.RR_Calculate(5, p), 1);
    ASSERT_FLOAT_EQ(supplied(4, 1), 0.23f);

    EXPECT_EQ(rr.RR_AdjustReturnFlow(5, 0.5f, 1), 1);
    EXPECT_FLOAT_EQ(supplied(4, 1), 0.115f);
    EXPECT_EQ(rr.RR_AdjustReturnFlow(5, -0.00005f, 2), 1);
    EXPECT_EQ(supplied(4, 2), 0.0f);
    EXPECT_EQ(rr.RR_AdjustReturnFlow(5, 1.00005f, 3), 1);
    EXPECT_FLOAT_EQ(supplied(4, 3), 0.23f);
    expectTranscript({});

    const std::vector<std::string> expected{
        okBox("Programming Error",
              "Adjust Return Flow: The reduction factor for irrigation module route 5\ris -0.0100\rThe minimum is "
              "0.00."),
        okBox("Programming Error",
              "Adjust Return Flow: The reduction factor for irrigation module route 5\ris 1.0100\rThe maximum "
              "allowed is 1.000."),
    };
    script(expected);
    EXPECT_EQ(rr.RR_AdjustReturnFlow(5, -0.01f, 4), 0);
    EXPECT_EQ(rr.RR_AdjustReturnFlow(5, 1.01f, 4), 0);
    expectTranscript(expected);
    EXPECT_FLOAT_EQ(supplied(4, 4), 0.23f);
}

TEST_F(IrrigationModelTest, AdjustingWithoutAReturnFlowRouteChangesNothing) {
    Irrigated s;
    s.returnRoute = false;
    module(s, 10.0f);
    ASSERT_EQ(rr.RR_Calculate(5, 1), 1);
    EXPECT_EQ(rr.RR_AdjustReturnFlow(5, 0.5f, 1), 1);
    EXPECT_FLOAT_EQ(supplied(3, 1), 0.92f);
    expectTranscript({});
}

// The module month by month beside a supplier given by its flows: route 3
// receives what the channel upstream can give of the abstraction (all of it
// in the wet months, 0.5 in the dry ones); the supplier scales the return
// flow by the share it met. Over the year the water balance closes: what
// returns is a quarter of what was supplied, and what was not supplied is
// the shortage of the abstraction route.
TEST_F(IrrigationModelTest, AYearBesideASupplierOfGivenFlows) {
    module(Irrigated{}, 10.0f);
    const float available[12] = {2, 2, 0.5f, 0.5f, 0.5f, 2, 2, 2, 0.5f, 2, 2, 2};
    float abstracted = 0.0f, delivered = 0.0f, returned = 0.0f, shortage = 0.0f;
    for (int p = 1; p <= 12; ++p) {
        ASSERT_EQ(rr.RR_Calculate(5, p), 1);
        // The supplier's side of the month.
        const float wanted = demand(3, p);
        const float given = std::min(wanted, available[p - 1]);
        ASSERT_EQ(net.rt.RT_SetValue(3, p, given), 1);
        if (given < wanted) {
            ASSERT_EQ(rr.RR_AdjustReturnFlow(5, given / wanted, p), 1);
        }

        abstracted += wanted;
        delivered += supplied(3, p);
        returned += supplied(4, p);
        shortage += net.rt.RT_GetValue(3, p, 3);
        EXPECT_FLOAT_EQ(supplied(4, p), 0.25f * given) << "period " << p;
    }
    EXPECT_FLOAT_EQ(abstracted, 12 * 0.92f);
    EXPECT_FLOAT_EQ(delivered, 8 * 0.92f + 4 * 0.5f);
    EXPECT_NEAR(abstracted - delivered - shortage, 0.0f, 1e-5f);
    EXPECT_NEAR(returned - 0.25f * delivered, 0.0f, 1e-5f);
    expectTranscript({});
}

}  // namespace
}  // namespace qavo
