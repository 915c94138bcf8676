// The route check: both ends present (with the offer to make a missing end
// the zero module), defined flows on a source route, and the supplier of an
// irrigation module's abstraction route.

#include "catalogue/ids.h"
#include "network/network.h"
#include "services/message.h"

namespace qavo {

namespace {

// The first letter decides: Y, yes and y mean yes. An empty text is ruled out first, as it has no
// first character to read.
bool yes(std::string_view flag) { return !flag.empty() && (flag[0] == 'Y' || flag[0] == 'y'); }

}  // namespace

// Runs through all the rules even after a failure, so the user sees each message in one go. A
// route that is gone ends the check at once. Missing ends come first, because the user may fill
// them with the zero module and the later rules read the resulting codes.
int Routes::RT_Check(int route, std::string_view report) {
    // The record is looked up once, and again only after an end was set
    // (which may move or remove records).
    const RouteRecord* rec = record(route);
    if (rec == nullptr) {
        Message(svc_.es)
            .clear()
            .text(txt::kRouteCheckFailed)
            .brk()
            .text(txt::kRouteNumberLabel)
            .number(route)
            .text(txt::kRouteNotCreated)
            .show(txt::kRouteCheckFailed)
            .clear();
        return 0;
    }
    int result = 1;
    // Reads through rec, so the rules after a new lookup see the new record and not the old one.
    auto r = [&]() -> const RouteRecord& { return *rec; };
    auto prefix = [&]() { RT_MsgRouteNr(RT_Find(route)); };

    // Flows from a file and an irrigation abstraction exclude each other on one route.
    if (r().fileFlows == 1 && r().irrigation == 1) {
        prefix();
        Message(svc_.es).text(txt::kRouteAbstractionFlows).show(txt::kRouteCheckFailed).clear();
        result = 0;
    }

    // A free end has number -1. The zero module has number 0 and passes.
    if (r().upNumber < 0) {
        prefix();
        Message(svc_.es).text(txt::kNoUpstream).brk();
        // The zero module is not offered for a route that leads to an RR module: the user is told,
        // and the check fails.
        if (r().dnCode != ModuleCode::RR) {
            Message(svc_.es).text(txt::kAskUpstreamZero);
            if (svc_.es.ES_AskYN(text(txt::kRouteCheckFailed), "N") == 1) {
                clear();
                if (RT_SetNUP(route, 0, ModuleCode::ZM) < 1) result = 0;
            } else {
                result = 0;
            }
        } else {
            Message(svc_.es).text(txt::kDownstreamIrrigation).number(r().dnNumber).show(txt::kRouteCheckFailed);
            result = 0;
        }
        clear();
        // The set call may have removed the route. Without the new lookup the rules below would
        // read a dead record.
        if ((rec = record(route)) == nullptr) return 0;
    }

    if (r().dnNumber < 0) {
        prefix();
        Message(svc_.es).text(txt::kNoDownstream).brk().text(txt::kAskDownstreamZero);
        if (svc_.es.ES_AskYN(text(txt::kRouteCheckFailed), "N") == 1) {
            clear();
            if (RT_SetNDN(route, 0, ModuleCode::ZM) < 1) result = 0;
        } else {
            result = 0;
        }
        clear();
        if ((rec = record(route)) == nullptr) return 0;
    }

    // This also meets a route that was given the zero module a moment ago: accepting the offer is
    // not enough, the route needs flows from a file as well.
    if (r().upCode == ModuleCode::ZM && r().fileFlows != 1) {
        prefix();
        Message(svc_.es)
            .text(txt::kZeroSource)
            .brk()
            .text(txt::kMustHaveFlows)
            .show(txt::kConnectivityCheckTitle)
            .clear();
        result = 0;
    }

    // Supply from an RU module fails the check. Supply from another RR module just brings up a
    // warning, and the result stays as it was.
    if (r().dnCode == ModuleCode::RR) {
        if (r().upCode == ModuleCode::RU) {
            prefix();
            Message(svc_.es)
                .text(txt::kNotFromRunoff1)
                .brk()
                .text(txt::kNotFromRunoff2)
                .show(txt::kRouteCheckFailed)
                .clear();
            result = 0;
        } else if (r().upCode == ModuleCode::RR) {
            prefix();
            Message(svc_.es)
                .brk()
                .text(txt::kIrrigationModule)
                .number(r().dnNumber)
                .text(txt::kOnlySupplied)
                .brk()
                .text(txt::kRouteReturnFlows)
                .number(r().upNumber)
                .brk()
                .text(txt::kDubious)
                .show(txt::kConnectivityCheckTitle)
                .clear();
        }
    }

    if (result == 1 && yes(report)) {
        prefix();
        Message(svc_.es).text(txt::kRouteValid).show(txt::kConnectivityCheckTitle).clear();
    }
    clear();
    return result;
}

// Goes on after a failure, so each route gets its own messages. One failed route makes the result
// 0. The count is read again in each round, since a check can change the routes.
int Routes::RT_CheckAll(std::string_view report) {
    int result = 1;
    for (int position = 1; position <= count(); ++position) {
        if (RT_Check(at(position).number, report) != 1) result = 0;
    }
    return result;
}

}  // namespace qavo
