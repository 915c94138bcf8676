// The value store of the routes: supplied flows, demands and monthly defined
// abstractions by Time Period, the processed mark, the kind of given flows a
// route carries, and the reset before a run.

#include <algorithm>

#include "network/network.h"

namespace qavo {

namespace {

constexpr int kProgrammingError = 1;
constexpr int kRouteNumber = 206;          // "Route number:"
constexpr int kReadError = 231;            // "Error reading the flows value for this route for the time period"
constexpr int kProgrammingError232 = 232;  // "Programming Error"
constexpr int kNotCreated = 235;           // "has not yet been created."
constexpr int kHasDefFlowsError = 249;     // "Error calling routine RT_HasDefFlows."
constexpr int kSetDemandsError = 257;      // "Error Setting Monthly Demands:"
constexpr int kIrrigationRoute = 258;      // "Attempt to write monthly defined abstractions to an irrigation ..."
constexpr int kDefinedFlowsRoute = 259;    // "Attempt to write monthly defined abstractions to a route with ..."
constexpr int kNoRouteWrite = 260;         // "Attempt to write data to non-existent route"
constexpr int kGetDemandsError = 261;      // "Error Reading Monthly Demands:"
constexpr int kReadMonthly = 262;          // "Attempt to read monthly defined flows from route"
constexpr int kFailed = 263;               // "failed."
constexpr int kNotMonthly = 264;           // "The route is not a monthly define flow route."
constexpr int kNoRouteRead = 265;          // "Attempt to read data from a non-existent route"
constexpr int kSetValueError = 266;        // "Error in RT_SetValue:"
constexpr int kOutsideArray = 267;         // "Attempt to write outside the array."
constexpr int kSetDemandError = 268;       // "Error in RT_SetValue:"
constexpr int kDemandAndValue = 269;       // "Attempt to set Demand AND Calculated value to route"
constexpr int kDownstreamType = 270;       // "with downstream module type"
constexpr int kGetValueError = 271;        // "Error calling RT_GetValue."
constexpr int kIllegalKind = 272;          // "Illegal operation itype:"
constexpr int kTheRoute = 273;             // "The route"
constexpr int kDoesNotExist = 274;         // "does not exist."

bool validPeriod(int p) { return p >= 1 && p <= kMaxPeriods; }
std::size_t slot(int p) { return static_cast<std::size_t>(p - 1); }

}  // namespace

float Routes::RT_GetValue(int route, int period, int kind) {
    float value = kMissing;
    if (kind < 1 || kind > 3) {
        clear();
        add(kGetValueError, 0);
        brk();
        add(kIllegalKind, 0);
        addInt(kind, 1);
        show(kProgrammingError);
        clear();
        kind = 1;
    }
    const int position = RT_Find(route);
    if (position == 0) {
        clear();
        add(kGetValueError, 0);
        brk();
        add(kTheRoute, 0);
        addInt(route, 1);
        add(kDoesNotExist, 1);
        show(kProgrammingError);
        clear();
        return value;
    }
    if (!validPeriod(period)) {
        RT_MsgRouteNr(position);
        add(kReadError, 0);
        addInt(period, 1);
        show(kProgrammingError);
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
        add(kSetValueError, 0);
        add(kNoRouteWrite, 0);
        addInt(route, 1);
        show(kProgrammingError);
        clear();
        return 0;
    }
    if (!validPeriod(period)) {
        clear();
        add(kSetValueError, 0);
        add(kOutsideArray, 0);
        show(kProgrammingError);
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
        add(kSetDemandError, 0);
        add(kNoRouteWrite, 0);
        addInt(route, 1);
        show(kProgrammingError);
        clear();
        return 0;
    }
    if (r->dnCode != "RR") {
        clear();
        add(kSetDemandError, 0);
        add(kDemandAndValue, 0);
        addInt(route, 1);
        brk();
        add(kDownstreamType, 0);
        addText(r->dnCode, 1);
        show(kProgrammingError);
        clear();
        return 0;
    }
    if (!validPeriod(period)) {
        clear();
        add(kSetDemandError, 0);
        add(kOutsideArray, 0);
        show(kProgrammingError);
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
        refusal = kNoRouteWrite;
    } else if (r->fileFlows == 1) {
        refusal = kDefinedFlowsRoute;
    } else if (r->irrigation == 1) {
        refusal = kIrrigationRoute;
    }
    if (refusal != 0) {
        clear();
        add(kSetDemandsError, 0);
        add(refusal, 0);
        addInt(route, 1);
        show(kProgrammingError);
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
        add(kGetDemandsError, 0);
        add(kNoRouteRead, 0);
        addInt(route, 1);
        show(kProgrammingError);
        clear();
        return 0;
    }
    if (r->monthly != 1) {
        clear();
        add(kGetDemandsError, 0);
        add(kReadMonthly, 0);
        addInt(route, 1);
        add(kFailed, 1);
        brk();
        add(kNotMonthly, 0);
        show(kProgrammingError);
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
        add(kHasDefFlowsError, 0);
        brk();
        add(kRouteNumber, 0);
        addInt(route, 1);
        add(kNotCreated, 1);
        show(kProgrammingError232);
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
