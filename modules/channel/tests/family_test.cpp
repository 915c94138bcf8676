// The channel family in the module family pattern: records and defaults,
// the identification block, and the route operations with the channel texts.

#include "channel_fixture.h"

namespace qavo {
namespace {

using namespace channeltest;

TEST_F(ChannelTest, RecordsTakeTheDefaultsAndInitKeepsTheFileName) {
    ASSERT_EQ(cr.CR_New(), 1);
    // One new record makes three allocated, so space is taken for several at a time.
    EXPECT_EQ(cr.allocated(), 3);
    // record() counts positions from 1 and has nothing to do with the module number, which is -1
    // until a module takes the record.
    ChannelRecord& r = *cr.record(1);
    EXPECT_EQ(r.number, -1);
    EXPECT_EQ(r.MAP, 0.0f);
    EXPECT_EQ(r.panFactors, (std::array<float, 12>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(r.failures, (std::array<std::uint8_t, 4>{0, 0, 0, 0}));

    // Every field set here differs from its default, so each check after CR_INIT shows a real
    // reset; only the file name is kept.
    r.number = 4;
    r.fileName.assign("KEEP.DAT");
    r.MAP = 500.0f;
    r.wetlandNow = 2.0f;
    r.failures[1] = 7;
    r.outflows[0] = 3;
    r.outCount = 1;
    EXPECT_EQ(cr.CR_INIT(1), 1);
    EXPECT_EQ(r.number, -1);
    EXPECT_EQ(r.fileName.trimmed(), "KEEP.DAT");
    EXPECT_EQ(r.MAP, 0.0f);
    EXPECT_EQ(r.wetlandNow, 0.0f);
    EXPECT_EQ(r.failures[1], 0);
    EXPECT_EQ(r.outCount, 0);
    // Position 4 lies beyond the three allocated records.
    EXPECT_EQ(cr.CR_INIT(4), 0);
}

TEST_F(ChannelTest, IdentificationBlockAndMenuStrings) {
    ASSERT_EQ(cr.CR_Read(12, "", 0), 1);
    rec(12).name.assign("Dam A");
    // Takes the position of the record, not the module number: position 1 holds module 12.
    // Position 2 holds no module, so the block falls back to the unnamed text with the 2 that was
    // passed in.
    cr.CR_MsgModule(1);
    EXPECT_EQ(sv.es.errorString().trimmed(), "Channel Module: Dam A\rModule number: 12\r\r");
    cr.CR_MsgModule(2);
    EXPECT_EQ(sv.es.errorString().trimmed(), "Channel Module: Unnamed or Error\rModule number: 2\r\r");
    // The number is padded to eight characters before the name. This call goes by position as
    // well, while CR_GetName goes by module number.
    EXPECT_EQ(cr.CR_GetMenuString(1).trimmed(), "12      ( Dam A )");
    EXPECT_EQ(cr.CR_GetName(12).trimmed(), "Dam A");
    // One more than the highest number in use, 12.
    EXPECT_EQ(cr.CR_NextNumber(), 13);
}

TEST_F(ChannelTest, RouteOperationsSpeakTheChannelTexts) {
    ASSERT_EQ(cr.CR_Read(5, "", 0), 1);
    rec(5).name.assign("Reach");
    const std::string h = heading("Reach", 5);
    kit.clearTranscript();

    // Not a module.
    expectBoxes({okBox("Programming Error", "Channel Module: Unnamed or Error\rModule number: 0\r\r"
                                            "Error adding outflow route.\rUndefined Channel Module.")},
                [&] { EXPECT_EQ(cr.CR_AddOutflow(9, 2, " "), 0); });

    // Five outflow routes at most.
    for (int route = 11; route <= 15; ++route) ASSERT_EQ(cr.CR_AddOutflow(5, route, " "), 1);
    kit.clearTranscript();
    expectBoxes({okBox("Adding Channel Module Outflow", h + "Error adding outflow route.\r"
                                                            "No more outflow routes can be added.\r"
                                                            "The maximum number allowed is 5")},
                [&] { EXPECT_EQ(cr.CR_AddOutflow(5, 16, " "), 0); });
    // The refused call must not leave a stray route in the network.
    EXPECT_EQ(net.rt.RT_Exists(16), 0);

    // A route on the other side.
    expectBoxes({okBox("Add Channel Module Inflow",
                       h + "Error adding inflow route.\rRoute 11 is already an outflow route of this module.")},
                [&] { EXPECT_EQ(cr.CR_AddInflow(5, 11, " "), 0); });
    ASSERT_EQ(cr.CR_AddInflow(5, 1, " "), 1);
    kit.clearTranscript();
    expectBoxes({okBox("Adding Channel Module Outflow",
                       h + "Error adding outflow route.\rRoute 1 is already defined as an inflow route.")},
                [&] {
                    // Makes room first: with five outflow routes the call could be refused for the
                    // maximum instead of for the clash with inflow route 1.
                    EXPECT_EQ(cr.CR_DelOutflow(5, 15), 1);
                    EXPECT_EQ(cr.CR_AddOutflow(5, 1, " "), 0);
                });

    // Deleting routes that are not the module's.
    expectBoxes({okBox("Delete Channel Module Outflow", h + "Route 1 is not an outflow route from Channel Module 5.")},
                [&] { EXPECT_EQ(cr.CR_DelOutflow(5, 1), 0); });
    expectBoxes({okBox("Delete Channel Module  Inflow Route", h + "Route 11 is not an inflow route to Channel Module 5.")},
                [&] { EXPECT_EQ(cr.CR_DelInflow(5, 11), 0); });
    // Route 77 is unknown to the network and so gets a different text from route 11, which exists
    // but lies on the other side of the module.
    expectBoxes({okBox("Programming Error", h + "Error deleting inflow route.\rThe route 77 does not exist.")},
                [&] { EXPECT_EQ(cr.CR_DelInflow(5, 77), 0); });

    EXPECT_EQ(rec(5).inCount, 1);
    EXPECT_EQ(rec(5).outCount, 4);
    // The refused calls changed nothing; only route 15 went, and its place is 0 again.
    EXPECT_EQ(rec(5).outflows, (std::array<int, 5>{11, 12, 13, 14, 0}));
    // The module is the upstream end of its outflow routes and the downstream end of its inflow
    // routes.
    EXPECT_EQ(net.rt.RT_GetNUPString(12).trimmed(), "CR5");
    EXPECT_EQ(net.rt.RT_GetNDNString(1).trimmed(), "CR5");
}

TEST_F(ChannelTest, DeleteReleasesTheRoutesAndTheRainfile) {
    rainfile("RAIN1.RAN", 8.0f);
    ASSERT_EQ(cr.CR_Read(5, "", 0), 1);
    ASSERT_EQ(cr.CR_AddInflow(5, 1, " "), 1);
    ASSERT_EQ(cr.CR_AddOutflow(5, 2, " "), 1);
    // Gives route 1 an upstream end of its own, so that it outlives the module; route 2 has no
    // other end and goes with it.
    upstream(1, "ZM", 0);
    rec(5).rainfile = net.rg.RG_Read(at("RAIN1.RAN"));
    // The rainfile is counted once here and must be gone after the delete, as no other module uses
    // it.
    ASSERT_EQ(net.rg.count(), 1);
    kit.clearTranscript();

    // Changed: the save question decides; No lets it go.
    expectBoxes({askYes("Save?", heading("", 5) + "This Channel Module was changed - do you want to save it?", 2)},
                [&] { EXPECT_EQ(cr.CR_Delete(5), 1); });
    EXPECT_EQ(cr.CR_GetCount(), 0);
    EXPECT_EQ(net.rg.count(), 0);
    EXPECT_EQ(net.rt.RT_Exists(2), 0);                    // its only end went
    EXPECT_EQ(net.rt.RT_GetNDNString(1).trimmed(), "");  // the open boundary stays upstream
    kit.clearTranscript();
    // Succeeds with no module left and gives back the allocated records too.
    EXPECT_EQ(cr.CR_DeleteAll(), 1);
    EXPECT_EQ(cr.allocated(), 0);
}

}  // namespace
}  // namespace qavo
