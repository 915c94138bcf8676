// The channel reach model: one month of one module. The reach gathers its
// inflows, serves the outflow routes with given demands first, then those
// whose demands were computed earlier in the month, loses its bed loss and
// hands the remainder to the primary outflow route; a wetland beside the
// reach takes its recharge from the primary outflow. Shortages go to the
// Simulation Error Report and into the failure counters.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "catalogue/ids.h"
#include "channel/channel.h"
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
        for (std::size_t m = 0; m < 12; ++m) r.potentialEvap[m] = r.evaporation[m] * r.panFactors[m];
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

    // The inflows: every inflow route must carry its value of the month.
    float inflow = 0.0f;
    for (int route : inflowRoutes(r)) {
        if (rt.RT_Exists(route) < 1) {
            msg()
                .heading(position)
                .text(txt::kChannelInflowRoute)
                .number(route)
                .text(txt::kChannelDoesNotExist)
                .show(txt::kProgrammingError);
            return 0;
        }
        if (rt.RT_IsProcessed(route) == 1 || rt.RT_HasDefFlows(route) == kFileFlows) {
            inflow += rt.RT_GetValue(route, period);
        } else {
            msg()
                .heading(position)
                .text(txt::kChannelInflowRoute)
                .number(route)
                .text(txt::kChannelNotProcessed)
                .brk()
                .text(txt::kChannelCalculateInflowFirst)
                .show(txt::kChannelSequenceErrorInflow);
            return 0;
        }
    }

    // The demands: given demands are served as they stand, the demands
    // computed earlier in the month as they were left on their routes.
    float demands = 0.0f;
    float defined = 0.0f;
    float calculated = 0.0f;
    for (int route : outflowRoutes(r)) {
        if (rt.RT_Exists(route) < 1) {
            msg()
                .heading(position)
                .text(txt::kOutflowRouteMissing)
                .number(route)
                .text(txt::kOutflowDoesNotExist)
                .show(txt::kProgrammingError);
            return 0;
        }
        const int kind = rt.RT_HasDefFlows(route);
        if (kind == kMonthlyAbstractions || kind == kFileFlows) {
            if (rt.RT_SetValue(route, period, rt.RT_GetValue(route, period, 2)) < 1) return 0;
            const float supplied = rt.RT_GetValue(route, period);
            demands += supplied;
            defined += supplied;
        } else if (rt.RT_IsProcessed(route) == 1) {
            const float supplied = rt.RT_GetValue(route, period);
            demands += supplied;
            calculated += supplied;
        } else if (route != r.primary) {
            msg()
                .heading(position)
                .text(txt::kChannelOutflowRoute)
                .number(route)
                .text(txt::kNotDefinedOrProcessed)
                .brk()
                .text(txt::kChannelCalculateOutflowFirst)
                .show(txt::kChannelSequenceErrorOutflow);
            return 0;
        }
    }

    if (rt.RT_Exists(r.primary) >= 1) {
        const float remainder = inflow - demands - r.bedLoss;
        if (remainder >= 0.0f) {
            if (rt.RT_SetValue(r.primary, period, remainder) < 1) return 0;
        } else if (!supplyFailure(r, period, inflow, defined, calculated)) {
            return 0;
        }
    }

    if (r.MAP > 0.001f) {
        // A reach without a rainfile has no rain for its wetland: the
        // wetland step is left out (the check warns of the missing
        // rainfile), as it is for a wetland without storage capacity.
        if (r.rainfile >= 1 && r.wetlandStorage > 0.0f && rt.RT_Exists(r.primary) >= 1) {
            if (!wetland(r, period)) return 0;
        }
    }
    return 1;
}

bool Channel::supplyFailure(ChannelRecord& r, int period, float inflow, float defined, float calculated) {
    Routes& rt = net_.rt;
    Messages& es = svc_.es;
    ErrorReport& er = svc_.er;
    const auto writeLine = [&](int id) {
        Message(es).clear().text(id);
        er.ES_WriteEF();
    };

    // The water left after the defined demands (the bed loss is not in it).
    const float left = inflow - defined;
    Message(es)
        .clear()
        .value(kReportBreak)
        .glue()
        .text(txt::kChannelBalanceModule)
        .number(r.number)
        .value(r.name.view());

    if (left < -0.0001f) {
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
        const auto kind = left < -0.01f ? ChannelRecord::kMajorDefined : ChannelRecord::kMinorDefined;
        if (count(r, kind)) {
            Message(es).clear().text(txt::kDefinedDeficit).real(std::fabs(left), 7, 3);
            er.ES_WriteEF();
        }
    }

    // Redistribution: the calculated demands get the water left in the
    // same ratio.
    float ratio = 0.0f;
    if (calculated > 0.0f) {
        ratio = std::clamp(left / calculated, 0.0f, 1.0f);
        int routes = 0;
        float sum = 0.0f;
        for (int route : outflowRoutes(r)) {
            // Routes with given demands (monthly defined abstractions or
            // defined flows) were served in full above and are counted in
            // the water left; scaling them again would lose water.
            if (rt.RT_HasDefFlows(route) >= kMonthlyAbstractions) continue;
            ++routes;
            const float supplied = rt.RT_GetValue(route, period) * ratio;
            if (rt.RT_SetValue(route, period, supplied) < 1) return false;
            sum += supplied;
        }
        if (routes > 0) {
            const bool major = (calculated - sum) / static_cast<float>(routes) > 0.009f;
            if (count(r, major ? ChannelRecord::kMajorCalculated : ChannelRecord::kMinorCalculated)) {
                writeLine(major ? txt::kChannelMajorCalculated : txt::kChannelMinorCalculated);
            }
            if (sum > left && sum > 0.0001f) {
                Message(es)
                    .clear()
                    .text(txt::kRedistributionFailed)
                    .glue()
                    .value(kReportBreak)
                    .glue()
                    .text(txt::kRedistributedFlow)
                    .real(sum, 6, 3)
                    .gap(2)
                    .text(txt::kChannelAvailable)
                    .real(left, 6, 3);
                er.ES_WriteEF();
            }
        }
    }
    es.ES_Clear();

    if (rt.RT_SetValue(r.primary, period, 0.0f) < 1) return false;

    // The irrigation modules fed by the reach return less in the same ratio.
    for (int route : outflowRoutes(r)) {
        const int irrigation = irrigationModuleOf(rt.RT_GetNDNString(route));
        if (irrigation < 1) continue;
        if (!adjustReturnFlow_ || adjustReturnFlow_(irrigation, ratio, period) < 1) return false;
    }
    return true;
}

bool Channel::wetland(ChannelRecord& r, int period) {
    Routes& rt = net_.rt;
    const int m = svc_.sg.SG_GetMonth(period);
    const float B = r.wetlandStorage;
    const float C = r.wetlandArea;
    const float K = r.recharge;
    float& W = r.wetlandNow;
    const float Q = rt.RT_GetValue(r.primary, period);

    // Rain and net evaporation over the wetland, mm.
    const float P = net_.rg.RG_GetValue(r.rainfile, period) * r.MAP * 0.01f;
    const float E = r.potentialEvap[static_cast<std::size_t>(m - 1)] - P;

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
    W = W + R - Ev;
    if (W < 0.0f) W = 0.0f;

    return rt.RT_SetValue(r.primary, period, Q - R > 0.0001f ? Q - R : 0.0f) >= 1;
}

}  // namespace qavo
