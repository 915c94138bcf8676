// The reservoir month: the balance of the storage, the spill and the
// rationing of a shortage with its failure classes.

#include "reservoir/kernel.h"

#include <cmath>
#include <cstddef>

namespace qavo::reservoir {

void count(Counters& counters, Failure kind) {
    std::uint8_t& c = counters[static_cast<std::size_t>(kind)];
    if (c < kCounterLimit) ++c;
}

std::array<float, 12> potentialEvaporation(const std::array<float, 12>& evaporation,
                                           const std::array<float, 12>& panFactors) {
    std::array<float, 12> out{};
    for (std::size_t m = 0; m < 12; ++m) out[m] = evaporation[m] * panFactors[m];
    return out;
}

float surfaceArea(float storage, float capacity, float fullArea, float power) {
    return capacity <= 0.0f ? 0.0f : fullArea * std::pow(storage / capacity, power);
}

Start halfFull(float capacity, float fullArea, float power) {
    return {0.5f * capacity, std::pow(0.5f, power) * fullArea};
}

float abstraction(float demand, float storage, float minStorage, float restriction) {
    const float multiplier = storage <= minStorage ? restriction : 1.0f;
    return demand * multiplier;
}

float rainDepth(float percent, float map) { return percent * map * 0.01f; }

Demands demands(std::span<const Outflow> outflows) {
    Demands d;
    for (const Outflow& o : outflows) {
        if (o.kind == Demand::Passed) continue;
        d.total += o.demand;
        if (o.kind == Demand::Defined) {
            d.defined += o.demand;
        } else {
            d.calculated += o.demand;
        }
    }
    return d;
}

namespace {

// The shortage of a month: the defined demands are served first, the
// calculated demands get what is left.
Shortage shortage(float available, const Demands& d, Counters& counters) {
    Shortage s;
    float A = available;
    if (d.defined <= A) {
        s.definedMet = true;
        A = A - d.defined;
        if (d.calculated > 0.0f) {
            s.calculatedReduced = true;
            s.calculatedFactor = A / d.calculated;
        }
        s.definedFactor = 1.0f;
        s.failure = d.calculated - A <= kMinorShortfall ? kMinorCalculated : kMajorCalculated;
    } else {
        s.failure = d.defined - A <= kMinorShortfall ? kMinorDefined : kMajorDefined;
        if (A <= 0.0f) {
            s.dry = true;
            s.definedFactor = 0.0f;
        } else if (d.defined > kNoDefinedDemand) {
            s.definedFactor = A / d.defined;
        }
        s.calculatedFactor = 0.0f;
    }
    count(counters, s.failure);
    s.available = A;
    return s;
}

}  // namespace

Month month(const MonthInput& in, const Demands& d, Counters& counters) {
    Month m;
    // Evaporation less rain on the water surface.
    const float E = in.potentialEvap - in.rain;
    const float V = in.area * E * 0.001f;
    m.evaporation = V;

    // The storage if every demand is met.
    const float S = in.inflow + in.storage - d.total - V;
    const float C = in.capacity;
    if (S > C) {
        m.spill = S - C;
        m.storage = C;
        m.area = in.fullArea;
    } else if (S >= 0.0f) {
        m.storage = S;
        m.area = surfaceArea(S, C, in.fullArea, in.power);
    } else {
        m.shortage = shortage(in.inflow + in.storage - V, d, counters);
        m.deficit = -S;
    }
    return m;
}

std::optional<float> outflowAfter(const Month& m, const Outflow& o, float flow) {
    if (!m.shortage) {
        // Every route with a demand of its own gets it: a defined-flows
        // route its demand, a monthly-abstraction route the abstraction the
        // balance counted (which it carries already); the other routes keep
        // what they carry.
        if (o.kind == Demand::Defined) return o.demand;
        return std::nullopt;
    }
    const Shortage& s = *m.shortage;
    if (o.kind == Demand::Defined) return o.demand * s.definedFactor;
    return s.available <= 0.0f ? 0.0f : flow * s.calculatedFactor;
}

bool adjustsReturnFlows(const Month& m) {
    return m.shortage && std::fabs(m.shortage->calculatedFactor - 1.0f) > kFactorTolerance;
}

float spillageFlow(const Month& m, float demand) {
    const float flow = demand + m.spill - m.deficit;
    return flow < 0.0f ? 0.0f : flow;
}

}  // namespace qavo::reservoir
