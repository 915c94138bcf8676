// The runoff model: the reset, the month's rain, interception, absorption,
// the soil moisture store, the lags, paved and afforested areas, the routes,
// the progress display and the water balance of a long run.
//
// The expected flows are worked by hand from the model's formulas; each test
// says how. Flows are in million m3: a depth in mm over the test catchment of
// 10 km2 times 0.01.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "../../common/tests/module_fixture.h"
#include "resources/ids/run_dialogs.h"
#include "runoff/runoff.h"
#include "services/fortran.h"

namespace qavo {
namespace {

using moduletest::okBox;

// Parameters that isolate one part of the model: no subsurface flow (FT 0),
// a soil that never fills (ST 1000), no absorption (all net rain runs off),
// no interception, no lag, a potential evaporation of 1 mm in every month.
struct Params {
    float POW = 1.0f, SL = 0.0f, ST = 1000.0f, FT = 0.0f, GW = 0.0f, ZMIN = 0.0f, ZMAX = 0.0f, PI = 0.0f,
          TL = 0.0f, GL = 0.0f, R = 0.0f;
    float area = 10.0f;
    float map = 500.0f;  // 20 % of M.A.P. is 100 mm
    std::array<float, 12> evaporation{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::array<float, 12> pan{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
};

class RunoffModelTest : public moduletest::ModuleTest {
protected:
    RunoffModelTest() { network("ABC", 1990, 1991); }

    // A layout-1 rainfile from the first simulation year: the percentages of
    // M.A.P. month by month (later months 0).
    int rainfile(const std::string& name, const std::vector<float>& percents) {
        const int years = sv.sg.SG_GetEndYear() - sv.sg.SG_GetStartYear() + 1;
        std::ofstream out(at(name), std::ios::binary);
        for (int y = 0; y < years; ++y) {
            out << "STATION" << fortran::I(sv.sg.SG_GetStartYear() + y, 4);
            for (int m = 0; m < 12; ++m) {
                const std::size_t p = static_cast<std::size_t>(y * 12 + m);
                out << fortran::F(p < percents.size() ? percents[p] : 0.0f, 7, 2);
            }
            out << '\n';
        }
        out.close();
        const int number = net.rg.RG_Read(at(name));
        EXPECT_GE(number, 1);
        return number;
    }

    // Module `number` with the parameters, the rainfile and its outflow
    // routes (route, percentage).
    RunoffRecord& module(int number, const Params& s, int rain, const std::vector<std::pair<int, float>>& routes) {
        EXPECT_EQ(ru.RU_Read(number, "", 0), 1);
        RunoffRecord& r = *ru.recordFor(number);
        r.POW = s.POW, r.SL = s.SL, r.ST = s.ST, r.FT = s.FT, r.GW = s.GW, r.ZMIN = s.ZMIN, r.ZMAX = s.ZMAX;
        r.PI = s.PI, r.TL = s.TL, r.GL = s.GL, r.R = s.R;
        r.area = s.area;
        r.MAP = s.map;
        r.evaporation = s.evaporation;
        r.panFactors = s.pan;
        r.rainfile = rain;
        r.routeCount = 0;
        for (const auto& [route, percentage] : routes) {
            EXPECT_EQ(net.rt.RT_Read(route, ""), 1);
            r.routes[static_cast<std::size_t>(r.routeCount)] = route;
            r.percentages[static_cast<std::size_t>(r.routeCount)] = percentage;
            ++r.routeCount;
        }
        return r;
    }

    static void table(RunoffYearTable& t, const std::vector<std::pair<int, float>>& pairs) {
        t.count = static_cast<int>(pairs.size());
        for (std::size_t k = 0; k < pairs.size(); ++k) {
            t.years[k] = pairs[k].first;
            t.values[k] = pairs[k].second;
        }
    }

    std::vector<float> flows(int route, int periods) {
        std::vector<float> v;
        for (int p = 1; p <= periods; ++p) v.push_back(net.rt.RT_GetValue(route, p));
        return v;
    }
    int periods() const { return sv.sg.SG_GetNPeriods(); }

    // Reset and compute module `number`; no message on the way.
    void run(int number) {
        ASSERT_EQ(ru.RU_Reset(), 1);
        kit.clearTranscript();
        ASSERT_EQ(ru.RU_Calculate(number), 1);
        expectSilent();
    }

    // Expects the route's flows to start with `expected` and to be 0 after
    // them; the tolerance is relative, for flows of 0.01 and more.
    void expectFlows(int route, const std::vector<double>& expected, double tolerance = 2e-6) {
        const std::vector<float> got = flows(route, periods());
        for (std::size_t p = 0; p < got.size(); ++p) {
            const double want = p < expected.size() ? expected[p] : 0.0;
            EXPECT_NEAR(got[p], want, tolerance * std::max(0.01, std::fabs(want)))
                << "route " << route << " period " << p + 1;
        }
    }

    Runoff ru{sv, net};
};

// Rain of 20 % of a M.A.P. of 500 mm: 100 mm in the month.
const std::vector<float> kOctober100{20.0f};

// ---------------------------------------------------------------- reset

TEST_F(RunoffModelTest, ResetPreparesEvaporationLineAndSoilState) {
    Params s;
    s.ST = 100.0f;
    s.SL = 20.0f;
    s.POW = 2.0f;
    s.FT = 8.0f;
    s.GW = 1.0f;
    s.TL = 0.3f;
    s.R = 0.5f;
    s.evaporation = {100, 80, 60, 50, 50, 60, 80, 100, 120, 140, 150, 130};
    s.pan[0] = 0.8f;
    RunoffRecord& r = module(1, s, 0, {});
    ASSERT_EQ(ru.RU_Reset(), 1);

    // PE = evaporation x pan factor; EMAX = 150 (August).
    EXPECT_FLOAT_EQ(r.potentialEvap[0], 80.0f);
    EXPECT_FLOAT_EQ(r.potentialEvap[10], 150.0f);
    // a = PE / ((ST - R ST) + R PE ST / EMAX) = PE / (50 + PE / 3):
    // October 80 / 76.667, August 150 / 100; b = PE - a ST.
    EXPECT_NEAR(r.evapSlope[0], 80.0 / (50.0 + 80.0 / 3.0), 1e-6);
    EXPECT_NEAR(r.evapOffset[0], 80.0 - 100.0 * 80.0 / (50.0 + 80.0 / 3.0), 1e-4);
    EXPECT_FLOAT_EQ(r.evapSlope[10], 1.5f);
    EXPECT_NEAR(r.evapOffset[10], 0.0f, 1e-5);
    // The soil evaporation equals PE when the soil is full.
    for (std::size_t m = 0; m < 12; ++m) {
        EXPECT_NEAR(r.evapSlope[m] * r.ST + r.evapOffset[m], r.potentialEvap[m], 1e-4) << "month " << m + 1;
    }
    // S = ST / 2 = 50; c = FT / (ST - SL)^POW = 8 / 6400; F = c 30^2 = 1.125,
    // above GW = 1: G = 1, H = 0.125.
    EXPECT_FLOAT_EQ(r.soilMoisture, 50.0f);
    EXPECT_FLOAT_EQ(r.subsurfaceCoefficient, 0.00125f);
    EXPECT_FLOAT_EQ(r.subsurfaceFlow, 1.125f);
    EXPECT_FLOAT_EQ(r.groundwaterOutflow, 1.0f);
    EXPECT_FLOAT_EQ(r.soilOutflowAboveGw, 0.125f);
    EXPECT_FLOAT_EQ(r.groundwaterShare, 1.0f / 8.0f);

    // Below GW all of F is groundwater; a half-full soil below SL has no flow.
    r.GW = 2.0f;
    ru.RU_Reset();
    EXPECT_FLOAT_EQ(r.groundwaterOutflow, 1.125f);
    EXPECT_FLOAT_EQ(r.soilOutflowAboveGw, 0.0f);
    r.SL = 60.0f;
    r.FT = 8.0f;
    ru.RU_Reset();
    EXPECT_FLOAT_EQ(r.subsurfaceFlow, 0.0f);
    EXPECT_FLOAT_EQ(r.groundwaterOutflow, 0.0f);
    EXPECT_FLOAT_EQ(r.soilOutflowAboveGw, 0.0f);
    expectSilent();
}

TEST_F(RunoffModelTest, GroundwaterLagRule) {
    struct Case {
        float GW, FT, GL, TL;
        float expectedGL, expectedShare;
    } cases[] = {
        {2.0f, 4.0f, 0.0f, 0.3f, 3.0f, 0.5f},     // GL unset: 10 x TL
        {2.0f, 4.0f, 1.5f, 0.0f, 2.5f, 0.5f},     // TL = 0 replaces a given GL
        {2.0f, 4.0f, 0.0f, 0.0f, 2.5f, 0.5f},
        {2.0f, 4.0f, 1.5f, 0.3f, 1.5f, 0.5f},     // both given: kept
        {0.0f, 4.0f, 0.0f, 0.3f, 0.0f, 0.0f},     // no groundwater: GL as read
        {2.0f, 0.0f, 0.7f, 0.0f, 0.7f, 0.0f},     // no subsurface flow: the same
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "GW " << c.GW << " FT " << c.FT << " GL " << c.GL << " TL " << c.TL);
        Params s;
        s.GW = c.GW, s.FT = c.FT, s.GL = c.GL, s.TL = c.TL;
        RunoffRecord& r = module(++number, s, 0, {});
        ru.RU_Reset();
        EXPECT_FLOAT_EQ(r.GL, c.expectedGL);
        EXPECT_FLOAT_EQ(r.groundwaterShare, c.expectedShare);
        // The GL set by the reset stays: a second reset keeps it.
        ru.RU_Reset();
        EXPECT_FLOAT_EQ(r.GL, c.expectedGL);
    }
    expectSilent();
}

// ---------------------------------------------------------------- the months

TEST_F(RunoffModelTest, DryMonthsStillLoseEvaporationAndSubsurfaceFlow) {
    // No rain. ST 100, SL 0, POW 1, FT 10: c = 0.1, F = 0.1 S; PE 50 with R
    // 0: a = 0.5, b = 0, E = 0.5 S. S starts at 50. The loss slope is
    // D = a + c = 0.6 and the loss L = 0.6 S, so each quarter month
    // S' = S - d (L) / (1 + d D / 2) = S (1 - 0.15 / 1.075) = S x 37/43.
    // The quick soil runoff of a sub-step is (F + F') d / 2 = 0.0125 (S + S');
    // GW = 0 puts all of it into the quick flow, TL = 0 passes it unlagged.
    // Month 1: 0.0125 x 50 x (1 + 2q + 2q^2 + 2q^3 + q^4) mm with q = 37/43,
    // 0.376506 million m3; each month after it q^4 = 0.548192 of the one before.
    Params s;
    s.ST = 100.0f;
    s.FT = 10.0f;
    s.evaporation.fill(50.0f);
    const int rain = rainfile("DRY.RAN", {});
    RunoffRecord& r = module(3, s, rain, {{31, 100.0f}});
    run(3);

    const double q = 37.0 / 43.0;
    std::vector<double> expected;
    double month = 0.0125 * 50.0 * (1 + 2 * q + 2 * q * q + 2 * q * q * q + std::pow(q, 4)) * 0.01;
    for (int p = 1; p <= 24; ++p) {
        expected.push_back(month);
        month *= std::pow(q, 4);
    }
    expectFlows(31, expected, 1e-5);
    EXPECT_NEAR(r.soilMoisture, 50.0 * std::pow(q, 96), 1e-9);
    EXPECT_NEAR(r.subsurfaceFlow, 0.1 * 50.0 * std::pow(q, 96), 1e-9);
}

TEST_F(RunoffModelTest, MonthsRainIsSpreadOverTheSubSteps) {
    // P = 100 mm: T = ((P + 1.6)^0.8 x 1.3732 - 2) / P = 0.533667 and
    // n = 1.28 / (1.02 - T)^1.49 = 3.746959, so C(1/4) = P / (1 + 3^n) = 1.604071,
    // C(1/2) = 50, C(3/4) = 98.395929: the sub-steps get 1.604071, 48.395929,
    // 48.395929 and 1.604071 mm. The surface runoff of each follows the
    // absorption curve with zmin = ZMIN / 4 and zmax = ZMAX / 4.
    struct Case {
        float ZMIN, ZMAX;
        double mm;  // surface runoff of the month
    } cases[] = {
        // zmin = zmax = 10: the two middle sub-steps give w - 10 each.
        {40.0f, 40.0f, 2 * 38.395929},
        // zmax = 20, zmean = 10: the outer sub-steps lie below zmean,
        // 2 (w - 0)^3 / (3 x 20^2) = 0.006879 each; the middle ones above
        // zmax, w - zmean.
        {0.0f, 80.0f, 2 * 0.006879 + 2 * 38.395929},
        // zmax = 60, zmean = 30: the middle sub-steps lie between,
        // (w - 30) + 2 (60 - w)^3 / (3 x 60^2) = 18.685289; the outer ones
        // 2 w^3 / (3 x 60^2) = 0.000764.
        {0.0f, 240.0f, 2 * 0.000764 + 2 * 18.685289},
    };
    const int rain = rainfile("OCT100.RAN", kOctober100);
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ZMIN " << c.ZMIN << " ZMAX " << c.ZMAX);
        Params s;
        s.ZMIN = c.ZMIN;
        s.ZMAX = c.ZMAX;
        ++number;
        module(number, s, rain, {{10 + number, 100.0f}});
        run(number);
        expectFlows(10 + number, {c.mm * 0.01}, 1e-5);
    }
}

TEST_F(RunoffModelTest, InterceptionGrowsWithTheAfforestedArea) {
    // The afforested area is interpolated linearly at each October: 0 km2 in
    // 1990, 5 of the 10 km2 in 1991. PIe = PI + (10 - PI) AF / area: 1 and
    // 5.5. Interception I = k1 (1 - e^(k2 P)) with k1 = 13.08 PIe^1.14 and
    // k2 = 0.00099 PIe^0.75 - 0.011:
    //   PIe 1:   k1 = 13.08,     k2 = -0.01001,   I(100) = 8.272946 mm
    //   PIe 5.5: k1 = 91.331630, k2 = -0.0074444, I(100) = 47.949287 mm
    // The rest of the 100 mm runs off (no absorption).
    Params s;
    s.PI = 1.0f;
    std::vector<float> rainPercents(24, 0.0f);
    rainPercents[0] = 20.0f;
    rainPercents[12] = 20.0f;
    const int rain = rainfile("OCTOBERS.RAN", rainPercents);
    RunoffRecord& r = module(1, s, rain, {{11, 100.0f}});
    table(r.afforestation, {{1990, 0.0f}, {1992, 10.0f}});
    run(1);
    std::vector<double> expected(24, 0.0);
    expected[0] = (100.0 - 8.272946) * 0.01;
    expected[12] = (100.0 - 47.949287) * 0.01;
    expectFlows(11, expected, 2e-5);
}

TEST_F(RunoffModelTest, PavedAreaRunsOffAtOnceAndIsInterpolatedGeometrically) {
    // An absorption of 1000 mm per sub-step takes all the rain of the unpaved
    // part; the paved part's share runs off at once. The paved proportion is
    // interpolated geometrically: 0.1 in 1990, sqrt(0.1 x 0.4) = 0.2 in 1991
    // (linearly it would be 0.25).
    Params s;
    s.ZMIN = 4000.0f;
    s.ZMAX = 4000.0f;
    std::vector<float> rainPercents(24, 0.0f);
    rainPercents[0] = 20.0f;
    rainPercents[12] = 20.0f;
    const int rain = rainfile("OCTOBERS.RAN", rainPercents);
    RunoffRecord& r = module(1, s, rain, {{11, 100.0f}});
    table(r.paved, {{1990, 0.1f}, {1992, 0.4f}});
    run(1);
    std::vector<double> expected(24, 0.0);
    expected[0] = 0.1 * 100.0 * 0.01;
    expected[12] = 0.2 * 100.0 * 0.01;
    expectFlows(11, expected, 1e-5);
}

TEST_F(RunoffModelTest, QuickFlowIsLagged) {
    // A pulse of 100 mm (1.0 million m3) in October, nothing after it. With
    // LQ(p) = kq2 (Q(p) - Q(p-1)) + kq1 (Q(p-1) - LQ) + LQ, repeated over N
    // sub-intervals of f = 1/N:
    //   TL 0:    N 1, kq1 2, kq2 1: no lag at all
    //   TL 0.5:  N trunc(1.99) = 1, kq1 1, kq2 0.5: 1, 0.5, 0
    //   TL 0.25: N 2, f 0.5, kq1 1, kq2 0.5: 1, 0.75 then 0.25, 0
    //   TL 0.1:  N 5, f 0.2, kq1 1: each sub-interval gives y - 0.1: 1, 0.1, 0
    //   TL 1:    N 1, kq1 2/3, kq2 1/3: 1, 2/3, then a third of it each month
    struct Case {
        float TL;
        std::vector<double> expected;
    } cases[] = {
        {0.0f, {1.0}},
        {0.5f, {1.0, 0.5}},
        {0.25f, {1.0, 0.25}},
        {0.1f, {1.0, 0.1}},
        {1.0f, {1.0, 2.0 / 3, 2.0 / 9, 2.0 / 27, 2.0 / 81, 2.0 / 243}},
    };
    const int rain = rainfile("OCT100.RAN", kOctober100);
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "TL " << c.TL);
        Params s;
        s.TL = c.TL;
        ++number;
        module(number, s, rain, {{10 + number, 100.0f}});
        run(number);
        std::vector<double> expected = c.expected;
        if (c.TL == 1.0f) {
            for (int p = 7; p <= 24; ++p) expected.push_back(expected.back() / 3.0);
        }
        expectFlows(10 + number, expected, 1e-5);
    }
}

TEST_F(RunoffModelTest, PercentagesShareTheRunoffAmongTheRoutes) {
    // The lagged pulse of TL 1 (1, 2/3, 2/9, ...) split 70 : 30 in every month.
    Params s;
    s.TL = 1.0f;
    const int rain = rainfile("OCT100.RAN", kOctober100);
    module(1, s, rain, {{11, 70.0f}, {12, 30.0f}});
    run(1);
    std::vector<double> a{0.7};
    std::vector<double> b{0.3};
    double lagged = 2.0 / 3;
    for (int p = 2; p <= 24; ++p, lagged /= 3.0) {
        a.push_back(0.7 * lagged);
        b.push_back(0.3 * lagged);
    }
    expectFlows(11, a, 1e-5);
    expectFlows(12, b, 1e-5);
    EXPECT_EQ(net.rt.RT_IsProcessed(11), 1);
}

TEST_F(RunoffModelTest, SoilThatFillsOverflowsAndStaysFull) {
    // ST 10, FT 2, POW 1 (c = 0.2), PE 4 (a = 0.4, b = 0), no groundwater;
    // an absorption of 100 mm per sub-step lets all rain infiltrate. S
    // starts at 5, F at 1. October brings 100 mm: 1.604071, 48.395929,
    // 48.395929 and 1.604071 mm in its sub-steps.
    //  1: E 2, L 3, D 0.6: r = (0.5 x 1.604071 x 0.6 + 3) / 1.075 = 3.238345,
    //     S' = 5.794484 stays below ST; F' = 1.158897 (all of it H), runoff
    //     (1 + 1.158897) / 8 = 0.269862.
    //  2: r = 16.739972, S' = 50.005421 > ST: q = 40.005421 / 44.210937 = 0.904876,
    //     Ea = 4 q + (4 + 2.317794) x 0.5 x (1 - q) = 3.919991,
    //     Fa = 2 q + (1.158897 + 2) x 0.5 x (1 - q) = 1.959996,
    //     o = (5.794484 - 10) + 48.395929 - 5.879987 x 0.25 = 42.720417 >= 0:
    //     the soil is full (S 10, F 2, E 4); runoff Fa d + o = 43.210416.
    //  3, 4: the soil starts full, so q = 1, Ea = PE, Fa = FT and
    //     o = v - (PE + FT) d >= 0: it stays full and gives (FT - GW) d + o
    //     = v - PE d: 47.395929 and 0.604071.
    // October: 91.480278 mm. November, 100 mm on the full soil: 100 - 4 = 96 mm.
    // December is dry: from S 10 the soil drains by 37/43 per sub-step (L =
    // 0.6 S, D = 0.6), F' = 0.2 S'. H was last set in October's first
    // sub-step (1.158897) and kept while the soil was full, so December's
    // first sub-step gives (1.158897 + 1.720930) / 8 and the month
    // 0.025 x 10 (1 + 2q + 2q^2 + 2q^3 + q^4) - (2 - 1.158897) / 8 = 1.400887 mm.
    Params s;
    s.ST = 10.0f;
    s.FT = 2.0f;
    s.ZMIN = 400.0f;
    s.ZMAX = 400.0f;
    s.evaporation.fill(4.0f);
    const int rain = rainfile("OCTNOV.RAN", {20.0f, 20.0f});
    RunoffRecord& r = module(1, s, rain, {{11, 100.0f}});
    run(1);
    const std::vector<float> got = flows(11, 3);
    EXPECT_NEAR(got[0], 0.91480278, 2e-6);
    EXPECT_NEAR(got[1], 0.96, 1e-6);
    EXPECT_NEAR(got[2], 0.01400887, 1e-7);
    // 22 dry months after November: S = 10 (37/43)^88.
    EXPECT_NEAR(r.soilMoisture, 10.0 * std::pow(37.0 / 43.0, 88), 1e-9);
}

TEST_F(RunoffModelTest, SoilMoistureIterationWhenTheSoilJustFails) {
    // POW 3, ST 10, SL 0, FT 10 (c = 0.01), PE 5 (a = 0.5, b = 0); all rain
    // infiltrates. S starts at 5, F at 1.25. Every month brings 10 mm: T =
    // 0.776..., n = 10.47, so 0.000103, 4.999897, 4.999897 and 0.000103 mm.
    // October:
    //  1: r = 3.243299, S' = 4.189279, F' = c S'^3 = 0.735221, runoff 0.248153.
    //  2: D = a + 3c S^2 = 1.026502, r = 4.782416, S' = 7.993571, F' = 5.107667,
    //     runoff 0.730361.
    //  3: D = 2.416915, r = 11.632323, S' = 10.085387 > ST, but
    //     q = 0.085387 / 2.091816 = 0.040820, Ea = 4.518868, Fa = 7.653685,
    //     o = (7.993571 - 10) + 4.999897 - 12.172553 x 0.25 = -0.049670 < 0:
    //     iterate from l = (Ea + Fa) d = 3.043138: S' = S + v - l = 9.950330,
    //     F' = 9.851728, Fa = 7.479697, E' = 4.975165, Ea = 4.485975,
    //     l' = 2.991418; |l' - l| < 1 ends it. With S' = 9.950330: runoff
    //     (5.107667 + 9.851728) / 8 = 1.869924.
    //  4: D = 3.470272, r = 10.341217, S' = 7.365129, F' = 3.995223, runoff
    //     1.730869.
    // October: 4.579307 mm, 0.04579307 million m3.
    // November:
    //  1: S' = 5.848963, F' = 2.000951, runoff 0.749522.
    //  2: S' = 9.013704, F' = 7.323351, runoff 1.165538.
    //  3: r = 14.024214, S' = 10.507547 > ST, q = 0.339759, Ea = 4.837202,
    //     Fa = 9.116384, o = 0.525204 >= 0: the soil fills; runoff Fa d + o
    //     = 2.804300; H stays 7.323351.
    //  4: from S 10, F 10: S' = 7.391376, F' = 4.038089, runoff
    //     (7.323351 + 4.038089) / 8 = 1.420180.
    // November: 6.139540 mm.
    Params s;
    s.POW = 3.0f;
    s.ST = 10.0f;
    s.FT = 10.0f;
    s.ZMIN = 400.0f;
    s.ZMAX = 400.0f;
    s.evaporation.fill(5.0f);
    const int rain = rainfile("RAIN10.RAN", std::vector<float>(24, 2.0f));
    module(1, s, rain, {{11, 100.0f}});
    run(1);
    const std::vector<float> got = flows(11, 2);
    EXPECT_NEAR(got[0], 0.04579307, 2e-8);
    EXPECT_NEAR(got[1], 0.06139540, 2e-8);
}

// ---------------------------------------------------------------- runs

TEST_F(RunoffModelTest, ASecondCalculationStartsFromTheStateTheFirstLeft) {
    // With no lag the flows are the month's runoff itself; two calculations
    // of 1990-1991 without a reset between them give the months 25-48 of a
    // run of 1990-1993 whose rain repeats every two years.
    Params s;
    s.ST = 80.0f;
    s.FT = 6.0f;
    s.ZMIN = 20.0f;
    s.ZMAX = 150.0f;
    s.evaporation = {100, 80, 60, 50, 50, 60, 80, 100, 120, 140, 150, 130};
    std::vector<float> twoYears;
    for (int p = 0; p < 24; ++p) twoYears.push_back(static_cast<float>((p * 37) % 23));
    std::vector<float> fourYears = twoYears;
    fourYears.insert(fourYears.end(), twoYears.begin(), twoYears.end());

    ASSERT_EQ(sv.sg.SG_SetEndYear(1993), 1);
    const int longRain = rainfile("LONG.RAN", fourYears);
    module(1, s, longRain, {{11, 100.0f}});
    run(1);
    const std::vector<float> longFlows = flows(11, 48);

    ASSERT_EQ(sv.sg.SG_SetEndYear(1991), 1);
    const int shortRain = rainfile("SHORT.RAN", twoYears);
    module(2, s, shortRain, {{12, 100.0f}});
    run(2);
    ASSERT_EQ(ru.RU_Calculate(2), 1);
    const std::vector<float> again = flows(12, 24);
    for (int p = 0; p < 24; ++p) {
        EXPECT_NEAR(again[static_cast<std::size_t>(p)], longFlows[static_cast<std::size_t>(p + 24)],
                    1e-6 * std::max(1.0f, longFlows[static_cast<std::size_t>(p + 24)]))
            << "period " << p + 1;
    }
}

TEST_F(RunoffModelTest, NegativeRunoffsAreCountedAndReported) {
    // A rainfile with negative values: the paved half of the catchment runs
    // off -50 mm in three months; each of the two routes counts them.
    Params s;
    s.ZMIN = 4000.0f;
    s.ZMAX = 4000.0f;
    const int rain = rainfile("NEG.RAN", {-10.0f, 0.0f, -10.0f, 5.0f, -10.0f});
    RunoffRecord& r = module(1, s, rain, {{11, 60.0f}, {12, 40.0f}});
    table(r.paved, {{1980, 0.5f}, {2000, 0.5f}});
    ASSERT_EQ(ru.RU_Reset(), 1);
    kit.clearTranscript();
    kit.push(kit::Step::ok());
    EXPECT_EQ(ru.RU_Calculate(1), 1);
    expectBoxes({okBox("Simulation Error",
                       "There were 6 negative runoffs found!\rCheck your parameters for validity.")});
    EXPECT_NEAR(flows(11, 1)[0], 0.6 * -0.25, 1e-6);
    EXPECT_NEAR(flows(12, 4)[3], 0.4 * 0.125, 1e-6);
}

TEST_F(RunoffModelTest, RoundingResidueIsNoNegativeRunoff) {
    // Surface runoff only and no lag: LQ(p) = Q(p) + Q(p-1) - LQ(p-1), so a
    // month's rounding error comes back with the other sign in the next,
    // and the dry months after November alternate between about +1e-8 and
    // -1e-8. Those are no negative runoffs: the routes get 0 and no box is
    // shown.
    const int rain = rainfile("RESIDUE.RAN", {20.0f, 0.07f});
    module(1, Params{}, rain, {{11, 70.0f}, {12, 30.0f}});
    run(1);
    for (int route : {11, 12}) {
        const std::vector<float> got = flows(route, periods());
        int zeros = 0;
        for (std::size_t p = 2; p < got.size(); ++p) {
            EXPECT_FALSE(std::signbit(got[p])) << "route " << route << " period " << p + 1;
            EXPECT_LT(got[p], 1e-7f) << "route " << route << " period " << p + 1;
            if (got[p] == 0.0f) ++zeros;
        }
        EXPECT_GE(zeros, 11) << "route " << route;
    }
    EXPECT_NEAR(flows(11, 1)[0], 0.7 * 1.0, 1e-6);
}

TEST_F(RunoffModelTest, UnknownModuleIsAProgrammingError) {
    kit.push(kit::Step::ok());
    EXPECT_EQ(ru.RU_Calculate(12), 0);
    expectBoxes({okBox("Programming Error", "Error in RU_Calculate:\rThe Runoff Module 12 does not exist.")});
}

TEST_F(RunoffModelTest, SpareRecordsAreNoModules) {
    const int rain = rainfile("OCT100.RAN", kOctober100);
    module(1, Params{}, rain, {{11, 100.0f}});  // leaves two spare records numbered -1
    kit.clearTranscript();
    kit.push(kit::Step::ok());
    EXPECT_EQ(ru.RU_Calculate(-1), 0);
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(ru.RU_PrintM(-1, 33), 0);
}

TEST_F(RunoffModelTest, ProgressBarReachesHundredAtTheLastPeriod) {
    // 41 years, 492 periods: 492 x (1/492) x 100 is 99.99999 in single
    // precision; the bar still ends at 100, and it only moves forward.
    ASSERT_EQ(sv.sg.SG_SetStartYear(1950), 1);
    ASSERT_EQ(sv.sg.SG_SetEndYear(1990), 1);
    ASSERT_EQ(periods(), 492);
    const int rain = rainfile("OCT100.RAN", kOctober100);
    module(1, Params{}, rain, {{11, 100.0f}});
    ASSERT_EQ(ru.RU_Reset(), 1);
    std::unique_ptr<kit::Dialog> dialog = kit.loadDialog(dlg::kSimulationProgress);
    ASSERT_NE(dialog, nullptr);
    dialog->show(kit::DialogMode::SemiModeless);
    kit.clearTranscript();
    ASSERT_EQ(ru.RU_Calculate(1, dialog.get()), 1);

    std::vector<int> shown;
    for (const std::string& line : kit.transcript()) {
        const std::string prefix = "dialog 129 set 0/1094 progress ";
        ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
        shown.push_back(std::stoi(line.substr(prefix.size())));
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 0);  // 1 of 492
    EXPECT_EQ(shown.back(), 100);
    for (std::size_t k = 1; k < shown.size(); ++k) EXPECT_EQ(shown[k], shown[k - 1] + 1);
    EXPECT_EQ(kit.dialogState(dlg::kSimulationProgress)->find(kit::Ctl(dlg::progress::kRunoffBar))->progress, 100);

    // Without a dialog the calculation shows nothing.
    kit.clearTranscript();
    ASSERT_EQ(ru.RU_Calculate(1), 1);
    expectTranscript({});
}

TEST_F(RunoffModelTest, LongRunClosesItsWaterBalance) {
    // 150 years of rain, split between surface runoff and infiltration, on
    // a soil that stays between SL and ST. With POW 1 the soil's loss over a
    // sub-step is exactly the mean of its evaporation and subsurface flow at
    // both ends, so every mm of rain is still in the soil, evaporated, or in
    // the routes: rain - flows - storage change is the evaporation, between
    // 0 and the potential evaporation (0.001 mm a month). Without lag (TL 0,
    // no groundwater) the routes carry each month's runoff as it is.
    ASSERT_EQ(sv.sg.SG_SetStartYear(1850), 1);
    ASSERT_EQ(sv.sg.SG_SetEndYear(1999), 1);
    ASSERT_EQ(periods(), 1800);
    std::vector<float> percents;
    unsigned state = 12345u;
    for (int p = 1; p <= 1800; ++p) {
        state = state * 1103515245u + 12345u;
        const unsigned draw = (state >> 16) % 1000u;
        float v = draw < 300 ? 0.0f : static_cast<float>(draw - 300) / 25.0f;  // 0 .. 28 %
        if (p > 148 * 12) v = 0.0f;
        percents.push_back(std::round(v * 100.0f) / 100.0f);
    }
    Params s;
    s.POW = 1.0f;
    s.SL = 0.0f;
    s.ST = 400.0f;
    s.FT = 120.0f;
    s.ZMIN = 30.0f;
    s.ZMAX = 250.0f;
    s.area = 25.0f;
    s.map = 900.0f;
    s.evaporation.fill(0.001f);  // PE 0.001 mm a month
    const int rain = rainfile("LONG.RAN", percents);
    RunoffRecord& r = module(1, s, rain, {{11, 70.0f}, {12, 30.0f}});
    ASSERT_EQ(ru.RU_Reset(), 1);
    const double s0 = r.soilMoisture;
    run(1);

    double rainVolume = 0.0;
    double flowVolume = 0.0;
    for (int p = 1; p <= 1800; ++p) {
        rainVolume += net.rg.RG_GetValue(rain, p) * 900.0 * 0.01 * 25.0 * 0.001;
        flowVolume += net.rt.RT_GetValue(11, p) + net.rt.RT_GetValue(12, p);
    }
    const double storage = (r.soilMoisture - s0) * 25.0 * 0.001;
    const double evaporated = rainVolume - flowVolume - storage;
    const double maxEvaporation = 1800 * 0.001 * 25.0 * 0.001;
    EXPECT_GT(rainVolume, 3000.0);
    EXPECT_GE(evaporated, -1e-4 * rainVolume) << "rain " << rainVolume << " flows " << flowVolume;
    EXPECT_LE(evaporated, maxEvaporation + 1e-4 * rainVolume) << "rain " << rainVolume << " flows " << flowVolume;
}

// ---------------------------------------------------------------- from a module file

class RunoffModelFileTest : public moduletest::ModuleTest {
protected:
    RunoffModelFileTest() { network("ABC", 1980, 1984); }
    Runoff ru{sv, net};
};

TEST_F(RunoffModelFileTest, AModuleReadFromItsFileComputesItsWholePeriod) {
    // ABCRU5.DAT: 45.5 km2, a M.A.P. of 750 mm, POW 2, SL 10, ST 150, FT 8,
    // GW 2.5, ZMIN 20, ZMAX 300, PI 1.5, TL 0.3, GL 1.5, R 0.5, afforested
    // and paved areas growing from 1980 to 1990, routes 51 (70 %) and 52
    // (30 %); five years of rain in CATCH.RAN with a December of 48 % that
    // fills the soil. ABCRU5.EXP holds the module's runoff (LQ + LB, million
    // m3) of each month, worked out in single precision by a separate
    // implementation of the model's formulas.
    fixture("runoff/model", "ABCRU5.DAT");
    fixture("runoff/model", "CATCH.RAN");
    ASSERT_EQ(ru.RU_Read(5, ""), 1);
    expectSilent();
    ASSERT_EQ(ru.RU_Check(5), 1);
    ASSERT_EQ(ru.RU_Reset(), 1);
    ASSERT_EQ(ru.RU_Calculate(5), 1);
    expectSilent();

    std::ifstream expected(moduletest::dataDir() / "runoff" / "model" / "ABCRU5.EXP");
    ASSERT_TRUE(expected);
    int p = 0;
    for (float total; expected >> total;) {
        ++p;
        EXPECT_NEAR(net.rt.RT_GetValue(51, p), total * 70.0f * 0.01f, 2e-6 * std::max(1.0f, total)) << p;
        EXPECT_NEAR(net.rt.RT_GetValue(52, p), total * 30.0f * 0.01f, 2e-6 * std::max(1.0f, total)) << p;
    }
    EXPECT_EQ(p, 60);
    EXPECT_EQ(net.rt.RT_GetNUPString(51).trimmed(), "RU5");
    EXPECT_EQ(ru.recordFor(5)->GL, 1.5f);
}

}  // namespace
}  // namespace qavo
