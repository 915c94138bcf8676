// The channel reach month: the balance with its supply failures and the
// wetland step.

#include "channel/kernel.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace qavo::channel {

bool count(Counters& counters, Failure kind) {
    std::uint8_t& c = counters[static_cast<std::size_t>(kind)];
    if (c >= kCounterLimit) return false;
    ++c;
    return true;
}

std::array<float, 12> potentialEvaporation(const std::array<float, 12>& evaporation,
                                           const std::array<float, 12>& panFactors) {
    std::array<float, 12> out{};
    for (std::size_t m = 0; m < 12; ++m) out[m] = evaporation[m] * panFactors[m];
    return out;
}

SupplyFailure supplyFailure(float inflow, const Demands& d, std::span<Outflow> outflows, Counters& counters) {
    SupplyFailure f;
    f.left = inflow - d.defined;
    if (f.left < -kTolerance) {
        f.definedShort = true;
        f.definedKind = f.left < -kMajorDefinedDeficit ? kMajorDefined : kMinorDefined;
        f.definedCounted = count(counters, f.definedKind);
    }

    if (d.calculated > 0.0f) {
        f.ratio = std::clamp(f.left / d.calculated, 0.0f, 1.0f);
        int routes = 0;
        float sum = 0.0f;
        for (Outflow& o : outflows) {
            // Given demands were served in full and are counted in the water
            // left; scaling them again would lose water.
            if (o.take == Take::Given) continue;
            ++routes;
            const float supplied = o.flow * f.ratio;
            const int route = o.route;
            for (Outflow& same : outflows) {
                if (same.route == route) same.flow = supplied;
            }
            sum += supplied;
        }
        if (routes > 0) {
            f.redistributed = true;
            f.redistributedSum = sum;
            const bool major = (d.calculated - sum) / static_cast<float>(routes) > kMajorCalculatedShortfall;
            f.calculatedKind = major ? kMajorCalculated : kMinorCalculated;
            f.calculatedCounted = count(counters, f.calculatedKind);
            // A sum above the water left by single-precision rounding alone
            // is no failure.
            f.redistributionFailed = sum - f.left > kTolerance && sum > kTolerance;
        }
    }
    return f;
}

WetlandMonth wetlandMonth(const Wetland& wetland, float storage, float flow, float potentialEvap, float rain) {
    const float B = wetland.capacity;
    const float C = wetland.area;
    const float K = wetland.recharge;
    const float W = storage;
    const float Q = flow;
    // Net evaporation over the wetland, mm.
    const float E = potentialEvap - rain;

    const float R = std::min(Q, K * (std::sqrt(Q) + B - W));
    // Evaporation volume of the full wetland, million m3.
    const float V = C * E * 0.001f;
    // When the rain on the wetland is twice its storage or more, the month's
    // estimate has no meaning (its divisor is 0 or below); the wetland then
    // fills whatever it held, and the plain balance of the month stands in.
    const float divisor = 1.0f + V / (2.0f * B);
    const float W1 = divisor > 0.0f ? (R + W * (1.0f - V / (2.0f * B))) / divisor : W + R - V;
    const float Wm = (W + W1) / 2.0f;

    // The mean storage the evaporation acts on: a full wetland evaporates as
    // from its capacity.
    float Wa = Wm;
    if (W > B && W1 > B) {
        Wa = B;
    } else if (W > B && W1 <= B) {
        Wa = Wm - 0.5f * (W - B) * (W - B) / (W - W1);
    } else if (W < B && W1 > B) {
        Wa = Wm - 0.5f * (W1 - B) * (W1 - B) / (W1 - W);
    }

    const float Ev = V * Wa / B;
    WetlandMonth out;
    out.storage = W + R - Ev;
    if (out.storage < 0.0f) out.storage = 0.0f;
    out.recharge = R;
    out.outflow = Q - R > kTolerance ? Q - R : 0.0f;
    return out;
}

}  // namespace qavo::channel
