// The outflow routes of a runoff module (RU_AddOutflow, RU_DelOutflow).

#include "catalogue/ids.h"
#include "network/network.h"
#include "runoff/runoff.h"
#include "services/services.h"
#include "services/text.h"

namespace qavo {

namespace {

// Adds outflow routes to a runoff module and removes them, keeping the route list of the record in
// step with the network's own route objects. Adding is written out here with its messages, while
// deleting passes a set of texts to the shared DeleteRoute. Adding first settles whether the route
// exists, because a new route must be created and an existing one must be free of defined flows.
// In both cases RT_SetNUP then ties the route to the module.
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
    .delFirstLine = txt::kRunoffErrorDeleting,
    .delTitle = txt::kDeleteRunoffOutflowTitle,
    .delUndefinedModule = {txt::kRunoffUndefinedModuleNr, Phrase::Num::Module, "."},
    .routeMissing = {txt::kRunoffRoute, Phrase::Num::Route, txt::kRunoffRouteDoesNotExist},
    .notOneOf = {txt::kRunoffRoute, Phrase::Num::Route, txt::kNotAnOutflow, Phrase::Num::Module, "."},
    .endNotCleared = {txt::kRunoffEndNotCleared, Phrase::Num::Route, txt::kFromRunoffModule, Phrase::Num::Module, "."},
};

}  // namespace

// Returns 1 when the route is an outflow of the module afterwards, also when it was one before,
// and 0 otherwise. The number -1 is turned away at once because RU_INIT gives it to emptied
// records, so it names no module.
int Runoff::RU_AddOutflow(int module, int route, std::string_view fileName) {
    const int position = Find(module);
    RunoffRecord* rp = module == -1 ? nullptr : record(position);
    if (rp == nullptr) {
        msg()
            .heading(position)
            .text(txt::kRunoffErrorAdding)
            .brk()
            .text(txt::kRunoffUndefinedModule)
            .show(txt::kProgrammingError);
        return 0;
    }
    RunoffRecord& r = *rp;
    // A file name is reported and then ignored; the adding goes on.
    if (!trimmedView(fileName).empty()) {
        msg()
            .heading(position)
            .text(txt::kNoDefinedFlowsHere)
            .brk()
            .text(txt::kNameIgnored)
            .show(txt::kProgrammingError);
    }
    auto noMore = [&] {
        msg()
            .heading(position)
            .text(txt::kRunoffErrorAdding)
            .brk()
            .text(txt::kRunoffNoMore)
            .brk()
            .text(txt::kRunoffMaxAllowed)
            .number(kMax)
            .show(txt::kAddRunoffOutflowTitle);
    };
    // Has no bounds check of its own, so routeCount must be below kMax before the call. The new
    // route starts at 0 percent, which leaves the total of the module unchanged.
    auto append = [&] {
        r.routes[static_cast<std::size_t>(r.routeCount)] = route;
        r.percentages[static_cast<std::size_t>(r.routeCount)] = 0.0f;
        ++r.routeCount;
    };
    Routes& rt = net_.rt;

    if (rt.RT_Exists(route) < 1) {
        // Tested before RT_Read, so that no route is created for which the module has no room.
        if (r.routeCount >= kMax) {
            noMore();
            return 0;
        }
        if (rt.RT_Read(route, " ") < 1) {
            msg()
                .heading(position)
                .text(txt::kRunoffErrorAdding)
                .brk()
                .text(txt::kRunoffNotCreated)
                .show(txt::kAddRunoffOutflowTitle);
            return 0;
        }
        append();
        r.changed = 1;
        return rt.RT_SetNUP(route, module, ModuleCode::RU) >= 1 ? 1 : 0;
    }
    // This comes before the search below, so a route with defined flows is refused even if the
    // module already lists it.
    if (rt.RT_HasDefFlows(route) >= 1) {
        msg()
            .heading(position)
            .text(txt::kRunoffErrorAdding)
            .brk()
            .text(txt::kRunoffRouteNumber)
            .number(route)
            .text(txt::kCarriesFlows)
            .brk()
            .text(txt::kWasAbstractionRoute)
            .show(txt::kAddRunoffOutflowTitle);
        return 0;
    }
    // A route already listed is not added twice. Tying it again succeeds without touching the list
    // or the changed flag.
    for (int i = 0; i < r.routeCount; ++i) {
        if (r.routes[static_cast<std::size_t>(i)] != route) continue;
        if (rt.RT_SetNUP(route, module, ModuleCode::RU) >= 1) return 1;
        msg()
            .heading(position)
            .text(txt::kRunoffErrorAdding)
            .brk()
            .text(txt::kRunoffRedefinition)
            .number(route)
            .str(".")
            .show(txt::kAddRunoffOutflowTitle);
        return 0;
    }
    // The room is tested after the search for duplicates, so a full module can still be given a
    // route it already has.
    if (r.routeCount >= kMax) {
        noMore();
        return 0;
    }
    append();
    if (rt.RT_SetNUP(route, module, ModuleCode::RU) < 1) {
        // Undoes append(): the count drops first and then indexes the slot just filled. The
        // percentage there is already 0, and the changed flag has not been set yet.
        --r.routeCount;
        r.routes[static_cast<std::size_t>(r.routeCount)] = 0;
        return 0;
    }
    r.changed = 1;
    return 1;
}

int Runoff::RU_DelOutflow(int module, int route) { return DeleteRoute(false, module, route, kDeleteTexts); }

}  // namespace qavo
