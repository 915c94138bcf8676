// The reservoir model as plain computations: one month of one reservoir
// over plain values, without routes, files or messages. The reservoir
// family gathers the flows and demands of the reservoir's routes, the rain
// and the year's capacity, calls these, and writes back, reports and passes
// on what they give.
//
// The month's inflow, less the demands of the outflow routes and the net
// evaporation from the water surface, is added to the storage. A storage
// above the full supply capacity spills into the spillage route; a storage
// below 0 is a shortage, in which the defined demands (defined flows from a
// file) are served first and the calculated demands (monthly defined
// abstractions, irrigation abstractions and other computed routes) get what
// is left; each shortage is counted as a minor or a major supply failure.
//
// A monthly-abstraction route receives its demand times the restriction
// multiplier that the balance counted, whatever the storage does, so that
// the water the route carries is the water taken from the reservoir.
//
// Flows and volumes are million m3 (per month for flows), areas km2, rain
// and evaporation mm. All arithmetic is in 32-bit reals, in the order the
// formulas are written, so that results do not depend on where the month is
// computed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace qavo::reservoir {

// A shortfall up to this volume is a minor failure, above it a major one.
inline constexpr float kMinorShortfall = 0.009f;
// Defined demands up to this volume are not scaled.
inline constexpr float kNoDefinedDemand = 1.0E-4f;
// A factor this close to 1 leaves the irrigation return flows as they are.
inline constexpr float kFactorTolerance = 1.0E-5f;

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

// Counts a failure of a kind; a counter at 255 stays there.
void count(Counters& counters, Failure kind);

// The potential evaporation of each month: evaporation x pan factor.
std::array<float, 12> potentialEvaporation(const std::array<float, 12>& evaporation,
                                           const std::array<float, 12>& panFactors);

// The water surface of a storage: the area at full supply x (storage /
// capacity) to the power of the area-storage relation; 0 without capacity.
float surfaceArea(float storage, float capacity, float fullArea, float power);

// The reservoir at the start of a run without a given starting storage:
// half full, with the surface of half the capacity.
struct Start {
    float storage = 0.0f;
    float area = 0.0f;
};
Start halfFull(float capacity, float fullArea, float power);

// The abstraction of a monthly-abstraction route: its demand times its
// restriction factor while the storage is at or below its minimum storage.
float abstraction(float demand, float storage, float minStorage, float restriction);

// The rain of a month in mm: the rainfile's percentage of M.A.P.
float rainDepth(float percent, float map);

// How an outflow route takes its water in the month.
enum class Demand {
    Defined,     // defined flows from a file: its demand
    Monthly,     // monthly defined abstractions: its abstraction, restricted when the storage is low
    Calculated,  // computed before the reservoir (an irrigation abstraction and the like): the flow it carries
    Passed,      // the spillage route before the reservoir computes it: nothing in the balance
};

// One outflow route of the reservoir in the month.
struct Outflow {
    Demand kind = Demand::Passed;
    float demand = 0.0f;  // what the balance counts
};

// The demands of the outflows, summed in their order.
struct Demands {
    float total = 0.0f;
    float defined = 0.0f;     // defined flows from a file
    float calculated = 0.0f;  // every other demand
};
Demands demands(std::span<const Outflow> outflows);

// The reservoir at the start of a month, and the month's inflow, rain and
// evaporation.
struct MonthInput {
    float inflow = 0.0f;
    float storage = 0.0f;        // at the start of the month
    float area = 0.0f;           // water surface at the start of the month, km2
    float capacity = 0.0f;       // full supply capacity of the year
    float fullArea = 0.0f;       // area at full supply of the year
    float power = 1.0f;          // of the area-storage relation
    float potentialEvap = 0.0f;  // mm
    float rain = 0.0f;           // mm
};

// What a shortage reports and how the outflows share the water.
struct Shortage {
    float available = 0.0f;  // the water available, less the defined demands when they could be met
    bool definedMet = false;     // the defined demands could be met
    bool calculatedReduced = false;  // ... and calculated demands were reduced: their report lines
    bool dry = false;            // the defined demands could not be met and nothing was available
    Failure failure = kMinorCalculated;  // the failure counted
    float definedFactor = 1.0f;     // the share of their demand that defined outflows get
    float calculatedFactor = 0.0f;  // the share of their flow that the other outflows keep
};

// The month.
struct Month {
    float evaporation = 0.0f;  // volume evaporated less rain on the surface
    float storage = 0.0f;      // at the end of the month
    float area = 0.0f;         // water surface at the end of the month
    float spill = 0.0f;
    float deficit = 0.0f;      // the water that was missing, in a shortage
    std::optional<Shortage> shortage;
};

// The month of a reservoir with these demands; a shortage is counted.
Month month(const MonthInput& in, const Demands& d, Counters& counters);

// The flow an outflow route carries after the month, given the flow it
// carries now; none when it keeps it.
std::optional<float> outflowAfter(const Month& m, const Outflow& o, float flow);

// Whether the return flows of the irrigation modules the reservoir feeds
// shrink with the calculated outflows, by the factor of the shortage.
bool adjustsReturnFlows(const Month& m);

// The flow of the spillage route after the month, given its demand: the
// demand, plus the spill, less the deficit, and never below 0.
float spillageFlow(const Month& m, float demand);

}  // namespace qavo::reservoir
