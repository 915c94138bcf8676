// One month of the channel reach, reservoir and irrigation block models of
// QAVO90 on a store set up by hand, for the cases where QAVO90's rules are
// its own: the channel's unlimited share ratio, the reservoir's defined
// demands that are never reduced, the restriction of monthly defined
// abstractions and the return flows scaled by the supplier.

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <sstream>
#include <string>

#include "dos/connectivity.h"
#include "dos/module_input.h"
#include "dos/session.h"
#include "dos/simulation.h"

namespace qavo::dos {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr int kMonth = 1;  // October of the first year

// Each test fills the store through the helpers, runs one model for one month and reads back route
// flows, storage and screen text. The helpers append to the store's lists, so the first reach or
// reservoir made is module 1 in the calls to CRSUB and RVSUB.
class Models : public ::testing::Test {
protected:
    Models() {
        // This must come before the assignments below, so that they are made on an initialised
        // store.
        OBINIT(s_);
        Store& st = s_.store();
        st.firstYear = 1990;
        st.lastYear = 1990;
        st.years = 1;
        st.months = 12;
        // One rainfall file without rain.
        st.inputFileCount = 1;
    }

    // RTEMAP turns the route number into the index of its store entry. The two flags, not the flow
    // value, tell the models whether the flow may be relied on.
    Route& route(int number, float value, bool defined = false, bool determined = false) {
        Route& r = s_.store().route(RTEMAP(s_, number));
        r.flows[kMonth - 1] = value;
        r.defined = defined;
        r.determined = determined;
        return r;
    }
    // The route must have been set up with route() first, because the result of routeOf is
    // dereferenced directly.
    float flow(int number) { return s_.store().routeOf(number)->flows[kMonth - 1]; }

    // An irrigation block abstracting from route `from`, returning `back`.
    void irrigation(int from, int back) {
        // The block ties a return route to its abstraction, which is how a supplier that cuts or
        // raises the abstraction finds the return flow to scale with it.
        Store& st = s_.store();
        IrrigationBlock& b = st.irrigation[static_cast<std::size_t>(st.irrigationCount++)];
        b.node = 9;
        b.abstraction = from;
        b.returnRoute = back;
    }

    // The primary route must also be listed among the outflows; it receives what remains after the
    // others.
    ChannelReach& reach(float bedLoss, std::initializer_list<int> inflows, std::initializer_list<int> outflows,
                        int primary) {
        Store& st = s_.store();
        ChannelReach& c = st.channels[static_cast<std::size_t>(st.channelCount++)];
        c.node = 1;
        c.name.assign("Test Reach");
        c.bedLoss = bedLoss;
        c.rainfile = 1;
        for (int r : inflows) c.inflows[static_cast<std::size_t>(c.inflowCount++)] = r;
        for (int r : outflows) c.outflows[static_cast<std::size_t>(c.outflowCount++)] = r;
        c.primary = primary;
        return c;
    }

    // Equal volumes in 1980 and 2000 give the same capacity in 1990, and zero areas keep rain and
    // evaporation out of the balance, so the expected values need only inflow, outflow and
    // storage.
    Reservoir& reservoir(float storage, float capacity) {
        Store& st = s_.store();
        Reservoir& v = st.reservoirs[static_cast<std::size_t>(st.reservoirCount++)];
        v.node = 2;
        v.name.assign("Test Dam");
        v.rainfile = 1;
        v.curveCount = 2;
        v.years = {1980, 2000};
        v.volumes = {capacity, capacity};
        v.areas = {0, 0};
        v.storage = storage;
        return v;
    }

    std::string screen() const { return out_.str(); }

    // Members are initialised in the order of declaration: the console needs both streams, and the
    // session needs the console.
    std::istringstream in_;
    std::ostringstream out_;
    Console con_{in_, out_, {}};
    Session s_{con_};
};

TEST_F(Models, AReachWhoseBedLossMakesTheShortageSharesAllThatIsLeft) {
    // Inflow 10, a defined outflow of 4, an abstraction of 5 and a bed loss
    // of 2: the abstraction gets 6 (ratio 1.2).
    route(1, 10, true);
    route(2, 0);
    route(3, 4, true);
    route(4, 5, false, true);
    route(5, 2, false, true);
    irrigation(4, 5);
    reach(2, {1}, {2, 3, 4}, 2);
    Simulation sim(s_);
    // The demands 4 + 5 + 2 = 11 exceed the inflow of 10, which starts the sharing. The ratio
    // leaves out the bed loss, (10 - 4) / 5 = 1.2, and is not capped at 1, so the return flow also
    // grows, from 2 to 2.4.
    sim.CRSUB(1, kMonth);
    EXPECT_FLOAT_EQ(flow(4), 6.0f);
    EXPECT_FLOAT_EQ(flow(5), 2.4f);
    EXPECT_FLOAT_EQ(flow(3), 4.0f);
    EXPECT_FLOAT_EQ(flow(2), 0.0f);
    // A primary outflow of zero still counts as computed, so a module downstream can use it.
    EXPECT_TRUE(s_.store().routeOf(2)->determined);
    EXPECT_EQ(screen(), "");
}

TEST_F(Models, AReachWhoseDefinedOutflowsExceedItsInflowSetsTheCalculatedOnesToZero) {
    route(1, 3, true);
    route(2, 0);
    route(3, 4, true);
    route(4, 2, false, true);
    route(5, 1, false, true);
    irrigation(4, 5);
    reach(0, {1}, {2, 3, 4}, 2);
    Simulation sim(s_);
    // Here 3 - 4 leaves less than nothing to share, so the ratio is held at zero rather than
    // turning negative. The defined outflow keeps its 4 although only 3 flows in.
    sim.CRSUB(1, kMonth);
    EXPECT_FLOAT_EQ(flow(4), 0.0f);
    EXPECT_FLOAT_EQ(flow(5), 0.0f);
    EXPECT_FLOAT_EQ(flow(3), 4.0f);
    EXPECT_FLOAT_EQ(flow(2), 0.0f);
    EXPECT_EQ(screen(),
              " Defined outflows are larger than inflows for Test Reach in month  1\n"
              " *** Demands greater than supply in channel reach Test Reach\n"
              " *** Calculated outflows set to zero ***\n");
}

TEST_F(Models, AReachWithAnInflowNotYetComputedStops) {
    // The flow of 3 is present but neither flag is set, and that alone makes the model stop.
    route(1, 3);
    route(2, 0);
    reach(0, {1}, {2}, 2);
    Simulation sim(s_);
    EXPECT_THROW(sim.CRSUB(1, kMonth), Stop);
    EXPECT_EQ(screen(), " Route 1 has not been processed.\n This route should be processed before Test Reach\n");
}

TEST_F(Models, AReservoirNeverReducesItsDefinedDemands) {
    // Defined demands 5 with 4 available: the defined outflow keeps 5, the
    // others get 0, the storage is empty and the spill route gets nothing.
    route(1, 0, true);
    route(2, 5, true);
    // This demand is determined but not defined, so it is the one that gives way.
    route(3, 1, false, true);
    route(4, 0);
    Reservoir& v = reservoir(4, 10);
    v.inflows[0] = 1;
    v.inflowCount = 1;
    v.outflows = {2, 3, 4};
    v.outflowCount = 3;
    v.spillage = 4;
    Simulation sim(s_);
    sim.RVSUB(1, kMonth);
    EXPECT_FLOAT_EQ(flow(2), 5.0f);
    EXPECT_FLOAT_EQ(flow(3), 0.0f);
    EXPECT_FLOAT_EQ(flow(4), 0.0f);
    EXPECT_FLOAT_EQ(v.storage, 0.0f);
    // The closing storage is also recorded per month, with the first month at index 0.
    EXPECT_FLOAT_EQ(v.storages[0], 0.0f);
    EXPECT_THAT(screen(), HasSubstr("\nThe defined demands were greater than the storage in Test Dam in month  1\n"
                                    " Demands :  5.000 Available :  4.000\n\n"));
}

TEST_F(Models, RestrictedAbstractionsAreDeliveredAlsoWhenTheDamSpills) {
    // At its minimum storage the dam delivers half its monthly abstraction,
    // and keeps it while it spills.
    route(1, 20, true);
    route(2, 0);
    route(3, 0);
    Reservoir& v = reservoir(10, 10);
    v.inflows[0] = 1;
    v.inflowCount = 1;
    v.outflows = {2, 3};
    v.outflowCount = 2;
    v.spillage = 3;
    // The first index follows the outflow list, so these amounts belong to route 2.
    v.abstractions[0].fill(2.0f);
    v.minStorage[0] = 10;
    v.factor[0] = 0.5f;
    s_.store().routeOf(2)->monthlyAbstractions = true;
    Simulation sim(s_);
    // Storage 10 plus inflow 20 gives 30. The abstraction takes 2 * 0.5 = 1, and of the remaining
    // 29 the dam holds 10 and spills 19. Storage equal to the minimum already counts as
    // restricted.
    sim.RVSUB(1, kMonth);
    EXPECT_FLOAT_EQ(flow(2), 1.0f);
    EXPECT_FLOAT_EQ(flow(3), 19.0f);
    EXPECT_FLOAT_EQ(v.storage, 10.0f);
}

TEST_F(Models, ASpillageRouteThatAlsoCarriesAbstractionsKeepsThemBesideTheSpill) {
    route(1, 20, true);
    route(2, 0);
    Reservoir& v = reservoir(10, 10);
    v.inflows[0] = 1;
    v.inflowCount = 1;
    v.outflows[0] = 2;
    v.outflowCount = 1;
    v.spillage = 2;
    v.abstractions[0].fill(2.0f);
    s_.store().routeOf(2)->monthlyAbstractions = true;
    Simulation sim(s_);
    // Of 10 + 20 = 30 the abstraction takes 2, leaving 28 and a spill of 18. The spill has to be
    // added to the route's flow; overwriting it would lose the 2.
    sim.RVSUB(1, kMonth);
    EXPECT_FLOAT_EQ(flow(2), 20.0f);  // 2 released and 18 spilled
    EXPECT_FLOAT_EQ(v.storage, 10.0f);
}

TEST_F(Models, AReservoirShortOfWaterSharesItAmongTheCalculatedOutflows) {
    route(1, 0, true);
    route(2, 8, false, true);
    route(3, 2, false, true);
    route(4, 0);
    // Route 3 is not an outflow of the reservoir; it is reached only through this block.
    irrigation(2, 3);
    Reservoir& v = reservoir(4, 10);
    v.inflows[0] = 1;
    v.inflowCount = 1;
    v.outflows = {2, 4};
    v.outflowCount = 2;
    v.spillage = 4;
    s_.flags.warnings = false;
    Simulation sim(s_);
    // With 4 available for a demand of 8 the ratio is 0.5, which halves the abstraction to 4 and
    // its return flow from 2 to 1.
    sim.RVSUB(1, kMonth);
    EXPECT_FLOAT_EQ(flow(2), 4.0f);
    EXPECT_FLOAT_EQ(flow(3), 1.0f);
    EXPECT_FLOAT_EQ(flow(4), 0.0f);
    EXPECT_EQ(screen(), "");  // warnings off
}

TEST_F(Models, AYearWithoutIrrigationDemandsStaysAtZero) {
    route(2, 0);
    route(3, 0);
    Store& st = s_.store();
    IrrigationBlock& b = st.irrigation[0];
    st.irrigationCount = 1;
    b.abstraction = 2;
    b.returnRoute = 3;
    b.returnPercentage = 50;
    b.growth.count = 2;
    b.growth.years = {1980, 2000};
    b.growth.values = {10, 10};
    b.potentialEvap.fill(100);
    b.maxAllocation = 50;
    b.rainfile = 1;
    Simulation sim(s_);
    sim.RRSUB(1, kMonth);
    // Negative zero compares equal to zero, so the sign bit has to be checked separately.
    for (float d : b.demands) EXPECT_FALSE(std::signbit(d));
    EXPECT_FLOAT_EQ(flow(2), 0.0f);
    EXPECT_FALSE(std::signbit(flow(2)));
    // With demands, the maximum allocation scales them.
    b.pIndex.fill(1.0f);
    // The twelve equal months are scaled down to add up to the allocation of 50, about 4.167 each.
    // Times the growth value 10 and 0.001 this abstracts about 0.0417, and half of it returns.
    sim.RRSUB(1, kMonth);
    EXPECT_FLOAT_EQ(b.demands[0], 50.0f / 12.0f);
    EXPECT_FLOAT_EQ(flow(2), 50.0f / 12.0f * 10 * 0.001f);
    EXPECT_FLOAT_EQ(flow(3), flow(2) * 0.5f);
}

}  // namespace
}  // namespace qavo::dos

namespace qavo::dos {
namespace {

// The routing-order check on a node list set up by hand.
class RoutingOrder : public Models {
protected:
    // The order of the calls is the routing order under test. The module is the 1-based position
    // in the list of its own type.
    void node(int number, ModuleCode type, int module) {
        Store& st = s_.store();
        Node& n = st.nodes[static_cast<std::size_t>(st.nodeCount++)];
        n.number = number;
        n.type = type;
        n.process = 'Y';
        n.module = module;
    }
};

TEST_F(RoutingOrder, ARunoffSubmodelFeedsAReachBeforeItInTheList) {
    route(1, 0);
    route(2, 0);
    Store& st = s_.store();
    RunoffSubmodel& u = st.runoff[0];
    st.runoffCount = 1;
    u.node = 1;
    u.routes[0] = 1;
    u.routeCount = 1;
    // The helper gives every reach node 1, which the runoff submodel already has here, so the
    // reach is moved to node 2.
    reach(0, {1}, {2}, 2).node = 2;
    node(2, ModuleCode::CR, 1);
    node(1, ModuleCode::RU, 1);
    // False means that no error was found: runoff routes count as available wherever their node
    // stands in the list, even with neither flag set.
    EXPECT_FALSE(RTORD(s_));
    EXPECT_EQ(screen(), "");
}

TEST_F(RoutingOrder, AReachBeforeTheReservoirThatFeedsItIsRefused) {
    // Being defined, the reservoir's own inflow cannot cause the error, which leaves route 2 as
    // the only one at fault.
    route(1, 0, true);
    route(2, 0);
    route(3, 0);
    Reservoir& v = reservoir(5, 10);
    v.inflows[0] = 1;
    v.inflowCount = 1;
    v.outflows[0] = 2;
    v.outflowCount = 1;
    v.spillage = 2;
    reach(0, {2}, {3}, 3);
    node(1, ModuleCode::CR, 1);
    node(2, ModuleCode::RV, 1);
    // Route 2 gets its flow only from the reservoir, listed second, so the reach would read it too
    // early.
    EXPECT_TRUE(RTORD(s_));
    EXPECT_EQ(screen(),
              "\nROUTING ERROR\nInflows for ROUTE 2\nChannel reach     1\nWere not determined or defined in advance\n");
}

}  // namespace
}  // namespace qavo::dos
