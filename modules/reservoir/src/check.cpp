// The reservoir module check, the reset that prepares every reservoir for a
// run, and the year/area/capacity curve as the model reads it.

#include <algorithm>
#include <functional>
#include <string_view>

#include "catalogue/ids.h"
#include "network/network.h"
#include "reservoir/kernel.h"
#include "reservoir/reservoir.h"
#include "services/interpolate.h"
#include "services/services.h"

namespace qavo {

namespace {

// Irrigation abstraction routes (RT_HasDefFlows).
constexpr int kIrrigationRoute = 1;

// The limits of the check and the reset, as the model knows them.
constexpr float kMinMap = 0.5f;
constexpr float kMinEvaporation = 1.001f;
constexpr float kNoCapacity = 1.0E-4f;   // the dam does not exist yet
constexpr float kBuilt = 1.0E-5f;        // the first curve point of a built dam
constexpr float kGivenStorage = -0.05f;  // a starting storage at or above this was given

}  // namespace

// ---------------------------------------------------------------- the curve

float Reservoir::curveValue(const ReservoirRecord& r, const std::array<YearValue, ReservoirRecord::kMaxPoints>& table,
                            int year) {
    const int n = std::clamp(r.curveCount, 0, ReservoirRecord::kMaxPoints);
    // Before its first curve year the reservoir does not exist yet.
    if (n == 0 || year < table[0].year) return 0.0f;
    return Interpolate(svc_.es, n, table, year, kLinear, r.name.trimmed());
}

float Reservoir::capacityAt(const ReservoirRecord& r, int year) { return curveValue(r, r.capacity, year); }

float Reservoir::areaAt(const ReservoirRecord& r, int year) { return curveValue(r, r.area, year); }

// ---------------------------------------------------------------- check

int Reservoir::RV_Check(int module, std::optional<std::string_view> report) {
    const int position = module >= 1 && module <= 9999 ? Find(module) : 0;
    if (module < 1 || module > 9999) {
        msg().heading(position).text(txt::kReservoirInvalidNumber).number(module).show(txt::kReservoirCheckTitle);
        return 0;
    }
    ReservoirRecord* rp = record(position);
    if (position < 1 || rp == nullptr) {
        msg()
            .heading(position)
            .text(txt::kReservoirInvalidNumber)
            .number(module)
            .brk()
            .text(txt::kReservoirNoSuchModule)
            .show(txt::kReservoirCheckTitle);
        return 0;
    }
    ReservoirRecord& r = *rp;
    Routes& rt = net_.rt;

    const auto fail = [&](const std::function<void(Msg&)>& body) {
        Msg m = msg();
        m.heading(position);
        body(m);
        m.show(txt::kModuleInputError);
        r.valid = 0;
        return 0;
    };

    if (r.inflowCount < 1) return fail([](Msg& m) { m.text(txt::kNoInflow); });
    if (r.outflowCount < 1) return fail([](Msg& m) { m.text(txt::kNoOutflow); });
    const auto outflows = firstRoutes(r.outflows, r.outflowCount);
    const bool spillIsOutflow = std::find(outflows.begin(), outflows.end(), r.spillRoute) != outflows.end();
    if (!spillIsOutflow || rt.RT_HasDefFlows(r.spillRoute) == kIrrigationRoute) {
        return fail([](Msg& m) { m.text(txt::kIllegalSpillage); });
    }
    if (r.MAP <= kMinMap) return fail([](Msg& m) { m.text(txt::kReservoirNoMap); });
    if (r.rainfile < 1) return fail([](Msg& m) { m.text(txt::kReservoirNoRainfile); });
    const auto suspect = std::count_if(r.evaporation.begin(), r.evaporation.end(),
                                       [](float e) { return e < kMinEvaporation; });
    if (suspect == 1) return fail([](Msg& m) { m.text(txt::kReservoirOneSuspect); });
    if (suspect > 1) {
        return fail([&](Msg& m) {
            m.text(txt::kReservoirFound).number(static_cast<int>(suspect)).text(txt::kReservoirSuspectValues);
        });
    }
    if (r.curveCount < 2) {
        return fail([&](Msg& m) {
            m.text(txt::kReservoirOnlyHas)
                .number(r.curveCount)
                .text(txt::kReservoirCurvePoint)
                .brk()
                .text(txt::kReservoirTwoOrMore);
        });
    }
    const int last = std::min(r.curveCount, ReservoirRecord::kMaxPoints) - 1;
    if (r.capacity[static_cast<std::size_t>(last)].year < svc_.sg.SG_GetEndYear()) {
        return fail([](Msg& m) {
            m.text(txt::kReservoirCurveStart)
                .brk()
                .text(txt::kReservoirCurveStartYear)
                .brk()
                .text(txt::kReservoirCurveEnd);
        });
    }

    r.valid = 1;
    if (report && *report == "Y") {
        msg()
            .heading(position)
            .text(txt::kReservoirValid)
            .brk()
            .text(txt::kReservoirStillErrors)
            .show(txt::kReservoirCheckTitle);
    }
    return 1;
}

// ---------------------------------------------------------------- reset

void Reservoir::resetModule(ReservoirRecord& r) {
    const int start = svc_.sg.SG_GetStartYear();
    if (r.defaultStorage != 0) r.startingStorage = -1.0f;

    if (r.startingStorage >= kGivenStorage) {
        // A storage from the module file or the editor.
        int year = start;
        float capacity = capacityAt(r, year);
        if (capacity < kNoCapacity) {
            // The dam does not exist yet at the start: the storage is the one
            // it starts with once it is built.
            const int n = std::clamp(r.curveCount, 0, ReservoirRecord::kMaxPoints);
            for (int i = 0; i < n; ++i) {
                if (r.capacity[static_cast<std::size_t>(i)].value > kBuilt) {
                    year = r.capacity[static_cast<std::size_t>(i)].year;
                    capacity = capacityAt(r, year);
                    break;
                }
            }
        }
        r.fullCapacity = capacity;
        r.fullArea = areaAt(r, year);
        if (r.startingStorage > capacity) {
            r.startingStorage = capacity;
            msg().heading(Find(r.number)).text(txt::kAboveFsv).brk().text(txt::kSetToFsv).show(txt::kWarning);
        }
        r.currentStorage = r.startingStorage;
        // Without a capacity the ratio has no value: the area is 0.
        r.currentArea =
            capacity > 0.0f ? reservoir::surfaceArea(r.startingStorage, capacity, r.fullArea, r.power) : 0.0f;
        if (start < year) {
            r.currentStorage = 0.0f;
            r.currentArea = 0.0f;
        }
    } else {
        // The default: half full at the simulation start.
        const float capacity = capacityAt(r, start);
        const reservoir::Start half = reservoir::halfFull(capacity, areaAt(r, start), r.power);
        r.currentStorage = half.storage;
        r.startingStorage = r.currentStorage;
        r.currentArea = half.area;
    }
    r.potentialEvap = reservoir::potentialEvaporation(r.evaporation, r.panFactors);
}

void Reservoir::clearRunState(ReservoirRecord& r) {
    r.failures = {};
    r.potentialEvap = reservoir::potentialEvaporation(r.evaporation, r.panFactors);
    r.currentStorage = 0.0f;
    r.currentArea = 0.0f;
    r.fullCapacity = 0.0f;
}

int Reservoir::RV_Reset() {
    for (int p = 1; p <= allocated(); ++p) clearRunState(*record(p));
    for (int p = 1; p <= GetCount(); ++p) resetModule(*record(p));
    return 1;
}

void Reservoir::resetRead(ReservoirRecord& r) {
    // While a network file's modules are read one after another nothing
    // else changes the reservoirs read before: they are as their own reset
    // left them, and only the module just read is settled.
    if (!net_.state.loadingModules) {
        RV_Reset();
        return;
    }
    clearRunState(r);
    const int position = r.number >= 1 ? Find(r.number) : 0;
    if (position >= 1 && position <= GetCount() && record(position) == &r) resetModule(r);
}

}  // namespace qavo
