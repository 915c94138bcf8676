// The outflow routes of a runoff module (RU_AddOutflow, RU_DelOutflow).

#include "network/network.h"
#include "runoff/runoff.h"
#include "services/services.h"
#include "services/text.h"

namespace qavo {

namespace {

constexpr int kProgrammingError = 1;
constexpr int kNoDefinedFlowsHere = 1253;  // "Runoff Module outflow routes can NOT have defined flows"
constexpr int kNameIgnored = 1254;         // "The file name will be ignored."
constexpr int kErrorAdding = 1255;         // "Error adding outflow route."
constexpr int kRouteNumber = 1256;         // "Route number"
constexpr int kCarriesFlows = 1257;        // " either carries defined flows or"
constexpr int kAbstractionRoute = 1258;    // "it was defined as an irrigation abstraction route."
constexpr int kAddTitle = 1259;            // "Add Runoff Module OutFlow"
constexpr int kRedefinition = 1260;        // "Attempted redefinition of route"
constexpr int kNoMore = 1261;              // "No more outflow routes can be added."
constexpr int kMaxAllowed = 1262;          // "The maximum number allowed is"
constexpr int kNotCreated = 1263;          // "Route could not be created."
constexpr int kUndefinedModule = 1264;     // "Undefined Runoff Module."
constexpr int kEndNotCleared = 1265;       // "RT_SetNUP reported an error deleting outflow route"
constexpr int kFromModule = 1266;          // "from Runoff Module"
constexpr int kDelTitle = 1267;            // "Delete Runoff Outflow"
constexpr int kRoute = 1268;               // "Route"
constexpr int kNotAnOutflow = 1269;        // "is not an outflow route from Runoff Module"
constexpr int kErrorDeleting = 1270;       // "Error deleting outflow route."
constexpr int kDoesNotExist = 1271;        // "does not exist."
constexpr int kUndefinedModuleNr = 1272;   // "Undefined Runoff Module"

constexpr int kMax = RunoffRecord::kMaxRoutes;

// The texts of deleting an outflow route (adding one is the family's own).
const RouteTexts kDeleteTexts{
    .addFirstLine = {},
    .addTitle = {},
    .undefinedModule = {},
    .noMore = {},
    .maxAllowed = {},
    .creationFailed = {},
    .redefinition = {},
    .otherSide = {},
    .delFirstLine = kErrorDeleting,
    .delTitle = kDelTitle,
    .delUndefinedModule = {kUndefinedModuleNr, Phrase::Num::Module, "."},
    .routeMissing = {kRoute, Phrase::Num::Route, kDoesNotExist},
    .notOneOf = {kRoute, Phrase::Num::Route, kNotAnOutflow, Phrase::Num::Module, "."},
    .endNotCleared = {kEndNotCleared, Phrase::Num::Route, kFromModule, Phrase::Num::Module, "."},
};

}  // namespace

int Runoff::RU_AddOutflow(int module, int route, std::string_view fileName) {
    const int position = Find(module);
    RunoffRecord* rp = module == -1 ? nullptr : record(position);
    if (rp == nullptr) {
        msg().heading(position).text(kErrorAdding).brk().text(kUndefinedModule).show(kProgrammingError);
        return 0;
    }
    RunoffRecord& r = *rp;
    if (!trimmedView(fileName).empty()) {
        msg().heading(position).text(kNoDefinedFlowsHere).brk().text(kNameIgnored).show(kProgrammingError);
    }
    auto noMore = [&] {
        msg()
            .heading(position)
            .text(kErrorAdding)
            .brk()
            .text(kNoMore)
            .brk()
            .text(kMaxAllowed)
            .number(kMax)
            .show(kAddTitle);
    };
    auto append = [&] {
        r.routes[static_cast<std::size_t>(r.routeCount)] = route;
        r.percentages[static_cast<std::size_t>(r.routeCount)] = 0.0f;
        ++r.routeCount;
    };
    Routes& rt = net_.rt;

    if (rt.RT_Exists(route) < 1) {
        if (r.routeCount >= kMax) {
            noMore();
            return 0;
        }
        if (rt.RT_Read(route, " ") < 1) {
            msg().heading(position).text(kErrorAdding).brk().text(kNotCreated).show(kAddTitle);
            return 0;
        }
        append();
        r.changed = 1;
        return rt.RT_SetNUP(route, module, "RU") >= 1 ? 1 : 0;
    }
    if (rt.RT_HasDefFlows(route) >= 1) {
        msg()
            .heading(position)
            .text(kErrorAdding)
            .brk()
            .text(kRouteNumber)
            .number(route)
            .text(kCarriesFlows)
            .brk()
            .text(kAbstractionRoute)
            .show(kAddTitle);
        return 0;
    }
    for (int i = 0; i < r.routeCount; ++i) {
        if (r.routes[static_cast<std::size_t>(i)] != route) continue;
        if (rt.RT_SetNUP(route, module, "RU") >= 1) return 1;
        msg().heading(position).text(kErrorAdding).brk().text(kRedefinition).number(route).str(".").show(kAddTitle);
        return 0;
    }
    if (r.routeCount >= kMax) {
        noMore();
        return 0;
    }
    append();
    if (rt.RT_SetNUP(route, module, "RU") < 1) {
        --r.routeCount;
        r.routes[static_cast<std::size_t>(r.routeCount)] = 0;
        return 0;
    }
    r.changed = 1;
    return 1;
}

int Runoff::RU_DelOutflow(int module, int route) { return DeleteRoute(false, module, route, kDeleteTexts); }

}  // namespace qavo
