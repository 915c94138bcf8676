// The value store of the routes: supplied flows, demands and monthly defined
// abstractions by Time Period, the processed mark, the kind of given flows a
// route carries, and the reset before a run.

#include <algorithm>
#include <cstring>
#include <span>

#include "catalogue/ids.h"
#include "network/network.h"
#include "services/message.h"

namespace qavo {

namespace {

// Periods count from 1 and array cells from 0, so period 1 is cell 0 and period 24 is cell 23.
// Period 0 would wrap round to a huge index, so callers test validPeriod first.
std::size_t slot(int p) { return static_cast<std::size_t>(p - 1); }

}  // namespace

// Kind 1 reads the supplied flow, 2 the demand and 3 the demand less the supply: demand 10 and
// supply 7 give 10, 7 and 3 for kinds 2, 1 and 3. An unknown route or an invalid period is
// reported and answers kMissing.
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
        // An illegal kind does not end the call: after the message the read goes on as kind 1.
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
    const float supplied = suppliedOf(r.number)[slot(period)];
    if (kind == 1) return supplied;
    // A route with monthly abstractions repeats the same twelve values every year, so the period
    // is first turned into its month, 1 to 12, and then into a cell.
    const float demand =
        r.monthly == 1 ? r.abstractions[static_cast<std::size_t>(svc_.sg.SG_GetMonth(period) - 1)] : r.demand(period);
    return kind == 2 ? demand : demand - supplied;
}

// Both checks come before the first write, so a refused call answers 0 and leaves the flows and
// the processed mark as they were.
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
    suppliedOf(r->number)[slot(period)] = value;
    // The mark belongs to the whole route, not to the period: one stored value is enough for
    // RT_IsProcessed to answer 1 until RT_Reset clears it.
    processedOf(r->number) = 1;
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
    // Only a route that ends at an RR module takes a demand here; the check follows the null test
    // because it reads the record.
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
    r->demandsMade()[slot(period)] = value;
    // Demand and supply get the same value, so on a route without monthly abstractions the supply
    // starts out equal to the demand, until RT_SetValue stores another flow.
    suppliedOf(r->number)[slot(period)] = value;
    processedOf(r->number) = 1;
    return 1;
}

int Routes::RT_SetDemands(int route, const std::array<float, 12>& values) {
    RouteRecord* r = find(route);
    // Holds the message id of the first reason to refuse, 0 for none. The null test must stay
    // first in the chain, as the other two read the record.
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
    // Values below -0.001 are stored as 0, so -2.0 becomes 0, while -0.0005 is kept as given.
    for (std::size_t m = 0; m < 12; ++m) r->abstractions[m] = values[m] < -0.001f ? 0.0f : values[m];
    // From here on RT_GetValue takes the demand from the twelve values, and RT_GetDemands agrees
    // to read them.
    r->monthly = 1;
    return 1;
}

int Routes::RT_GetDemands(int route, std::array<float, 12>& values) {
    // Cleared before any check, so a caller that ignores a 0 answer finds zeros and not old
    // values.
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

// An unknown route answers 0 without a message, unlike the other lookups here.
int Routes::RT_IsProcessed(int route) const {
    const RouteRecord* r = record(route);
    return r != nullptr && processed_[rowOf(r->number)] == 1 ? 1 : 0;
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
    return givenKind(*r);
}

int Routes::RT_Reset() {
    // The clamp keeps the fills and copies below within a row, and turns a negative count into no
    // periods at all.
    const int periods = std::clamp(svc_.sg.SG_GetNPeriods(), 0, kMaxPeriods);
    const auto n = static_cast<std::size_t>(periods);
    // When the run has every period, the rows of consecutive route numbers
    // follow one another in the block and are cleared a stretch at a time:
    // one long clear streams past the caches, a row at a time does not.
    const bool stretches = count() > 0 && periods == kMaxPeriods && blockMade();
    if (stretches) {
        const std::span<const int> numbers = sortedNumbers();
        for (std::size_t i = 0; i < numbers.size();) {
            // A route on row 0 is left out of the stretches and is cleared by itself in the loop
            // below.
            if (rowOf(numbers[i]) == 0) {
                ++i;
                continue;
            }
            // j ends one past the run of consecutive numbers: for 3, 4, 5, 9 the first pass has i
            // = 0 and j = 3 and clears three rows, the second clears the row of 9.
            std::size_t j = i + 1;
            while (j < numbers.size() && numbers[j] == numbers[j - 1] + 1) ++j;
            float* first = suppliedOf(numbers[i]);
            std::memset(first, 0, (j - i) * kMaxPeriods * sizeof(float));
            i = j;
        }
    }
    for (int position = 1; position <= count(); ++position) {
        RouteRecord& r = at(position);
        processedOf(r.number) = 0;
        float* supplied = suppliedOf(r.number);
        if (!stretches || rowOf(r.number) == 0) std::fill(supplied, supplied + n, 0.0f);
        // Irrigation demands are zeroed before the copy below, so an irrigation route without an
        // upstream module starts with zero supply too.
        if (r.irrigation == 1 && r.demands) std::fill(r.demands->begin(), r.demands->begin() + periods, 0.0f);
        // A route without an upstream module has its demands as its supply. This must follow the
        // clearing, which would otherwise wipe the copied flows.
        if (r.upNumber == 0 && r.demands) std::copy(r.demands->begin(), r.demands->begin() + periods, supplied);
    }
    return 1;
}

}  // namespace qavo
