// The monthly irrigation model of the irrigation family (RR_Reset,
// RR_Calculate) and the scaling of the return flow by the supplier
// (RR_AdjustReturnFlow). The model itself is the irrigation kernel
// (irrigation/kernel.h); this file gathers its inputs from the module
// record, the rainfile and the area table, and puts what it gives on the
// routes.
//
// In October an irrigation module works out the irrigated area of the new
// hydrological year and its twelve monthly crop demands; every month it
// places the abstraction (demand x area) on its abstraction route as a
// demand and sends a fixed percentage of what that route then carries into
// its return flow route.

#include "catalogue/ids.h"
#include "irrigation/irrigation.h"
#include "irrigation/kernel.h"
#include "network/network.h"
#include "services/interpolate.h"
#include "services/services.h"

namespace qavo {

namespace {

irrigation::Crop cropOf(const IrrigationRecord& r) {
    return {r.potentialEvap, r.effRainFactors, r.pIndex, r.maxAllocation};
}

}  // namespace

int Irrigation::RR_Reset() {
    for (int p = 1; p <= allocated(); ++p) {
        IrrigationRecord& r = *record(p);
        r.potentialEvap = irrigation::potentialEvaporation(r.evaporation, r.panFactors);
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
        const int year = sg.SG_GetStartYear() + (period - 1) / 12;
        r.yearArea = Interpolate(svc_.es, r.pairCount, r.pairs, year, kLinear, r.name.view());
        irrigation::Monthly rain{};
        for (int k = 1; k <= 12; ++k) {
            rain[static_cast<std::size_t>(k - 1)] = net_.rg.RG_GetValue(r.rainfile, period + k - 1) * r.MAP * 0.01f;
        }
        r.demands = irrigation::yearDemands(cropOf(r), rain);
    }

    int result = 1;
    Routes& rt = net_.rt;
    if (rt.RT_SetDemandValue(r.abstractionRoute, period, irrigation::abstraction(r.demands, r.yearArea, month)) < 1) {
        result = 0;
    }
    if (r.returnRoute > 0) {
        // Of what the abstraction route carries now.
        const float returnFlow = irrigation::returnFlow(rt.RT_GetValue(r.abstractionRoute, period), r.returnPercent);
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
    const irrigation::Factor checked = irrigation::returnFlowFactor(factor);
    if (checked.check != irrigation::FactorCheck::Ok) {
        msg()
            .clear()
            .text(txt::kAdjustReturnFlow)
            .text(txt::kReductionFactor)
            .number(module)
            .brk()
            .text(txt::kReductionIs)
            .real(factor, 7, 4)
            .brk()
            .text(checked.check == irrigation::FactorCheck::AboveMaximum ? txt::kReductionMaximum
                                                                         : txt::kReductionMinimum)
            .show(txt::kProgrammingError);
        return 0;
    }
    factor = checked.value;

    IrrigationRecord& r = *rp;
    if (r.returnRoute > 0) {
        Routes& rt = net_.rt;
        if (rt.RT_SetValue(r.returnRoute, period, rt.RT_GetValue(r.returnRoute, period) * factor) < 1) return 0;
    }
    return 1;
}

}  // namespace qavo
