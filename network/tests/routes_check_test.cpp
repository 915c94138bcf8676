// The route check and its questions.

#include <string>
#include <vector>

#include "routes_test_support.h"

namespace qavo::routetest {
namespace {

using kit::Step;

// Runs the route check on small networks and compares its result, the message boxes it raises and
// the upstream end it leaves behind. The fixture sets a two-year simulation and a flows file
// covering both years, so reading that file raises no warning about missing years. Single-route
// cases go through one table, which builds route 1, checks it and takes it away again. Separate
// tests cover a route number that does not exist and the check over a whole network.
class RouteCheckTest : public RoutesTest {
protected:
    RouteCheckTest() {
        period(1920, 1921);
        writeFile("IN.FLO",
                  "    1920    1.00\n"
                  "    1921    1.00\n");
    }
    // A route with defined flows from a file.
    void flowsRoute(int number) {
        // RT_Read creates the route when the number is new, so no call to route() is needed first.
        // The function has to return void because ASSERT_EQ leaves it with a plain return.
        ASSERT_EQ(rt.RT_Read(number, at("IN.FLO")), 1);
    }
};

const std::string kFailed = "Route Check Failed.";
// This title heads the VALID box and also the refusal of a zero source without flows, so the title
// alone does not tell whether the check passed.
const std::string kConnectivity = "Connectivity Check";

TEST_F(RouteCheckTest, Cases) {
    struct Case {
        const char* what;
        bool flows;
        const char* upCode;
        int up;
        const char* dnCode;
        int dn;
        const char* report;
        int result;
        std::vector<std::string> boxes;
        const char* upAfter;
    };
    const std::string p = "Route number: 1\r";
    // An empty code with -1 leaves that end unassigned. Answering Yes to the upstream question
    // makes the end ZM0 and the check goes on: without flows the zero source rule then raises a
    // second box and the result is 0, with flows the result is 1. In the last row both faults are
    // reported, so the first does not end the check.
    const Case cases[] = {
        {"source route with defined flows", true, "ZM", 0, "CR", 1, "N", 1, {}, "ZM0"},
        {"source route without defined flows", false, "ZM", 0, "CR", 1, "N", 0,
         {okBox(kConnectivity, p + "This route has a Zero Source Module.\rIt must therefore have defined flows.")},
         "ZM0"},
        {"confirmed", false, "RU", 1, "CR", 1, "Y", 1, {okBox(kConnectivity, p + "This route is VALID.")}, "RU1"},
        {"no upstream end, answered Yes", false, "", -1, "CR", 1, "Y", 0,
         {askNo(kFailed, p + "This route has not been assigned an UPSTREAM module.\rIs the upstream module a ZERO module?",
                kit::kYes),
          okBox(kConnectivity, p + "This route has a Zero Source Module.\rIt must therefore have defined flows.")},
         "ZM0"},
        {"no upstream end with flows, answered Yes", true, "", -1, "CR", 1, "N", 1,
         {askNo(kFailed, p + "This route has not been assigned an UPSTREAM module.\rIs the upstream module a ZERO module?",
                kit::kYes)},
         "ZM0"},
        {"no upstream end, answered No", true, "", -1, "CR", 1, "Y", 0,
         {askNo(kFailed, p + "This route has not been assigned an UPSTREAM module.\rIs the upstream module a ZERO module?",
                kit::kNo)},
         ""},
        {"no upstream end of an abstraction route", false, "", -1, "RR", 4, "N", 0,
         {okBox(kFailed, p + "This route has not been assigned an UPSTREAM module.\r"
                             "The downstream module is Irrigation Module 4")},
         ""},
        {"no downstream end, answered Yes", false, "CR", 2, "", -1, "Y", 1,
         {askNo(kFailed,
                p + "This route has not been assigned a DOWNSTREAM module.\rIs the downstream module a ZERO module?",
                kit::kYes),
          okBox(kConnectivity, p + "This route is VALID.")},
         "CR2"},
        {"no downstream end, answered No", false, "CR", 2, "", -1, "N", 0,
         {askNo(kFailed,
                p + "This route has not been assigned a DOWNSTREAM module.\rIs the downstream module a ZERO module?",
                kit::kNo)},
         "CR2"},
        {"irrigation from a runoff module", false, "RU", 1, "RR", 2, "Y", 0,
         {okBox(kFailed, p + "An Irrigation Module should NOT draw water\rdirectly from a Runoff Module.")}, "RU1"},
        {"irrigation from an irrigation module", false, "RR", 1, "RR", 2, "Y", 1,
         {okBox(kConnectivity, p + "\rIrrigation Module 2 is only supplied with\r"
                                   "the RETURN flows of Irrigation Module 1\rThis is valid but very dubious."),
          okBox(kConnectivity, p + "This route is VALID.")},
         "RR1"},
        {"abstraction route with defined flows", true, "RU", 1, "RR", 2, "N", 0,
         {okBox(kFailed, p + "A demand (abstraction) route for an Irrigation Module cannot have defined flows."),
          okBox(kFailed, p + "An Irrigation Module should NOT draw water\rdirectly from a Runoff Module.")},
         "RU1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.flows) {
            flowsRoute(1);
        } else {
            route(1);
        }
        // An empty code starts with the terminating zero, so that end is never set.
        if (*c.upCode != 0) {
            ASSERT_EQ(rt.RT_SetNUP(1, c.up, c.upCode), 1);
        }
        if (*c.dnCode != 0) {
            ASSERT_EQ(rt.RT_SetNDN(1, c.dn, c.dnCode), 1);
        }
        // Drops what building the route recorded, such as the messages of RT_Read, before the
        // check is judged.
        kit.clearTranscript();
        script(c.boxes);
        EXPECT_EQ(rt.RT_Check(1, c.report), c.result);
        expectBoxes(c.boxes);
        EXPECT_EQ(rt.RT_GetNUPString(1).trimmed(), c.upAfter);
        // Even a failed check leaves the error string blank; its findings appear in boxes.
        EXPECT_EQ(sv.es.errorString().trimmed(), "");
        // Every case reuses number 1, so the route must be gone before the next one. Taking off
        // both ends removes it; existence is asked before each call because the first may already
        // have done so.
        if (rt.RT_Exists(1) == 1) rt.RT_SetNUP(1, -1, "  ");
        if (rt.RT_Exists(1) == 1) rt.RT_SetNDN(1, -1, "  ");
        ASSERT_EQ(rt.RT_Exists(1), 0);
        kit.clearTranscript();
    }
}

TEST_F(RouteCheckTest, MissingRoute) {
    const std::vector<std::string> boxes = {
        okBox(kFailed, "Route Check Failed.\rRoute number: 5 has not yet been created.")};
    script(boxes);
    EXPECT_EQ(rt.RT_Check(5), 0);
    expectTranscript(boxes);
}

TEST_F(RouteCheckTest, AllRoutesAreChecked) {
    EXPECT_EQ(rt.RT_CheckAll("Y"), 1);  // no routes
    route(1, "RU", 1, "CR", 1);
    // Placed between two valid routes to show that a failure does not stop the run.
    route(2, "RU", 2, "RR", 1);  // fails
    route(3, "CR", 1, "ZM", 0);
    kit.clearTranscript();
    const std::string second =
        okBox(kFailed, "Route number: 2\rAn Irrigation Module should NOT draw water\rdirectly from a Runoff Module.");
    script({second});
    EXPECT_EQ(rt.RT_CheckAll(), 0);
    expectBoxes({second});
    const std::vector<std::string> boxes = {
        okBox(kConnectivity, "Route number: 1\rThis route is VALID."),
        second,
        okBox(kConnectivity, "Route number: 3\rThis route is VALID."),
    };
    script(boxes);
    // Route 3 passes after route 2 has failed, yet the result stays 0.
    EXPECT_EQ(rt.RT_CheckAll("Y"), 0);
    expectBoxes(boxes);
}

}  // namespace
}  // namespace qavo::routetest
