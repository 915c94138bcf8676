// The reservoir model: spill, full supply, shortages with their minor and
// major failures and report lines, the dry reservoir, restrictions of the
// monthly defined abstractions, the irrigation return flows, the sequence
// errors, and a run month by month whose water balance closes.

#include <cmath>
#include <numeric>
#include <optional>
#include <ostream>

#include "reservoir_fixture.h"

namespace qavo {
namespace {

using namespace reservoirtest;

// A reservoir RV1 "MAIN DAM": inflow route 1 from the open boundary with
// defined flows from a file; outflow route 2 with defined flows (demands)
// from a file; outflow route 3 with monthly defined abstractions and a
// restriction; outflow route 4 the abstraction route of irrigation module
// RR7; outflow route 5 the spillage route. The curve holds capacity 100 and
// area 10 km2 from 1980 to 2000.
struct Dam {
    float inflow = 80.0f;
    float defined = 5.0f;           // route 2, every month
    float monthly = 3.0f;           // route 3, every month
    float minStorage = 60.0f;       // route 3's restriction applies at or below this storage
    float restriction = 0.5f;
    float irrigation = 2.0f;        // route 4, placed by the irrigation module
    float evaporation = 100.0f;     // mm, every month
    float pan = 1.0f;               // pan factor, every month
    float rainPercent = 8.0f;       // of a M.A.P. of 500 mm
    float power = 1.0f;
    std::optional<float> starting = std::nullopt;  // a given starting storage, else the default (half full)
};

class ReservoirModelTest : public ReservoirTest {
protected:
    void makeDam(const Dam& d) {
        flowsFile("IN.FLO", d.inflow);
        flowsFile("DEF.FLO", d.defined);
        rainfile("RAIN.RAN", d.rainPercent);
        ASSERT_EQ(rv.RV_Read(1, "", 0), 1);
        ReservoirRecord& r = rec(1);
        r.name.assign("MAIN DAM");
        r.MAP = 500.0f;
        r.rainfile = net.rg.RG_Read(at("RAIN.RAN"));
        ASSERT_GE(r.rainfile, 1);
        r.power = d.power;
        r.evaporation.fill(d.evaporation);
        r.panFactors.fill(d.pan);
        r.curveCount = 2;
        r.capacity[0] = {1980, 100.0f};
        r.capacity[1] = {2000, 100.0f};
        r.area[0] = {1980, 10.0f};
        r.area[1] = {2000, 10.0f};
        if (d.starting) {
            r.defaultStorage = 0;
            r.startingStorage = *d.starting;
        }
        ASSERT_EQ(rv.RV_AddInflow(1, 1, at("IN.FLO")), 1);
        upstream(1, "ZM", 0);
        ASSERT_EQ(rv.RV_AddOutflow(1, 2, at("DEF.FLO")), 1);
        downstream(2, "ZM", 0);
        ASSERT_EQ(rv.RV_AddOutflow(1, 3, " "), 1);
        downstream(3, "ZM", 0);
        std::array<float, 12> months{};
        months.fill(d.monthly);
        ASSERT_EQ(net.rt.RT_SetDemands(3, months), 1);
        r.minStorages[1] = d.minStorage;
        r.restrictions[1] = d.restriction;
        ASSERT_EQ(rv.RV_AddOutflow(1, 4, " "), 1);
        downstream(4, "RR", 7);
        ASSERT_EQ(rv.RV_AddOutflow(1, 5, " "), 1);
        downstream(5, "ZM", 0);
        r.spillRoute = 5;
        irrigation = d.irrigation;
        ASSERT_EQ(rv.RV_Check(1), 1) << kit.transcriptText();
        startRun();
    }
    void startRun() {
        if (sv.sg.flags().errorReportOpen == 1) sv.er.ES_CloseEF();
        ASSERT_EQ(rv.RV_Reset(), 1);
        ASSERT_EQ(net.rt.RT_Reset(), 1);
        openReport();
        kit.clearTranscript();
    }
    // The irrigation module computes before the reservoir, then the reservoir.
    int month(int period) {
        EXPECT_EQ(net.rt.RT_SetDemandValue(4, period, irrigation), 1);
        return rv.RV_Calculate(1, period);
    }
    float flow(int route, int period) { return net.rt.RT_GetValue(route, period, 1); }

    std::array<int, 4> counters() {
        const auto& f = rec(1).failures;
        return {f[ReservoirRecord::kMajorDefined], f[ReservoirRecord::kMinorDefined],
                f[ReservoirRecord::kMajorCalculated], f[ReservoirRecord::kMinorCalculated]};
    }

    float irrigation = 0.0f;
};

// One month, October 1990, worked by hand. Half full (50, area 5) by
// default. Evaporation 100 mm less rain of 8 % of 500 mm is 60 mm: over 5 km2
// it takes 0.3. Route 3's abstraction of 3 is restricted to 1.5 while the
// storage is at or below 60. A given starting storage of 0 has no area, so
// nothing evaporates.
struct MonthCase {
    const char* name;
    Dam dam;
    float storage;
    float area;
    std::array<float, 4> flows;     // routes 2, 3, 4 and 5
    std::array<int, 4> counters;    // major defined, minor defined, major calculated, minor calculated
    std::string reportLines;        // after the head line; empty: none
    std::optional<float> adjusted;  // the factor given to RR7's return flow
};

std::ostream& operator<<(std::ostream& os, const MonthCase& c) { return os << c.name; }

const std::string kWaterBalance = "\nReservoir Module 1 MAIN DAM\nWater balance error in month 1 of 1990\n";
const std::string kCalculatedLines =
    "There was not enough water to satisfy calculated demands.\nCalculated outflows were reduced.\n";
const std::string kDefinedLines =
    "The defined demands were greater than the total storage + supply.\nCalculated outflows were set to zero.\n";
const std::string kDryLines = "The reservoir was dry.\nDefined outflows were set to zero.\n";

const MonthCase kMonthCases[] = {
    // 80 + 50 - (5 + 1.5 + 2) - 0.3 = 121.2: 100 stays, 21.2 spills; the
    // restricted route gets the 1.5 the balance counted.
    {"spill", {}, 100.0f, 10.0f, {5.0f, 1.5f, 2.0f, 21.2f}, {0, 0, 0, 0}, "", std::nullopt},
    // 10 + 50 - 8.5 - 0.3 = 51.2, area 10 x 0.512.
    {"full supply", {.inflow = 10.0f}, 51.2f, 5.12f, {5.0f, 1.5f, 2.0f, 0.0f}, {0, 0, 0, 0}, "", std::nullopt},
    // Area 10 x 0.5^1.5 = 3.5355 evaporates 0.2121: 51.2879, area
    // 10 x 0.512879^1.5 = 3.6730.
    {"full supply, power 1.5", {.inflow = 10.0f, .power = 1.5f}, 51.287868f, 3.6730088f,
     {5.0f, 1.5f, 2.0f, 0.0f}, {0, 0, 0, 0}, "", std::nullopt},
    // Above the minimum storage the abstraction is not restricted: area 7
    // evaporates 0.42; 10 + 70 - 10 - 0.42 = 69.58.
    {"no restriction above the minimum storage", {.inflow = 10.0f, .starting = 70.0f}, 69.58f, 6.958f,
     {5.0f, 3.0f, 2.0f, 0.0f}, {0, 0, 0, 0}, "", std::nullopt},
    // Without evaporation 58.5 + 50 - 8.5 is exactly the capacity: no spill.
    {"exactly full", {.inflow = 58.5f, .pan = 0.0f, .rainPercent = 0.0f}, 100.0f, 10.0f,
     {5.0f, 1.5f, 2.0f, 0.0f}, {0, 0, 0, 0}, "", std::nullopt},
    // A = 8.496 serves the defined 5; 3.496 of the calculated 3.5 is left,
    // short by 0.004: a minor failure; the calculated routes get 0.998857.
    {"minor calculated failure", {.inflow = 8.496f, .starting = 0.0f}, 0.0f, 0.0f,
     {5.0f, 1.5f * 0.9988571f, 2.0f * 0.9988571f, 0.0f}, {0, 0, 0, 1}, kWaterBalance + kCalculatedLines,
     0.9988571f},
    // A = 6: 1 of 3.5 left, short by 2.5: a major failure.
    {"major calculated failure", {.inflow = 6.0f, .starting = 0.0f}, 0.0f, 0.0f,
     {5.0f, 1.5f / 3.5f, 2.0f / 3.5f, 0.0f}, {0, 0, 1, 0}, kWaterBalance + kCalculatedLines, 1.0f / 3.5f},
    // A = 5 serves exactly the defined demands: nothing left for the others.
    {"nothing left for the calculated demands", {.inflow = 5.0f, .starting = 0.0f}, 0.0f, 0.0f,
     {5.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 1, 0}, kWaterBalance + kCalculatedLines, 0.0f},
    // A = 4.995 of the defined 5, short by 0.005: a minor defined failure;
    // the defined route gets A / Dd of its demand, the others nothing.
    {"minor defined failure", {.inflow = 4.995f, .starting = 0.0f}, 0.0f, 0.0f, {4.995f, 0.0f, 0.0f, 0.0f},
     {0, 1, 0, 0}, kWaterBalance + kDefinedLines, 0.0f},
    {"major defined failure", {.inflow = 3.0f, .starting = 0.0f}, 0.0f, 0.0f, {3.0f, 0.0f, 0.0f, 0.0f},
     {1, 0, 0, 0}, kWaterBalance + kDefinedLines, 0.0f},
    {"dry", {.inflow = 0.0f, .starting = 0.0f}, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f, 0.0f}, {1, 0, 0, 0},
     kWaterBalance + kDefinedLines + kDryLines, 0.0f},
    // 0.01 left with power 0.1 has an area of 3.98 km2, which evaporates
    // 3.82 at 960 mm: A is below 0.
    {"dry, evaporation above the water left",
     {.inflow = 0.0f, .evaporation = 1000.0f, .power = 0.1f, .starting = 0.01f}, 0.0f, 0.0f,
     {0.0f, 0.0f, 0.0f, 0.0f}, {1, 0, 0, 0}, kWaterBalance + kDefinedLines + kDryLines, 0.0f},
};

class ReservoirMonthTest : public ReservoirModelTest, public ::testing::WithParamInterface<MonthCase> {};

TEST_P(ReservoirMonthTest, OneMonthWorkedByHand) {
    const MonthCase& c = GetParam();
    makeDam(c.dam);
    EXPECT_EQ(month(1), 1);
    expectTranscript({});

    EXPECT_NEAR(rv.RV_GetValue(1, 1), c.storage, 1e-4);
    EXPECT_FLOAT_EQ(rec(1).currentStorage, rv.RV_GetValue(1, 1));
    EXPECT_FLOAT_EQ(rec(1).monthlyStorages[0], rv.RV_GetValue(1, 1));
    EXPECT_NEAR(rec(1).currentArea, c.area, 1e-4);
    for (int route = 2; route <= 5; ++route) {
        EXPECT_NEAR(flow(route, 1), c.flows[static_cast<std::size_t>(route - 2)], 1e-4) << "route " << route;
    }
    EXPECT_EQ(counters(), c.counters);
    EXPECT_EQ(report(), kReportHead + c.reportLines);
    EXPECT_EQ(sv.sg.flags().errorsWritten, c.reportLines.empty() ? 0 : 1);
    if (c.adjusted) {
        ASSERT_EQ(adjusted.size(), 1u);
        EXPECT_EQ(adjusted[0].module, 7);
        EXPECT_NEAR(adjusted[0].factor, *c.adjusted, 1e-5);
        EXPECT_EQ(adjusted[0].period, 1);
    } else {
        EXPECT_TRUE(adjusted.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReservoirMonthTest, ::testing::ValuesIn(kMonthCases));

TEST_F(ReservoirModelTest, TheDraftCountsTheSpillageRoutesDemandNotTheSpill) {
    makeDam({});
    EXPECT_EQ(month(1), 1);
    EXPECT_FLOAT_EQ(rv.RV_GetDraft(1, 1), 5.0f + 1.5f + 2.0f);
}

TEST_F(ReservoirModelTest, RainAboveTheEvaporationRaisesTheStorage) {
    // No inflow, no demands: 2 % of 500 mm is 10 mm a month more than the
    // evaporation (pan factor 0); over 5 km2 that is 0.05.
    makeDam({.inflow = 0.0f, .defined = 0.0f, .monthly = 0.0f, .irrigation = 0.0f, .pan = 0.0f,
              .rainPercent = 2.0f});
    EXPECT_EQ(month(1), 1);
    EXPECT_NEAR(rv.RV_GetValue(1, 1), 50.05f, 1e-5);
    EXPECT_NEAR(rec(1).currentArea, 5.005f, 1e-5);
}

TEST_F(ReservoirModelTest, ACounterStopsAt255) {
    makeDam({.inflow = 0.0f, .starting = 0.0f});
    rec(1).failures[ReservoirRecord::kMajorDefined] = 254;
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(month(p), 1);
    EXPECT_EQ(counters(), (std::array<int, 4>{255, 0, 0, 0}));
    // The reset before the next run clears the counters.
    EXPECT_EQ(rv.RV_Reset(), 1);
    EXPECT_EQ(counters(), (std::array<int, 4>{0, 0, 0, 0}));
}

TEST_F(ReservoirModelTest, AFailedReturnFlowAdjustmentFailsTheMonthButFinishesIt) {
    makeDam({.inflow = 6.0f, .starting = 0.0f});
    adjustAnswer = 0;
    EXPECT_EQ(month(1), 0);
    EXPECT_EQ(adjusted.size(), 1u);
    EXPECT_FLOAT_EQ(flow(2, 1), 5.0f);
    EXPECT_NEAR(flow(4, 1), 2.0f / 3.5f, 1e-5);
    EXPECT_EQ(counters(), (std::array<int, 4>{0, 0, 1, 0}));
}

TEST_F(ReservoirModelTest, BeforeTheFirstCurveYearTheReservoirDoesNotExist) {
    // Built in 1991: in 1990 capacity and area are 0 without a message, so
    // the inflow less the demands spills; from October 1991 it fills.
    makeDam({.pan = 0.0f, .rainPercent = 0.0f});
    ReservoirRecord& r = rec(1);
    r.capacity[0] = {1991, 100.0f};
    r.area[0] = {1991, 10.0f};
    ASSERT_EQ(rv.RV_Reset(), 1);
    ASSERT_EQ(net.rt.RT_Reset(), 1);
    EXPECT_FLOAT_EQ(r.currentStorage, 0.0f);
    EXPECT_FLOAT_EQ(r.currentArea, 0.0f);
    for (int p = 1; p <= 13; ++p) ASSERT_EQ(month(p), 1) << p;
    expectTranscript({});
    // The restriction applies while the storage is at or below 60: 1.5.
    EXPECT_FLOAT_EQ(rv.RV_GetValue(1, 12), 0.0f);
    EXPECT_NEAR(flow(5, 12), 80.0f - 8.5f, 1e-4);
    EXPECT_FLOAT_EQ(rv.RV_GetValue(1, 13), 71.5f);
    EXPECT_FLOAT_EQ(flow(5, 13), 0.0f);
    EXPECT_FLOAT_EQ(rv.RV_GetMaxCap(1), 100.0f);
    EXPECT_EQ(rv.RV_GetYearBuilt(1), 1991);
}

TEST_F(ReservoirModelTest, AMissingModuleOrRouteStopsTheMonthWithItsMessage) {
    makeDam({});
    const std::vector<std::string> missing = {
        okBox("Programming Error", "Error in RV_Calculate:\rThe Reservoir Module 99 does not exist.")};
    script(missing);
    EXPECT_EQ(rv.RV_Calculate(99, 1), 0);
    expectTranscript(missing);

    rec(1).inflows[0] = 98;
    const std::vector<std::string> noInflow = {
        okBox("Programming Error", heading("MAIN DAM", 1) + "Inflow route 98 does not exist.")};
    script(noInflow);
    EXPECT_EQ(month(1), 0);
    expectTranscript(noInflow);

    rec(1).inflows[0] = 1;
    rec(1).outflows[1] = 97;
    const std::vector<std::string> noOutflow = {
        okBox("Programming Error", heading("MAIN DAM", 1) + "Outflow route 97 does not exist.")};
    script(noOutflow);
    EXPECT_EQ(rv.RV_Calculate(1, 1), 0);
    expectTranscript(noOutflow);
    EXPECT_FLOAT_EQ(rv.RV_GetValue(1, 1), 0.0f);
}

TEST_F(ReservoirModelTest, RoutesNotYetComputedAreSequenceErrors) {
    makeDam({});
    // An inflow route from a runoff module that has not run.
    ASSERT_EQ(rv.RV_AddInflow(1, 6, " "), 1);
    upstream(6, "RU", 3);
    startRun();
    const std::vector<std::string> inflow = {okBox(
        "Sequence error.", heading("MAIN DAM", 1) +
                               "Inflow route 6 has not been processed.\rThis route should be calculated or defined "
                               "before this Reservoir Module can be solved.")};
    script(inflow);
    EXPECT_EQ(rv.RV_Calculate(1, 1), 0);
    expectTranscript(inflow);
    EXPECT_EQ(net.rt.RT_SetValue(6, 1, 0.0f), 1);

    // The irrigation module of route 4 stands after the reservoir.
    const std::vector<std::string> abstraction = {okBox(
        "Sequence error.", heading("MAIN DAM", 1) +
                               "Outflow route 4 has not been defined or processed.\rThis route should be calculated "
                               "or defined before this Reservoir Module is solved.")};
    script(abstraction);
    EXPECT_EQ(rv.RV_Calculate(1, 1), 0);
    expectTranscript(abstraction);
    EXPECT_FLOAT_EQ(rv.RV_GetValue(1, 1), 0.0f);

    // The spillage route needs no value before the reservoir computes it.
    EXPECT_EQ(month(1), 1);
    expectTranscript({});
    EXPECT_GT(rv.RV_GetValue(1, 1), 0.0f);
}

// 24 months of a seasonal inflow with restrictions, evaporation, rain,
// spills and shortages: in every month the storage at the start plus the
// inflow is what is stored, what the outflow routes carry and what
// evaporated; and over the whole run the same holds.
TEST_F(ReservoirModelTest, AMonthByMonthRunClosesItsWaterBalance) {
    const std::array<float, 12> seasonal = {2.0f, 6.0f, 15.0f, 40.0f, 55.0f, 30.0f,
                                            12.0f, 5.0f, 1.0f, 0.5f, 0.0f, 0.5f};
    std::array<float, 12> wet = seasonal;
    for (float& v : wet) v *= 1.6f;
    std::array<float, 12> dry = seasonal;
    for (float& v : dry) v *= 0.5f;
    makeDam({.defined = 6.0f, .monthly = 4.0f, .minStorage = 40.0f, .restriction = 0.6f, .irrigation = 2.5f,
             .evaporation = 120.0f, .rainPercent = 5.0f});
    flowsFile("IN.FLO", {dry, wet});
    ASSERT_EQ(net.rt.RT_Read(1, at("IN.FLO"), true), 1);
    startRun();

    const ReservoirRecord& r = rec(1);
    const float start = r.currentStorage;
    float inflowSum = 0.0f;
    float outflowSum = 0.0f;
    float evaporationSum = 0.0f;
    int spills = 0;
    int restricted = 0;
    for (int p = 1; p <= 24; ++p) {
        // The irrigation demand follows the season.
        irrigation = 1.0f + static_cast<float>((p - 1) % 12) * 0.25f;
        const float s0 = r.currentStorage;
        const float area0 = r.currentArea;
        ASSERT_EQ(month(p), 1) << p;
        const float q = flow(1, p);
        float out = 0.0f;
        for (int route = 2; route <= 5; ++route) out += flow(route, p);
        const float rain = 5.0f * 500.0f * 0.01f;
        const float s = rv.RV_GetValue(1, p);
        const float v = area0 * (120.0f - rain) * 0.001f;
        EXPECT_NEAR(s0 + q - out - v, s, 1e-4) << "period " << p;
        if (flow(5, p) > 0.0f) ++spills;
        if (std::fabs(flow(3, p) - 2.4f) < 1e-6) ++restricted;
        inflowSum += q;
        outflowSum += out;
        evaporationSum += v;
    }
    EXPECT_NEAR(start + inflowSum - outflowSum - evaporationSum, r.currentStorage, 1e-3);
    EXPECT_GT(spills, 0);
    EXPECT_GT(restricted, 0);
    const std::string lines = report();
    EXPECT_NE(lines.find("Water balance error in month"), std::string::npos);
    EXPECT_GT(r.failures[ReservoirRecord::kMajorCalculated] + r.failures[ReservoirRecord::kMinorCalculated], 0);
}

}  // namespace
}  // namespace qavo
