// The outflow routes of runoff modules (RU_AddOutflow, RU_DelOutflow) and
// the deletion of runoff modules (RU_Delete, RU_DeleteAll).

#include "runoff_fixture.h"

namespace qavo::moduletest {
namespace {

using kit::Step;

// Checks that a module's list of outflow routes, the routes in the network and the changed mark
// stay in step when routes are added or removed and modules deleted. The fixture makes module 3
// without an input file, names it Hill and clears the transcript, so the boxes compared later stem
// from the test body. Tests set changed back to 0 before a call to see whether that call marks the
// module. Answers to message boxes have to be queued with kit.push before the call that raises
// them.
class RunoffOutflowTest : public RunoffTest {
protected:
    RunoffOutflowTest() {
        EXPECT_EQ(ru.RU_Read(3, "", 0), 1);
        r().name.assign("Hill");
        kit.clearTranscript();
    }
    RunoffRecord& r() { return *ru.recordFor(3); }
    std::string h() const { return heading("Hill", 3); }
};

// Route 11 is not in the network yet, so adding it also creates it, while route 12 exists
// beforehand and is taken over. Neither an empty text nor a single space counts as a file name, so
// no box appears.
TEST_F(RunoffOutflowTest, AddingRoutes) {
    EXPECT_EQ(ru.RU_AddOutflow(3, 11, ""), 1);
    EXPECT_EQ(r().changed, 1);
    EXPECT_EQ(net.rt.record(11)->upCode, ModuleCode::RU);
    EXPECT_EQ(net.rt.record(11)->upNumber, 3);
    // An existing route without given flows.
    ASSERT_EQ(net.rt.RT_Read(12, " "), 1);
    r().changed = 0;
    EXPECT_EQ(ru.RU_AddOutflow(3, 12, " "), 1);
    EXPECT_EQ(r().changed, 1);
    // Again: its end is set again, nothing else changes.
    r().changed = 0;
    // Adding a listed route again succeeds without a second entry for 12, and changed stays 0
    // because the module's own data did not move.
    EXPECT_EQ(ru.RU_AddOutflow(3, 12, ""), 1);
    EXPECT_EQ(r().changed, 0);
    EXPECT_EQ(routesOf(r()), std::vector<int>({11, 12}));
    // Adding a route does not share out the runoff anew: the new entry starts at 0 per cent.
    EXPECT_FLOAT_EQ(r().percentages[1], 0.0f);
    expectSilent();
}

// A file name that is not blank raises a box but does not stop the addition: the result is still 1
// and the route is listed without defined flows.
TEST_F(RunoffOutflowTest, AFileNameIsIgnored) {
    kit.push(Step::ok());
    EXPECT_EQ(ru.RU_AddOutflow(3, 11, "FLOWS.INP"), 1);
    EXPECT_EQ(routesOf(r()), std::vector<int>({11}));
    EXPECT_EQ(net.rt.RT_HasDefFlows(11), 0);
    expectBoxes(
        {okBox("Programming Error",
               h() + "Runoff Module outflow routes can NOT have defined flows\rThe file name will be ignored.")});
}

TEST_F(RunoffOutflowTest, Refusals) {
    // Routes 21 to 30 make ten, the maximum, so the next new route meets the limit.
    for (int route = 21; route <= 30; ++route) ASSERT_EQ(ru.RU_AddOutflow(3, route, ""), 1);
    ASSERT_EQ(net.rt.RT_Read(40, " "), 1);
    ASSERT_EQ(net.rt.RT_Read(41, " "), 1);
    ASSERT_EQ(net.rt.setMonthlyFlag(41, 1), 1);
    kit.clearTranscript();
    for (int i = 0; i < 4; ++i) kit.push(Step::ok());
    EXPECT_EQ(ru.RU_AddOutflow(3, 31, ""), 0);  // would be created
    EXPECT_EQ(ru.RU_AddOutflow(3, 40, ""), 0);  // exists
    // The module is full here as well, yet the box speaks of the defined flows, so that check
    // comes before the limit.
    EXPECT_EQ(ru.RU_AddOutflow(3, 41, ""), 0);  // carries given flows
    // With no record to take a name and number from, the heading falls back to "Unnamed or Error"
    // and 0.
    EXPECT_EQ(ru.RU_AddOutflow(9, 40, ""), 0);  // no such module
    EXPECT_EQ(r().routeCount, 10);
    // The refused route must not be left behind in the network without a module.
    EXPECT_EQ(net.rt.RT_Exists(31), 0);
    const std::string full =
        h() + "Error adding outflow route.\rNo more outflow routes can be added.\rThe maximum number allowed is 10";
    expectBoxes({
        okBox("Add Runoff Module OutFlow", full),
        okBox("Add Runoff Module OutFlow", full),
        okBox("Add Runoff Module OutFlow", h() + "Error adding outflow route.\rRoute number 41 either carries defined "
                                                 "flows or\rit was defined as an irrigation abstraction route."),
        okBox("Programming Error",
              "Error in Runoff Module Unnamed or Error\rModule number: 0\r\r"
              "Error adding outflow route.\rUndefined Runoff Module."),
    });
}

// Route 11 is first tied to module 3 through RT_SetNDN, after which it cannot be added as an
// outflow of that same module. The failed call has to leave the list, the count and changed as
// they were.
TEST_F(RunoffOutflowTest, ARouteWhoseEndCannotBeSetIsNotAdded) {
    ASSERT_EQ(net.rt.RT_Read(11, " "), 1);
    ASSERT_EQ(net.rt.RT_SetNDN(11, 3, "RU"), 1);
    r().changed = 0;
    kit.clearTranscript();
    kit.push(Step::ok());
    EXPECT_EQ(ru.RU_AddOutflow(3, 11, ""), 0);
    EXPECT_EQ(r().routeCount, 0);
    EXPECT_EQ(r().routes[0], 0);
    EXPECT_EQ(r().changed, 0);
    kit.clearTranscript();
}

TEST_F(RunoffOutflowTest, DeletingTheSecondOfThreeRoutes) {
    for (int route : {11, 12, 13}) {
        ASSERT_EQ(net.rt.RT_Read(route, " "), 1);
        ASSERT_EQ(net.rt.RT_SetNDN(route, 0, "ZM"), 1);
        ASSERT_EQ(ru.RU_AddOutflow(3, route, ""), 1);
    }
    // The three shares differ, so the test can tell which one moved. Deleting entry 1 closes the
    // gap: 40, 35, 25 becomes 40, 25, 0, each share staying with its route.
    r().percentages = {40.0f, 35.0f, 25.0f};
    r().changed = 0;
    EXPECT_EQ(ru.RU_DelOutflow(3, 12), 1);
    EXPECT_EQ(routesOf(r()), std::vector<int>({11, 13}));
    EXPECT_FLOAT_EQ(r().percentages[0], 40.0f);
    EXPECT_FLOAT_EQ(r().percentages[1], 25.0f);
    EXPECT_FLOAT_EQ(r().percentages[2], 0.0f);
    EXPECT_EQ(r().changed, 1);
    // The record is read after the deletion, so the route itself stays in the network and loses
    // just its link to the module, shown by -1.
    EXPECT_EQ(net.rt.record(12)->upNumber, -1);
    expectSilent();
}

// Three different reasons to refuse: the module is unknown, the route is unknown, or the route
// exists but belongs to no outflow of module 3. Route 11 stays listed throughout.
TEST_F(RunoffOutflowTest, DelOutflowRefusals) {
    ASSERT_EQ(ru.RU_AddOutflow(3, 11, ""), 1);
    ASSERT_EQ(net.rt.RT_Read(12, " "), 1);
    kit.clearTranscript();
    for (int i = 0; i < 3; ++i) kit.push(Step::ok());
    EXPECT_EQ(ru.RU_DelOutflow(9, 11), 0);
    EXPECT_EQ(ru.RU_DelOutflow(3, 99), 0);
    EXPECT_EQ(ru.RU_DelOutflow(3, 12), 0);
    EXPECT_EQ(routesOf(r()), std::vector<int>({11}));
    expectBoxes({
        okBox("Programming Error",
              "Error in Runoff Module Unnamed or Error\rModule number: 0\r\r"
              "Error deleting outflow route.\rUndefined Runoff Module 9."),
        okBox("Programming Error", h() + "Error deleting outflow route.\rRoute 99 does not exist."),
        okBox("Delete Runoff Outflow", h() + "Route 12 is not an outflow route from Runoff Module 3."),
    });
}

TEST_F(RunoffOutflowTest, DeleteReleasesTheRainfileAndTheRoutes) {
    for (int route : {11, 12}) {
        ASSERT_EQ(net.rt.RT_Read(route, " "), 1);
        ASSERT_EQ(net.rt.RT_SetNDN(route, 0, "ZM"), 1);
        ASSERT_EQ(ru.RU_AddOutflow(3, route, ""), 1);
    }
    r().rainfile = net.rg.RG_Read(at("RAIN1.RAN"));
    ASSERT_EQ(net.rg.count(), 1);
    r().fileName = FixedText(100, at("ABCRU3.DAT"));
    // An unchanged module is deleted without the question about saving, which expectSilent relies
    // on.
    r().changed = 0;
    kit.clearTranscript();
    EXPECT_EQ(ru.RU_Delete(3), 1);
    EXPECT_EQ(ru.RU_GetCount(), 0);
    EXPECT_EQ(net.rg.count(), 0);
    EXPECT_EQ(net.rt.record(11)->upNumber, -1);
    EXPECT_EQ(net.rt.record(12)->upCode, ModuleCode::None);
    // With no module left, RU_DeleteAll still reports success.
    EXPECT_EQ(ru.RU_DeleteAll(), 1);
    EXPECT_EQ(ru.allocated(), 0);
    expectSilent();
}

TEST_F(RunoffOutflowTest, DeleteAllAsksForChangedModules) {
    r().changed = 1;
    r().evaporation.fill(100.0f);
    // With this flag set, the question about saving is the one box expected, and no second one
    // about overwriting.
    sv.sg.flags().overwriteAll = 1;
    kit.push(Step::yes());
    EXPECT_EQ(ru.RU_DeleteAll(), 1);
    EXPECT_EQ(ru.allocated(), 0);
    // The record has no file name of its own, yet answering yes writes ABCRU3.DAT, which ends in
    // the module number, before the record goes.
    EXPECT_TRUE(fs::exists(at("ABCRU3.DAT")));
    expectBoxes({askYes("Save?", h() + "This Runoff Module was changed - do you want to save it?", 1)});
}

}  // namespace
}  // namespace qavo::moduletest
