// The reservoir model: one month of one reservoir module.
//
// The month's inflow, less the demands of the outflow routes and the net
// evaporation from the water surface, is added to the storage. A storage
// above the full supply capacity spills into the spillage route; a storage
// below 0 is a shortage, in which the defined demands (routes with defined
// flows from a file) are served first and the calculated demands (monthly
// defined abstractions, irrigation abstractions and other computed routes)
// get what is left; each shortage is written into the Simulation Error
// Report and counted as a minor or a major supply failure.
//
// A monthly-abstraction route receives its demand times the restriction
// multiplier that the balance counted, whatever the storage does, so that
// the water the route carries is the water taken from the reservoir.
//
// All arithmetic is in 32-bit reals, in the order the formulas are written.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "catalogue/ids.h"
#include "network/network.h"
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

// A shortfall up to this volume is a minor failure, above it a major one.
constexpr float kMinorShortfall = 0.009f;
// Defined demands up to this volume are not scaled.
constexpr float kNoDefinedDemand = 1.0E-4f;
// A factor this close to 1 leaves the irrigation return flows as they are.
constexpr float kFactorTolerance = 1.0E-5f;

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

void Reservoir::count(ReservoirRecord& r, ReservoirRecord::Failure kind) {
    std::uint8_t& c = r.failures[static_cast<std::size_t>(kind)];
    if (c < ReservoirRecord::kCounterLimit) ++c;
}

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
    Routes& rt = net_.rt;
    SystemGlobals& sg = svc_.sg;
    const int p = period;
    const int month = sg.SG_GetMonth(p);
    const auto m = static_cast<std::size_t>(std::max(month, 1) - 1);

    // Inflow.
    float Q = 0.0f;
    for (int i = 0; i < r.inflowCount && i < ReservoirRecord::kMaxRoutes; ++i) {
        const int route = r.inflows[static_cast<std::size_t>(i)];
        if (rt.RT_Exists(route) < 1) {
            msg()
                .heading(position)
                .text(txt::kReservoirInflowRoute)
                .number(route)
                .text(txt::kReservoirDoesNotExist)
                .show(txt::kProgrammingError);
            return 0;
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
            return 0;
        }
        Q += rt.RT_GetValue(route, p, kSupplied);
    }

    // Demands. The kind of each outflow route is kept for the month.
    const int outCount = std::clamp(r.outflowCount, 0, ReservoirRecord::kMaxRoutes);
    std::array<int, ReservoirRecord::kMaxRoutes> kinds{};
    float D = 0.0f;
    float Dd = 0.0f;
    float Dc = 0.0f;
    float fc = 0.0f;
    float fd = 1.0f;
    for (int i = 0; i < outCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const int route = r.outflows[k];
        if (rt.RT_Exists(route) < 1) {
            msg()
                .heading(position)
                .text(txt::kReservoirOutflowRoute)
                .number(route)
                .text(txt::kReservoirDoesNotExist)
                .show(txt::kProgrammingError);
            return 0;
        }
        kinds[k] = rt.RT_HasDefFlows(route);
        if (kinds[k] == kFileFlows) {
            const float demand = rt.RT_GetValue(route, p, kDemand);
            D += demand;
            Dd += demand;
        } else if (kinds[k] == kMonthly) {
            r.monthlyStorages[m] = r.currentStorage;
            const float multiplier = r.currentStorage <= r.minStorages[k] ? r.restrictions[k] : 1.0f;
            const float abstraction = rt.RT_GetValue(route, p, kDemand) * multiplier;
            rt.RT_SetValue(route, p, abstraction);
            D += abstraction;
            Dc += abstraction;
        } else if (rt.RT_IsProcessed(route) >= 1) {
            const float supplied = rt.RT_GetValue(route, p, kSupplied);
            D += supplied;
            Dc += supplied;
        } else if (route != r.spillRoute) {
            msg()
                .heading(position)
                .text(txt::kReservoirOutflowRoute)
                .number(route)
                .text(txt::kReservoirNotDefined)
                .brk()
                .text(txt::kReservoirCalculateOutflowFirst)
                .show(txt::kReservoirSequenceError);
            return 0;
        }
    }

    // The capacity and the area at full supply of the year.
    if (month == 1) {
        const int year = sg.SG_GetYear(p);
        r.fullCapacity = capacityAt(r, year);
        r.fullArea = areaAt(r, year);
    }

    // Evaporation less rain on the water surface.
    const float S0 = r.currentStorage;
    r.monthlyStorages[m] = S0;
    const float rain = net_.rg.RG_GetValue(r.rainfile, p) * r.MAP * 0.01f;
    const float E = r.potentialEvap[m] - rain;
    const float V = r.currentArea * E * 0.001f;

    const float S = Q + S0 - D - V;
    const float C = r.fullCapacity;
    float storage = 0.0f;
    float spill = 0.0f;
    float deficit = 0.0f;
    bool ok = true;

    // Every route with a demand of its own gets it: a defined-flows route
    // its demand, a monthly-abstraction route the abstraction the balance
    // counted (set above); the other routes keep what they carry.
    const auto supplyDemands = [&] {
        for (int i = 0; i < outCount; ++i) {
            const auto k = static_cast<std::size_t>(i);
            if (kinds[k] != kFileFlows) continue;
            const int route = r.outflows[k];
            if (rt.RT_SetValue(route, p, rt.RT_GetValue(route, p, kDemand)) < 1) ok = false;
        }
    };

    if (S > C) {
        spill = S - C;
        storage = C;
        r.currentArea = r.fullArea;
        supplyDemands();
    } else if (S >= 0.0f) {
        storage = S;
        r.currentArea = C <= 0.0f ? 0.0f : r.fullArea * std::pow(S / C, r.power);
        supplyDemands();
    } else {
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
            .number(month)
            .text(txt::kReservoirOf)
            .number(sg.SG_GetYear(p));
        er.ES_WriteEF();
        const auto reportLines = [&](int first, int second) {
            Message(es).clear().text(first).glue().value(kReportBreak).glue().text(second);
            er.ES_WriteEF();
        };

        float A = Q + S0 - V;
        if (Dd <= A) {
            A = A - Dd;
            if (Dc > 0.0f) {
                reportLines(txt::kNotEnough, txt::kCalculatedReduced);
                fc = A / Dc;
            }
            fd = 1.0f;
            count(r, Dc - A <= kMinorShortfall ? ReservoirRecord::kMinorCalculated : ReservoirRecord::kMajorCalculated);
        } else {
            reportLines(txt::kDefinedTooLarge, txt::kReservoirCalculatedZero);
            count(r, Dd - A <= kMinorShortfall ? ReservoirRecord::kMinorDefined : ReservoirRecord::kMajorDefined);
            if (A <= 0.0f) {
                reportLines(txt::kDry, txt::kDefinedZero);
                fd = 0.0f;
            } else if (Dd > kNoDefinedDemand) {
                fd = A / Dd;
            }
            fc = 0.0f;
        }
        es.ES_Clear();

        for (int i = 0; i < outCount; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const int route = r.outflows[k];
            float value = 0.0f;
            if (kinds[k] == kFileFlows) {
                value = rt.RT_GetValue(route, p, kDemand) * fd;
            } else {
                value = A <= 0.0f ? 0.0f : rt.RT_GetValue(route, p, kSupplied) * fc;
            }
            if (rt.RT_SetValue(route, p, value) < 1) ok = false;
        }

        if (std::fabs(fc - 1.0f) > kFactorTolerance) {
            for (int i = 0; i < outCount; ++i) {
                const int irrigation = irrigationModuleOf(rt, r.outflows[static_cast<std::size_t>(i)]);
                if (irrigation <= 0) continue;
                if (!adjustReturnFlow_ || adjustReturnFlow_(irrigation, fc, p) < 1) ok = false;
            }
        }

        spill = 0.0f;
        deficit = -S;
        storage = 0.0f;
        r.currentArea = 0.0f;
    }

    // The spill, less the deficit, goes into the spillage route.
    float flow = rt.RT_GetValue(r.spillRoute, p, kDemand) + spill - deficit;
    if (flow < 0.0f) flow = 0.0f;
    if (rt.RT_SetValue(r.spillRoute, p, flow) < 1) ok = false;

    r.currentStorage = storage;
    r.monthlyStorages[m] = storage;
    if (p >= 1 && p <= kMaxPeriods) r.storages[static_cast<std::size_t>(p - 1)] = storage;
    return ok ? 1 : 0;
}

}  // namespace qavo
