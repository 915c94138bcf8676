// An irrigation module computed month by month beside the channel reach
// that supplies it: the reach serves the abstraction from its defined
// inflow, scales the return flow through RR_AdjustReturnFlow in the months
// it falls short, and the water balance of the reach and of the irrigation
// module closes in every month.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "channel/channel.h"
#include "irrigation_fixture.h"

namespace qavo {
namespace {

using namespace irrigationtest;

class IrrigationSupplyTest : public IrrigationTest {
protected:
    IrrigationSupplyTest() {
        cr.attachIrrigation([this](int module, float factor, int period) {
            return rr.RR_AdjustReturnFlow(module, factor, period);
        });
    }

    // A Defined Flows File with a value for each month of the simulation years.
    void flows(std::string_view name, const std::vector<float>& months) const {
        std::string content;
        std::size_t k = 0;
        for (int year = sv.sg.SG_GetStartYear(); year <= sv.sg.SG_GetEndYear(); ++year) {
            content += "    " + fortran::I(year, 4) + " ";
            for (int m = 0; m < 12; ++m, ++k) content += fortran::F(months[k % months.size()], 7, 3) + " ";
            content += "\n";
        }
        writeFile(name, content);
    }

    Channel cr{sv, net};
};

// Irrigation module 5 as in the model tests: a demand of 92 mm over 10 km2
// abstracts 0.92 each month, a quarter of what it receives returns into
// route 4 (to the open boundary). Channel reach 2 takes the defined flows of
// route 1 (from the open boundary), serves the abstraction route 3 and hands
// the rest to its primary outflow route 10 (to the open boundary).
TEST_F(IrrigationSupplyTest, MonthByMonthBesideAChannelReach) {
    const std::vector<float> inflows{2.0f, 1.5f, 0.5f, 0.25f, 0.92f, 3.0f, 0.0f, 1.0f, 0.6f, 2.0f, 0.8f, 4.0f};
    flows("FLOWS.DAT", inflows);
    rainfile("RAIN.RAN", 10.0f);

    IrrigationRecord& r = blank(5, "Vaal Irrigation");
    r.MAP = 500.0f;
    r.rainfile = net.rg.RG_Read(at("RAIN.RAN"));
    r.evaporation.fill(150.0f);
    r.effRainFactors.fill(0.7f);
    r.pIndex.fill(0.8f);
    r.maxAllocation = 5000.0f;
    r.pairCount = 2;
    r.pairs[0] = {1990, 10.0f};
    r.pairs[1] = {1995, 10.0f};
    r.returnPercent = 25.0f;
    ASSERT_EQ(rr.RR_AddInflow(5, 3, " "), 1);
    ASSERT_EQ(rr.RR_AddOutflow(5, 4, " "), 1);
    downstream(4, "ZM", 0);

    ASSERT_EQ(cr.CR_Read(2, "", 0), 1);
    ChannelRecord& c = *cr.recordFor(2);
    c.name.assign("Reach");
    ASSERT_EQ(cr.CR_AddInflow(2, 1, at("FLOWS.DAT")), 1);
    upstream(1, "ZM", 0);
    ASSERT_EQ(cr.CR_AddOutflow(2, 3, " "), 1);
    ASSERT_EQ(cr.CR_AddOutflow(2, 10, " "), 1);
    downstream(10, "ZM", 0);
    c.primary = 10;

    // The checks of both modules pass.
    ASSERT_EQ(rr.RR_Check(5), 1);
    ASSERT_EQ(cr.CR_Check(2), 1);
    kit.clearTranscript();

    ASSERT_EQ(rr.RR_Reset(), 1);
    ASSERT_EQ(cr.CR_Reset(), 1);
    ASSERT_EQ(net.rt.RT_Reset(), 1);

    Routes& rt = net.rt;
    float totalIn = 0.0f, totalAbstracted = 0.0f, totalReturned = 0.0f, totalOut = 0.0f, totalShort = 0.0f;
    for (int p = 1; p <= 24; ++p) {
        SCOPED_TRACE("period " + std::to_string(p));
        ASSERT_EQ(rr.RR_Calculate(5, p), 1);  // the irrigation module stands before its supplier
        ASSERT_EQ(cr.CR_Calculate(2, p), 1);

        const float inflow = inflows[static_cast<std::size_t>(p - 1) % inflows.size()];
        const float given = std::min(inflow, 0.92f);
        EXPECT_FLOAT_EQ(rt.RT_GetValue(1, p), inflow);
        EXPECT_FLOAT_EQ(rt.RT_GetValue(3, p, 2), 0.92f);              // the demand stays
        EXPECT_NEAR(rt.RT_GetValue(3, p), given, 1e-6f);               // what the reach could give
        EXPECT_NEAR(rt.RT_GetValue(3, p, 3), 0.92f - given, 1e-6f);    // the shortage
        EXPECT_NEAR(rt.RT_GetValue(4, p), 0.25f * given, 1e-6f);       // the return flow follows the supply
        EXPECT_NEAR(rt.RT_GetValue(10, p), inflow - given, 1e-6f);

        // The reach: what came in went to the abstraction and downstream.
        EXPECT_NEAR(rt.RT_GetValue(1, p) - rt.RT_GetValue(3, p) - rt.RT_GetValue(10, p), 0.0f, 1e-6f);
        // The irrigation module: what it received was used or returned.
        EXPECT_NEAR(rt.RT_GetValue(3, p) * 0.75f + rt.RT_GetValue(4, p) - rt.RT_GetValue(3, p), 0.0f, 1e-6f);

        totalIn += rt.RT_GetValue(1, p);
        totalAbstracted += rt.RT_GetValue(3, p);
        totalReturned += rt.RT_GetValue(4, p);
        totalOut += rt.RT_GetValue(10, p);
        totalShort += rt.RT_GetValue(3, p, 3);
    }
    EXPECT_NEAR(totalIn, totalAbstracted + totalOut, 1e-4f);
    EXPECT_NEAR(totalReturned, 0.25f * totalAbstracted, 1e-4f);
    EXPECT_NEAR(totalAbstracted + totalShort, 24 * 0.92f, 1e-4f);
    EXPECT_EQ(kit.transcript(), std::vector<std::string>{}) << kit.transcriptText();
}

}  // namespace
}  // namespace qavo
