// The route statistics: Stats, STCALC and STATX over the routes and the
// Observed Flows Buffer, and the Route Statistics Store.

#include "shell/route_statistics.h"

#include "modules/families.h"
#include "network/network.h"
#include "services/services.h"
#include "statistics_texts.h"

namespace qavo {

RouteStatistics::RouteStatistics(Services& svc, NetworkModel& net, Families& families)
    : svc_(svc), net_(net), families_(families) {}

std::vector<float> RouteStatistics::series(int route, int firstPeriod, int years, int icode) const {
    std::vector<float> flows;
    flows.reserve(static_cast<std::size_t>(std::max(0, years)) * statistics::kMonths);
    const int last = firstPeriod + years * statistics::kMonths - 1;
    for (int p = firstPeriod; p <= last; ++p) {
        flows.push_back(icode == kObserved ? net_.od.OD_GetValue(p) : net_.rt.RT_GetValue(route, p, 1));
    }
    return flows;
}

bool RouteStatistics::observedFor(int route, int firstPeriod, int years) const {
    return net_.rt.RT_GetStation(route) > 0 && net_.od.OD_HasRoute(route) == 1 &&
           store_.observed.basicFor(route, firstPeriod, years);
}

int RouteStatistics::Stats(int route, int firstYear, int lastYear) {
    Messages& es = svc_.es;
    const SystemGlobals& sg = svc_.sg;
    if (net_.rt.RT_Exists(route) == 0) {
        es.ES_Clear();
        es.ES_AddText(txt::kErrorInStats, 0);
        es.ES_AddBreak();
        es.ES_AddText(txt::kSpecifiedRoute, 0);
        es.ES_AddInteger(route, 1);
        es.ES_AddText(txt::kStatsNoRoute, 1);
        es.ES_Show(svc_.lg.text(txt::kProgrammingError));
        es.ES_Clear();
        return 0;
    }
    if (firstYear > lastYear || firstYear < sg.SG_GetStartYear() || lastYear > sg.SG_GetEndYear()) {
        es.ES_Clear();
        es.ES_AddText(txt::kErrorInStats, 0);
        es.ES_AddBreak();
        es.ES_AddText(txt::kYearsSpecified, 0);
        es.ES_AddInteger(firstYear, 1);
        es.ES_AddText(txt::kStatsYearsTo, 1);
        es.ES_AddInteger(lastYear, 1);
        es.ES_AddText(txt::kYearsWrong, 1);
        es.ES_Show(svc_.lg.text(txt::kProgrammingError));
        es.ES_Clear();
        return 0;
    }
    const statistics::PeriodRange range = statistics::periodsOf(sg.SG_GetStartYear(), firstYear, lastYear);
    STCALC(route, range.firstPeriod, range.years, kSimulated);

    const int station = net_.rt.RT_GetStation(route);
    if (station > 0) {
        const bool held = net_.od.OD_HasRoute(route) == 1 || net_.ob.OB_Transfer(station) >= 1;
        if (held) STCALC(route, range.firstPeriod, range.years, kObserved);
    }
    return 1;
}

int RouteStatistics::STCALC(int route, int firstPeriod, int years, int icode) {
    Messages& es = svc_.es;
    if (icode != kObserved && icode != kSimulated) {
        es.ES_Clear();
        es.ES_AddText(txt::kStcalcIcode, 0);
        es.ES_Show(svc_.lg.text(txt::kProgrammingError));
        es.ES_Clear();
        return 0;
    }
    if (icode == kObserved && net_.od.OD_HasRoute(route) == 0) {
        es.ES_Clear();
        es.ES_AddText(txt::kErrorCallingStcalc, 0);
        es.ES_AddBreak();
        es.ES_AddText(txt::kStcalcNotLoaded, 0);
        es.ES_AddBreak();
        es.ES_AddText(txt::kNotWithIcode1, 0);
        es.ES_Show(svc_.lg.text(txt::kProgrammingError));
        es.ES_Clear();
        return 0;
    }
    SeriesStatistics& s = of(icode);
    s.basic = statistics::basicStatistics(series(route, firstPeriod, years, icode));
    s.route = route;
    s.firstPeriod = firstPeriod;
    s.years = years;
    s.basicComputed = true;
    s.furtherCurrent = false;
    return 1;
}

int RouteStatistics::STATX(int route, int firstPeriod, int years, int icode) {
    Messages& es = svc_.es;
    const auto show = [&] {
        es.ES_Show(svc_.lg.text(txt::kProgrammingError));
        es.ES_Clear();
        return 0;
    };
    if (icode != kObserved && icode != kSimulated) {
        es.ES_Clear();
        es.ES_AddText(txt::kStatxIcode, 0);
        return show();
    }
    if (icode == kObserved && net_.od.OD_HasRoute(route) == 0) {
        es.ES_Clear();
        es.ES_AddText(txt::kErrorCallingStatx, 0);
        es.ES_AddBreak();
        es.ES_AddText(txt::kStatxNotLoaded, 0);
        es.ES_AddBreak();
        es.ES_AddText(txt::kNotWithIcode1, 0);
        return show();
    }
    if (!store_.simulated.basicFor(route, firstPeriod, years)) {
        es.ES_Clear();
        es.ES_AddText(txt::kRunStcalcFirst, 0);
        return show();
    }
    if (icode == kObserved && !store_.observed.basicFor(route, firstPeriod, years)) {
        es.ES_Clear();
        es.ES_AddText(txt::kRunStcalcFirst, 0);
        es.ES_AddBreak();
        es.ES_AddText(txt::kAlsoObserved, 0);
        return show();
    }
    SeriesStatistics& s = of(icode);
    const statistics::Series kind = icode == kObserved ? statistics::Series::Observed : statistics::Series::Simulated;
    s.further = statistics::furtherStatistics(series(route, firstPeriod, years, icode), s.basic, kind);
    s.furtherComputed = true;
    s.furtherCurrent = true;
    return 1;
}

}  // namespace qavo
