// The monthly irrigation model (RR_Reset, RR_Calculate) and the scaling of
// the return flow by the supplier (RR_AdjustReturnFlow).
//
// In October an irrigation module works out the irrigated area of the new
// hydrological year and its twelve monthly crop demands; every month it
// places the abstraction (demand x area) on its abstraction route as a
// demand and sends a fixed percentage of what that route then carries into
// its return flow route. Demands are in mm, route flows in million m3 per
// month (mm x km2 x 0.001).

#include "catalogue/ids.h"
#include "irrigation/irrigation.h"
#include "network/network.h"
#include "services/interpolate.h"
#include "services/services.h"

namespace qavo {

namespace {

// A factor this little outside 0..1 is taken as the bound.
constexpr float kLowestFactor = -0.0001f;
constexpr float kHighestFactor = 1.0001f;

}  // namespace

int Irrigation::RR_Reset() {
    for (int p = 1; p <= allocated(); ++p) {
        IrrigationRecord& r = *record(p);
        for (std::size_t m = 0; m < 12; ++m) r.potentialEvap[m] = r.evaporation[m] * r.panFactors[m];
    }
    return 1;
}

int Irrigation::RR_Calculate(int module, int period) {
    IrrigationRecord* rp = module == -1 ? nullptr : recordFor(module);
    if (rp == nullptr) {
        msg()
            .clear()
            .text(txt::kIrrigationErrorInCalculate)
            .brk()
            .text(txt::kTheIrrigationModule)
            .number(module)
            .text(txt::kIrrigationDoesNotExist)
            .show(txt::kProgrammingError);
        return 0;
    }
    IrrigationRecord& r = *rp;
    SystemGlobals& sg = svc_.sg;
    const int month = sg.SG_GetMonth(period);

    // October: the area and the demands of the hydrological year.
    if (month == 1) {
        float sum = 0.0f;
        for (int k = 1; k <= 12; ++k) {
            const int q = period + k - 1;
            const auto m = static_cast<std::size_t>(k - 1);
            if (k == 1) {
                const int year = sg.SG_GetStartYear() + (q - 1) / 12;
                r.yearArea = Interpolate(svc_.es, r.pairCount, r.pairs, year, kLinear, r.name.view());
            }
            const float rain = net_.rg.RG_GetValue(r.rainfile, q) * r.MAP * 0.01f;
            float demand = (r.potentialEvap[m] - r.effRainFactors[m] * rain) * r.pIndex[m];
            // No demand is 0: a P-Index of 0 times a negative net demand is
            // -0, which the result files would show as -0.00.
            if (!(demand > 0.0f)) demand = 0.0f;
            r.demands[m] = demand;
            sum += demand;
        }
        // The allocation caps the year's demands; a year without demand
        // keeps them as they are.
        if (sum > 0.0f) {
            const float scale = r.maxAllocation / sum;
            if (scale < 1.0f) {
                for (float& d : r.demands) d *= scale;
            }
        }
    }

    int result = 1;
    Routes& rt = net_.rt;
    const auto m = static_cast<std::size_t>(month - 1);
    const float abstraction = month >= 1 && month <= 12 ? r.demands[m] * r.yearArea * 0.001f : 0.0f;
    if (rt.RT_SetDemandValue(r.abstractionRoute, period, abstraction) < 1) result = 0;
    if (r.returnRoute > 0) {
        const float returnFlow = rt.RT_GetValue(r.abstractionRoute, period) * r.returnPercent * 0.01f;
        if (rt.RT_SetValue(r.returnRoute, period, returnFlow) < 1) result = 0;
    }
    return result;
}

int Irrigation::RR_AdjustReturnFlow(int module, float factor, int period) {
    IrrigationRecord* rp = module == -1 ? nullptr : recordFor(module);
    if (rp == nullptr) {
        msg()
            .clear()
            .text(txt::kAdjustReturnFlow)
            .text(txt::kTheIrrigationModule)
            .number(module)
            .brk()
            .text(txt::kIrrigationDoesNotExist)
            .show(txt::kProgrammingError);
        return 0;
    }
    const auto refuse = [&](int bound) {
        msg()
            .clear()
            .text(txt::kAdjustReturnFlow)
            .text(txt::kReductionFactor)
            .number(module)
            .brk()
            .text(txt::kReductionIs)
            .real(factor, 7, 4)
            .brk()
            .text(bound)
            .show(txt::kProgrammingError);
        return 0;
    };
    if (factor < 0.0f) {
        if (factor < kLowestFactor) return refuse(txt::kReductionMinimum);
        factor = 0.0f;
    }
    if (factor > 1.0f) {
        if (factor > kHighestFactor) return refuse(txt::kReductionMaximum);
        factor = 1.0f;
    }
    // A NaN factor is neither below 0 nor above 1: refused as below.
    if (!(factor >= 0.0f && factor <= 1.0f)) return refuse(txt::kReductionMinimum);

    IrrigationRecord& r = *rp;
    if (r.returnRoute > 0) {
        Routes& rt = net_.rt;
        if (rt.RT_SetValue(r.returnRoute, period, rt.RT_GetValue(r.returnRoute, period) * factor) < 1) return 0;
    }
    return 1;
}

}  // namespace qavo
