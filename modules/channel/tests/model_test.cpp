// The channel reach model: the demand classes, the redistribution after a
// supply failure with its report lines and counters, the wetland month, the
// sequence errors, the reset and the Supply Failure Summary.

#include <cmath>
#include <optional>

#include "channel_fixture.h"

namespace qavo {
namespace {

using namespace channeltest;

const std::string kHead = "          Date of run: 2001/03/07          Time: 09:05:03\n";

// A reach CR1 "REACH": inflow route 1 from the open boundary with defined
// flows from a file, outflow route 2 with given demands (defined flows from
// a file, or monthly defined abstractions), outflow route 3 the abstraction
// route of irrigation module RR7, and the primary outflow route 4.
struct Reach {
    float inflow = 0.0f;
    float defined = 0.0f;        // route 2, every month
    float abstraction = 0.0f;    // route 3, placed by the irrigation module
    float bedLoss = 0.0f;
    bool monthly = false;        // route 2 carries monthly defined abstractions
};

struct Adjusted {
    int module;
    float factor;
    int period;
    bool operator==(const Adjusted&) const = default;
};

class ChannelModelTest : public ChannelTest {
protected:
    ChannelModelTest() {
        cr.attachIrrigation([this](int module, float factor, int period) {
            adjusted.push_back({module, factor, period});
            return adjustAnswer;
        });
    }

    void makeReach(const Reach& c) {
        flowsFile("IN.FLO", c.inflow);
        ASSERT_EQ(cr.CR_Read(1, "", 0), 1);
        rec(1).name.assign("REACH");
        rec(1).bedLoss = c.bedLoss;
        ASSERT_EQ(cr.CR_AddInflow(1, 1, at("IN.FLO")), 1);
        upstream(1, "ZM", 0);
        if (c.monthly) {
            ASSERT_EQ(cr.CR_AddOutflow(1, 2, " "), 1);
            std::array<float, 12> months{};
            months.fill(c.defined);
            ASSERT_EQ(net.rt.RT_SetDemands(2, months), 1);
        } else {
            flowsFile("DEF.FLO", c.defined);
            ASSERT_EQ(cr.CR_AddOutflow(1, 2, at("DEF.FLO")), 1);
        }
        downstream(2, "ZM", 0);
        ASSERT_EQ(cr.CR_AddOutflow(1, 3, " "), 1);
        downstream(3, "RR", 7);
        ASSERT_EQ(cr.CR_AddOutflow(1, 4, " "), 1);
        downstream(4, "ZM", 0);
        rec(1).primary = 4;
        abstraction = c.abstraction;
        startRun();
    }
    void startRun() {
        ASSERT_EQ(cr.CR_Reset(), 1);
        ASSERT_EQ(net.rt.RT_Reset(), 1);
        if (sv.sg.flags().errorReportOpen == 1) {
            ASSERT_EQ(sv.er.ES_CloseEF(), 1);
        }
        reportName = at("QAVO2000.ERR");
        fs::remove(reportName);
        ASSERT_EQ(sv.er.ES_OpenEF(reportName), 1);
        kit.clearTranscript();
    }
    // The irrigation module computes before the reach, then the reach.
    int month(int period) {
        if (net.rt.RT_Exists(3) == 1) {
            EXPECT_EQ(net.rt.RT_SetDemandValue(3, period, abstraction), 1);
        }
        return cr.CR_Calculate(1, period);
    }
    // The report without its head line, once closed.
    std::string report() {
        if (sv.sg.flags().errorReportOpen == 1) {
            EXPECT_EQ(sv.er.ES_CloseEF(), 1);
        }
        const std::string all = readPath(reportName);
        EXPECT_EQ(all.substr(0, kHead.size()), kHead);
        return all.size() >= kHead.size() ? all.substr(kHead.size()) : all;
    }
    // Deletes every module and route, the modules counting as saved.
    void forgetAll() {
        for (int p = 1; p <= cr.GetCount(); ++p) {
            ChannelRecord& r = *cr.record(p);
            r.changed = 0;
            r.fileName.assign(at("ABCCR" + std::to_string(r.number) + ".DAT"));
        }
        ASSERT_EQ(cr.CR_DeleteAll(), 1);
        // The ends that no channel module held (the irrigation module, the
        // open boundary) go with the routes.
        for (int route = 1; route <= 9; ++route) {
            if (net.rt.RT_Exists(route) == 1) net.rt.RT_SetNDN(route, -1, "  ");
            if (net.rt.RT_Exists(route) == 1) net.rt.RT_SetNUP(route, -1, "  ");
        }
        EXPECT_EQ(net.rt.RT_GetCount(), 0);
        kit.clearTranscript();
    }
    float flow(int route, int period) { return net.rt.RT_GetValue(route, period); }
    std::array<int, 4> counters() {
        const auto& f = rec(1).failures;
        return {f[0], f[1], f[2], f[3]};
    }

    std::vector<Adjusted> adjusted;
    int adjustAnswer = 1;
    float abstraction = 0.0f;
    std::string reportName;
};

// The hand-worked months: flows on the routes, the return-flow factor
// handed to the irrigation module, the report lines and the counters
// (major defined, minor defined, major calculated, minor calculated).
struct MonthCase {
    const char* what;
    Reach reach;
    int period;
    float defined, abstraction, primary;  // routes 2, 3 and 4 after the month
    std::optional<float> factor;          // RR_AdjustReturnFlow of RR7
    std::string report;
    std::array<int, 4> counters;
};

TEST_F(ChannelModelTest, DemandClassesAndRedistributionAsWorkedByHand) {
    const MonthCase cases[] = {
        {"enough water: the primary outflow gets the remainder",
         {10.0f, 4.0f, 3.0f, 1.0f}, 1, 4.0f, 3.0f, 2.0f, std::nullopt, "", {0, 0, 0, 0}},
        {"calculated demand cut to the water left (r = 0.75), a major failure",
         {10.0f, 4.0f, 8.0f, 0.0f}, 1, 4.0f, 6.0f, 0.0f, 0.75f,
         "Major failure to supply calculated routes.\n", {0, 0, 1, 0}},
        {"defined demands above the supply: water balance error, r limited to 0",
         {3.0f, 4.0f, 2.0f, 0.0f}, 16, 4.0f, 0.0f, 0.0f, 0.0f,
         "\nChannel Module 1 REACH\nWater balance error in month 4 of 1991\n"
         "The defined demands were greater than total supply.\nCalculated outflows were set to zero.\n"
         "Defined route supply deficit : 1.000\n"
         "Major failure to supply calculated routes.\n",
         {1, 0, 1, 0}},
        {"only the bed loss short: r = 1, a minor failure",
         {10.0f, 4.0f, 6.0f, 0.5f}, 1, 4.0f, 6.0f, 0.0f, 1.0f,
         "Minor failure to supply calculated routes.\n", {0, 0, 0, 1}},
        {"a small defined deficit is a minor failure; no calculated demand, r = 0",
         {3.995f, 4.0f, 0.0f, 0.0f}, 1, 4.0f, 0.0f, 0.0f, 0.0f,
         "\nChannel Module 1 REACH\nWater balance error in month 1 of 1990\n"
         "The defined demands were greater than total supply.\nCalculated outflows were set to zero.\n"
         "Defined route supply deficit : 0.005\n",
         {0, 1, 0, 0}},
        {"monthly defined abstractions are served in full; only the calculated demand is cut",
         {10.0f, 4.0f, 8.0f, 0.0f, true}, 1, 4.0f, 6.0f, 0.0f, 0.75f,
         "Major failure to supply calculated routes.\n", {0, 0, 1, 0}},
    };
    for (const MonthCase& c : cases) {
        SCOPED_TRACE(c.what);
        forgetAll();
        adjusted.clear();
        makeReach(c.reach);
        EXPECT_EQ(month(c.period), 1);
        EXPECT_FLOAT_EQ(flow(2, c.period), c.defined);
        EXPECT_FLOAT_EQ(flow(3, c.period), c.abstraction);
        EXPECT_FLOAT_EQ(flow(4, c.period), c.primary);
        EXPECT_EQ(net.rt.RT_IsProcessed(4), 1);
        if (c.factor) {
            ASSERT_EQ(adjusted.size(), 1u);
            EXPECT_EQ(adjusted[0].module, 7);
            EXPECT_FLOAT_EQ(adjusted[0].factor, *c.factor);
            EXPECT_EQ(adjusted[0].period, c.period);
        } else {
            EXPECT_TRUE(adjusted.empty());
        }
        EXPECT_EQ(report(), c.report);
        EXPECT_EQ(sv.sg.flags().errorsWritten, c.report.empty() ? 0 : 1);
        EXPECT_EQ(counters(), c.counters);
        expectTranscript({});
    }
}

TEST_F(ChannelModelTest, RedistributionWithinRoundingOfTheWaterLeftHasNotFailed) {
    // Inflow 0.105 for abstractions of 0.100 (RR7) and 0.113 (RR8): each gets
    // 0.105 / 0.213 of its demand, and their sum exceeds the water left only
    // in the last bit.
    flowsFile("IN.FLO", 0.105f);
    ASSERT_EQ(cr.CR_Read(1, "", 0), 1);
    rec(1).name.assign("REACH");
    ASSERT_EQ(cr.CR_AddInflow(1, 1, at("IN.FLO")), 1);
    upstream(1, "ZM", 0);
    ASSERT_EQ(cr.CR_AddOutflow(1, 3, " "), 1);
    downstream(3, "RR", 7);
    ASSERT_EQ(cr.CR_AddOutflow(1, 5, " "), 1);
    downstream(5, "RR", 8);
    ASSERT_EQ(cr.CR_AddOutflow(1, 4, " "), 1);
    downstream(4, "ZM", 0);
    rec(1).primary = 4;
    startRun();
    ASSERT_EQ(net.rt.RT_SetDemandValue(3, 1, 0.100f), 1);
    ASSERT_EQ(net.rt.RT_SetDemandValue(5, 1, 0.113f), 1);
    EXPECT_EQ(cr.CR_Calculate(1, 1), 1);
    const float ratio = 0.105f / (0.100f + 0.113f);
    EXPECT_FLOAT_EQ(flow(3, 1), 0.100f * ratio);
    EXPECT_FLOAT_EQ(flow(5, 1), 0.113f * ratio);
    EXPECT_EQ(flow(4, 1), 0.0f);
    EXPECT_EQ(adjusted, (std::vector<Adjusted>{{7, ratio, 1}, {8, ratio, 1}}));
    // (0.213 - 0.105) / 3 routes is a major failure; the water left was shared.
    EXPECT_EQ(report(), "Major failure to supply calculated routes.\n");
    expectTranscript({});
}

TEST_F(ChannelModelTest, CountersStopAt255AndTheirLinesWithThem) {
    makeReach({3.0f, 4.0f, 2.0f, 0.0f});
    rec(1).failures[ChannelRecord::kMajorDefined] = 255;
    rec(1).failures[ChannelRecord::kMajorCalculated] = 254;
    EXPECT_EQ(month(1), 1);
    EXPECT_EQ(month(2), 1);
    EXPECT_EQ(report(),
              "\nChannel Module 1 REACH\nWater balance error in month 1 of 1990\n"
              "The defined demands were greater than total supply.\nCalculated outflows were set to zero.\n"
              "Major failure to supply calculated routes.\n"
              "\nChannel Module 1 REACH\nWater balance error in month 2 of 1990\n"
              "The defined demands were greater than total supply.\nCalculated outflows were set to zero.\n");
    EXPECT_EQ(counters(), (std::array<int, 4>{255, 0, 255, 0}));
}

TEST_F(ChannelModelTest, AFailedReturnFlowAdjustmentStopsTheMonth) {
    makeReach({10.0f, 4.0f, 8.0f, 0.0f});
    adjustAnswer = 0;
    EXPECT_EQ(month(1), 0);
    EXPECT_EQ(adjusted.size(), 1u);
}

TEST_F(ChannelModelTest, SequenceAndProgrammingErrorsStopTheRun) {
    makeReach({10.0f, 4.0f, 3.0f, 0.0f});
    const std::string h = heading("REACH", 1);

    // A module that does not exist.
    expectBoxes({okBox("Programming Error", "Error in CR_Calculate:\rThe Channel Module 9 does not exist.")},
                [&] { EXPECT_EQ(cr.CR_Calculate(9, 1), 0); });

    // The irrigation module has not placed its abstraction yet.
    expectBoxes({okBox("Sequence Error", h + "Outflow route 3 has not been defined or processed.\r"
                                             "This route should be calculated or defined before this Channel "
                                             "Module is solved.")},
                [&] { EXPECT_EQ(cr.CR_Calculate(1, 1), 0); });

    // An inflow route that nothing computed and that has no flows file.
    ASSERT_EQ(cr.CR_AddInflow(1, 5, " "), 1);
    upstream(5, "RU", 2);
    startRun();
    expectBoxes({okBox("Sequence error.", h + "Inflow route 5 has not been processed.\r"
                                             "This route should be calculated or defined before this Channel "
                                             "Module can be solved.")},
                [&] { EXPECT_EQ(month(1), 0); });
    EXPECT_EQ(net.rt.RT_IsProcessed(4), 0);

    // Routes the record names but the network does not hold.
    rec(1).inflows[1] = 99;
    expectBoxes({okBox("Programming Error", h + "Inflow route 99 does not exist.")}, [&] { EXPECT_EQ(month(1), 0); });
    rec(1).inflows[1] = 0;
    rec(1).inCount = 1;
    rec(1).outflows[1] = 98;
    expectBoxes({okBox("Programming Error", h + "Outflow route 98 does not exist.")}, [&] { EXPECT_EQ(month(1), 0); });
    kit.clearTranscript();
}

TEST_F(ChannelModelTest, ResetClearsTheCountersDerivesThePotentialEvaporationAndEmptiesTheWetland) {
    makeReach({10.0f, 4.0f, 3.0f, 0.0f});
    ChannelRecord& r = rec(1);
    r.failures = {1, 2, 3, 4};
    r.evaporation[0] = 100.0f;
    r.panFactors[0] = 0.8f;
    r.evaporation[11] = 50.0f;
    r.wetlandNow = 1.5f;
    // A spare record is reset too.
    cr.record(cr.allocated())->failures[2] = 9;
    EXPECT_EQ(cr.CR_Reset(), 1);
    EXPECT_EQ(counters(), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(cr.record(cr.allocated())->failures[2], 0);
    EXPECT_FLOAT_EQ(r.potentialEvap[0], 80.0f);
    EXPECT_FLOAT_EQ(r.potentialEvap[11], 50.0f);
    EXPECT_EQ(r.wetlandNow, 0.0f);  // every run starts with an empty wetland, as a module just read
}

// ---------------------------------------------------------------- the wetland month

struct WetlandCase {
    const char* what;
    float inflow, bedLoss;
    float evaporation;   // October, pan factor 1; the rain is 30 mm
    float storage, area, recharge, start;
    float primary, end;  // primary outflow and wetland storage after October
};

TEST_F(ChannelModelTest, TheWetlandMonthAsWorkedByHand) {
    // M.A.P. 600 mm and 5 % of it in every month: P = 30 mm.
    rainfile("WET.RAN", 5.0f);
    const WetlandCase cases[] = {
        // R = min(9, 0.5 (3 + 2 - 1)) = 2; V = 0.4; W1 = 29/11 > B: Wa = Wm - (W1 - B)^2 / 2 (W1 - W)
        {"filling past the capacity", 9.0f, 0.0f, 130.0f, 2.0f, 4.0f, 0.5f, 1.0f, 7.0f, 3.0f - 0.2f * 671.0f / 396.0f},
        // R = min(1, 0.5 (1 + 2 - 3)) = 0; V = 0.4; W1 = 27/11 > B: Wa = B, Ev = 0.4
        {"above the capacity all month", 1.0f, 0.0f, 130.0f, 2.0f, 4.0f, 0.5f, 3.0f, 1.0f, 2.6f},
        // R = -0.5 (the wetland gives back); V = 2; W1 = 2/3 < B: Wa = 11/6 - 1/2 / (7/3)
        {"falling below the capacity", 1.0f, 1.0f, 230.0f, 2.0f, 10.0f, 0.5f, 3.0f, 0.5f,
         2.5f - (11.0f / 6.0f - 3.0f / 14.0f)},
        // R = 0.4; V = 0.4; W1 = 0.4 / 1.1: Wa = Wm
        {"below the capacity all month", 4.0f, 0.0f, 130.0f, 2.0f, 4.0f, 0.1f, 0.0f, 3.6f, 0.4f - 0.04f / 1.1f},
        // W1 below 0: the storage left would be negative and is 0
        {"dried out", 1.0f, 1.0f, 830.0f, 2.0f, 10.0f, 0.0f, 0.1f, 0.0f, 0.0f},
        // rain on the wetland three times its storage: V = -6, the estimate's divisor is
        // -0.5, so W1 = W + R - V = 7 > B: Wa = 4 - 25 / 12, Ev = -3 Wa
        {"flooded by rain", 1.0f, 0.0f, 0.0f, 2.0f, 200.0f, 0.0f, 1.0f, 1.0f, 1.0f + 3.0f * (4.0f - 25.0f / 12.0f)},
        // the recharge takes all: Q - R = 0
        {"all of a small flow recharges", 0.25f, 0.0f, 130.0f, 2.0f, 4.0f, 1.0f, 0.0f, 0.0f, 0.25f - 0.2f * 0.125f / 1.1f},
    };
    for (const WetlandCase& c : cases) {
        SCOPED_TRACE(c.what);
        forgetAll();
        flowsFile("IN.FLO", c.inflow);
        ASSERT_EQ(cr.CR_Read(1, "", 0), 1);
        ASSERT_EQ(cr.CR_AddInflow(1, 1, at("IN.FLO")), 1);
        upstream(1, "ZM", 0);
        ASSERT_EQ(cr.CR_AddOutflow(1, 4, " "), 1);
        downstream(4, "ZM", 0);
        ChannelRecord& r = rec(1);
        r.primary = 4;
        r.bedLoss = c.bedLoss;
        r.MAP = 600.0f;
        r.rainfile = net.rg.RG_Read(at("WET.RAN"));
        ASSERT_GE(r.rainfile, 1);
        r.evaporation[0] = c.evaporation;
        r.wetlandStorage = c.storage;
        r.wetlandArea = c.area;
        r.recharge = c.recharge;
        startRun();
        r.wetlandNow = c.start;
        EXPECT_EQ(month(1), 1);
        EXPECT_NEAR(flow(4, 1), c.primary, 1e-5);
        EXPECT_NEAR(r.wetlandNow, c.end, 1e-5);
        EXPECT_EQ(report(), "");
        expectTranscript({});
        ASSERT_EQ(net.rg.RG_Release(r.rainfile), 1);
        r.rainfile = 0;
    }
}

TEST_F(ChannelModelTest, TheWetlandCarriesItsStorageFromMonthToMonth) {
    rainfile("WET.RAN", 5.0f);
    flowsFile("IN.FLO", 9.0f);
    ASSERT_EQ(cr.CR_Read(1, "", 0), 1);
    ASSERT_EQ(cr.CR_AddInflow(1, 1, at("IN.FLO")), 1);
    upstream(1, "ZM", 0);
    ASSERT_EQ(cr.CR_AddOutflow(1, 4, " "), 1);
    ChannelRecord& r = rec(1);
    r.primary = 4;
    r.MAP = 600.0f;
    r.rainfile = net.rg.RG_Read(at("WET.RAN"));
    r.evaporation.fill(130.0f);
    r.wetlandStorage = 2.0f;
    r.wetlandArea = 4.0f;
    r.recharge = 0.5f;
    startRun();
    r.wetlandNow = 1.0f;
    EXPECT_EQ(month(1), 1);
    const float october = 3.0f - 0.2f * 671.0f / 396.0f;
    EXPECT_NEAR(r.wetlandNow, october, 1e-5);
    // November: R = 0.5 (3 + 2 - W), W1 above the capacity, Wa = B, Ev = 0.4.
    const float recharge = 0.5f * (5.0f - october);
    EXPECT_EQ(month(2), 1);
    EXPECT_NEAR(flow(4, 2), 9.0f - recharge, 1e-5);
    EXPECT_NEAR(r.wetlandNow, october + recharge - 0.4f, 1e-5);
    // The reset before the next run empties the wetland again.
    EXPECT_GT(r.wetlandNow, 0.0f);
    EXPECT_EQ(cr.CR_Reset(), 1);
    EXPECT_EQ(r.wetlandNow, 0.0f);
}

TEST_F(ChannelModelTest, NoWetlandStepWithoutRainfileCapacityOrMap) {
    flowsFile("IN.FLO", 9.0f);
    ASSERT_EQ(cr.CR_Read(1, "", 0), 1);
    ASSERT_EQ(cr.CR_AddInflow(1, 1, at("IN.FLO")), 1);
    upstream(1, "ZM", 0);
    ASSERT_EQ(cr.CR_AddOutflow(1, 4, " "), 1);
    ChannelRecord& r = rec(1);
    r.primary = 4;
    r.evaporation.fill(130.0f);
    r.wetlandArea = 4.0f;
    r.recharge = 0.5f;
    kit.clearTranscript();

    struct Case {
        const char* what;
        float map, storage;
        int rainfile;
    } cases[] = {
        {"M.A.P. set but no rainfile", 600.0f, 2.0f, 0},
        {"no M.A.P.: the rainfile is never read", 0.0f, 2.0f, 42},
        {"a wetland without storage capacity", 600.0f, 0.0f, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        r.MAP = c.map;
        r.wetlandStorage = c.storage;
        r.rainfile = c.rainfile;  // 42: no such rainfile; a lookup would tell
        if (c.rainfile == 0) {
            // The check tells why the wetland is left out.
            expectBoxes({okBox("Input Error", heading("", 1) + "MAP was set but no Rainfile is present.")},
                        [&] { EXPECT_EQ(cr.CR_Check(1), 1); });
        }
        startRun();
        r.wetlandNow = 1.0f;
        for (int p = 1; p <= 24; ++p) EXPECT_EQ(month(p), 1);
        EXPECT_FLOAT_EQ(flow(4, 1), 9.0f);
        EXPECT_FLOAT_EQ(flow(4, 24), 9.0f);
        EXPECT_EQ(r.wetlandNow, 1.0f);
        EXPECT_EQ(report(), "");
        expectTranscript({});
    }
    r.rainfile = 0;
}

// ---------------------------------------------------------------- the Supply Failure Summary

TEST_F(ChannelModelTest, SupplyFailureSummary) {
    makeReach({10.0f, 4.0f, 3.0f, 0.0f});
    ASSERT_EQ(cr.CR_Read(2, "", 0), 1);
    ASSERT_EQ(cr.CR_Read(3, "", 0), 1);
    rec(2).name.assign("QUIET");
    rec(3).name.assign("BUSY");
    kit.clearTranscript();
    rec(1).failures = {0, 3, 12, 0};
    rec(3).failures = {255, 200, 1, 2};
    EXPECT_EQ(cr.CR_WriteSErr(), 1);
    EXPECT_EQ(report(),
              "\nChannel Module REACH\nModule number : 1\n"
              "At least 3 minor failure(s) to supply defined demands.\n"
              "At least 12 major failure(s) to supply calculated demands.\n"
              "\nChannel Module BUSY\nModule number : 3\n"
              "At least 200 minor failure(s) to supply defined demands.\n"
              "At least 255 major failure(s) to supply defined demands.\n"
              "At least 2 minor failure(s) to supply calculated demands.\n"
              "At least 1 major failure(s) to supply calculated demands.\n");
    EXPECT_EQ(sv.sg.flags().errorsWritten, 1);
    expectTranscript({});

    // No failures: nothing; a closed report: a programming error.
    startRun();
    EXPECT_EQ(cr.CR_WriteSErr(), 1);
    EXPECT_EQ(report(), "");
    EXPECT_EQ(sv.sg.flags().errorsWritten, 0);
    expectBoxes({okBox("Programming Error", "CR_WriteSErr: Error file not open.")},
                [&] { EXPECT_EQ(cr.CR_WriteSErr(), 0); });
}

}  // namespace
}  // namespace qavo
