// The route check: both ends present (with the offer to make a missing end
// the zero module), defined flows on a source route, and the supplier of an
// irrigation module's abstraction route.

#include "catalogue/ids.h"
#include "network/network.h"

namespace qavo {

namespace {

bool yes(std::string_view flag) { return !flag.empty() && (flag[0] == 'Y' || flag[0] == 'y'); }

}  // namespace

int Routes::RT_Check(int route, std::string_view report) {
    if (RT_Find(route) == 0) {
        clear();
        add(txt::kRouteCheckFailed, 0);
        brk();
        add(txt::kRouteNumberLabel, 0);
        addInt(route, 1);
        add(txt::kRouteNotCreated, 1);
        show(txt::kRouteCheckFailed);
        clear();
        return 0;
    }
    int result = 1;
    auto r = [&]() -> const RouteRecord& { return *record(route); };
    auto prefix = [&]() { RT_MsgRouteNr(RT_Find(route)); };

    if (r().fileFlows == 1 && r().irrigation == 1) {
        prefix();
        add(txt::kRouteAbstractionFlows, 0);
        show(txt::kRouteCheckFailed);
        clear();
        result = 0;
    }

    if (r().upNumber < 0) {
        prefix();
        add(txt::kNoUpstream, 0);
        brk();
        if (r().dnCode != ModuleCode::RR) {
            add(txt::kAskUpstreamZero, 0);
            if (svc_.es.ES_AskYN(text(txt::kRouteCheckFailed), "N") == 1) {
                clear();
                if (RT_SetNUP(route, 0, ModuleCode::ZM) < 1) result = 0;
            } else {
                result = 0;
            }
        } else {
            add(txt::kDownstreamIrrigation, 0);
            addInt(r().dnNumber, 1);
            show(txt::kRouteCheckFailed);
            result = 0;
        }
        clear();
    }

    if (RT_Find(route) == 0) return 0;

    if (r().dnNumber < 0) {
        prefix();
        add(txt::kNoDownstream, 0);
        brk();
        add(txt::kAskDownstreamZero, 0);
        if (svc_.es.ES_AskYN(text(txt::kRouteCheckFailed), "N") == 1) {
            clear();
            if (RT_SetNDN(route, 0, ModuleCode::ZM) < 1) result = 0;
        } else {
            result = 0;
        }
        clear();
    }

    if (RT_Find(route) == 0) return 0;

    if (r().upCode == ModuleCode::ZM && r().fileFlows != 1) {
        prefix();
        add(txt::kZeroSource, 0);
        brk();
        add(txt::kMustHaveFlows, 0);
        show(txt::kConnectivityCheckTitle);
        clear();
        result = 0;
    }

    if (r().dnCode == ModuleCode::RR) {
        if (r().upCode == ModuleCode::RU) {
            prefix();
            add(txt::kNotFromRunoff1, 0);
            brk();
            add(txt::kNotFromRunoff2, 0);
            show(txt::kRouteCheckFailed);
            clear();
            result = 0;
        } else if (r().upCode == ModuleCode::RR) {
            prefix();
            brk();
            add(txt::kIrrigationModule, 0);
            addInt(r().dnNumber, 1);
            add(txt::kOnlySupplied, 1);
            brk();
            add(txt::kRouteReturnFlows, 0);
            addInt(r().upNumber, 1);
            brk();
            add(txt::kDubious, 0);
            show(txt::kConnectivityCheckTitle);
            clear();
        }
    }

    if (result == 1 && yes(report)) {
        prefix();
        add(txt::kRouteValid, 0);
        show(txt::kConnectivityCheckTitle);
        clear();
    }
    clear();
    return result;
}

int Routes::RT_CheckAll(std::string_view report) {
    int result = 1;
    for (int position = 1; position <= count_; ++position) {
        if (RT_Check(at(position).number, report) != 1) result = 0;
    }
    return result;
}

}  // namespace qavo
