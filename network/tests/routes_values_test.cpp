// The route values: kinds, monthly defined abstractions, the processed mark,
// the kinds of given flows and the reset before a run.

#include <array>
#include <string>

#include "catalogue/ids.h"
#include "routes_test_support.h"

namespace qavo::routetest {
namespace {

// Checks the monthly values held for each route: how they are written, read by kind, refused and
// cleared before a run. Periods are months counted from 1 to 1800, whatever the length of the
// simulation. Kind 1 is the value written by RT_SetValue, kind 2 the demand, and kind 3 the demand
// less kind 1. Demands come from twelve monthly figures or, on an irrigation route, from single
// periods, and the downstream module decides which of the two a route accepts. A successful write
// marks the route as processed and RT_Reset takes the mark away.
class RouteValuesTest : public RoutesTest {
protected:
    // Two years make 24 periods, so period 25 is the first one beyond the simulation.
    RouteValuesTest() { period(1920, 1921); }

    // Each month holds its own place, 1 to 12, so a value read back tells which month it was taken
    // from.
    static std::array<float, 12> months() {
        std::array<float, 12> v{};
        for (int m = 0; m < 12; ++m) v[static_cast<std::size_t>(m)] = static_cast<float>(m + 1);
        return v;
    }
};

TEST_F(RouteValuesTest, ValueKinds) {
    route(1, "RV", 1, "CR", 2);             // monthly defined abstractions
    ASSERT_EQ(rt.RT_SetDemands(1, months()), 1);
    route(2, "CR", 2, "RR", 3);             // irrigation abstraction route
    // An irrigation route stores a demand for one period, so period 6 stays 0 after this call. The
    // demands of route 1 repeat every year instead.
    ASSERT_EQ(rt.RT_SetDemandValue(2, 5, 4.0f), 1);
    ASSERT_EQ(rt.RT_SetValue(2, 5, 3.25f), 1);
    ASSERT_EQ(rt.RT_SetValue(1, 4, 1.5f), 1);

    struct Case {
        int route, period, kind;
        float value;
    };
    // A year starts in October, so January is period 4. Period 16 is 12 + 4 and reads the same
    // monthly figure, 4.0; period 1800 is the last month of year 150 and reads 12.0. Kind 3 for
    // route 1 in period 4 is 4.0 - 1.5 = 2.5, and for route 2 in period 5 it is 4.0 - 3.25 = 0.75.
    const Case cases[] = {
        {1, 4, 2, 4.0f},    // January of the first year
        {1, 16, 2, 4.0f},   // January of the second year
        {1, 12, 2, 12.0f},  // September
        {1, 13, 2, 1.0f},   // October
        {1, 4, 1, 1.5f},
        {1, 4, 3, 2.5f},
        {1, 1800, 2, 12.0f},
        {1, 1800, 1, 0.0f},
        {2, 5, 1, 3.25f},
        {2, 5, 2, 4.0f},
        {2, 5, 3, 0.75f},
        {2, 6, 3, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(rt.RT_GetValue(c.route, c.period, c.kind), c.value)
            << "route " << c.route << " period " << c.period << " kind " << c.kind;
    }
    EXPECT_FLOAT_EQ(rt.RT_GetValue(1, 4), 1.5f);  // kind 1 when left out
    expectSilent();
}

TEST_F(RouteValuesTest, WrongArgumentsOfGetValue) {
    route(3, "CR", 1, "CR", 2);
    ASSERT_EQ(rt.RT_SetValue(3, 7, 2.0f), 1);
    kit.clearTranscript();
    const std::vector<std::string> boxes = {
        okBox("Programming Error", "Error calling RT_GetValue.\rIllegal operation itype: 7"),
        okBox("Programming Error", "Error calling RT_GetValue.\rThe route 4 does not exist."),
        okBox("Programming Error",
              "Route number: 3\rError reading the flows value for this route for the time period 0"),
        okBox("Programming Error",
              "Route number: 3\rError reading the flows value for this route for the time period 1801"),
    };
    script(boxes);
    EXPECT_FLOAT_EQ(rt.RT_GetValue(3, 7, 7), 2.0f);  // reported, then kind 1
    // A missing route and a period outside 1 to 1800 give the marker value, which a caller has to
    // test for before calculating with the result. An illegal kind, by contrast, still yields a
    // usable value.
    EXPECT_EQ(rt.RT_GetValue(4, 7), Routes::kMissing);
    EXPECT_EQ(rt.RT_GetValue(3, 0), Routes::kMissing);
    EXPECT_EQ(rt.RT_GetValue(3, 1801, 2), Routes::kMissing);
    EXPECT_FLOAT_EQ(Routes::kMissing, -999.99f);
    expectTranscript(boxes);
    // The failures are told by boxes alone and leave no error string behind.
    EXPECT_EQ(sv.es.errorString().trimmed(), "");
}

TEST_F(RouteValuesTest, SettersRefuseWithoutChangingAnything) {
    route(1, "CR", 1, "CR", 2);
    route(2, "CR", 2, "RR", 3);
    kit.clearTranscript();
    const std::vector<std::string> boxes = {
        okBox("Programming Error", "Error in RT_SetValue:Attempt to write data to non-existent route 9"),
        okBox("Programming Error", "Error in RT_SetValue:Attempt to write outside the array."),
        okBox("Programming Error", "Error in RT_SetValue:Attempt to write outside the array."),
        okBox("Programming Error", "Error in RT_SetValue:Attempt to write data to non-existent route 9"),
        okBox("Programming Error",
              "Error in RT_SetValue:Attempt to set Demand AND Calculated value to route 1\r"
              "with downstream module type CR"),
        okBox("Programming Error", "Error in RT_SetValue:Attempt to write outside the array."),
    };
    script(boxes);
    EXPECT_EQ(rt.RT_SetValue(9, 1, 1.0f), 0);
    EXPECT_EQ(rt.RT_SetValue(1, 0, 1.0f), 0);
    EXPECT_EQ(rt.RT_SetValue(1, 1801, 1.0f), 0);
    EXPECT_EQ(rt.RT_SetDemandValue(9, 1, 1.0f), 0);
    EXPECT_EQ(rt.RT_SetDemandValue(1, 0, 1.0f), 0);  // the code is tested before the period
    // Route 2 ends in an RR module and so passes the test of the code; this time it is the period
    // that is refused.
    EXPECT_EQ(rt.RT_SetDemandValue(2, 1801, 1.0f), 0);
    // Refused writes must not mark a route as processed, or it would seem to have values that were
    // never stored.
    EXPECT_EQ(rt.RT_IsProcessed(1), 0);
    EXPECT_EQ(rt.RT_IsProcessed(2), 0);
    expectTranscript(boxes);
    // Period 1800 is accepted though the simulation covers only 24: the limit is the size of the
    // array, not the length of the run.
    EXPECT_EQ(rt.RT_SetValue(1, 1800, 1.0f), 1);
    EXPECT_EQ(rt.RT_IsProcessed(1), 1);
    EXPECT_EQ(rt.RT_SetDemandValue(2, 1, 2.0f), 1);
    EXPECT_EQ(rt.RT_IsProcessed(2), 1);
}

TEST_F(RouteValuesTest, MonthlyDemands) {
    route(1, "RV", 1, "CR", 2);
    route(2, "CR", 2, "RR", 3);
    std::array<float, 12> v = months();
    // Two negative figures on either side of a small tolerance: -0.0005 is kept as it is, while
    // -0.002 is stored as 0.
    v[0] = -0.0005f;
    v[1] = -0.002f;
    ASSERT_EQ(rt.RT_SetDemands(1, v), 1);
    std::array<float, 12> got{};
    ASSERT_EQ(rt.RT_GetDemands(1, got), 1);
    EXPECT_FLOAT_EQ(got[0], -0.0005f);
    EXPECT_FLOAT_EQ(got[1], 0.0f);
    EXPECT_FLOAT_EQ(got[11], 12.0f);
    // RT_HasDefFlows tells where the given flows come from: 0 for none, 1 for an irrigation route,
    // 2 for monthly figures, 3 for a flow file.
    EXPECT_EQ(rt.RT_HasDefFlows(1), 2);
    expectSilent();

    const std::vector<std::string> boxes = {
        okBox("Programming Error",
              "Error Setting Monthly Demands:Attempt to write monthly defined abstractions to an irrigation "
              "abstraction route 2"),
        okBox("Programming Error", "Error Setting Monthly Demands:Attempt to write data to non-existent route 7"),
        okBox("Programming Error",
              "Error Reading Monthly Demands:Attempt to read monthly defined flows from route 2 failed.\r"
              "The route is not a monthly define flow route."),
        okBox("Programming Error", "Error Reading Monthly Demands:Attempt to read data from a non-existent route 7"),
    };
    script(boxes);
    // The array is filled with 5 so that the zeros found afterwards prove that a failed read
    // clears the caller's array and does not leave old figures in it.
    got.fill(5.0f);
    EXPECT_EQ(rt.RT_SetDemands(2, months()), 0);
    EXPECT_EQ(rt.RT_SetDemands(7, months()), 0);
    EXPECT_EQ(rt.RT_GetDemands(2, got), 0);
    for (float g : got) EXPECT_EQ(g, 0.0f);
    got.fill(5.0f);
    EXPECT_EQ(rt.RT_GetDemands(7, got), 0);
    for (float g : got) EXPECT_EQ(g, 0.0f);
    expectTranscript(boxes);
}

TEST_F(RouteValuesTest, MonthlyDemandsRefusedOnARouteWithDefinedFlows) {
    // One figure for 1920 and none for 1921 are enough for the file to be read and the route to
    // count as one with defined flows.
    writeFile("IN.FLO", "    1920    1.00 \n    1921\n");
    ASSERT_EQ(rt.RT_Read(4, at("IN.FLO")), 1);
    kit.clearTranscript();
    const std::vector<std::string> boxes = {okBox(
        "Programming Error",
        "Error Setting Monthly Demands:Attempt to write monthly defined abstractions to a route with defined flows 4")};
    script(boxes);
    EXPECT_EQ(rt.RT_SetDemands(4, months()), 0);
    // The refusal leaves the kind at 3, so the flows from the file stay in force.
    EXPECT_EQ(rt.RT_HasDefFlows(4), 3);
    expectBoxes(boxes);
}

TEST_F(RouteValuesTest, KindsOfGivenFlows) {
    route(1, "CR", 1, "CR", 2);
    EXPECT_EQ(rt.RT_HasDefFlows(1), 0);
    kit.clearTranscript();
    const std::vector<std::string> boxes = {
        okBox("Programming Error", "Error calling routine RT_HasDefFlows.\rRoute number: 5 has not yet been created.")};
    script(boxes);
    // A missing route also gives 0, the same answer as a route without given flows; only the box
    // tells them apart.
    EXPECT_EQ(rt.RT_HasDefFlows(5), 0);
    expectTranscript(boxes);
}

TEST_F(RouteValuesTest, ResetBeforeARun) {
    writeFile("SRC.FLO",
              "    1920    3.00    3.00    3.00    3.00    3.00    3.00    3.00    3.00    3.00    3.00    3.00    3.00\n"
              "    1921    3.00    3.00    3.00    3.00    3.00    3.00    3.00    3.00    3.00    3.00    3.00    3.00\n");
    // Read directly, since route() passes a blank file name and could not attach the flows.
    ASSERT_EQ(rt.RT_Read(1, at("SRC.FLO")), 1);
    ASSERT_EQ(rt.RT_SetNUP(1, 0, "ZM"), 1);
    ASSERT_EQ(rt.RT_SetNDN(1, 1, "CR"), 1);
    route(2, "CR", 1, "RR", 2);
    route(3, "CR", 1, "CR", 2);
    // Values of an earlier run, one of them beyond the simulation.
    for (int p = 1; p <= 24; ++p) {
        // Overwrites the 3.00 read from the file, so that the reset has something to restore.
        ASSERT_EQ(rt.RT_SetValue(1, p, 9.0f), 1);
        ASSERT_EQ(rt.RT_SetDemandValue(2, p, 2.0f), 1);
        ASSERT_EQ(rt.RT_SetValue(3, p, 1.0f), 1);
    }
    ASSERT_EQ(rt.RT_SetValue(3, 25, 7.0f), 1);
    EXPECT_EQ(rt.RT_Reset(), 1);
    for (int r : {1, 2, 3}) EXPECT_EQ(rt.RT_IsProcessed(r), 0);
    for (int p = 1; p <= 24; ++p) {
        // A route with a flow file gets its file values back, 3.0 in place of 9.0; the other
        // routes go to zero. All three lose the processed mark.
        EXPECT_FLOAT_EQ(rt.RT_GetValue(1, p, 1), 3.0f);
        EXPECT_FLOAT_EQ(rt.RT_GetValue(2, p, 1), 0.0f);
        EXPECT_FLOAT_EQ(rt.RT_GetValue(2, p, 2), 0.0f);
        EXPECT_FLOAT_EQ(rt.RT_GetValue(3, p, 1), 0.0f);
    }
    // Period 25 lies past the 24 of the run, so RT_Reset leaves its old value standing.
    EXPECT_FLOAT_EQ(rt.RT_GetValue(3, 25, 1), 7.0f);
}

// A run over every period the block holds: the rows of consecutive route
// numbers are cleared together, with gaps in the numbers (a route deleted
// among them) and the last number.
TEST_F(RouteValuesTest, ResetOfARunOverEveryPeriod) {
    // 1900 to 2049 is 150 years, and 150 x 12 = 1800 fills the whole block. The check that follows
    // stops the test if the run were shorter, since rows would then not be cleared to their end.
    period(1900, 2049);
    ASSERT_EQ(sv.sg.SG_GetNPeriods(), 1800);
    std::string flows;
    for (int year = 1900; year <= 2049; ++year) {
        flows += "    " + std::to_string(year);
        for (int m = 0; m < 12; ++m) flows += "    3.00";
        flows += "\n";
    }
    writeFile("SRC.FLO", flows);
    ASSERT_EQ(rt.RT_Read(2, at("SRC.FLO")), 1);
    ASSERT_EQ(rt.RT_SetNUP(2, 0, "ZM"), 1);
    ASSERT_EQ(rt.RT_SetNDN(2, 1, "CR"), 1);
    // Numbers 2, 5 and 8 are left out because they are made separately: 2 has a flow file, 5 is
    // deleted before the reset and 8 is an irrigation route. Together they give runs of
    // neighbours, such as 1 to 4, and a gap up to 9998.
    const int numbers[] = {1, 3, 4, 7, 9998, 9999};
    for (int r : numbers) route(r, "CR", 1, "CR", 2);
    // Made without ends, so that RT_Delete accepts it below.
    route(5);
    route(8, "CR", 1, "RR", 3);
    for (int r : {1, 2, 3, 4, 5, 7, 9998, 9999}) {
        // The first, a middle and the last period show whether a row is cleared over its whole
        // length.
        for (int p : {1, 900, 1800}) ASSERT_EQ(rt.RT_SetValue(r, p, 9.0f), 1);
    }
    ASSERT_EQ(rt.RT_SetDemandValue(8, 1800, 2.0f), 1);
    ASSERT_EQ(rt.RT_Delete(5), 1);

    EXPECT_EQ(rt.RT_Reset(), 1);
    for (int r : numbers) {
        EXPECT_EQ(rt.RT_IsProcessed(r), 0);
        for (int p : {1, 900, 1800}) EXPECT_FLOAT_EQ(rt.RT_GetValue(r, p, 1), 0.0f) << r << " " << p;
    }
    EXPECT_FLOAT_EQ(rt.RT_GetValue(8, 1800, 2), 0.0f);
    // Route 2 lies between routes 1 and 3, which are cleared to zero, yet has to end up with its
    // file values.
    for (int p : {1, 900, 1800}) EXPECT_FLOAT_EQ(rt.RT_GetValue(2, p, 1), 3.0f) << p;
    route(5);
    // Route 5 held 9.0 here before it was deleted. A route made again under the same number must
    // not show the values of the earlier one.
    EXPECT_FLOAT_EQ(rt.RT_GetValue(5, 900, 1), 0.0f);
    expectSilent();
}

// The texts of the route editor's monthly limits end in the unit Mm\xB3, the
// cube being the one byte 0xB3.
TEST_F(RouteValuesTest, UnitOfTheMonthlyLimits) {
    // The escape stops at the full stop, which is not a hexadecimal digit. The comparison is by
    // bytes, so a text stored as UTF-8, where the cube takes two bytes, would not match.
    EXPECT_EQ(sv.lg.text(txt::kMonthlyAbstractionMaximum),
              "The maximum value for a monthly abstraction is 99.9 Mm\xB3.");
    EXPECT_EQ(sv.lg.text(txt::kMonthlyAbstractionMinimum),
              "Monthly defined abstractions may not be less than 0.0 Mm\xB3.");
}

}  // namespace
}  // namespace qavo::routetest
