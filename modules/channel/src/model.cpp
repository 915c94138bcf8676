// The channel reach month of one module: the reach's routes give their
// flows to the month's computation (channel/kernel.h), which the module
// writes back to the routes; supply failures go to the Simulation Error
// Report and the return flows of the irrigation modules fed by the reach
// shrink with their abstractions.

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "catalogue/ids.h"
#include "channel/channel.h"
#include "channel/kernel.h"
#include "network/network.h"
#include "services/message.h"
#include "services/module_code.h"
#include "services/services.h"

namespace qavo {

namespace {

// Given-flows kinds of a route (RT_HasDefFlows).
constexpr int kFileFlows = 3;
constexpr int kMonthlyAbstractions = 2;

// A line break within a line of the Simulation Error Report.
constexpr std::string_view kReportBreak = "\r\n";

// The irrigation module at the downstream end of a route ("RR12" gives 12),
// 0 when the end is not an irrigation module.
int irrigationModuleOf(const FixedText& moduleText) {
    const std::string t = moduleText.trimmed();
    const std::size_t at = t.find(codeText(ModuleCode::RR));
    if (at == std::string::npos) return 0;
    int number = 0;
    bool digits = false;
    for (std::size_t i = at + 2; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])) && number < 100000; ++i) {
        number = number * 10 + (t[i] - '0');
        digits = true;
    }
    return digits ? number : 0;
}

}  // namespace

int Channel::CR_Reset() {
    for (int p = 1; p <= allocated(); ++p) {
        ChannelRecord& r = *record(p);
        r.failures.fill(0);
        r.potentialEvap = channel::potentialEvaporation(r.evaporation, r.panFactors);
        r.wetlandNow = ChannelRecord::kWetlandAtStart;
    }
    return 1;
}

int Channel::CR_Calculate(int module, int period) {
    const int position = Find(module);
    ChannelRecord* found = module == -1 ? nullptr : record(position);
    if (found == nullptr) {
        msg()
            .clear()
            .text(txt::kChannelErrorInCalculate)
            .brk()
            .text(txt::kTheChannelModule)
            .number(module)
            .text(txt::kChannelDoesNotExist)
            .show(txt::kProgrammingError);
        return 0;
    }
    ChannelRecord& r = *found;
    Routes& rt = net_.rt;

    float inflow = 0.0f;
    if (!gatherInflow(r, position, period, inflow)) return 0;
    std::array<channel::Outflow, ChannelRecord::kMaxRoutes> outflows{};
    std::size_t count = 0;
    if (!gatherOutflows(r, position, period, outflows, count)) return 0;

    if (rt.RT_Exists(r.primary) >= 1) {
        const std::span<channel::Outflow> month(outflows.data(), count);
        const channel::Balance b = channel::balance(inflow, r.bedLoss, month, r.failures);
        if (!b.failure) {
            if (rt.RT_SetValue(r.primary, period, b.remainder) < 1) return 0;
        } else if (!supplyFailure(r, period, *b.failure, month)) {
            return 0;
        }
    }

    // A reach without a rainfile has no rain for its wetland: the wetland
    // step is left out (the check warns of the missing rainfile), as it is
    // for a wetland without storage capacity.
    const channel::Wetland wetland{r.wetlandStorage, r.wetlandArea, r.recharge};
    if (channel::hasWetland(r.MAP, wetland) && r.rainfile >= 1 && rt.RT_Exists(r.primary) >= 1) {
        if (!wetlandStep(r, period, wetland)) return 0;
    }
    return 1;
}

bool Channel::gatherInflow(ChannelRecord& r, int position, int period, float& inflow) {
    Routes& rt = net_.rt;
    // Every inflow route must carry its value of the month.
    for (int route : inflowRoutes(r)) {
        if (rt.RT_Exists(route) < 1) {
            msg()
                .heading(position)
                .text(txt::kChannelInflowRoute)
                .number(route)
                .text(txt::kChannelDoesNotExist)
                .show(txt::kProgrammingError);
            return false;
        }
        if (rt.RT_IsProcessed(route) != 1 && rt.RT_HasDefFlows(route) != kFileFlows) {
            msg()
                .heading(position)
                .text(txt::kChannelInflowRoute)
                .number(route)
                .text(txt::kChannelNotProcessed)
                .brk()
                .text(txt::kChannelCalculateInflowFirst)
                .show(txt::kChannelSequenceErrorInflow);
            return false;
        }
        inflow += rt.RT_GetValue(route, period);
    }
    return true;
}

bool Channel::gatherOutflows(ChannelRecord& r, int position, int period,
                             std::array<channel::Outflow, ChannelRecord::kMaxRoutes>& outflows, std::size_t& count) {
    Routes& rt = net_.rt;
    // Given demands are served as they stand, as each route is met; the
    // demands computed earlier in the month are taken as they were left on
    // their routes.
    for (int route : outflowRoutes(r)) {
        if (rt.RT_Exists(route) < 1) {
            msg()
                .heading(position)
                .text(txt::kOutflowRouteMissing)
                .number(route)
                .text(txt::kOutflowDoesNotExist)
                .show(txt::kProgrammingError);
            return false;
        }
        channel::Outflow& o = outflows[count++];
        o.route = route;
        const int kind = rt.RT_HasDefFlows(route);
        if (kind == kMonthlyAbstractions || kind == kFileFlows) {
            if (rt.RT_SetValue(route, period, rt.RT_GetValue(route, period, 2)) < 1) return false;
            o.take = channel::Take::Given;
        } else if (rt.RT_IsProcessed(route) == 1) {
            o.take = channel::Take::Calculated;
        } else if (route != r.primary) {
            msg()
                .heading(position)
                .text(txt::kChannelOutflowRoute)
                .number(route)
                .text(txt::kNotDefinedOrProcessed)
                .brk()
                .text(txt::kChannelCalculateOutflowFirst)
                .show(txt::kChannelSequenceErrorOutflow);
            return false;
        } else {
            o.take = channel::Take::Open;
        }
        o.flow = rt.RT_GetValue(route, period);
    }
    return true;
}

bool Channel::supplyFailure(ChannelRecord& r, int period, const channel::SupplyFailure& f,
                            std::span<const channel::Outflow> outflows) {
    Routes& rt = net_.rt;
    Messages& es = svc_.es;
    ErrorReport& er = svc_.er;

    if (f.definedShort) {
        Message(es)
            .clear()
            .value(kReportBreak)
            .glue()
            .text(txt::kChannelBalanceModule)
            .number(r.number)
            .value(r.name.view());
        Message(es)
            .value(kReportBreak)
            .glue()
            .text(txt::kChannelBalanceError)
            .number(svc_.sg.SG_GetMonth(period))
            .text(txt::kChannelOf)
            .number(svc_.sg.SG_GetYear(period));
        er.ES_WriteEF();
        Message(es)
            .clear()
            .text(txt::kDefinedAboveSupply)
            .glue()
            .value(kReportBreak)
            .glue()
            .text(txt::kChannelCalculatedZero);
        er.ES_WriteEF();
        if (f.definedCounted) {
            Message(es).clear().text(txt::kDefinedDeficit).real(std::fabs(f.left), 7, 3);
            er.ES_WriteEF();
        }
    }

    if (f.redistributed) {
        // The outflows without given demands carry their share.
        for (const channel::Outflow& o : outflows) {
            if (o.take == channel::Take::Given) continue;
            if (rt.RT_SetValue(o.route, period, o.flow) < 1) return false;
        }
        if (f.calculatedCounted) {
            Message(es).clear().text(f.calculatedKind == channel::kMajorCalculated ? txt::kChannelMajorCalculated
                                                                                   : txt::kChannelMinorCalculated);
            er.ES_WriteEF();
        }
        if (f.redistributionFailed) {
            Message(es)
                .clear()
                .text(txt::kRedistributionFailed)
                .glue()
                .value(kReportBreak)
                .glue()
                .text(txt::kRedistributedFlow)
                .real(f.redistributedSum, 6, 3)
                .gap(2)
                .text(txt::kChannelAvailable)
                .real(f.left, 6, 3);
            er.ES_WriteEF();
        }
    }
    es.ES_Clear();

    if (rt.RT_SetValue(r.primary, period, 0.0f) < 1) return false;

    // The irrigation modules fed by the reach return less in the same ratio.
    for (const channel::Outflow& o : outflows) {
        const int irrigation = irrigationModuleOf(rt.RT_GetNDNString(o.route));
        if (irrigation < 1) continue;
        if (!adjustReturnFlow_ || adjustReturnFlow_(irrigation, f.ratio, period) < 1) return false;
    }
    return true;
}

bool Channel::wetlandStep(ChannelRecord& r, int period, const channel::Wetland& wetland) {
    Routes& rt = net_.rt;
    const auto m = static_cast<std::size_t>(svc_.sg.SG_GetMonth(period) - 1);
    const float flow = rt.RT_GetValue(r.primary, period);
    const float rain = channel::rainDepth(net_.rg.RG_GetValue(r.rainfile, period), r.MAP);
    const channel::WetlandMonth w = channel::wetlandMonth(wetland, r.wetlandNow, flow, r.potentialEvap[m], rain);
    r.wetlandNow = w.storage;
    return rt.RT_SetValue(r.primary, period, w.outflow) >= 1;
}

}  // namespace qavo
