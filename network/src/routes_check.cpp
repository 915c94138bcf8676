// The route check: both ends present (with the offer to make a missing end
// the zero module), defined flows on a source route, and the supplier of an
// irrigation module's abstraction route.

#include "network/network.h"

namespace qavo {

namespace {

constexpr int kRouteNumber = 206;        // "Route number:"
constexpr int kNotCreated = 235;         // "has not yet been created."
constexpr int kCheckFailed = 237;        // "Route Check Failed."
constexpr int kAbstractionFlows = 238;   // "A demand (abstraction) route for an Irrigation Module cannot have ..."
constexpr int kNoUpstream = 239;         // "This route has not been assigned an UPSTREAM module."
constexpr int kAskUpstreamZero = 240;    // "Is the upstream module a ZERO module?"
constexpr int kNoDownstream = 241;       // "This route has not been assigned a DOWNSTREAM module."
constexpr int kAskDownstreamZero = 242;  // "Is the downstream module a ZERO module?"
constexpr int kZeroSource = 283;         // "This route has a Zero Source Module."
constexpr int kMustHaveFlows = 284;      // "It must therefore have defined flows."
constexpr int kConnectivity = 285;       // "Connectivity Check"
constexpr int kValid = 286;              // "This route is VALID."
constexpr int kDownstreamIrrigation = 722;  // "The downstream module is Irrigation Module"
constexpr int kNotFromRunoff1 = 723;     // "An Irrigation Module should NOT draw water "
constexpr int kNotFromRunoff2 = 724;     // "directly from a Runoff Module."
constexpr int kIrrigationModule = 725;   // "Irrigation Module"
constexpr int kOnlySupplied = 726;       // "is only supplied with"
constexpr int kReturnFlows = 727;        // "the RETURN flows of Irrigation Module"
constexpr int kDubious = 728;            // "This is valid but very dubious."

bool yes(std::string_view flag) { return !flag.empty() && (flag[0] == 'Y' || flag[0] == 'y'); }

}  // namespace

int Routes::RT_Check(int route, std::string_view report) {
    if (RT_Find(route) == 0) {
        clear();
        add(kCheckFailed, 0);
        brk();
        add(kRouteNumber, 0);
        addInt(route, 1);
        add(kNotCreated, 1);
        show(kCheckFailed);
        clear();
        return 0;
    }
    int result = 1;
    auto r = [&]() -> const RouteRecord& { return *record(route); };
    auto prefix = [&]() { RT_MsgRouteNr(RT_Find(route)); };

    if (r().fileFlows == 1 && r().irrigation == 1) {
        prefix();
        add(kAbstractionFlows, 0);
        show(kCheckFailed);
        clear();
        result = 0;
    }

    if (r().upNumber < 0) {
        prefix();
        add(kNoUpstream, 0);
        brk();
        if (r().dnCode != "RR") {
            add(kAskUpstreamZero, 0);
            if (svc_.es.ES_AskYN(text(kCheckFailed), "N") == 1) {
                clear();
                if (RT_SetNUP(route, 0, "ZM") < 1) result = 0;
            } else {
                result = 0;
            }
        } else {
            add(kDownstreamIrrigation, 0);
            addInt(r().dnNumber, 1);
            show(kCheckFailed);
            result = 0;
        }
        clear();
    }

    if (RT_Find(route) == 0) return 0;

    if (r().dnNumber < 0) {
        prefix();
        add(kNoDownstream, 0);
        brk();
        add(kAskDownstreamZero, 0);
        if (svc_.es.ES_AskYN(text(kCheckFailed), "N") == 1) {
            clear();
            if (RT_SetNDN(route, 0, "ZM") < 1) result = 0;
        } else {
            result = 0;
        }
        clear();
    }

    if (RT_Find(route) == 0) return 0;

    if (r().upCode == "ZM" && r().fileFlows != 1) {
        prefix();
        add(kZeroSource, 0);
        brk();
        add(kMustHaveFlows, 0);
        show(kConnectivity);
        clear();
        result = 0;
    }

    if (r().dnCode == "RR") {
        if (r().upCode == "RU") {
            prefix();
            add(kNotFromRunoff1, 0);
            brk();
            add(kNotFromRunoff2, 0);
            show(kCheckFailed);
            clear();
            result = 0;
        } else if (r().upCode == "RR") {
            prefix();
            brk();
            add(kIrrigationModule, 0);
            addInt(r().dnNumber, 1);
            add(kOnlySupplied, 1);
            brk();
            add(kReturnFlows, 0);
            addInt(r().upNumber, 1);
            brk();
            add(kDubious, 0);
            show(kConnectivity);
            clear();
        }
    }

    if (result == 1 && yes(report)) {
        prefix();
        add(kValid, 0);
        show(kConnectivity);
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
