// The value store of the routes: supplied flows, demands and monthly defined
// abstractions by Time Period, the processed mark, the kind of given flows a
// route carries, and the reset before a run.

#include <algorithm>

#include "catalogue/ids.h"
#include "network/network.h"
#include "services/message.h"

namespace qavo {

namespace {

bool validPeriod(int p) { return p >= 1 && p <= kMaxPeriods; }
std::size_t slot(int p) { return static_cast<std::size_t>(p - 1); }

}  // namespace

float Routes::RT_GetValue(int route, int period, int kind) {
    float value = kMissing;
    if (kind < 1 || kind > 3) {
        Message(svc_.es)
            .clear()
            .text(txt::kGetValueError)
            .brk()
            .text(txt::kIllegalKind)
            .number(kind)
            .show(txt::kProgrammingError)
            .clear();
        kind = 1;
    }
    const int position = RT_Find(route);
    if (position == 0) {
        Message(svc_.es)
            .clear()
            .text(txt::kGetValueError)
            .brk()
            .text(txt::kTheRoute)
            .number(route)
            .text(txt::kRouteDoesNotExist)
            .show(txt::kProgrammingError)
            .clear();
        return value;
    }
    if (!validPeriod(period)) {
        RT_MsgRouteNr(position);
        Message(svc_.es).text(txt::kFlowsReadError).number(period).show(txt::kProgrammingError).clear();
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
        Message(svc_.es)
            .clear()
            .text(txt::kSetValueError)
            .glue()
            .text(txt::kNoRouteWrite)
            .number(route)
            .show(txt::kProgrammingError)
            .clear();
        return 0;
    }
    if (!validPeriod(period)) {
        Message(svc_.es)
            .clear()
            .text(txt::kSetValueError)
            .glue()
            .text(txt::kOutsideArray)
            .show(txt::kProgrammingError)
            .clear();
        return 0;
    }
    r->supplied[slot(period)] = value;
    r->processed = 1;
    return 1;
}

int Routes::RT_SetDemandValue(int route, int period, float value) {
    RouteRecord* r = find(route);
    if (r == nullptr) {
        Message(svc_.es)
            .clear()
            .text(txt::kSetDemandError)
            .glue()
            .text(txt::kNoRouteWrite)
            .number(route)
            .show(txt::kProgrammingError)
            .clear();
        return 0;
    }
    if (r->dnCode != ModuleCode::RR) {
        Message(svc_.es)
            .clear()
            .text(txt::kSetDemandError)
            .glue()
            .text(txt::kDemandAndValue)
            .number(route)
            .brk()
            .text(txt::kDownstreamType)
            .value(codeText(r->dnCode))
            .show(txt::kProgrammingError)
            .clear();
        return 0;
    }
    if (!validPeriod(period)) {
        Message(svc_.es)
            .clear()
            .text(txt::kSetDemandError)
            .glue()
            .text(txt::kOutsideArray)
            .show(txt::kProgrammingError)
            .clear();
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
        Message(svc_.es)
            .clear()
            .text(txt::kSetDemandsError)
            .glue()
            .text(refusal)
            .number(route)
            .show(txt::kProgrammingError)
            .clear();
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
        Message(svc_.es)
            .clear()
            .text(txt::kGetDemandsError)
            .glue()
            .text(txt::kNoRouteRead)
            .number(route)
            .show(txt::kProgrammingError)
            .clear();
        return 0;
    }
    if (r->monthly != 1) {
        Message(svc_.es)
            .clear()
            .text(txt::kGetDemandsError)
            .glue()
            .text(txt::kReadMonthly)
            .number(route)
            .text(txt::kRouteFailed)
            .brk()
            .text(txt::kNotMonthly)
            .show(txt::kProgrammingError)
            .clear();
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
        Message(svc_.es)
            .clear()
            .text(txt::kHasDefFlowsError)
            .brk()
            .text(txt::kRouteNumberLabel)
            .number(route)
            .text(txt::kRouteNotCreated)
            .show(txt::kRouteProgrammingError)
            .clear();
        return 0;
    }
    if (r->fileFlows == 1) return 3;
    if (r->monthly == 1) return 2;
    if (r->irrigation == 1) return 1;
    return 0;
}

int Routes::RT_Reset() {
    const int periods = std::clamp(svc_.sg.SG_GetNPeriods(), 0, kMaxPeriods);
    for (int position = 1; position <= count(); ++position) {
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
