// The reservoir month of one module: the reservoir's routes, its rainfile
// and the year's curve give the month's computation (reservoir/kernel.h)
// its inflow, demands, rain and capacity; the module writes back what the
// outflow routes and the spillage route carry and the storage of the month,
// writes each shortage into the Simulation Error Report, and has the return
// flows of the irrigation modules it feeds shrink with their abstractions.

#include <algorithm>
#include <array>
#include <string>

#include "catalogue/ids.h"
#include "network/network.h"
#include "reservoir/kernel.h"
#include "reservoir/reservoir.h"
#include "services/message.h"
#include "services/module_code.h"
#include "services/services.h"
#include "services/text.h"

namespace qavo {

namespace {

// Kinds of given flows (RT_HasDefFlows) and of route values (RT_GetValue).
constexpr int kFileFlows = 3;
constexpr int kMonthly = 2;
constexpr int kSupplied = 1;
constexpr int kDemand = 2;

// A line break within a line of the Simulation Error Report.
constexpr std::string_view kReportBreak = "\r\n";

// The irrigation module a route feeds: the number of its downstream end
// when that is an irrigation module (its code and a number above 0), else 0.
int irrigationModuleOf(Routes& rt, int route) {
    const std::string end = rt.RT_GetNDNString(route).trimmed();
    if (end.size() <= 2 || WITHIN(end, codeText(ModuleCode::RR)) == 0) return 0;
    int number = 0;
    int ok = 0;
    ATON(std::string_view(end).substr(2), number, ok);
    return ok == 1 && number > 0 ? number : 0;
}

}  // namespace

int Reservoir::RV_Calculate(int module, int period) {
    const int position = module == -1 ? 0 : Find(module);
    ReservoirRecord* rp = record(position);
    if (rp == nullptr) {
        msg()
            .clear()
            .text(txt::kReservoirCalculateError)
            .brk()
            .text(txt::kTheReservoirModule)
            .number(module)
            .text(txt::kReservoirDoesNotExist)
            .show(txt::kProgrammingError);
        return 0;
    }
    ReservoirRecord& r = *rp;
    SystemGlobals& sg = svc_.sg;
    const int p = period;
    const int month = sg.SG_GetMonth(p);
    const auto m = static_cast<std::size_t>(std::max(month, 1) - 1);

    reservoir::MonthInput in;
    if (!gatherInflow(r, position, p, in.inflow)) return 0;
    Outflows outflows{};
    if (!gatherDemands(r, position, p, m, outflows)) return 0;

    // The capacity and the area at full supply of the year.
    if (month == 1) {
        const int year = sg.SG_GetYear(p);
        r.fullCapacity = capacityAt(r, year);
        r.fullArea = areaAt(r, year);
    }

    r.monthlyStorages[m] = r.currentStorage;
    in.storage = r.currentStorage;
    in.area = r.currentArea;
    in.capacity = r.fullCapacity;
    in.fullArea = r.fullArea;
    in.power = r.power;
    in.potentialEvap = r.potentialEvap[m];
    in.rain = reservoir::rainDepth(net_.rg.RG_GetValue(r.rainfile, p), r.MAP);
    const reservoir::Month result = reservoir::month(in, reservoir::demands(outflows.demands()), r.failures);

    if (result.shortage) reportShortage(r, p, *result.shortage);
    bool ok = supplyOutflows(r, p, outflows, result);
    if (reservoir::adjustsReturnFlows(result) &&
        !adjustReturnFlows(r, p, outflows, result.shortage->calculatedFactor)) {
        ok = false;
    }
    // The spill, less the deficit, goes into the spillage route.
    const float spillage = reservoir::spillageFlow(result, net_.rt.RT_GetValue(r.spillRoute, p, kDemand));
    if (net_.rt.RT_SetValue(r.spillRoute, p, spillage) < 1) ok = false;

    r.currentArea = result.area;
    r.currentStorage = result.storage;
    r.monthlyStorages[m] = result.storage;
    if (p >= 1 && p <= kMaxPeriods) r.storages[static_cast<std::size_t>(p - 1)] = result.storage;
    return ok ? 1 : 0;
}

bool Reservoir::gatherInflow(ReservoirRecord& r, int position, int p, float& inflow) {
    Routes& rt = net_.rt;
    for (int i = 0; i < r.inflowCount && i < ReservoirRecord::kMaxRoutes; ++i) {
        const int route = r.inflows[static_cast<std::size_t>(i)];
        if (rt.RT_Exists(route) < 1) {
            msg()
                .heading(position)
                .text(txt::kReservoirInflowRoute)
                .number(route)
                .text(txt::kReservoirDoesNotExist)
                .show(txt::kProgrammingError);
            return false;
        }
        if (rt.RT_IsProcessed(route) < 1 && rt.RT_HasDefFlows(route) < 1) {
            msg()
                .heading(position)
                .text(txt::kReservoirInflowRoute)
                .number(route)
                .text(txt::kReservoirNotProcessed)
                .brk()
                .text(txt::kReservoirCalculateInflowFirst)
                .show(txt::kReservoirSequenceError);
            return false;
        }
        inflow += rt.RT_GetValue(route, p, kSupplied);
    }
    return true;
}

bool Reservoir::gatherDemands(ReservoirRecord& r, int position, int p, std::size_t m, Outflows& outflows) {
    Routes& rt = net_.rt;
    outflows.count = static_cast<std::size_t>(std::clamp(r.outflowCount, 0, ReservoirRecord::kMaxRoutes));
    for (std::size_t k = 0; k < outflows.count; ++k) {
        const int route = r.outflows[k];
        if (rt.RT_Exists(route) < 1) {
            msg()
                .heading(position)
                .text(txt::kReservoirOutflowRoute)
                .number(route)
                .text(txt::kReservoirDoesNotExist)
                .show(txt::kProgrammingError);
            return false;
        }
        reservoir::Outflow& o = outflows.routes[k];
        const int kind = rt.RT_HasDefFlows(route);
        if (kind == kFileFlows) {
            o = {reservoir::Demand::Defined, rt.RT_GetValue(route, p, kDemand)};
        } else if (kind == kMonthly) {
            // The route carries the abstraction the balance counts from now
            // on (a route stopped later in the month keeps it).
            r.monthlyStorages[m] = r.currentStorage;
            const float abstraction = reservoir::abstraction(rt.RT_GetValue(route, p, kDemand), r.currentStorage,
                                                             r.minStorages[k], r.restrictions[k]);
            rt.RT_SetValue(route, p, abstraction);
            o = {reservoir::Demand::Monthly, abstraction};
        } else if (rt.RT_IsProcessed(route) >= 1) {
            o = {reservoir::Demand::Calculated, rt.RT_GetValue(route, p, kSupplied)};
        } else if (route != r.spillRoute) {
            msg()
                .heading(position)
                .text(txt::kReservoirOutflowRoute)
                .number(route)
                .text(txt::kReservoirNotDefined)
                .brk()
                .text(txt::kReservoirCalculateOutflowFirst)
                .show(txt::kReservoirSequenceError);
            return false;
        } else {
            o = {reservoir::Demand::Passed, 0.0f};
        }
    }
    return true;
}

void Reservoir::reportShortage(const ReservoirRecord& r, int p, const reservoir::Shortage& s) {
    Messages& es = svc_.es;
    ErrorReport& er = svc_.er;
    Message(es)
        .clear()
        .value(kReportBreak)
        .glue()
        .text(txt::kReservoirBalanceModule)
        .number(r.number)
        .value(r.name.view())
        .glue()
        .value(kReportBreak)
        .glue()
        .text(txt::kReservoirBalanceError)
        .number(svc_.sg.SG_GetMonth(p))
        .text(txt::kReservoirOf)
        .number(svc_.sg.SG_GetYear(p));
    er.ES_WriteEF();
    const auto reportLines = [&](int first, int second) {
        Message(es).clear().text(first).glue().value(kReportBreak).glue().text(second);
        er.ES_WriteEF();
    };
    if (s.definedMet) {
        if (s.calculatedReduced) reportLines(txt::kNotEnough, txt::kCalculatedReduced);
    } else {
        reportLines(txt::kDefinedTooLarge, txt::kReservoirCalculatedZero);
        if (s.dry) reportLines(txt::kDry, txt::kDefinedZero);
    }
    es.ES_Clear();
}

bool Reservoir::supplyOutflows(ReservoirRecord& r, int p, const Outflows& outflows, const reservoir::Month& month) {
    Routes& rt = net_.rt;
    bool ok = true;
    for (std::size_t k = 0; k < outflows.count; ++k) {
        const int route = r.outflows[k];
        const reservoir::Outflow& o = outflows.routes[k];
        // In a shortage the other routes keep their share of what they carry.
        const bool shared = month.shortage && o.kind != reservoir::Demand::Defined;
        const float flow = shared ? rt.RT_GetValue(route, p, kSupplied) : 0.0f;
        const std::optional<float> after = reservoir::outflowAfter(month, o, flow);
        if (after && rt.RT_SetValue(route, p, *after) < 1) ok = false;
    }
    return ok;
}

bool Reservoir::adjustReturnFlows(const ReservoirRecord& r, int p, const Outflows& outflows, float factor) {
    // Every irrigation module is told, whatever the others answer.
    bool ok = true;
    for (std::size_t k = 0; k < outflows.count; ++k) {
        const int irrigation = irrigationModuleOf(net_.rt, r.outflows[k]);
        if (irrigation <= 0) continue;
        if (!adjustReturnFlow_ || adjustReturnFlow_(irrigation, factor, p) < 1) ok = false;
    }
    return ok;
}

}  // namespace qavo
