// The abstraction and return flow routes of an irrigation module: adding and
// removing them, the one-route rules, replacing a route, and the deletion of
// a module with its routes.

#include <string>

#include "irrigation_fixture.h"

namespace qavo {
namespace {

using namespace irrigationtest;

class IrrigationRoutesTest : public IrrigationTest {
protected:
    IrrigationRoutesTest() { blank(5); }
};

TEST_F(IrrigationRoutesTest, AttachingTheTwoRoutes) {
    // New routes are created and get the module as their end.
    ASSERT_EQ(rr.RR_AddInflow(5, 3, " "), 1);
    EXPECT_EQ(rec(5).abstractionRoute, 3);
    EXPECT_EQ(rec(5).changed, 1);
    EXPECT_EQ(routeRec(3).dnCode, ModuleCode::RR);
    EXPECT_EQ(routeRec(3).dnNumber, 5);
    EXPECT_EQ(routeRec(3).irrigation, 1);
    rec(5).changed = 0;
    ASSERT_EQ(rr.RR_AddOutflow(5, 4, " "), 1);
    EXPECT_EQ(rec(5).returnRoute, 4);
    EXPECT_EQ(rec(5).changed, 1);
    EXPECT_EQ(routeRec(4).upCode, ModuleCode::RR);
    EXPECT_EQ(routeRec(4).upNumber, 5);

    // Naming a route again sets its end again.
    EXPECT_EQ(rr.RR_AddInflow(5, 3, " "), 1);
    EXPECT_EQ(rr.RR_AddOutflow(5, 4, " "), 1);
    expectTranscript({kReadingRoute, kReady, kReadingRoute, kReady});

    // An existing route that is neither is attached as the return flow route.
    route(6);
    downstream(6, "CR", 2);
    ASSERT_EQ(rr.RR_DelOutflow(5, 4), 1);
    EXPECT_FALSE(net.rt.RT_Exists(4));  // the route had no other end
    ASSERT_EQ(rr.RR_AddOutflow(5, 6, " "), 1);
    EXPECT_EQ(rec(5).returnRoute, 6);
    EXPECT_EQ(routeRec(6).upNumber, 5);
}

TEST_F(IrrigationRoutesTest, RefusalsOfTheAddOperations) {
    ASSERT_EQ(rr.RR_AddInflow(5, 3, " "), 1);
    ASSERT_EQ(rr.RR_AddOutflow(5, 4, " "), 1);
    route(6);
    downstream(6, "CR", 2);
    route(7);
    upstream(7, "CR", 2);
    kit.clearTranscript();
    const std::string h = heading("Plain", 5);
    const std::vector<std::string> expected{
        okBox("Programming Error", noHeading() + "Error adding return flow route.\rUndefined Irrigation Module."),
        okBox("Programming Error", noHeading() + "Error adding abstraction route.\rUndefined Irrigation Module."),
        okBox("Add Irrigation Module OutFlow",
              h + "Error adding return flow route.\rIrrigation Modules may only have ONE return flow route.\rTo change "
                  "the route, first delete the existing return flow route."),
        okBox("Add Irrigation Module OutFlow",
              h + "Error adding return flow route.\rRoute 3 is already defined as the inflow route."),
        okBox("Add Irrigation Module Inflow",
              h + "Error adding abstraction route.\rRoute 4 is already a return flow route of this module."),
        okBox("Add Irrigation Module Inflow",
              h + "Error adding abstraction route.\rTo change the abstraction route, first delete the\rexisting "
                  "abstraction route."),
    };
    script(expected);
    EXPECT_EQ(rr.RR_AddOutflow(9, 4, " "), 0);
    EXPECT_EQ(rr.RR_AddInflow(9, 3, " "), 0);
    EXPECT_EQ(rr.RR_AddOutflow(5, 8, " "), 0);  // a new route while the module has one
    EXPECT_EQ(rr.RR_AddOutflow(5, 3, " "), 0);
    EXPECT_EQ(rr.RR_AddInflow(5, 4, " "), 0);
    EXPECT_EQ(rr.RR_AddInflow(5, 6, " "), 0);   // an existing route while the module has one
    expectTranscript(expected);
    EXPECT_EQ(rec(5).abstractionRoute, 3);
    EXPECT_EQ(rec(5).returnRoute, 4);
    EXPECT_FALSE(net.rt.RT_Exists(8));
    EXPECT_EQ(routeRec(6).dnNumber, 2);

    // Route numbers outside 1..9999 cannot be created.
    ASSERT_EQ(rr.RR_DelOutflow(5, 4), 1);
    kit.clearTranscript();
    script({okBox("", ""), okBox("", ""), okBox("", ""), okBox("", "")});
    EXPECT_EQ(rr.RR_AddOutflow(5, 10000, " "), 0);
    EXPECT_EQ(rr.RR_AddInflow(5, 10000, " "), 0);
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 4u);  // the route reader's refusal before each
    EXPECT_EQ(shown[1], okBox("Add Irrigation Module OutFlow", h + "Error adding return flow route.\rRoute could not be created."));
    EXPECT_EQ(shown[3], okBox("Add Irrigation Module Inflow",
                              h + "Error adding abstraction route.\rRoute 10000 could not be created."));
}

TEST_F(IrrigationRoutesTest, RefusalsOfTheDeleteOperations) {
    ASSERT_EQ(rr.RR_AddInflow(5, 3, " "), 1);
    ASSERT_EQ(rr.RR_AddOutflow(5, 4, " "), 1);
    kit.clearTranscript();
    const std::string h = heading("Plain", 5);
    const std::vector<std::string> expected{
        okBox("Programming Error", noHeading() + "Error deleting outflow route.\rUndefined Irrigation Module 9."),
        okBox("Programming Error", noHeading() + "Error deleting abstraction route.\rUndefined Irrigation Module 9."),
        okBox("Programming Error", h + "Error deleting outflow route.\rRoute 8 does not exist."),
        okBox("Programming Error", h + "Error deleting abstraction route.\rRoute 8 does not exist."),
        okBox("Delete Irrigation Module Outflow", h + "Route 3 is not an return flow route from Irrigation Module 5."),
        okBox("Delete Irrigation Module Inflow", h + "Route 4 is not an abstraction route to Irrigation Module 5."),
    };
    script(expected);
    EXPECT_EQ(rr.RR_DelOutflow(9, 4), 0);
    EXPECT_EQ(rr.RR_DelInflow(9, 3), 0);
    EXPECT_EQ(rr.RR_DelOutflow(5, 8), 0);
    EXPECT_EQ(rr.RR_DelInflow(5, 8), 0);
    EXPECT_EQ(rr.RR_DelOutflow(5, 3), 0);
    EXPECT_EQ(rr.RR_DelInflow(5, 4), 0);
    expectTranscript(expected);

    // Detached: the routes lose their end at the module.
    upstream(3, "CR", 2);
    rec(5).changed = 0;
    ASSERT_EQ(rr.RR_DelInflow(5, 3), 1);
    EXPECT_EQ(rec(5).abstractionRoute, 0);
    EXPECT_EQ(rec(5).changed, 1);
    EXPECT_EQ(routeRec(3).dnNumber, -1);
    EXPECT_EQ(routeRec(3).upNumber, 2);
    ASSERT_EQ(rr.RR_DelOutflow(5, 4), 1);
    EXPECT_EQ(rec(5).returnRoute, 0);
    EXPECT_FALSE(net.rt.RT_Exists(4));
    expectTranscript({});
}

// A route that takes the place of the module's earlier one: the earlier one
// is detached, so that no route keeps an end at the module.
TEST_F(IrrigationRoutesTest, ReplacingARouteDetachesTheEarlierOne) {
    ASSERT_EQ(rr.RR_AddInflow(5, 3, " "), 1);
    route(3);
    upstream(3, "CR", 2);
    // A new route becomes the abstraction route even though the module has one.
    ASSERT_EQ(rr.RR_AddInflow(5, 13, " "), 1);
    EXPECT_EQ(rec(5).abstractionRoute, 13);
    EXPECT_EQ(routeRec(13).dnNumber, 5);
    EXPECT_EQ(routeRec(3).dnNumber, -1);
    EXPECT_EQ(routeRec(3).dnCode, ModuleCode::None);
    EXPECT_EQ(routeRec(3).upNumber, 2);

    // An existing route becomes the return flow route in place of the earlier one.
    ASSERT_EQ(rr.RR_AddOutflow(5, 4, " "), 1);
    route(14);
    downstream(14, "CR", 7);
    ASSERT_EQ(rr.RR_AddOutflow(5, 14, " "), 1);
    EXPECT_EQ(rec(5).returnRoute, 14);
    EXPECT_EQ(routeRec(14).upNumber, 5);
    EXPECT_FALSE(net.rt.RT_Exists(4));  // its only end was the module
    EXPECT_EQ(boxes(), std::vector<std::string>{});

    // No route but the module's two names it any more.
    for (int k = 1; k <= net.rt.RT_GetCount(); ++k) {
        const RouteRecord& r = routeRec(net.rt.RT_GetSortedNr(k));
        if (r.dnCode == ModuleCode::RR) {
            EXPECT_EQ(r.number, 13);
        }
        if (r.upCode == ModuleCode::RR) {
            EXPECT_EQ(r.number, 14);
        }
    }
}

TEST_F(IrrigationRoutesTest, AFlowsFileNamedWithAnExistingRouteIsRead) {
    flowsFile("RETURN.DAT", 1.5f);
    route(6);
    downstream(6, "CR", 2);
    ASSERT_EQ(rr.RR_AddOutflow(5, 6, at("RETURN.DAT")), 1);
    EXPECT_EQ(net.rt.RT_GetFileName(6).trimmed(), at("RETURN.DAT"));
    EXPECT_FLOAT_EQ(net.rt.RT_GetValue(6, 1, 2), 1.5f);
}

TEST_F(IrrigationRoutesTest, DeletingTheModuleClearsBothEnds) {
    ASSERT_EQ(rr.RR_AddInflow(5, 3, " "), 1);
    ASSERT_EQ(rr.RR_AddOutflow(5, 4, " "), 1);
    upstream(3, "CR", 2);
    downstream(4, "CR", 7);
    rec(5).changed = 0;
    rec(5).fileName.assign(at("ABCRR5.DAT"));
    kit.clearTranscript();
    ASSERT_EQ(rr.RR_Delete(5), 1);
    expectTranscript({});
    EXPECT_EQ(rr.RR_GetCount(), 0);
    EXPECT_EQ(routeRec(3).dnNumber, -1);
    EXPECT_EQ(routeRec(4).upNumber, -1);
    EXPECT_EQ(routeRec(3).upNumber, 2);
    EXPECT_EQ(routeRec(4).dnNumber, 7);
}

TEST_F(IrrigationRoutesTest, RouteNodeMarksTakePartInSaving) {
    ASSERT_EQ(rr.RR_AddInflow(5, 3, " "), 1);
    ASSERT_EQ(rr.RR_AddOutflow(5, 4, " "), 1);
    upstream(3, "CR", 2);
    downstream(4, "CR", 7);
    rec(5).changed = 0;
    rec(5).fileName.assign(at("ABCRR5.DAT"));
    EXPECT_EQ(rr.RR_IsChanged(5), 0);
    ASSERT_EQ(net.rt.setNodeChanged(3, 0), 1);  // the upstream end is not the module's
    EXPECT_EQ(rr.RR_IsChanged(5), 0);
    ASSERT_EQ(net.rt.setNodeChanged(3, 1), 1);
    EXPECT_EQ(rr.RR_IsChanged(5), 1);
    ASSERT_EQ(rr.RR_Save(5, 0), 1);
    EXPECT_EQ(net.rt.RT_FNChanged(3, 1), 0);
    EXPECT_EQ(net.rt.RT_FNChanged(3, 0), 1);
    EXPECT_EQ(rr.RR_IsChanged(5), 0);
}

}  // namespace
}  // namespace qavo
