// The route operations of the pattern (channel and reservoir kind): adding
// and removing inflow and outflow routes with their limits and messages.

#include "module_fixture.h"
#include "test_family.h"

namespace qavo::moduletest {
namespace {

using kit::Step;

// Tests how the family's route lists and the route records in net.rt change together. Every test
// starts with the single module 3, named "Dam", and an empty transcript; boxes expected later need
// their answers pushed first.
class FamilyRoutesTest : public ModuleTest {
protected:
    FamilyRoutesTest() {
        network();
        EXPECT_EQ(f.Read(3, "", 0), 1);
        f.recordFor(3)->name.assign("Dam");
        kit.clearTranscript();
    }
    // Looks the record up at each use, so no test holds a reference across a family call.
    TestRecord& r() { return *f.recordFor(3); }
    std::string heading() { return "Reservoir module: Dam\rModule number: 3\r\r"; }
    // Only the first outCount entries are routes; the places behind them hold 0.
    std::vector<int> outs() { return std::vector<int>(r().out.begin(), r().out.begin() + r().outCount); }
    std::vector<int> ins() { return std::vector<int>(r().in.begin(), r().in.begin() + r().inCount); }

    TestFamily f{sv, net};
};

// The module stands at the upstream end of its outflow routes and at the downstream end of its
// inflow routes, so route 11 gets its up fields set and route 12 its dn fields.
TEST_F(FamilyRoutesTest, AddingCreatesTheRouteAndSetsItsEnd) {
    // Cleared first, so that the 1 checked below can only come from the two calls.
    r().changed = 0;
    EXPECT_EQ(f.AddOutflow(3, 11, " "), 1);
    EXPECT_EQ(f.AddInflow(3, 12, ""), 1);
    EXPECT_EQ(outs(), std::vector<int>({11}));
    EXPECT_EQ(ins(), std::vector<int>({12}));
    EXPECT_FLOAT_EQ(r().outValue[0], 0.5f);
    EXPECT_EQ(r().changed, 1);
    EXPECT_EQ(net.rt.record(11)->upNumber, 3);
    EXPECT_EQ(net.rt.record(11)->upCode, ModuleCode::RV);
    EXPECT_EQ(net.rt.record(12)->dnNumber, 3);
    // Adding again sets the end again.
    r().changed = 0;
    // The route is already listed: the call succeeds, but adds no second entry and leaves the
    // module unchanged.
    EXPECT_EQ(f.AddOutflow(3, 11, " "), 1);
    EXPECT_EQ(outs(), std::vector<int>({11}));
    EXPECT_EQ(r().changed, 0);
    expectSilent();
}

TEST_F(FamilyRoutesTest, RefusalsAndTheirMessages) {
    ASSERT_EQ(f.AddOutflow(3, 11, " "), 1);
    ASSERT_EQ(f.AddInflow(3, 12, " "), 1);
    kit.clearTranscript();
    // One answer for each of the seven refusals below, since every one shows exactly one box.
    for (int i = 0; i < 7; ++i) kit.push(Step::ok());
    // Module 9 does not exist, so its heading falls back to "Unnamed or Error" and number 0.
    EXPECT_EQ(f.AddOutflow(9, 11, " "), 0);
    EXPECT_EQ(f.AddInflow(3, 11, " "), 0);
    EXPECT_EQ(f.AddOutflow(3, 12, " "), 0);
    EXPECT_EQ(f.DelOutflow(9, 11), 0);
    // Route 99 exists nowhere, which counts as a programming error. Route 12 in the next call does
    // exist, but as an inflow route, and gets a message of its own.
    EXPECT_EQ(f.DelOutflow(3, 99), 0);
    EXPECT_EQ(f.DelOutflow(3, 12), 0);
    EXPECT_EQ(f.DelInflow(3, 11), 0);
    // No refusal may leave a trace in either list.
    EXPECT_EQ(outs(), std::vector<int>({11}));
    EXPECT_EQ(ins(), std::vector<int>({12}));
    const std::string unnamed = "Reservoir module: Unnamed or Error\rModule number: 0\r\r";
    expectBoxes({
        okBox("Programming Error", unnamed + "Error adding outflow route.\rUndefined Reservoir Module."),
        okBox("Add Reservoir InFlow",
              heading() + "Error adding inflow route.\rThe Route 11 is already an outflow route of this module."),
        okBox("Add Reservoir OutFlow",
              heading() + "Error adding outflow route.\rRoute 12 is already defined as an inflow route."),
        okBox("Programming Error", unnamed + "Error deleting outflow route.\rUndefined Reservoir Module. 9."),
        okBox("Programming Error", heading() + "Error deleting outflow route.\rThe Route 99 does not exist."),
        okBox("Delete Reservoir Outflow", heading() + "The Route 12 is not an outflow route from Reservoir Module 3."),
        okBox("Delete Reservoir Inflow", heading() + "The Route 11 is not an inflow route to Reservoir Module 3."),
    });
}

TEST_F(FamilyRoutesTest, AtMostFiveRoutesEachWay) {
    for (int route = 21; route <= 25; ++route) ASSERT_EQ(f.AddOutflow(3, route, " "), 1);
    // Route 26 is created outside the module, so that the limit is met once with an existing route
    // and once with a new one.
    ASSERT_EQ(net.rt.RT_Read(26, " "), 1);
    kit.clearTranscript();
    kit.push({Step::ok(), Step::ok()});
    EXPECT_EQ(f.AddOutflow(3, 27, " "), 0);  // would be created
    EXPECT_EQ(f.AddOutflow(3, 26, " "), 0);  // exists
    // The limit must be tested before the route is created; otherwise the refused call would leave
    // route 27 behind, tied to no module.
    EXPECT_EQ(net.rt.RT_Exists(27), 0);
    EXPECT_EQ(r().outCount, 5);
    const std::string full = heading() +
                             "Error adding outflow route.\rNo more outflow routes can be added.\r"
                             "The maximum number allowed is 5";
    expectBoxes({okBox("Add Reservoir OutFlow", full), okBox("Add Reservoir OutFlow", full)});
}

TEST_F(FamilyRoutesTest, ARouteWhoseEndCannotBeSetIsTakenOffAgain) {
    // Route 11 already ends at this module downstream, though the module
    // does not list it: setting its upstream end to the same module fails.
    ASSERT_EQ(net.rt.RT_Read(11, " "), 1);
    // A route cannot have the same module at both ends, which is what AddOutflow would bring about
    // here.
    ASSERT_EQ(net.rt.RT_SetNDN(11, 3, "RV"), 1);
    r().changed = 0;
    kit.clearTranscript();
    kit.push(Step::ok());
    EXPECT_EQ(f.AddOutflow(3, 11, " "), 0);
    // Count, entry and changed flag are all as before the call, so a failed add does not mark the
    // module as edited.
    EXPECT_EQ(r().outCount, 0);
    EXPECT_EQ(r().out[0], 0);
    EXPECT_EQ(r().changed, 0);
    ASSERT_EQ(boxes().size(), 1u);  // the route family's own message
    kit.clearTranscript();
}

TEST_F(FamilyRoutesTest, DeletingARouteMovesTheLaterOnesUp) {
    for (int route : {31, 32, 33}) ASSERT_EQ(f.AddOutflow(3, route, " "), 1);
    // Three different values, so that one left at its old index would show.
    r().outValue = {0.4f, 0.35f, 0.25f, 0.0f, 0.0f};
    r().changed = 0;
    EXPECT_EQ(f.DelOutflow(3, 32), 1);
    EXPECT_EQ(outs(), std::vector<int>({31, 33}));
    EXPECT_FLOAT_EQ(r().outValue[0], 0.4f);
    EXPECT_FLOAT_EQ(r().outValue[1], 0.25f);
    EXPECT_EQ(r().out[2], 0);
    EXPECT_EQ(r().changed, 1);
    ASSERT_EQ(f.AddInflow(3, 41, " "), 1);
    EXPECT_EQ(f.DelInflow(3, 41), 1);
    EXPECT_EQ(r().inCount, 0);
    kit.clearTranscript();
}

}  // namespace
}  // namespace qavo::moduletest
