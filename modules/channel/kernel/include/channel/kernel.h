// The channel reach model as plain computations: one month of one reach
// over plain values, without routes, files or messages. The channel family
// gathers the flows of the reach's routes, calls these, and writes back,
// reports and passes on what they give.
//
// A month has two steps. The balance serves the outflow routes that carry
// given demands first, then those whose demands were computed earlier in
// the month, subtracts the bed loss and hands the remainder to the primary
// outflow route; when the water does not go round it shares what is left
// among the calculated demands and counts the failure. The wetland step then
// lets a wetland beside the reach take its recharge from the primary
// outflow.
//
// Flows and storages are million m3 (per month for flows), areas km2, rain
// and evaporation mm. All arithmetic is in 32-bit reals, in the order the
// formulas are written, so that results do not depend on where the month is
// computed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace qavo::channel {

// Water below this is single-precision rounding, not a shortage.
inline constexpr float kTolerance = 1.0E-4f;
// A defined deficit above this is a major failure.
inline constexpr float kMajorDefinedDeficit = 0.01f;
// A calculated shortfall above this per route is a major failure.
inline constexpr float kMajorCalculatedShortfall = 0.009f;
// M.A.P. above this (mm) gives the reach a wetland.
inline constexpr float kWetlandMap = 0.001f;

// The four failure counters of a module, in the order its record keeps
// them. A counter stops at 255: 255 means 255 or more.
enum Failure : int {
    kMajorDefined = 0,     // major failures to supply defined demands
    kMinorDefined = 1,     // minor failures to supply defined demands
    kMajorCalculated = 2,  // major failures to supply calculated demands
    kMinorCalculated = 3,  // minor failures to supply calculated demands
};
using Counters = std::array<std::uint8_t, 4>;
inline constexpr std::uint8_t kCounterLimit = 255;

// Counts a failure of a kind when its counter is below 255; true when it
// was counted (its report line is then written).
bool count(Counters& counters, Failure kind);

// The potential evaporation of each month: evaporation x pan factor.
std::array<float, 12> potentialEvaporation(const std::array<float, 12>& evaporation,
                                           const std::array<float, 12>& panFactors);

// How an outflow route takes its water in the month.
enum class Take {
    Given,       // defined flows from a file or monthly defined abstractions: served in full
    Calculated,  // a demand computed earlier in the month (an irrigation abstraction and the like)
    Open,        // not computed yet: the primary outflow route, before it gets the remainder
};

// One outflow route of the reach in the month.
struct Outflow {
    int route = 0;      // outflows naming the same route share its flow
    Take take = Take::Open;
    float flow = 0.0f;  // the flow it carries: a given demand as served, a calculated demand, or what an open route holds
};

// The demands of the outflows, summed in their order.
struct Demands {
    float total = 0.0f;
    float defined = 0.0f;     // given demands
    float calculated = 0.0f;  // demands computed earlier in the month
};
inline Demands demands(std::span<const Outflow> outflows) {
    Demands d;
    for (const Outflow& o : outflows) {
        if (o.take == Take::Given) {
            d.total += o.flow;
            d.defined += o.flow;
        } else if (o.take == Take::Calculated) {
            d.total += o.flow;
            d.calculated += o.flow;
        }
    }
    return d;
}

// What a supply failure reports, in the order the Simulation Error Report
// takes it.
struct SupplyFailure {
    float left = 0.0f;              // the water left after the defined demands (the bed loss not in it)
    bool definedShort = false;      // the defined demands were above the supply: the water balance lines
    Failure definedKind = kMinorDefined;
    bool definedCounted = false;    // ... and the deficit line, |left|, of a counted failure
    float ratio = 0.0f;             // the share of their flow the outflows without given demands keep; 0 without calculated demands
    bool redistributed = false;     // the calculated demands shared the water left
    Failure calculatedKind = kMinorCalculated;
    bool calculatedCounted = false; // the line of a counted failure to supply calculated demands
    float redistributedSum = 0.0f;  // what the shared outflows carry now
    bool redistributionFailed = false;  // they carry more than was left, beyond rounding
};

// The balance of a month.
struct Balance {
    float remainder = 0.0f;               // inflow - demands - bed loss
    std::optional<SupplyFailure> failure; // when the remainder is below 0
    // What the primary outflow route gets: the remainder, 0 after a failure.
    float primary() const { return failure ? 0.0f : remainder; }
};

// The supply failure of a month whose demands `d` (of `outflows`) and bed
// loss are above the inflow: the defined demands are served as they stand,
// the calculated demands get the water left in the same ratio (their flows
// change in `outflows`), and the failures are counted.
SupplyFailure supplyFailure(float inflow, const Demands& d, std::span<Outflow> outflows, Counters& counters);

// The balance of a month: the inflow of the reach, its bed loss, and its
// outflows with the flows they carry before it. After a supply failure the
// outflows without given demands carry their share of the water left (their
// flows change in `outflows`) and the failures are counted.
inline Balance balance(float inflow, float bedLoss, std::span<Outflow> outflows, Counters& counters) {
    const Demands d = demands(outflows);
    Balance b;
    b.remainder = inflow - d.total - bedLoss;
    if (b.remainder < 0.0f) b.failure = supplyFailure(inflow, d, outflows, counters);
    return b;
}

// The wetland beside a reach.
struct Wetland {
    float capacity = 0.0f;  // storage capacity, million m3
    float area = 0.0f;      // km2
    float recharge = 0.0f;  // coefficient of the recharge from the channel
};

// Whether a reach has a wetland step: an M.A.P. above 0.001 over a wetland
// with storage capacity. (A wetland without capacity has no month: its
// estimate would divide by the capacity.)
inline bool hasWetland(float map, const Wetland& wetland) { return map > kWetlandMap && wetland.capacity > 0.0f; }

// The rain of a month in mm: the rainfile's percentage of M.A.P.
inline float rainDepth(float percent, float map) { return percent * map * 0.01f; }

// The wetland month.
struct WetlandMonth {
    float storage = 0.0f;   // at the end of the month, 0 or more
    float recharge = 0.0f;  // taken from the primary outflow (negative: given back)
    float outflow = 0.0f;   // what the primary outflow route carries after it
};
// `storage` at the start of the month, `flow` the primary outflow before the
// wetland, `potentialEvap` and `rain` of the month in mm.
WetlandMonth wetlandMonth(const Wetland& wetland, float storage, float flow, float potentialEvap, float rain);

}  // namespace qavo::channel
