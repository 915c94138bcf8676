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
    std::optional<Reach> found = reach(module);
    if (!found) {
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
    return calculate(*found, period);
}

std::optional<Channel::Reach> Channel::reach(int module) {
    const int position = Find(module);
    ChannelRecord* r = module == -1 ? nullptr : record(position);
    if (r == nullptr) return std::nullopt;
    Routes& rt = net_.rt;
    Reach out;
    out.record = r;
    out.position = position;
    for (int route : inflowRoutes(*r)) out.inflows[out.inCount++] = rt.series(route);
    for (int route : outflowRoutes(*r)) out.outflows[out.outCount++] = rt.series(route);
    out.primary = rt.series(r->primary);
    out.rain = net_.rg.series(r->rainfile);
    return out;
}

int Channel::calculate(Reach& reach, int period) {
    ChannelRecord& r = *reach.record;
    Routes& rt = net_.rt;

    float inflow = 0.0f;
    if (!gatherInflow(reach, period, inflow)) return 0;
    std::array<channel::Outflow, ChannelRecord::kMaxRoutes> outflows{};
    std::size_t count = 0;
    if (!gatherOutflows(reach, period, outflows, count)) return 0;

    if (reach.primary.exists()) {
        const std::span<channel::Outflow> month(outflows.data(), count);
        const channel::Balance b = channel::balance(inflow, r.bedLoss, month, r.failures);
        if (!b.failure) {
            if (rt.setValue(reach.primary, period, b.remainder) < 1) return 0;
        } else if (!supplyFailure(reach, period, *b.failure, month)) {
            return 0;
        }
    }

    // A reach without a rainfile has no rain for its wetland: the wetland
    // step is left out (the check warns of the missing rainfile), as it is
    // for a wetland without storage capacity.
    const channel::Wetland wetland{r.wetlandStorage, r.wetlandArea, r.recharge};
    if (channel::hasWetland(r.MAP, wetland) && r.rainfile >= 1 && reach.primary.exists()) {
        if (!wetlandStep(reach, period, wetland)) return 0;
    }
    return 1;
}

inline bool Channel::gatherInflow(const Reach& reach, int period, float& inflow) {
    Routes& rt = net_.rt;
    // Every inflow route must carry its value of the month.
    for (std::size_t k = 0; k < reach.inCount; ++k) {
        const RouteSeries& route = reach.inflows[k];
        if (!route.exists() || (rt.isProcessed(route) != 1 && rt.hasDefFlows(route) != kFileFlows)) {
            inflowRefused(reach, route);
            return false;
        }
        inflow += rt.value(route, period);
    }
    return true;
}

void Channel::inflowRefused(const Reach& reach, const RouteSeries& route) {
    static constexpr RefusedRouteTexts kTexts{txt::kChannelInflowRoute, txt::kChannelDoesNotExist,
                                             txt::kChannelInflowRoute, txt::kChannelNotProcessed,
                                             txt::kChannelCalculateInflowFirst, txt::kChannelSequenceErrorInflow};
    routeRefused(reach.position, route.route, route.exists(), kTexts);
}

inline bool Channel::gatherOutflows(const Reach& reach, int period,
                             std::array<channel::Outflow, ChannelRecord::kMaxRoutes>& outflows, std::size_t& count) {
    Routes& rt = net_.rt;
    const ChannelRecord& r = *reach.record;
    // Given demands are served as they stand, as each route is met; the
    // demands computed earlier in the month are taken as they were left on
    // their routes.
    for (std::size_t k = 0; k < reach.outCount; ++k) {
        const RouteSeries& route = reach.outflows[k];
        if (!route.exists()) {
            outflowRefused(reach, route);
            return false;
        }
        channel::Outflow& o = outflows[count++];
        o.route = route.route;
        const int kind = rt.hasDefFlows(route);
        if (kind == kMonthlyAbstractions || kind == kFileFlows) {
            if (rt.setValue(route, period, rt.value(route, period, 2)) < 1) return false;
            o.take = channel::Take::Given;
        } else if (rt.isProcessed(route) == 1) {
            o.take = channel::Take::Calculated;
        } else if (route.route != r.primary) {
            outflowRefused(reach, route);
            return false;
        } else {
            o.take = channel::Take::Open;
        }
        o.flow = rt.value(route, period);
    }
    return true;
}

void Channel::outflowRefused(const Reach& reach, const RouteSeries& route) {
    static constexpr RefusedRouteTexts kTexts{txt::kOutflowRouteMissing, txt::kOutflowDoesNotExist,
                                             txt::kChannelOutflowRoute, txt::kNotDefinedOrProcessed,
                                             txt::kChannelCalculateOutflowFirst, txt::kChannelSequenceErrorOutflow};
    routeRefused(reach.position, route.route, route.exists(), kTexts);
}

bool Channel::supplyFailure(Reach& reach, int period, const channel::SupplyFailure& f,
                            std::span<const channel::Outflow> outflows) {
    ChannelRecord& r = *reach.record;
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
        for (std::size_t k = 0; k < outflows.size(); ++k) {
            const channel::Outflow& o = outflows[k];
            if (o.take == channel::Take::Given) continue;
            if (rt.setValue(reach.outflows[k], period, o.flow) < 1) return false;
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

    if (rt.setValue(reach.primary, period, 0.0f) < 1) return false;

    // The irrigation modules fed by the reach return less in the same ratio.
    for (std::size_t k = 0; k < outflows.size(); ++k) {
        int& fed = reach.fed[k];
        if (fed < 0) fed = irrigationModuleOf(rt.RT_GetNDNString(outflows[k].route));
        const int irrigation = fed;
        if (irrigation < 1) continue;
        if (!adjustReturnFlow_ || adjustReturnFlow_(irrigation, f.ratio, period) < 1) return false;
    }
    return true;
}

inline bool Channel::wetlandStep(Reach& reach, int period, const channel::Wetland& wetland) {
    ChannelRecord& r = *reach.record;
    Routes& rt = net_.rt;
    const auto m = static_cast<std::size_t>(svc_.sg.SG_GetMonth(period) - 1);
    const float flow = rt.value(reach.primary, period);
    const float rain = channel::rainDepth(net_.rg.value(reach.rain, period), r.MAP);
    const channel::WetlandMonth w = channel::wetlandMonth(wetland, r.wetlandNow, flow, r.potentialEvap[m], rain);
    r.wetlandNow = w.storage;
    return rt.setValue(reach.primary, period, w.outflow) >= 1;
}

}  // namespace qavo
