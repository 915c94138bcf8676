// The runoff kernel on plain arrays: the reset, the pieces of a month, the
// lag, the order in which a run asks for its inputs, a whole period against
// values worked out apart, and the route shares with their rounding residue.
//
// Expected values are worked by hand from the model's formulas; each case
// says how.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runoff/kernel.h"

namespace qavo::runoff {
namespace {

// A catchment that isolates one part of the model: no subsurface flow (FT
// 0), a soil that never fills (ST 1000), no absorption (all net rain runs
// off at the surface), no interception, no lag, a potential evaporation of
// 1 mm in every month, 10 km2.
Catchment plain() {
    Catchment c;
    c.p.POW = 1.0f;
    c.p.ST = 1000.0f;
    c.area = 10.0f;
    c.evaporation.fill(1.0f);
    c.panFactors.fill(1.0f);
    return c;
}

// A run over the rain (mm) of each period without year tables.
PeriodFlows run(const Catchment& c, const std::vector<float>& rain, SoilState* end = nullptr) {
    const Start start = prepare(c);
    SoilState s = start.state;
    const Inputs in{.afforestedArea = {},
                    .pavedShare = {},
                    .rainfall = [&](int p) { return rain[static_cast<std::size_t>(p - 1)]; },
                    .monthDone = {}};
    PeriodFlows f = calculate(c, start.derived, s, 1990, static_cast<int>(rain.size()), in);
    if (end != nullptr) *end = s;
    return f;
}

// ---------------------------------------------------------------- the reset

TEST(RunoffKernel, PrepareAppliesTheLagRuleAndStartsHalfFull) {
    struct Case {
        float GW, FT, GL, TL;
        float GLused, share;
    } cases[] = {
        {2.0f, 4.0f, 0.0f, 0.3f, 3.0f, 0.5f},  // GL unset: 10 x TL
        {2.0f, 4.0f, 1.5f, 0.0f, 2.5f, 0.5f},  // TL = 0 replaces a given GL
        {2.0f, 4.0f, 1.5f, 0.3f, 1.5f, 0.5f},  // both given: kept
        {0.0f, 4.0f, 0.0f, 0.3f, 0.0f, 0.0f},  // no groundwater: GL as given
        {2.0f, 0.0f, 0.7f, 0.0f, 0.7f, 0.0f},  // no subsurface flow: the same
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "GW " << k.GW << " FT " << k.FT << " GL " << k.GL << " TL " << k.TL);
        Catchment c = plain();
        c.p.GW = k.GW, c.p.FT = k.FT, c.p.GL = k.GL, c.p.TL = k.TL;
        const Start s = prepare(c);
        EXPECT_FLOAT_EQ(s.derived.GL, k.GLused);
        EXPECT_FLOAT_EQ(s.derived.groundwaterShare, k.share);
    }

    // ST 100, SL 20, POW 2, FT 8, GW 1, R 0.5: S = 50, c = 8 / 80^2, F = c
    // 30^2 = 1.125 above GW: G = 1, H = 0.125. PE = evaporation x pan
    // factor, EMAX 150; the evaporation line gives PE on a full soil.
    Catchment c = plain();
    c.p.ST = 100.0f, c.p.SL = 20.0f, c.p.POW = 2.0f, c.p.FT = 8.0f, c.p.GW = 1.0f, c.p.R = 0.5f;
    c.evaporation = {100, 80, 60, 50, 50, 60, 80, 100, 120, 140, 150, 130};
    c.panFactors[0] = 0.8f;
    const Start s = prepare(c);
    EXPECT_FLOAT_EQ(s.derived.potentialEvap[0], 80.0f);
    EXPECT_FLOAT_EQ(s.derived.evapSlope[10], 1.5f);
    for (std::size_t m = 0; m < 12; ++m) {
        EXPECT_NEAR(s.derived.evapSlope[m] * c.p.ST + s.derived.evapOffset[m], s.derived.potentialEvap[m], 1e-4);
    }
    EXPECT_FLOAT_EQ(s.state.soilMoisture, 50.0f);
    EXPECT_FLOAT_EQ(s.derived.subsurfaceCoefficient, 0.00125f);
    EXPECT_FLOAT_EQ(s.state.subsurfaceFlow, 1.125f);
    EXPECT_FLOAT_EQ(s.state.groundwaterOutflow, 1.0f);
    EXPECT_FLOAT_EQ(s.state.soilOutflowAboveGw, 0.125f);
}

// ---------------------------------------------------------------- the pieces of a month

TEST(RunoffKernel, RainIsSpreadOverTheSubStepsByItsAmount) {
    // T = ((P + 1.6)^0.8 x 1.3732 - 2) / P, n = 1.28 / (1.02 - T)^1.49:
    // P 100 gives n 3.746959, C(1/4) = P / (1 + 3^n); P 10 gives n 10.47,
    // nearly all of it in the middle sub-steps. The shares add up to P.
    struct Case {
        float rain;
        std::array<double, 4> shares;
        double tolerance;
    } cases[] = {
        {100.0f, {1.604071, 48.395929, 48.395929, 1.604071}, 2e-5},
        {10.0f, {0.000103, 4.999897, 4.999897, 0.000103}, 2e-6},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.rain);
        const std::array<float, kSubSteps> w = rainPerSubStep(k.rain);
        float sum = 0.0f;
        for (std::size_t j = 0; j < 4; ++j) {
            EXPECT_NEAR(w[j], k.shares[j], k.tolerance) << "sub-step " << j + 1;
            sum += w[j];
        }
        EXPECT_NEAR(sum, k.rain, 1e-5 * k.rain);
    }
}

TEST(RunoffKernel, SurfaceRunoffFollowsTheAbsorptionCurve) {
    // zmin 0, zmax 20, zmean 10 and zmin = zmax = 10.
    struct Case {
        float w, zmin, zmax;
        double surface;
    } cases[] = {
        {1.604071f, 0.0f, 20.0f, 2 * std::pow(1.604071, 3) / (3 * 400.0)},               // below zmean
        {15.0f, 0.0f, 20.0f, 5.0 + 2 * 125.0 / (3 * 400.0)},                             // between zmean and zmax
        {48.395929f, 0.0f, 20.0f, 38.395929},                                            // above zmax: w - zmean
        {48.395929f, 10.0f, 10.0f, 38.395929},                                           // one absorption
        {10.00005f, 10.0f, 10.0f, 0.0},                                                  // within 0.0001 of zmin
        {0.0f, 0.0f, 20.0f, 0.0},                                                        // no net rain
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "w " << k.w << " zmin " << k.zmin << " zmax " << k.zmax);
        EXPECT_NEAR(surfaceRunoff(k.w, k.zmin, k.zmax, (k.zmin + k.zmax) * 0.5f), k.surface, 1e-5);
    }
}

TEST(RunoffKernel, InterceptionGrowsWithTheAfforestedArea) {
    // PIe = PI + (10 - PI) AF / area; k1 = 13.08 PIe^1.14, k2 = 0.00099
    // PIe^0.75 - 0.011; I(P) = k1 (1 - e^(k2 P)), 0 without rain.
    struct Case {
        float PI, afforested, area, rain;
        double intercepted;
    } cases[] = {
        {1.0f, 0.0f, 10.0f, 100.0f, 8.272946},
        {1.0f, 5.0f, 10.0f, 100.0f, 47.949287},
        {1.0f, 5.0f, 10.0f, 0.0f, 0.0},
        {0.0f, 0.0f, 10.0f, 100.0f, 0.0},  // no storage
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "PI " << k.PI << " AF " << k.afforested << " P " << k.rain);
        EXPECT_NEAR(interception(k.PI, k.afforested, k.area).of(k.rain), k.intercepted, 1e-4);
    }
}

TEST(RunoffKernel, QuickLagSubIntervals) {
    // N = trunc(0.5 / TL + 0.99) sub-intervals of f = 1/N (1 below 2);
    // kq1 = f / (0.5 f + TL), kq2 = kq1 / 2.
    struct Case {
        float TL;
        int n;
        float f, k1;
    } cases[] = {
        {0.0f, 1, 1.0f, 2.0f},  {0.25f, 2, 0.5f, 1.0f}, {0.1f, 5, 0.2f, 1.0f},
        {0.5f, 1, 1.0f, 1.0f},  {1.0f, 1, 1.0f, 2.0f / 3.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.TL);
        const QuickLag q = quickLag(k.TL);
        EXPECT_EQ(q.n, k.n);
        EXPECT_FLOAT_EQ(q.f, k.f);
        EXPECT_FLOAT_EQ(q.k1, k.k1);
        EXPECT_FLOAT_EQ(q.k2, 0.5f * k.k1);
    }
}

TEST(RunoffKernel, QuickFlowIsLagged) {
    // A pulse of 100 mm (1.0 million m3 over 10 km2) in October: the lagged
    // flows of the months after it.
    struct Case {
        float TL;
        std::vector<double> flows;
    } cases[] = {
        {0.0f, {1.0, 0.0, 0.0}},
        {0.5f, {1.0, 0.5, 0.0}},
        {0.25f, {1.0, 0.25, 0.0}},
        {0.1f, {1.0, 0.1, 0.0}},
        {1.0f, {1.0, 2.0 / 3, 2.0 / 9, 2.0 / 27}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.TL);
        Catchment c = plain();
        c.p.TL = k.TL;
        std::vector<float> rain(12, 0.0f);
        rain[0] = 100.0f;
        const PeriodFlows f = run(c, rain);
        for (std::size_t p = 0; p < k.flows.size(); ++p) {
            EXPECT_NEAR(f.runoff(static_cast<int>(p + 1)), k.flows[p], 1e-5) << "period " << p + 1;
            EXPECT_FLOAT_EQ(f.groundwater[p], 0.0f);
        }
    }
}

// ---------------------------------------------------------------- the inputs

TEST(RunoffKernel, AsksForTheYearValuesEachOctoberBeforeItsRain) {
    std::vector<std::string> calls;
    Catchment c = plain();
    const Start start = prepare(c);
    SoilState s = start.state;
    const Inputs in{
        .afforestedArea = [&](int year) { calls.push_back("afforested " + std::to_string(year)); return 0.0f; },
        .pavedShare = [&](int year) { calls.push_back("paved " + std::to_string(year)); return 0.5f; },
        .rainfall = [&](int p) { calls.push_back("rain " + std::to_string(p)); return 10.0f; },
        .monthDone = [&](int p) { calls.push_back("done " + std::to_string(p)); },
    };
    const PeriodFlows f = calculate(c, start.derived, s, 1990, 14, in);
    ASSERT_EQ(f.periods(), 14);
    std::vector<std::string> expected{"afforested 1990", "paved 1990"};
    for (int p = 1; p <= 14; ++p) {
        if (p == 13) {
            expected.push_back("afforested 1991");
            expected.push_back("paved 1991");
        }
        expected.push_back("rain " + std::to_string(p));
        expected.push_back("done " + std::to_string(p));
    }
    EXPECT_EQ(calls, expected);
    // Without absorption the paved and the unpaved half both run off: 10 mm
    // a month, 0.1 million m3.
    EXPECT_NEAR(f.runoff(14), 0.1, 1e-5);
}

// ---------------------------------------------------------------- a whole period

TEST(RunoffKernel, AWholePeriodGivesTheFlowsWorkedOutApart) {
    // 45.5 km2, a M.A.P. of 750 mm, POW 2, SL 10, ST 150, FT 8, GW 2.5, ZMIN
    // 20, ZMAX 300, PI 1.5, TL 0.3, GL 1.5, R 0.5; the afforested area grows
    // linearly from 0 (1980) to 10 km2 (1990), the paved proportion
    // geometrically from 0.02 to 0.08; five years of rain with a December
    // of 48 % that fills the soil. ABCRU5.EXP holds the runoff (LQ + LB,
    // million m3) of each month, worked out in single precision by a
    // separate implementation of the formulas.
    Catchment c;
    c.p = {2.0f, 10.0f, 150.0f, 8.0f, 2.5f, 20.0f, 300.0f, 1.5f, 0.3f, 1.5f, 0.5f};
    c.area = 45.5f;
    c.evaporation = {120, 95, 70, 55, 60, 75, 100, 130, 160, 180, 185, 165};
    c.panFactors = {0.85f, 0.85f, 0.90f, 0.90f, 0.90f, 0.90f, 0.95f, 0.95f, 1.00f, 1.00f, 1.00f, 0.90f};
    const std::array<float, 60> percents{
        12.61f, 5.80f,  21.31f, 6.48f,  1.73f,  13.39f, 8.31f,  0.00f, 0.00f,  22.52f, 9.25f,  9.63f,
        18.17f, 22.54f, 48.00f, 10.47f, 19.68f, 0.00f,  8.52f,  14.33f, 0.00f, 13.21f, 10.51f, 21.30f,
        0.00f,  12.40f, 13.12f, 23.22f, 0.89f,  0.00f,  17.18f, 0.00f, 20.64f, 22.86f, 20.91f, 17.90f,
        17.13f, 1.14f,  5.28f,  0.00f,  20.18f, 4.57f,  3.56f,  6.89f, 0.00f,  0.00f,  22.86f, 2.91f,
        23.66f, 17.85f, 17.69f, 5.70f,  0.00f,  16.69f, 5.95f,  0.00f, 0.00f,  0.77f,  0.00f,  5.91f};
    const auto share = [](int year) { return static_cast<float>(year - 1980) / 10.0f; };
    const Start start = prepare(c);
    EXPECT_FLOAT_EQ(start.derived.GL, 1.5f);
    SoilState s = start.state;
    const Inputs in{
        .afforestedArea = [&](int year) { return 10.0f * share(year); },
        .pavedShare = [&](int year) { return std::exp(std::log(0.02f) + share(year) * std::log(0.08f / 0.02f)); },
        .rainfall = [&](int p) { return percents[static_cast<std::size_t>(p - 1)] * 750.0f * 0.01f; },
        .monthDone = {},
    };
    const PeriodFlows f = calculate(c, start.derived, s, 1980, 60, in);

    std::ifstream expected(std::filesystem::path(QAVO_TEST_DATA) / "modules/runoff/model/ABCRU5.EXP");
    ASSERT_TRUE(expected);
    int p = 0;
    for (float total; expected >> total;) {
        ++p;
        ASSERT_LE(p, f.periods());
        EXPECT_NEAR(f.runoff(p), total, 2e-6 * std::max(1.0f, total)) << "period " << p;
    }
    EXPECT_EQ(p, 60);
}

TEST(RunoffKernel, ASecondPeriodGoesOnFromTheStateTheFirstLeft) {
    // Two periods of a year each from the state the first leaves are one
    // period of two years (no lag, so each month's flow is its own runoff).
    Catchment c = plain();
    c.p.ST = 80.0f, c.p.FT = 6.0f, c.p.ZMIN = 20.0f, c.p.ZMAX = 150.0f;
    std::vector<float> rain;
    for (int p = 0; p < 24; ++p) rain.push_back(static_cast<float>((p * 37) % 23) * 5.0f);
    const PeriodFlows both = run(c, rain);

    const Start start = prepare(c);
    SoilState s = start.state;
    std::size_t next = 0;
    const Inputs in{.afforestedArea = {}, .pavedShare = {}, .rainfall = [&](int) { return rain[next++]; }, .monthDone = {}};
    const PeriodFlows first = calculate(c, start.derived, s, 1990, 12, in);
    const PeriodFlows second = calculate(c, start.derived, s, 1991, 12, in);
    for (int p = 1; p <= 12; ++p) {
        EXPECT_EQ(first.runoff(p), both.runoff(p)) << p;
        EXPECT_NEAR(second.runoff(p), both.runoff(p + 12), 1e-6 * std::max(1.0f, both.runoff(p + 12))) << p;
    }
}

// ---------------------------------------------------------------- the routes

TEST(RunoffKernel, RouteShareTakesRoundingResidueAsNoRunoff) {
    struct Case {
        float runoff, percentage;
        float share;
    } cases[] = {
        {1.0f, 70.0f, 1.0f * 70.0f * 0.01f},
        {2.0f, 0.0f, 0.0f},
        {-1.5e-8f, 100.0f, 0.0f},           // residue of a zero runoff
        {-3e-5f, 100.0f, 0.0f},
        {-0.00009f, 100.0f, 0.0f},
        {-0.0f, 100.0f, 0.0f},              // not even a negative zero
        {-0.00011f, 100.0f, -0.00011f * 100.0f * 0.01f},  // a negative runoff
        {-0.25f, 60.0f, -0.25f * 60.0f * 0.01f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "runoff " << k.runoff << " percentage " << k.percentage);
        const float v = routeShare(k.runoff, k.percentage);
        EXPECT_EQ(v, k.share);
        EXPECT_EQ(std::signbit(v), std::signbit(k.share));
    }
}

TEST(RunoffKernel, LagZeroResidueIsNoNegativeRunoff) {
    // Without lag (kq1 2, kq2 1) LQ(p) = Q(p) + Q(p-1) - LQ(p-1): a month's
    // rounding error comes back with the other sign in the next, and the
    // dry months after a wet one alternate between +e and -e. Surface
    // runoff only: 100 mm in October, 0.35 mm in November, nothing after.
    std::vector<float> rain(24, 0.0f);
    rain[0] = 100.0f;
    rain[1] = 0.35f;
    const PeriodFlows f = run(plain(), rain);
    int residue = 0;
    for (int p = 3; p <= 24; ++p) {
        EXPECT_LT(std::fabs(f.runoff(p)), 1e-6f) << p;
        if (f.runoff(p) < 0.0f) ++residue;
    }
    ASSERT_GT(residue, 0) << "the case shows no residue any more";

    const std::array<float, 2> percentages{70.0f, 30.0f};
    const RouteShares shares = shareAmongRoutes(f, percentages);
    EXPECT_EQ(shares.negatives, 0);
    ASSERT_EQ(shares.values.size(), 48u);
    for (int p = 1; p <= 24; ++p) {
        for (int k = 0; k < 2; ++k) {
            EXPECT_FALSE(std::signbit(shares.at(p, k))) << p << " " << k;
            EXPECT_EQ(shares.at(p, k), routeShare(f.runoff(p), percentages[static_cast<std::size_t>(k)]));
        }
    }
}

TEST(RunoffKernel, NegativeRunoffsAreCountedPerRouteAndPeriod) {
    // A paved catchment (absorption takes all other rain) with negative
    // rain in three months: each of the two routes counts them.
    Catchment c = plain();
    c.p.ZMIN = 4000.0f;
    c.p.ZMAX = 4000.0f;
    const Start start = prepare(c);
    SoilState s = start.state;
    const std::array<float, 6> rain{-50.0f, 0.0f, -50.0f, 25.0f, -50.0f, 0.0f};
    const Inputs in{.afforestedArea = {},
                    .pavedShare = [](int) { return 0.5f; },
                    .rainfall = [&](int p) { return rain[static_cast<std::size_t>(p - 1)]; },
                    .monthDone = {}};
    const PeriodFlows f = calculate(c, start.derived, s, 1990, 6, in);
    const std::array<float, 2> percentages{60.0f, 40.0f};
    const RouteShares shares = shareAmongRoutes(f, percentages);
    EXPECT_EQ(shares.negatives, 6);
    EXPECT_NEAR(shares.at(1, 0), 0.6 * -0.25, 1e-6);
    EXPECT_NEAR(shares.at(4, 1), 0.4 * 0.125, 1e-6);
}

}  // namespace
}  // namespace qavo::runoff
