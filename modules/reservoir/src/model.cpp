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
    std::optional<Dam> found = dam(module);
    if (!found) {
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
    return calculate(*found, period);
}

std::optional<Reservoir::Dam> Reservoir::dam(int module) {
    const int position = module == -1 ? 0 : Find(module);
    ReservoirRecord* r = record(position);
    if (r == nullptr) return std::nullopt;
    Routes& rt = net_.rt;
    Dam out;
    out.record = r;
    out.position = position;
    out.inCount = static_cast<std::size_t>(std::clamp(r->inflowCount, 0, ReservoirRecord::kMaxRoutes));
    for (std::size_t i = 0; i < out.inCount; ++i) out.inflows[i] = rt.series(r->inflows[i]);
    out.outCount = static_cast<std::size_t>(std::clamp(r->outflowCount, 0, ReservoirRecord::kMaxRoutes));
    for (std::size_t k = 0; k < out.outCount; ++k) out.outflows[k] = rt.series(r->outflows[k]);
    out.spill = rt.series(r->spillRoute);
    out.rain = net_.rg.series(r->rainfile);
    return out;
}

int Reservoir::calculate(Dam& dam, int period) {
    ReservoirRecord& r = *dam.record;
    SystemGlobals& sg = svc_.sg;
    Routes& rt = net_.rt;
    const int p = period;
    const int month = sg.SG_GetMonth(p);
    const auto m = static_cast<std::size_t>(std::max(month, 1) - 1);

    reservoir::MonthInput in;
    if (!gatherInflow(dam, p, in.inflow)) return 0;
    Outflows outflows{};
    if (!gatherDemands(dam, p, m, outflows)) return 0;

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
    in.rain = reservoir::rainDepth(net_.rg.value(dam.rain, p), r.MAP);
    const reservoir::Month result = reservoir::month(in, reservoir::demands(outflows.demands()), r.failures);

    if (result.shortage) reportShortage(r, p, *result.shortage);
    bool ok = supplyOutflows(dam, p, outflows, result);
    if (reservoir::adjustsReturnFlows(result) &&
        !adjustReturnFlows(dam, p, outflows, result.shortage->calculatedFactor)) {
        ok = false;
    }
    // The spill, less the deficit, goes into the spillage route.
    const float spillage = reservoir::spillageFlow(result, rt.value(dam.spill, p, kDemand));
    if (rt.setValue(dam.spill, p, spillage) < 1) ok = false;

    r.currentArea = result.area;
    r.currentStorage = result.storage;
    r.monthlyStorages[m] = result.storage;
    if (p >= 1 && p <= kMaxPeriods) r.storages[static_cast<std::size_t>(p - 1)] = result.storage;
    return ok ? 1 : 0;
}

inline bool Reservoir::gatherInflow(const Dam& dam, int p, float& inflow) {
    Routes& rt = net_.rt;
    for (std::size_t i = 0; i < dam.inCount; ++i) {
        const RouteSeries& route = dam.inflows[i];
        if (!route.exists() || (rt.isProcessed(route) < 1 && rt.hasDefFlows(route) < 1)) {
            inflowRefused(dam, route);
            return false;
        }
        inflow += rt.value(route, p, kSupplied);
    }
    return true;
}

void Reservoir::inflowRefused(const Dam& dam, const RouteSeries& route) {
    static constexpr RefusedRouteTexts kTexts{txt::kReservoirInflowRoute, txt::kReservoirDoesNotExist,
                                             txt::kReservoirInflowRoute, txt::kReservoirNotProcessed,
                                             txt::kReservoirCalculateInflowFirst, txt::kReservoirSequenceError};
    routeRefused(dam.position, route.route, route.exists(), kTexts);
}

inline bool Reservoir::gatherDemands(const Dam& dam, int p, std::size_t m, Outflows& outflows) {
    ReservoirRecord& r = *dam.record;
    Routes& rt = net_.rt;
    outflows.count = dam.outCount;
    for (std::size_t k = 0; k < outflows.count; ++k) {
        const RouteSeries& route = dam.outflows[k];
        if (!route.exists()) {
            outflowRefused(dam, route);
            return false;
        }
        reservoir::Outflow& o = outflows.routes[k];
        const int kind = rt.hasDefFlows(route);
        if (kind == kFileFlows) {
            o = {reservoir::Demand::Defined, rt.value(route, p, kDemand)};
        } else if (kind == kMonthly) {
            // The route carries the abstraction the balance counts from now
            // on (a route stopped later in the month keeps it).
            r.monthlyStorages[m] = r.currentStorage;
            const float abstraction = reservoir::abstraction(rt.value(route, p, kDemand), r.currentStorage,
                                                             r.minStorages[k], r.restrictions[k]);
            rt.setValue(route, p, abstraction);
            o = {reservoir::Demand::Monthly, abstraction};
        } else if (rt.isProcessed(route) >= 1) {
            o = {reservoir::Demand::Calculated, rt.value(route, p, kSupplied)};
        } else if (route.route != r.spillRoute) {
            outflowRefused(dam, route);
            return false;
        } else {
            o = {reservoir::Demand::Passed, 0.0f};
        }
    }
    return true;
}

void Reservoir::outflowRefused(const Dam& dam, const RouteSeries& route) {
    static constexpr RefusedRouteTexts kTexts{txt::kReservoirOutflowRoute, txt::kReservoirDoesNotExist,
                                             txt::kReservoirOutflowRoute, txt::kReservoirNotDefined,
                                             txt::kReservoirCalculateOutflowFirst, txt::kReservoirSequenceError};
    routeRefused(dam.position, route.route, route.exists(), kTexts);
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

inline bool Reservoir::supplyOutflows(const Dam& dam, int p, const Outflows& outflows, const reservoir::Month& month) {
    Routes& rt = net_.rt;
    bool ok = true;
    for (std::size_t k = 0; k < outflows.count; ++k) {
        const RouteSeries& route = dam.outflows[k];
        const reservoir::Outflow& o = outflows.routes[k];
        // In a shortage the other routes keep their share of what they carry.
        const bool shared = month.shortage && o.kind != reservoir::Demand::Defined;
        const float flow = shared ? rt.value(route, p, kSupplied) : 0.0f;
        const std::optional<float> after = reservoir::outflowAfter(month, o, flow);
        if (after && rt.setValue(route, p, *after) < 1) ok = false;
    }
    return ok;
}

bool Reservoir::adjustReturnFlows(Dam& dam, int p, const Outflows& outflows, float factor) {
    // Every irrigation module is told, whatever the others answer.
    bool ok = true;
    for (std::size_t k = 0; k < outflows.count; ++k) {
        int& fed = dam.fed[k];
        if (fed < 0) fed = irrigationModuleOf(net_.rt, dam.outflows[k].route);
        const int irrigation = fed;
        if (irrigation <= 0) continue;
        if (!adjustReturnFlow_ || adjustReturnFlow_(irrigation, factor, p) < 1) ok = false;
    }
    return ok;
}

}  // namespace qavo
