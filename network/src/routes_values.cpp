// The value store of the routes: supplied flows, demands and monthly defined
// abstractions by Time Period, the processed mark, the kind of given flows a
// route carries, and the reset before a run.

#include <algorithm>

#include "catalogue/ids.h"
#include "network/network.h"

namespace qavo {

namespace {

bool validPeriod(int p) { return p >= 1 && p <= kMaxPeriods; }
std::size_t slot(int p) { return static_cast<std::size_t>(p - 1); }

}  // namespace

float Routes::RT_GetValue(int route, int period, int kind) {
    float value = kMissing;
    if (kind < 1 || kind > 3) {
        clear();
        add(txt::kGetValueError, 0);
        brk();
        add(txt::kIllegalKind, 0);
        addInt(kind, 1);
        show(txt::kProgrammingError);
        clear();
        kind = 1;
    }
    const int position = RT_Find(route);
    if (position == 0) {
        clear();
        add(txt::kGetValueError, 0);
        brk();
        add(txt::kTheRoute, 0);
        addInt(route, 1);
        add(txt::kRouteDoesNotExist, 1);
        show(txt::kProgrammingError);
        clear();
        return value;
    }
    if (!validPeriod(period)) {
        RT_MsgRouteNr(position);
        add(txt::kFlowsReadError, 0);
        addInt(period, 1);
        show(txt::kProgrammingError);
        clear();
        return value;
    }
    const RouteRecord& r = at(position);
    const float supplied = r.supplied[slot(period)];
    if (kind == 1) return supplied;
    const float demand =
        r.monthly == 1 ? r.abstractions[static_cast<std::size_t>(svc_.sg.SG_GetMonth(period) - 1)] : r.demands[slot(period)];
    return kind == 2 ? demand : demand - supplied;
}

int Routes::RT_SetValue(int route, int period, float value) {
    RouteRecord* r = find(route);
    if (r == nullptr) {
        clear();
        add(txt::kSetValueError, 0);
        add(txt::kNoRouteWrite, 0);
        addInt(route, 1);
        show(txt::kProgrammingError);
        clear();
        return 0;
    }
    if (!validPeriod(period)) {
        clear();
        add(txt::kSetValueError, 0);
        add(txt::kOutsideArray, 0);
        show(txt::kProgrammingError);
        clear();
        return 0;
    }
    r->supplied[slot(period)] = value;
    r->processed = 1;
    return 1;
}

int Routes::RT_SetDemandValue(int route, int period, float value) {
    RouteRecord* r = find(route);
    if (r == nullptr) {
        clear();
        add(txt::kSetDemandError, 0);
        add(txt::kNoRouteWrite, 0);
        addInt(route, 1);
        show(txt::kProgrammingError);
        clear();
        return 0;
    }
    if (r->dnCode != ModuleCode::RR) {
        clear();
        add(txt::kSetDemandError, 0);
        add(txt::kDemandAndValue, 0);
        addInt(route, 1);
        brk();
        add(txt::kDownstreamType, 0);
        addText(codeText(r->dnCode), 1);
        show(txt::kProgrammingError);
        clear();
        return 0;
    }
    if (!validPeriod(period)) {
        clear();
        add(txt::kSetDemandError, 0);
        add(txt::kOutsideArray, 0);
        show(txt::kProgrammingError);
        clear();
        return 0;
    }
    r->demands[slot(period)] = value;
    r->supplied[slot(period)] = value;
    r->processed = 1;
    return 1;
}

int Routes::RT_SetDemands(int route, const std::array<float, 12>& values) {
    RouteRecord* r = find(route);
    int refusal = 0;
    if (r == nullptr) {
        refusal = txt::kNoRouteWrite;
    } else if (r->fileFlows == 1) {
        refusal = txt::kWriteToDefinedFlowsRoute;
    } else if (r->irrigation == 1) {
        refusal = txt::kWriteToIrrigationRoute;
    }
    if (refusal != 0) {
        clear();
        add(txt::kSetDemandsError, 0);
        add(refusal, 0);
        addInt(route, 1);
        show(txt::kProgrammingError);
        clear();
        return 0;
    }
    for (std::size_t m = 0; m < 12; ++m) r->abstractions[m] = values[m] < -0.001f ? 0.0f : values[m];
    r->monthly = 1;
    return 1;
}

int Routes::RT_GetDemands(int route, std::array<float, 12>& values) {
    values.fill(0.0f);
    const RouteRecord* r = find(route);
    if (r == nullptr) {
        clear();
        add(txt::kGetDemandsError, 0);
        add(txt::kNoRouteRead, 0);
        addInt(route, 1);
        show(txt::kProgrammingError);
        clear();
        return 0;
    }
    if (r->monthly != 1) {
        clear();
        add(txt::kGetDemandsError, 0);
        add(txt::kReadMonthly, 0);
        addInt(route, 1);
        add(txt::kRouteFailed, 1);
        brk();
        add(txt::kNotMonthly, 0);
        show(txt::kProgrammingError);
        clear();
        return 0;
    }
    values = r->abstractions;
    return 1;
}

int Routes::RT_IsProcessed(int route) const {
    const RouteRecord* r = record(route);
    return r != nullptr && r->processed == 1 ? 1 : 0;
}

int Routes::RT_HasDefFlows(int route) {
    const RouteRecord* r = find(route);
    if (r == nullptr) {
        clear();
        add(txt::kHasDefFlowsError, 0);
        brk();
        add(txt::kRouteNumberLabel, 0);
        addInt(route, 1);
        add(txt::kRouteNotCreated, 1);
        show(txt::kRouteProgrammingError);
        clear();
        return 0;
    }
    if (r->fileFlows == 1) return 3;
    if (r->monthly == 1) return 2;
    if (r->irrigation == 1) return 1;
    return 0;
}

int Routes::RT_Reset() {
    const int periods = std::clamp(svc_.sg.SG_GetNPeriods(), 0, kMaxPeriods);
    for (int position = 1; position <= count_; ++position) {
        RouteRecord& r = at(position);
        r.processed = 0;
        for (std::size_t p = 0; p < static_cast<std::size_t>(periods); ++p) {
            r.supplied[p] = 0.0f;
            if (r.irrigation == 1) r.demands[p] = 0.0f;
            if (r.upNumber == 0) r.supplied[p] = r.demands[p];
        }
    }
    return 1;
}

}  // namespace qavo
