// The route statistics: Stats, STCALC and STATX over the routes and the
// Observed Flows Buffer, and the Route Statistics Store.

#include "shell/route_statistics.h"

#include "modules/families.h"
#include "network/network.h"
#include "services/message.h"
#include "services/services.h"
#include "catalogue/ids.h"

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
    const SystemGlobals& sg = svc_.sg;
    if (net_.rt.RT_Exists(route) == 0) {
        Message(svc_.es)
            .clear()
            .text(txt::kErrorInStats)
            .brk()
            .text(txt::kSpecifiedRoute)
            .number(route)
            .text(txt::kStatsNoRoute)
            .show(txt::kProgrammingError)
            .clear();
        return 0;
    }
    if (firstYear > lastYear || firstYear < sg.SG_GetStartYear() || lastYear > sg.SG_GetEndYear()) {
        Message(svc_.es)
            .clear()
            .text(txt::kErrorInStats)
            .brk()
            .text(txt::kYearsSpecified)
            .number(firstYear)
            .text(txt::kStatsYearsTo)
            .number(lastYear)
            .text(txt::kYearsWrong)
            .show(txt::kProgrammingError)
            .clear();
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
    if (icode != kObserved && icode != kSimulated) {
        Message(svc_.es).clear().text(txt::kStcalcIcode).show(txt::kProgrammingError).clear();
        return 0;
    }
    if (icode == kObserved && net_.od.OD_HasRoute(route) == 0) {
        Message(svc_.es)
            .clear()
            .text(txt::kErrorCallingStcalc)
            .brk()
            .text(txt::kStcalcNotLoaded)
            .brk()
            .text(txt::kNotWithIcode1)
            .show(txt::kProgrammingError)
            .clear();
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
    Message m(svc_.es);
    m.clear();
    if (icode != kObserved && icode != kSimulated) {
        m.text(txt::kStatxIcode);
    } else if (icode == kObserved && net_.od.OD_HasRoute(route) == 0) {
        m.text(txt::kErrorCallingStatx).brk().text(txt::kStatxNotLoaded).brk().text(txt::kNotWithIcode1);
    } else if (!store_.simulated.basicFor(route, firstPeriod, years)) {
        m.text(txt::kRunStcalcFirst);
    } else if (icode == kObserved && !store_.observed.basicFor(route, firstPeriod, years)) {
        m.text(txt::kRunStcalcFirst).brk().text(txt::kAlsoObserved);
    } else {
        SeriesStatistics& s = of(icode);
        const auto kind = icode == kObserved ? statistics::Series::Observed : statistics::Series::Simulated;
        s.further = statistics::furtherStatistics(series(route, firstPeriod, years, icode), s.basic, kind);
        s.furtherComputed = true;
        s.furtherCurrent = true;
        return 1;
    }
    m.show(txt::kProgrammingError).clear();
    return 0;
}

}  // namespace qavo
