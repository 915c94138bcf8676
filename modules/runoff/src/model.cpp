// The runoff model of the runoff family: the reset before a run and the
// whole-period calculation of one runoff module. The model itself is the
// runoff kernel (runoff/kernel.h); this file gathers its inputs from the
// module record, the rainfile and the year tables, and writes what it gives
// into the routes, with the progress bar and the negative-runoffs message.

#include <algorithm>
#include <array>
#include <span>

#include "catalogue/ids.h"
#include "network/network.h"
#include "resources/ids/run_dialogs.h"
#include "runoff/kernel.h"
#include "runoff/runoff.h"
#include "services/globals.h"
#include "services/interpolate.h"
#include "services/services.h"

namespace qavo {

namespace {

// The progress of period p of np in percent, cut to a whole number; the
// last period gives 100.
int progressPercent(int p, int np) {
    return static_cast<int>((static_cast<long long>(p) * 100) / np);
}

// A year table as the interpolation takes it.
std::array<YearValue, RunoffYearTable::kMaxPairs> pairsOf(const RunoffYearTable& t) {
    std::array<YearValue, RunoffYearTable::kMaxPairs> pairs{};
    for (int k = 0; k < RunoffYearTable::kMaxPairs; ++k) {
        pairs[static_cast<std::size_t>(k)] = {t.years[static_cast<std::size_t>(k)],
                                              t.values[static_cast<std::size_t>(k)]};
    }
    return pairs;
}

// The value of a year table for a year: 0 when the table is empty. An
// interpolation error is told in its box and gives 0.
float tableValue(Prompter& ui, const RunoffYearTable& t, int year, int mode, const FixedText& moduleName) {
    if (t.count <= 0) return 0.0f;
    const auto pairs = pairsOf(t);
    const int n = std::min(t.count, RunoffYearTable::kMaxPairs);
    return Interpolate(ui, n, pairs, year, mode, moduleName.view());
}

// Takes note that something would have been told, and tells nobody.
class Silent final : public Prompter {
public:
    void Tell(std::string_view, std::string_view) override { told = true; }
    std::string GetYN(std::string_view defaultAnswer, std::string_view, std::string_view) override {
        told = true;
        return std::string(defaultAnswer);
    }
    bool told = false;
};

// The percentages of progress of a whole period, each once, in order, as
// the months are done.
void tellProgress(int np, const std::function<void(int percent)>& progress) {
    if (!progress) return;
    int last = -1;
    for (int p = 1; p <= np; ++p) {
        const int percent = progressPercent(p, np);
        if (percent != last) {
            progress(percent);
            last = percent;
        }
    }
}


runoff::Catchment catchmentOf(const RunoffRecord& r) {
    runoff::Catchment c;
    c.p = {r.POW, r.SL, r.ST, r.FT, r.GW, r.ZMIN, r.ZMAX, r.PI, r.TL, r.GL, r.R};
    c.area = r.area;
    c.evaporation = r.evaporation;
    c.panFactors = r.panFactors;
    return c;
}

runoff::Derived derivedOf(const RunoffRecord& r) {
    runoff::Derived d;
    d.GL = r.GL;
    d.groundwaterShare = r.groundwaterShare;
    d.subsurfaceCoefficient = r.subsurfaceCoefficient;
    d.potentialEvap = r.potentialEvap;
    d.evapSlope = r.evapSlope;
    d.evapOffset = r.evapOffset;
    return d;
}

runoff::SoilState stateOf(const RunoffRecord& r) {
    return {r.soilMoisture, r.subsurfaceFlow, r.groundwaterOutflow, r.soilOutflowAboveGw};
}

void keepState(RunoffRecord& r, const runoff::SoilState& s) {
    r.soilMoisture = s.soilMoisture;
    r.subsurfaceFlow = s.subsurfaceFlow;
    r.groundwaterOutflow = s.groundwaterOutflow;
    r.soilOutflowAboveGw = s.soilOutflowAboveGw;
}

}  // namespace

int Runoff::RU_Reset() {
    for (int position = 1; position <= allocated(); ++position) {
        RunoffRecord& r = *record(position);
        const runoff::Start start = runoff::prepare(catchmentOf(r));
        const runoff::Derived& d = start.derived;
        // The lag rule's groundwater lag stays in the record.
        r.GL = d.GL;
        r.groundwaterShare = d.groundwaterShare;
        r.subsurfaceCoefficient = d.subsurfaceCoefficient;
        r.potentialEvap = d.potentialEvap;
        r.evapSlope = d.evapSlope;
        r.evapOffset = d.evapOffset;
        keepState(r, start.state);
    }
    return 1;
}

int Runoff::RU_Calculate(int module) { return RU_Calculate(module, std::function<void(int)>{}); }

int Runoff::RU_Calculate(int module, kit::Dialog* progress) {
    if (progress == nullptr) return RU_Calculate(module);
    return RU_Calculate(module, [progress](int percent) { progress->setProgress(dlg::progress::kRunoffBar, percent); });
}

int Runoff::RU_Calculate(int module, const std::function<void(int percent)>& progress) {
    // A spare record carries number -1: no module has a number below 1.
    RunoffRecord* found = module >= 1 ? recordFor(module) : nullptr;
    if (found == nullptr) {
        msg()
            .clear()
            .text(txt::kRunoffCalculateError)
            .brk()
            .text(txt::kTheRunoffModule)
            .number(module)
            .text(txt::kRunoffDoesNotExist)
            .show(txt::kProgrammingError);
        return 0;
    }
    RunoffRecord& r = *found;

    r.subSteps = runoff::kSubSteps;
    r.subStepLength = runoff::kSubStepLength;

    const int startYear = svc_.sg.SG_GetStartYear();
    const int np = std::clamp((svc_.sg.SG_GetEndYear() - startYear) * 12 + 12, 0, kMaxPeriods);

    int lastProgress = -1;
    const runoff::Inputs in{
        .afforestedArea = [&](int year) { return tableValue(svc_.es, r.afforestation, year, kLinear, r.name); },
        .pavedShare = [&](int year) { return tableValue(svc_.es, r.paved, year, kGeometric, r.name); },
        .rainfall = [&](int p) { return net_.rg.RG_GetValue(r.rainfile, p) * r.MAP * 0.01f; },
        .monthDone =
            [&](int p) {
                if (!progress) return;
                const int percent = progressPercent(p, np);
                if (percent != lastProgress) {
                    progress(percent);
                    lastProgress = percent;
                }
            },
    };
    runoff::SoilState state = stateOf(r);
    const runoff::PeriodFlows flows = runoff::calculate(catchmentOf(r), derivedOf(r), state, startYear, np, in);
    keepState(r, state);

    const int routes = std::clamp(r.routeCount, 0, RunoffRecord::kMaxRoutes);
    const runoff::RouteShares shares =
        runoff::shareAmongRoutes(flows, std::span<const float>(r.percentages.data(), static_cast<std::size_t>(routes)));
    for (int p = 1; p <= np; ++p) {
        for (int k = 0; k < routes; ++k) net_.rt.RT_SetValue(r.routes[static_cast<std::size_t>(k)], p, shares.at(p, k));
    }

    if (shares.negatives > 0) negativeRunoffs(shares.negatives);
    return 1;
}

void Runoff::negativeRunoffs(int count) {
    msg()
        .clear()
        .text(txt::kRunoffThereWere)
        .number(count)
        .text(txt::kNegativeRunoffs)
        .brk()
        .text(txt::kCheckParameters)
        .show(txt::kSimulationError);
}

// ---------------------------------------------------------------- computed apart

std::optional<Runoff::Apart> Runoff::prepareApart(int module) {
    RunoffRecord* found = module >= 1 ? recordFor(module) : nullptr;
    if (found == nullptr) return std::nullopt;
    Apart a;
    a.module = module;
    a.record = found;
    a.startYear = svc_.sg.SG_GetStartYear();
    a.periods = std::clamp((svc_.sg.SG_GetEndYear() - a.startYear) * 12 + 12, 0, kMaxPeriods);
    a.rain = net_.rg.series(found->rainfile);
    a.routeCount = std::clamp(found->routeCount, 0, RunoffRecord::kMaxRoutes);
    a.plain = a.rain.values == nullptr;
    a.routes.resize(static_cast<std::size_t>(a.routeCount));
    for (int k = 0; k < a.routeCount; ++k) {
        RouteSeries& s = a.routes[static_cast<std::size_t>(k)] = net_.rt.series(found->routes[static_cast<std::size_t>(k)]);
        // Only a route of its own: no other module writes it meanwhile.
        if (!s.exists() || s.record->upCode != ModuleCode::RU || s.record->upNumber != module) a.plain = true;
    }
    return a;
}

bool Runoff::computeApart(Apart& a) const {
    a.computed = false;
    if (a.plain) return false;
    const RunoffRecord& r = *a.record;
    Silent silent;
    bool missingRain = false;
    const float* rain = a.rain.values;
    const float map = r.MAP;
    const runoff::Inputs in{
        .afforestedArea = [&](int year) { return tableValue(silent, r.afforestation, year, kLinear, r.name); },
        .pavedShare = [&](int year) { return tableValue(silent, r.paved, year, kGeometric, r.name); },
        .rainfall =
            [&](int p) {
                const float v = rain[p - 1];
                if (v < -999.0f) missingRain = true;
                return v * map * 0.01f;
            },
        .monthDone = {},
    };
    runoff::SoilState state = stateOf(r);
    const runoff::PeriodFlows flows = runoff::calculate(catchmentOf(r), derivedOf(r), state, a.startYear, a.periods, in);
    if (silent.told || missingRain) return false;

    const runoff::RouteShares shares = runoff::shareAmongRoutes(
        flows, std::span<const float>(r.percentages.data(), static_cast<std::size_t>(a.routeCount)));
    // Route by route (where one route came twice, the later share of a
    // period stands, as period by period). The processed marks of routes
    // lie side by side for every route of the network, so each is set once,
    // not with every period, while other modules are computed beside.
    for (int k = 0; k < a.routeCount; ++k) {
        const RouteSeries& s = a.routes[static_cast<std::size_t>(k)];
        for (int p = 1; p <= a.periods; ++p) s.supplied[p - 1] = shares.at(p, k);
        if (a.periods >= 1) *s.processed = 1;
    }
    a.state = state;
    a.negatives = shares.negatives;
    a.computed = true;
    return true;
}

int Runoff::finishApart(Apart& a, const std::function<void(int percent)>& progress) {
    if (!a.computed) return RU_Calculate(a.module, progress);
    RunoffRecord& r = *a.record;
    r.subSteps = runoff::kSubSteps;
    r.subStepLength = runoff::kSubStepLength;
    tellProgress(a.periods, progress);
    keepState(r, a.state);
    if (a.negatives > 0) negativeRunoffs(a.negatives);
    return 1;
}

}  // namespace qavo
