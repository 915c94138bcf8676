// A small network: channel reach CR1 and irrigation module RR7 read
// their module files and are computed month by month over two years, the
// irrigation module before the reach that supplies its abstraction.
//
//   route 1  ZM0 -> CR1   defined inflows from a file
//   route 2  CR1 -> ZM0   defined demands from a file
//   route 3  CR1 -> RR7   the irrigation abstraction
//   route 4  CR1 -> ZM0   the primary outflow
//   route 6  RR7 -> ZM0   the irrigation return flow, 20 % of what it got
//
// The reach has a wetland whose evaporation equals the rain on it, so that
// what the wetland takes from the reach is what it stores: month by month
// the inflow equals the outflows, the bed loss taken and the change of the
// wetland storage.

#include <algorithm>
#include <cmath>

#include "channel_fixture.h"
#include "irrigation/irrigation.h"

namespace qavo {
namespace {

using namespace channeltest;

constexpr float kBedLoss = 0.5f;
constexpr std::array<float, 12> kRainPercent{4, 6, 10, 14, 16, 14, 10, 8, 6, 4, 4, 4};

class ChannelReachNetworkTest : public ChannelTest {
protected:
    ChannelReachNetworkTest() {
        cr.attachIrrigation(
            [this](int module, float factor, int period) { return rr.RR_AdjustReturnFlow(module, factor, period); });
        for (const char* name : {"ABCCR1.DAT", "ABCRR7.DAT", "INFLOW.FLO", "DEMAND.FLO", "PIECE.RAN"}) {
            fs::copy_file(dataDir() / "reach" / name, dir / name);
        }
    }
    Irrigation rr{sv, net};
};

TEST_F(ChannelReachNetworkTest, ComputedMonthByMonthTheWaterBalanceCloses) {
    ASSERT_EQ(cr.CR_Read(1, ""), 1);
    ASSERT_EQ(rr.RR_Read(7, ""), 1);
    // The network file gives the open ends.
    upstream(1, "ZM", 0);
    downstream(2, "ZM", 0);
    downstream(4, "ZM", 0);
    downstream(6, "ZM", 0);
    kit.clearTranscript();
    ASSERT_EQ(rec(1).valid, 1);
    ASSERT_EQ(cr.CR_Check(1), 1);
    ASSERT_EQ(rr.RR_Check(7), 1);
    expectTranscript({});
    EXPECT_EQ(net.rt.RT_HasDefFlows(3), 1);  // the abstraction route of RR7

    // The run: the families reset, then the routes; the report opened.
    ASSERT_EQ(cr.CR_Reset(), 1);
    ASSERT_EQ(rr.RR_Reset(), 1);
    ASSERT_EQ(net.rt.RT_Reset(), 1);
    std::string report = at("QAVO2000.ERR");
    ASSERT_EQ(sv.er.ES_OpenEF(report), 1);

    std::vector<int> failureMonths;
    double inflowTotal = 0.0, outflowTotal = 0.0, lossTotal = 0.0;
    float storage = rec(1).wetlandNow;
    EXPECT_EQ(storage, 0.0f);
    for (int p = 1; p <= 24; ++p) {
        SCOPED_TRACE("period " + std::to_string(p));
        ASSERT_EQ(rr.RR_Calculate(7, p), 1);
        ASSERT_EQ(cr.CR_Calculate(1, p), 1);

        const int m = (p - 1) % 12;
        const float inflow = net.rt.RT_GetValue(1, p);
        const float defined = net.rt.RT_GetValue(2, p, 2);
        // The abstraction of the month: (100 - 0.5 P) x 0.8 mm over 50 km2.
        const float abstraction = net.rt.RT_GetValue(3, p, 2);
        EXPECT_NEAR(abstraction, (100.0f - 0.5f * kRainPercent[m] * 6.0f) * 0.8f * 50.0f * 0.001f, 1e-5);

        // What the routes must carry: in a short month the abstraction gets
        // what is left after the defined demands, the bed loss what is left
        // after that, and the primary outflow nothing but what the wetland
        // gives back.
        float delivered = abstraction;
        float loss = kBedLoss;
        if (inflow - defined - abstraction - kBedLoss < 0.0f) {
            failureMonths.push_back(p);
            delivered = abstraction * std::clamp((inflow - defined) / abstraction, 0.0f, 1.0f);
            loss = inflow - defined - delivered;  // below 0: the deficit of the defined demands
        }
        EXPECT_FLOAT_EQ(net.rt.RT_GetValue(2, p), defined);
        EXPECT_NEAR(net.rt.RT_GetValue(3, p), delivered, 1e-5);
        EXPECT_NEAR(net.rt.RT_GetValue(6, p), 0.2f * delivered, 1e-5);  // the return flow follows the delivery

        const float primary = net.rt.RT_GetValue(4, p);
        EXPECT_GE(primary, 0.0f);
        const float stored = rec(1).wetlandNow - storage;
        storage = rec(1).wetlandNow;
        EXPECT_NEAR(inflow, defined + delivered + primary + loss + stored, 1e-4);

        inflowTotal += inflow;
        outflowTotal += defined + delivered + primary;
        lossTotal += loss;
    }
    EXPECT_EQ(failureMonths, (std::vector<int>{10, 11, 12, 21, 22, 23, 24}));
    EXPECT_GT(storage, 3.0f);  // the wetland filled past its capacity
    EXPECT_NEAR(inflowTotal, outflowTotal + lossTotal + storage, 1e-3);

    ASSERT_EQ(cr.CR_WriteSErr(), 1);
    ASSERT_EQ(sv.er.ES_CloseEF(), 1);
    const std::string minor = "Minor failure to supply calculated routes.\n";
    const std::string major = "Major failure to supply calculated routes.\n";
    EXPECT_EQ(readPath(report),
              "          Date of run: 2001/03/07          Time: 09:05:03\n" + minor + major + minor + minor + major +
                  "\nChannel Module 1 Middle Reach\nWater balance error in month 11 of 1991\n"
                  "The defined demands were greater than total supply.\nCalculated outflows were set to zero.\n"
                  "Defined route supply deficit : 0.500\n" +
                  major + major +
                  "\nChannel Module Middle Reach\nModule number : 1\n"
                  "At least 1 major failure(s) to supply defined demands.\n"
                  "At least 3 minor failure(s) to supply calculated demands.\n"
                  "At least 4 major failure(s) to supply calculated demands.\n");
    EXPECT_EQ(sv.sg.flags().errorsWritten, 1);
    expectTranscript({});
}

}  // namespace
}  // namespace qavo
