// The Route Records: the pointer array, numbers, lookup, number order, the
// ends of a route, its strings, deletion and the node-changed marks.

#include <algorithm>
#include <string>
#include <vector>

#include "routes_test_support.h"

namespace qavo::routetest {
namespace {

using kit::Step;

// Checks how route records are made, found, ordered, given ends and deleted, and which message
// boxes each refusal brings up. A test builds its routes with route(), hands the expected boxes to
// script(), makes the calls and then compares the transcript, so script() has to come before the
// calls it covers. Three numberings run side by side: the route number chosen by the caller, the
// record position counted from 1, and the rank in number order counted from 1. GoogleTest makes a
// new fixture for each test, so no routes carry over from one test to the next.
class RouteRecordsTest : public RoutesTest {
protected:
    // The years are set through a void helper because the ASSERT macros return from the function
    // they stand in, which a constructor does not allow. 1920 to 1924 makes five years of twelve
    // periods.
    RouteRecordsTest() { period(1920, 1924); }

    // The returned text is padded to a fixed width, so it is trimmed before comparison. An empty
    // end and a missing route both give "", but the missing route also brings up a box.
    std::string up(int n) { return rt.RT_GetNUPString(n).trimmed(); }
    std::string down(int n) { return rt.RT_GetNDNString(n).trimmed(); }
    // Free records carry the number -1, and the search for it yields the last of them. With no
    // free record the result is 0, not the number allocated, so call this only while at least one
    // is free.
    int allocated() {
        // S: the last free record is the last allocated one when there is one.
        return rt.RT_Find(-1);
    }
};

TEST_F(RouteRecordsTest, GrowsByThreeRecordsAndCloseGapsOnDeletion) {
    EXPECT_EQ(rt.RT_GetCount(), 0);
    EXPECT_EQ(rt.RT_Find(-1), 0);
    route(1);
    EXPECT_EQ(rt.RT_GetCount(), 1);
    EXPECT_EQ(allocated(), 3);  // three records at the first growth, the last two free
    // Routes 2 and 3 use up the two free records, so the array need not grow until route 4
    // arrives.
    route(2);
    route(3);
    EXPECT_EQ(rt.RT_GetCount(), 3);
    EXPECT_EQ(rt.RT_Find(-1), 0);  // no free record left
    route(4);
    EXPECT_EQ(rt.RT_GetCount(), 4);
    // The fourth route forces a second growth, 3 + 3 = 6 records, of which 5 and 6 are free.
    EXPECT_EQ(allocated(), 6);
    EXPECT_EQ(rt.RT_Find(4), 4);

    // Record 2 is taken out and the later ones move down: route 3 goes from position 3 to 2, route
    // 4 from 4 to 3, and the array shrinks from 6 to 5. A position held across a deletion may
    // therefore point to another route.
    EXPECT_EQ(rt.RT_Delete(2), 1);
    EXPECT_EQ(rt.RT_GetCount(), 3);
    EXPECT_EQ(allocated(), 5);
    EXPECT_EQ(rt.RT_Find(1), 1);
    EXPECT_EQ(rt.RT_Find(3), 2);
    EXPECT_EQ(rt.RT_Find(4), 3);
    EXPECT_EQ(rt.RT_Exists(2), 0);
    EXPECT_EQ(rt.RT_Find(2), 0);
    // Deleting a free record takes the last one and leaves the count.
    EXPECT_EQ(rt.RT_Delete(-1), 1);
    EXPECT_EQ(rt.RT_GetCount(), 3);
    // Three routes and one remaining free record make 4.
    EXPECT_EQ(allocated(), 4);
    expectSilent();
}

TEST_F(RouteRecordsTest, NewIsRefusedWhenTheSystemIsNotSound) {
    // With this flag at 0 RT_New must return 0 and leave the count alone.
    sv.sg.flags().systemOk = 0;
    EXPECT_EQ(rt.RT_New(), 0);
    EXPECT_EQ(rt.RT_GetCount(), 0);
}

TEST_F(RouteRecordsTest, InitOutsideTheAllocatedRecordsIsRefused) {
    EXPECT_EQ(rt.RT_Init(1), 0);
    route(1);
    // One route allocates three records, so position 3 is valid although no route uses it yet. The
    // limit is the allocated size, not the route count: 4 lies past the end, and 0 is refused
    // because positions start at 1.
    EXPECT_EQ(rt.RT_Init(3), 1);
    EXPECT_EQ(rt.RT_Init(4), 0);
    EXPECT_EQ(rt.RT_Init(0), 0);
}

TEST_F(RouteRecordsTest, NextNumber) {
    struct Case {
        std::vector<int> routes;
        int next;
    };
    // The next number is the highest one plus 1, so {1, 5} gives 6 and the gap at 2 is ignored.
    // Once 9999 is taken there is no higher number, and the lowest gap is used instead: {1, 2,
    // 9999} gives 3 and {7, 9999, 8} gives 1.
    const Case cases[] = {
        {{}, 1},
        {{1, 5}, 6},
        {{1, 2, 9999}, 3},
        {{9999}, 1},
        {{2, 1, 3, 9999}, 4},
        {{7, 9999, 8}, 1},
    };
    for (const Case& c : cases) {
        while (rt.RT_GetCount() > 0) rt.RT_Delete(rt.RT_GetSortedNr(1));
        // These routes get no ends, so RT_Delete accepts them and the loop that empties the
        // records before the next case can reach zero.
        for (int n : c.routes) route(n);
        EXPECT_EQ(rt.RT_NextNumber(), c.next) << "with " << c.routes.size() << " routes";
    }
    expectSilent();
}

TEST_F(RouteRecordsTest, NumberOrderAndPositions) {
    // Creation order fixes the positions: 30 is record 1, 5 is record 2 and 17 is record 3. Sorted
    // by number the records are 2, 3, 1.
    for (int n : {30, 5, 17}) route(n);
    EXPECT_EQ(rt.RT_GetSortedNr(1), 5);
    EXPECT_EQ(rt.RT_GetSortedNr(2), 17);
    EXPECT_EQ(rt.RT_GetSortedNr(3), 30);
    EXPECT_EQ(rt.RT_GetSortedRI(1), 2);
    EXPECT_EQ(rt.RT_GetSortedRI(2), 3);
    EXPECT_EQ(rt.RT_GetSortedRI(3), 1);
    // RT_GetSEN is the inverse of RT_GetSortedRI: it takes a position and gives the rank. Record 1
    // holds 30, the highest number, hence rank 3.
    EXPECT_EQ(rt.RT_GetSEN(1), 3);
    EXPECT_EQ(rt.RT_GetSEN(2), 1);
    EXPECT_EQ(rt.RT_GetSEN(3), 2);
    // RT_GetSortedNr answers 0 for a rank outside 1 to 3 without a box, unlike RT_GetSortedRI,
    // which reports a bad rank and returns -1.
    EXPECT_EQ(rt.RT_GetSortedNr(0), 0);
    EXPECT_EQ(rt.RT_GetSortedNr(4), 0);
    expectSilent();

    // The order follows deletions.
    ASSERT_EQ(rt.RT_Delete(5), 1);
    EXPECT_EQ(rt.RT_GetSortedNr(1), 17);
    // Route 17 has moved from record 3 to record 2 and is now the lowest, while route 30 stays in
    // record 1 with rank 2.
    EXPECT_EQ(rt.RT_GetSortedRI(1), 2);
    EXPECT_EQ(rt.RT_GetSEN(1), 2);

    const std::vector<std::string> boxes = {
        okBox("Programming Error", "Error in RT_GetSortedRI.Invalid route index 3"),
        okBox("RT_GetSEN", "Error in function RT_GetSEN: Record not found with nr of 3"),
    };
    script(boxes);
    EXPECT_EQ(rt.RT_GetSortedRI(3), -1);
    EXPECT_EQ(rt.RT_GetSEN(3), 0);  // no record there
    expectTranscript(boxes);
}

// The number index follows creation, deletion and reuse of records on a
// network of many routes.
TEST_F(RouteRecordsTest, ALargeNetworkInNumberOrder) {
    std::vector<int> numbers;
    // 9973 is prime and divides neither factor, so the remainders are distinct and never 0, and
    // the numbers lie between 2 and 9973. The first two are 7920 and 5866. Neither 1 nor 9999 can
    // occur, which leaves both to be added later.
    for (int n = 1; n <= 1500; ++n) numbers.push_back((n * 7919) % 9973 + 1);  // distinct, unordered
    // Each route gets one end only. Clearing that end then removes the route, whereas RT_Delete
    // would refuse it while it is attached.
    for (int n : numbers) route(n, "CR", 1, "", -1);
    // Every third route goes; the free records are taken again by new routes.
    for (std::size_t i = 0; i < numbers.size(); i += 3) ASSERT_EQ(rt.RT_SetNUP(numbers[i], -1, "  "), 1);
    std::vector<int> kept;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // Mirrors the deletion above: indexes 0, 3, 6 and so on are gone, leaving 1000 of the 1500
        // numbers.
        if (i % 3 != 0) kept.push_back(numbers[i]);
    }
    for (int n : {9999, 1, 4242}) {
        // 4242 could be among the generated numbers, so each extra number is added only if it is
        // absent. Otherwise kept would hold a duplicate and the counts would differ.
        if (rt.RT_Exists(n) == 0) {
            route(n, "RV", 1, "", -1);
            kept.push_back(n);
        }
    }
    std::sort(kept.begin(), kept.end());
    ASSERT_EQ(rt.RT_GetCount(), static_cast<int>(kept.size()));
    for (int k = 1; k <= rt.RT_GetCount(); ++k) {
        // One rank is checked in a full circle: rank to position, rank to number, number back to
        // position, position back to rank. An index that missed an insertion or a move breaks at
        // least one of these links. Ranks start at 1 and the vector at 0, hence k - 1.
        const int position = rt.RT_GetSortedRI(k);
        ASSERT_EQ(rt.RT_GetSortedNr(k), kept[static_cast<std::size_t>(k - 1)]) << k;
        ASSERT_EQ(rt.RT_Find(kept[static_cast<std::size_t>(k - 1)]), position);
        ASSERT_EQ(rt.RT_GetSEN(position), k);
    }
    EXPECT_EQ(rt.RT_NextNumber(), 2);  // 9999 is taken: the first gap
    expectSilent();
}

TEST_F(RouteRecordsTest, WithNoRoutes) {
    // Of the five calls made without routes, only RT_GetSortedRI brings up a box. RT_Delete of a
    // missing route returns 0 silently.
    const std::vector<std::string> boxes = {okBox("Programming Error", "Error in RT_GetSortedRI.Invalid route index 1")};
    script(boxes);
    EXPECT_EQ(rt.RT_NextNumber(), 1);
    EXPECT_EQ(rt.RT_GetCount(), 0);
    EXPECT_EQ(rt.RT_GetSortedRI(1), -1);
    EXPECT_EQ(rt.RT_GetFromToString(1).trimmed(), "");
    EXPECT_EQ(rt.RT_Delete(1), 0);
    expectTranscript(boxes);
}

TEST_F(RouteRecordsTest, TheStringForms) {
    route(12, "RU", 3, "CR", 5);
    route(7, "ZM", 0, "RV", 2);
    // An empty code makes route() skip that end, so route 9999 has no upstream module, unlike
    // route 7, whose zero module shows as ZM0.
    route(9999, "", -1, "RR", 14);
    EXPECT_EQ(up(12), "RU3");
    EXPECT_EQ(down(12), "CR5");
    EXPECT_EQ(up(7), "ZM0");
    EXPECT_EQ(up(9999), "");
    EXPECT_EQ(rt.RT_GetNUPString(12).width(), 8u);

    // Here k is the rank in number order, not a route number or a position: k = 1 gives route 7
    // although route 12 was made first.
    struct Case {
        int k;
        std::string line;
    };
    // The number fills eight columns before the bracket. An empty end leaves nothing after its
    // label, and the ranks 0 and 4 give a blank line of the full 48 characters without a box.
    const Case cases[] = {
        {1, "7       ( From:  ZM0  To:  RV2 )"},
        {2, "12      ( From:  RU3  To:  CR5 )"},
        {3, "9999    ( From:  To:  RR14 )"},
        {0, ""},
        {4, ""},
    };
    for (const Case& c : cases) {
        const FixedText line = rt.RT_GetFromToString(c.k);
        EXPECT_EQ(line.width(), 48u);
        EXPECT_EQ(line.trimmed(), c.line) << "k = " << c.k;
    }
    expectSilent();

    // Route 8 was not created. These two functions report that with an information box, not with
    // the OK box used by most refusals here.
    const std::vector<std::string> boxes = {
        infoBox("Programming Error", "Invalid route number send to RT_GetNUPString"),
        infoBox("Programming Error", "Invalid route number send to RT_GetNDNString"),
    };
    script(boxes);
    EXPECT_EQ(up(8), "");
    EXPECT_EQ(down(8), "");
    expectTranscript(boxes);
}

// The rules of the ends: each case starts from route 1 with the ends given,
// makes one call and expects its result, the ends afterwards and the boxes.
TEST_F(RouteRecordsTest, EndRules) {
    struct End {
        const char* code;
        int number;
    };
    struct Case {
        const char* what;
        End up, down;      // before ("" = empty)
        bool upstream;     // RT_SetNUP or RT_SetNDN
        End set;
        int result;
        const char* upAfter;
        const char* downAfter;
        std::vector<std::string> boxes;
    };
    const std::string upPrefix = "Route number: 1\rError setting Upstream module number.\r";
    const std::string downPrefix = "Route number: 1\rError setting Downstream module number.\r";
    // A code is raised to upper case before it is checked, so "xy" is reported as XY. ZM0 is a
    // placeholder that a real module may replace, while CR5 must be cleared before CR6 can take
    // its place. A module number below 1 is accepted without effect over ZM0 but refused on an
    // empty end. Clearing needs a blank or empty code together with -1; a blank code with 4 brings
    // up two boxes.
    const Case cases[] = {
        {"lower-case code", {"", -1}, {"CR", 9}, true, {"cr", 5}, 1, "CR5", "CR9", {}},
        {"illegal code", {"", -1}, {"CR", 9}, true, {"XX", 5}, 0, "", "CR9",
         {okBox("Programming Error", upPrefix + "Illegal Code: XX")}},
        {"illegal lower-case code", {"RU", 1}, {"", -1}, false, {"xy", 5}, 0, "RU1", "",
         {okBox("Programming Error", downPrefix + "Illegal Code: XY")}},
        {"same module at both ends", {"CR", 5}, {"", -1}, false, {"CR", 5}, 0, "CR5", "",
         {okBox("Conflict", downPrefix +
                                "Attempt to set both the upstream and the downstream\rmodules of this route to CR5\r"
                                "This operations is invalid and was rejected.")}},
        {"zero module replaced", {"ZM", 0}, {"CR", 1}, true, {"RU", 3}, 1, "RU3", "CR1", {}},
        {"zero module replaced by the other end", {"ZM", 0}, {"CR", 1}, true, {"CR", 1}, 0, "ZM0", "CR1",
         {okBox("Conflict", upPrefix +
                                "Attempt to set both the upstream and the downstream\rmodules of this route to CR1\r"
                                "This operations is invalid and was rejected.")}},
        {"zero module kept for a number below 1", {"ZM", 0}, {"CR", 1}, true, {"RU", 0}, 1, "ZM0", "CR1", {}},
        {"upstream already another module", {"CR", 5}, {"RV", 2}, true, {"CR", 6}, 0, "CR5", "RV2",
         {okBox("Conflict", upPrefix + "This route was already defined as an outflow route to the module: CR5")}},
        {"downstream already another module", {"CR", 5}, {"RV", 2}, false, {"RV", 3}, 0, "CR5", "RV2",
         {okBox("Conflict", downPrefix + "This route was already defined as an inflow route to the module: RV2")}},
        {"the same end again", {"CR", 5}, {"RV", 2}, false, {"RV", 2}, 1, "CR5", "RV2", {}},
        {"zero module on an empty end", {"", -1}, {"RV", 2}, true, {"ZM", 0}, 1, "ZM0", "RV2", {}},
        {"number below 1 with a module code", {"", -1}, {"RV", 2}, true, {"CR", 0}, 0, "", "RV2",
         {okBox("Programming Error", "To set a node in a route, the module number must be > 0")}},
        {"blank code with a number", {"CR", 5}, {"RV", 2}, false, {"  ", 4}, 0, "CR5", "RV2",
         {okBox("Programming Error", "To clear a node from a route the code should be '  ' and the module number -1"),
          okBox("Programming Error", downPrefix + "Illegal Code:")}},
        {"clearing one of two ends", {"CR", 5}, {"RV", 2}, false, {"  ", -1}, 1, "CR5", "", {}},
        {"clearing with an empty code", {"CR", 5}, {"RV", 2}, true, {"", -1}, 1, "", "RV2", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        route(1);
        // An empty code is itself a request to clear, so an end that should start empty is left
        // alone instead of being set.
        if (*c.up.code != 0) {
            ASSERT_EQ(rt.RT_SetNUP(1, c.up.number, c.up.code), 1);
        }
        if (*c.down.code != 0) {
            ASSERT_EQ(rt.RT_SetNDN(1, c.down.number, c.down.code), 1);
        }
        // Drops what the set-up wrote, so the boxes compared below come from the one call under
        // test.
        kit.clearTranscript();
        script(c.boxes);
        const int result = c.upstream ? rt.RT_SetNUP(1, c.set.number, c.set.code)
                                      : rt.RT_SetNDN(1, c.set.number, c.set.code);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(up(1), c.upAfter);
        EXPECT_EQ(down(1), c.downAfter);
        expectBoxes(c.boxes);
        // Refusals are told by box and result only; the error string stays blank in each case.
        EXPECT_EQ(sv.es.errorString().trimmed(), "");
        // Back to no routes.
        if (rt.RT_Exists(1) == 1) rt.RT_SetNUP(1, -1, "  ");
        // Clearing the upstream end has already removed the route if its other end was empty, and
        // a setter on a missing route would bring up boxes, so existence is tested again.
        if (rt.RT_Exists(1) == 1) rt.RT_SetNDN(1, -1, "  ");
        // Fatal on purpose: the next case has to start from a newly made route 1, not from the
        // ends left by this one.
        ASSERT_EQ(rt.RT_Exists(1), 0);
        kit.clearTranscript();
    }
}

TEST_F(RouteRecordsTest, ClearingTheLastEndDeletesTheRoute) {
    route(3, "CR", 5, "RV", 2);
    EXPECT_EQ(rt.RT_SetNDN(3, -1, "  "), 1);
    EXPECT_EQ(rt.RT_Exists(3), 1);
    // CR5 is still attached upstream, which blocks deletion. RT_CanDelete gives that answer
    // without a box; the box for an attached route comes from RT_Delete.
    EXPECT_EQ(rt.RT_CanDelete(3), 0);
    // No end is left after this call, so the setter removes the route itself and no RT_Delete is
    // needed.
    EXPECT_EQ(rt.RT_SetNUP(3, -1, "  "), 1);
    EXPECT_EQ(rt.RT_Exists(3), 0);
    EXPECT_EQ(rt.RT_GetCount(), 0);
    expectSilent();
}

TEST_F(RouteRecordsTest, EndOfAMissingRoute) {
    const std::string canDelete = okBox("Programming Error", "Error calling RT_CanDelete.\rThe route 4 does not exist.");
    // Each setter brings up two boxes on a missing route: its own, then the one from RT_CanDelete.
    // The second shows that the deletion check is reached even when the end could not be set.
    const std::vector<std::string> boxes = {
        okBox("Programming Error", "Error setting Upstream module number.\rRoute number: 4 has not yet been created."),
        canDelete,
        okBox("Programming Error", "Error setting Downstream module number.\rRoute number: 4 has not yet been created."),
        canDelete,
    };
    script(boxes);
    EXPECT_EQ(rt.RT_SetNUP(4, 1, "CR"), 0);
    EXPECT_EQ(rt.RT_SetNDN(4, 1, "CR"), 0);
    expectTranscript(boxes);
}

TEST_F(RouteRecordsTest, IrrigationAbstractionFlag) {
    route(1, "CR", 1, "RR", 2);
    // A downstream RR module set on an empty end turns the flag on, and RT_HasDefFlows then
    // answers 1.
    EXPECT_EQ(rt.record(1)->irrigation, 1);
    EXPECT_EQ(rt.RT_HasDefFlows(1), 1);
    // Clearing or replacing the downstream end leaves the flag.
    ASSERT_EQ(rt.RT_SetNDN(1, -1, "  "), 1);
    EXPECT_EQ(rt.record(1)->irrigation, 1);
    // Setting it on the empty end again decides it anew.
    ASSERT_EQ(rt.RT_SetNDN(1, 3, "CR"), 1);
    EXPECT_EQ(rt.record(1)->irrigation, 0);
    route(2, "CR", 1, "ZM", 0);
    EXPECT_EQ(rt.record(2)->irrigation, 0);
    ASSERT_EQ(rt.RT_SetNDN(2, 4, "RR"), 1);  // replaces the zero module
    // The flag is decided when an empty end is set, not when ZM0 is replaced. Route 2 now ends in
    // RR4 like an irrigation route, yet keeps the 0 it got with the zero module.
    EXPECT_EQ(rt.record(2)->irrigation, 0);
    expectSilent();
}

TEST_F(RouteRecordsTest, DeletingAnAttachedRouteIsRefused) {
    route(6, "RU", 3, "CR", 5);
    // One attached end is enough for a refusal; the message leaves the name of the empty upstream
    // module blank.
    route(8, "", -1, "CR", 5);
    kit.clearTranscript();
    const std::vector<std::string> boxes = {
        okBox("Can Not Delete", "Route number: 6 can not be deleted.\rUpstream module is RU3\rDownstream module is CR5"),
        okBox("Can Not Delete", "Route number: 8 can not be deleted.\rUpstream module is\rDownstream module is CR5"),
        okBox("Programming Error", "Error calling RT_CanDelete.\rThe route 9 does not exist."),
    };
    script(boxes);
    EXPECT_EQ(rt.RT_Delete(6), 0);
    EXPECT_EQ(rt.RT_Exists(6), 1);
    EXPECT_EQ(rt.RT_Delete(8), 0);
    EXPECT_EQ(rt.RT_CanDelete(9), 0);
    expectTranscript(boxes);
}

TEST_F(RouteRecordsTest, DeleteAllClearsTheZeroEnds) {
    // Zero modules upstream, downstream and at both ends: RT_DeleteAll has to clear them first,
    // since a route goes only when nothing is attached.
    route(1, "ZM", 0, "", -1);
    route(2, "", -1, "ZM", 0);
    route(3, "ZM", 0, "ZM", 0);
    route(4, "ZM", 0, "", -1);
    EXPECT_EQ(rt.RT_DeleteAll(), 1);
    EXPECT_EQ(rt.RT_GetCount(), 0);
    // Not even a free record is left, so the array itself has been given up.
    EXPECT_EQ(rt.RT_Find(-1), 0);
    expectSilent();
    // The array is made again for the next network.
    route(5);
    EXPECT_EQ(rt.RT_Find(5), 1);
}

TEST_F(RouteRecordsTest, DeleteAllReportsARouteThatStays) {
    route(1, "ZM", 0, "", -1);
    // CR1 is a real module, which RT_DeleteAll does not detach, so this route survives while route
    // 1 goes.
    route(2, "CR", 1, "ZM", 0);
    kit.clearTranscript();
    // The refusal from RT_Delete comes first, then the report for the route, then one closing
    // summary.
    const std::vector<std::string> boxes = {
        okBox("Can Not Delete", "Route number: 2 can not be deleted.\rUpstream module is CR1\rDownstream module is"),
        okBox("Error", "Route number: 2\rThis route was not deleted successfully."),
        okBox("Error", "Not all routes were deleted successfully"),
    };
    script(boxes);
    EXPECT_EQ(rt.RT_DeleteAll(), 0);
    EXPECT_EQ(rt.RT_GetCount(), 1);
    EXPECT_EQ(rt.RT_Exists(2), 1);
    EXPECT_EQ(up(2), "CR1");
    // The zero end was cleared before the deletion was refused, and it is not put back: a failed
    // RT_DeleteAll can leave a route changed.
    EXPECT_EQ(down(2), "");
    expectTranscript(boxes);
}

TEST_F(RouteRecordsTest, NodeChangedMarks) {
    route(2, "CR", 1, "RV", 1);
    EXPECT_EQ(rt.RT_FNChanged(2, 0), 0);
    ASSERT_EQ(rt.setNodeChanged(2, 0), 1);
    ASSERT_EQ(rt.setNodeChanged(2, 1), 1);
    EXPECT_EQ(rt.RT_FNChanged(2, 0), 1);
    EXPECT_EQ(rt.RT_FNChanged(2, 1), 1);
    // Each route has two independent marks, 0 and 1. Saving mark 1 resets that one and leaves mark
    // 0 set.
    EXPECT_EQ(rt.RT_FNSaved(2, 1), 1);
    EXPECT_EQ(rt.RT_FNChanged(2, 1), 0);
    EXPECT_EQ(rt.RT_FNChanged(2, 0), 1);
    // A missing route counts as unchanged and gives 0 without a box, while a mark other than 0 or
    // 1 is reported.
    EXPECT_EQ(rt.RT_FNChanged(3, 0), 0);
    EXPECT_EQ(rt.RT_FNSaved(3, 0), 0);
    expectSilent();
    const std::string invalid = okBox("Programming Error", "Error: Invalid itype in function RT_FNChanged.");
    // Both calls bring up the same text, so RT_FNSaved with a bad mark is reported under the name
    // RT_FNChanged.
    script({invalid, invalid});
    EXPECT_EQ(rt.RT_FNChanged(2, 2), 0);
    EXPECT_EQ(rt.RT_FNSaved(2, -1), 0);
    EXPECT_EQ(rt.RT_FNChanged(2, 0), 1);
    expectTranscript({invalid, invalid});
}

TEST_F(RouteRecordsTest, FileNameOfAMissingRouteIsBlank) {
    EXPECT_TRUE(rt.RT_GetFileName(1).blank());
    // The blank name still has its full width of 100 characters, so callers get a fixed-width text
    // even without a route.
    EXPECT_EQ(rt.RT_GetFileName(1).width(), 100u);
    EXPECT_EQ(rt.RT_GetStation(1), 0);
    EXPECT_EQ(rt.RT_IsProcessed(1), 0);
}

TEST_F(RouteRecordsTest, GaugingStationOnARoute) {
    writeFile("WEIR.OBS",
              "    1920    1.00    2.00    3.00    4.00    5.00    6.00    7.00    8.00    9.00   10.00   11.00   12.00\n"
              "    1921    1.00    2.00    3.00    4.00    5.00    6.00    7.00    8.00    9.00   10.00   11.00   12.00\n");
    route(4, "CR", 1, "ZM", 0);
    EXPECT_EQ(rt.RT_AddStation(4, at("WEIR.OBS")), 1);
    const int station = rt.RT_GetStation(4);
    ASSERT_GE(station, 1);
    // The link runs both ways: the route knows its station and the station knows its route.
    EXPECT_EQ(net.ob.OB_GetRoute(station), 4);
    // The refusal below quotes the station's name, so it is set to a known value first.
    ASSERT_EQ(net.ob.OB_SetName(station, "Weir"), 1);
    expectSilent();

    // One station per route.
    const std::vector<std::string> refused = {
        okBox("Add Gauging Station", "Route number: 4\rA route can only have ONE Gauging Station.\rGauging Station " +
                                         std::to_string(station) + " (Weir) already lies on route 4.")};
    script(refused);
    EXPECT_EQ(rt.RT_AddStation(4, at("WEIR.OBS")), 0);
    expectTranscript(refused);
    // The refused second station must not displace the first.
    EXPECT_EQ(rt.RT_GetStation(4), station);

    EXPECT_EQ(rt.RT_DelStation(4), 1);
    EXPECT_EQ(rt.RT_GetStation(4), 0);
    EXPECT_EQ(net.ob.OB_Exists(station), 0);
    // A second removal finds no station and returns 0 without a box.
    EXPECT_EQ(rt.RT_DelStation(4), 0);

    // Deleting the route deletes its station.
    ASSERT_EQ(rt.RT_AddStation(4, at("WEIR.OBS")), 1);
    ASSERT_EQ(net.ob.OB_GetCount(), 1);
    ASSERT_EQ(rt.RT_SetNUP(4, -1, "  "), 1);
    // The zero module still counts as an end, so the route survives the clearing of CR1 and goes
    // with this call, taking its station along.
    ASSERT_EQ(rt.RT_SetNDN(4, -1, "  "), 1);
    EXPECT_EQ(rt.RT_Exists(4), 0);
    EXPECT_EQ(net.ob.OB_GetCount(), 0);
    expectSilent();
}

TEST_F(RouteRecordsTest, StationWhoseFileIsMissing) {
    route(4, "CR", 1, "ZM", 0);
    kit.clearTranscript();
    const std::vector<std::string> missing = {
        okBox("Input Error", "The Flows (*.INP, *.OBS, *.FLO or *.ANS) file\r" + at("NONE.OBS") + "\rcould not be found.")};
    script(missing);
    EXPECT_EQ(rt.RT_AddStation(4, at("NONE.OBS")), 0);
    EXPECT_EQ(rt.RT_GetStation(4), 0);
    // A station whose file is not found must leave no trace, neither on the route nor in the count
    // of stations.
    EXPECT_EQ(net.ob.OB_GetCount(), 0);
    expectBoxes(missing);
}

TEST_F(RouteRecordsTest, StationOnAMissingRoute) {
    // Both calls check the route before anything else; the empty file name passed to RT_AddStation
    // is not what gets reported.
    const std::vector<std::string> boxes = {
        okBox("Add Gauging Station", "The route 3 does NOT exist."),
        okBox("Delete Gauging Station", "The route 3 does NOT exist."),
    };
    script(boxes);
    EXPECT_EQ(rt.RT_AddStation(3, ""), 0);
    EXPECT_EQ(rt.RT_DelStation(3), 0);
    expectTranscript(boxes);
    route(3, "CR", 1, "", -1);
    EXPECT_EQ(rt.RT_DelStation(3), 0);  // no station: no message
    expectSilent();
}

}  // namespace
}  // namespace qavo::routetest
