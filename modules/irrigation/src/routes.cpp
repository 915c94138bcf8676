// The two routes of an irrigation module: the abstraction route, of which
// the module is the downstream end (RR_AddInflow, RR_DelInflow), and the
// return flow route, of which it is the upstream end (RR_AddOutflow,
// RR_DelOutflow).
//
// A module has one route of each kind. When a route takes the place of the
// module's earlier one, the earlier route is detached from the module, so
// that no route keeps an end at a module that no longer names it.

#include "catalogue/ids.h"
#include "irrigation/irrigation.h"
#include "network/network.h"
#include "services/services.h"
#include "services/text.h"

namespace qavo {

namespace {

// Attaches routes to a module and detaches them again. A connection is held twice, as an end of
// the route in net_.rt and as a route number in the module's record, and the two have to agree.
// The add methods therefore set the route's end first and store the number, with the changed flag,
// after that has worked. Both delete methods go through detachRoute, which clears the end and then
// the number. The results are 1 for done and 0 for refused.
constexpr ModuleCode kCode = ModuleCode::RR;
constexpr ModuleCode kNoCode = ModuleCode::None;

// The texts of deleting the return flow route and the abstraction route.
struct DeleteTexts {
    int error;       // "Error deleting outflow route."
    int notOne;      // "is not an return flow route from Irrigation Module"
    int notCleared;  // "RT_SetNUP reported an error deleting outflow route"
    int fromOrTo;    // "from Irrigation Module"
    int title;       // "Delete Irrigation Module Outflow"
};
// The values must follow the member order of DeleteTexts; all are plain ints, so two swapped ids
// would still compile and show the wrong text.
constexpr DeleteTexts kReturnDelete{txt::kDelReturnError, txt::kNotReturnRoute, txt::kUpNotCleared,
                                    txt::kFromIrrigationModule, txt::kDelReturnTitle};
constexpr DeleteTexts kAbstractionDelete{txt::kDelAbstractionError, txt::kNotAbstraction, txt::kDnNotCleared,
                                         txt::kToIrrigationModule, txt::kDelAbstractionTitle};

}  // namespace

// ---------------------------------------------------------------- return flow route

int Irrigation::RR_AddOutflow(int module, int route, std::string_view fileName) {
    // Looked up before the module is tested, because the message heading needs the position even
    // when there is no record.
    const int position = Find(module);
    IrrigationRecord* rp = module == -1 ? nullptr : record(position);
    if (rp == nullptr) {
        msg()
            .heading(position)
            .text(txt::kAddReturnError)
            .brk()
            .text(txt::kIrrigationUndefinedModule)
            .show(txt::kProgrammingError);
        return 0;
    }
    IrrigationRecord& r = *rp;
    Routes& rt = net_.rt;

    if (rt.RT_Exists(route) < 1) {
        // Tested before RT_Read, so that a refused call does not bring a new route into the
        // network. A route that exists already may replace the earlier one further down; a new one
        // may not.
        if (r.returnRoute > 0) {
            msg()
                .heading(position)
                .text(txt::kAddReturnError)
                .brk()
                .text(txt::kOnlyOneReturn)
                .brk()
                .text(txt::kChangeReturn)
                .show(txt::kAddReturnTitle);
            return 0;
        }
        if (rt.RT_Read(route, fileName) < 1) {
            msg()
                .heading(position)
                .text(txt::kAddReturnError)
                .brk()
                .text(txt::kIrrigationNotCreated)
                .show(txt::kAddReturnTitle);
            return 0;
        }
        if (rt.RT_SetNUP(route, module, kCode) < 1) return 0;
        r.returnRoute = route;
        r.changed = 1;
        return 1;
    }
    // The module already names this route, so its upstream end is merely set again. The record
    // does not change, the changed flag stays as it is and fileName is not used.
    if (route == r.returnRoute) {
        if (rt.RT_SetNUP(route, module, kCode) >= 1) return 1;
        msg()
            .heading(position)
            .text(txt::kAddReturnError)
            .brk()
            .text(txt::kIrrigationRedefinition)
            .number(route)
            .str(".")
            .show(txt::kAddReturnTitle);
        return 0;
    }
    // One route cannot be both the supply and the return of the same module.
    if (route == r.abstractionRoute) {
        msg()
            .heading(position)
            .text(txt::kAddReturnError)
            .brk()
            .text(txt::kIrrigationRoute)
            .number(route)
            .text(txt::kAlreadyInflow)
            .show(txt::kAddReturnTitle);
        return 0;
    }
    // The new route is attached before the earlier one is let go. If this fails, the record and
    // the earlier route are still as they were.
    if (rt.RT_SetNUP(route, module, kCode) < 1) {
        msg().heading(position).text(txt::kAddReturnError).brk().text(txt::kChangeReturn).show(txt::kAddReturnTitle);
        return 0;
    }
    // Saved before the field is overwritten, as the earlier route still has to be detached. A
    // module that holds route 4 and gets route 8 first stores 8, then has the upstream end of 4
    // cleared.
    const int earlier = r.returnRoute;
    r.returnRoute = route;
    r.changed = 1;
    // Skipped when there was no earlier route or it no longer exists. A failure to clear its end
    // is reported but does not undo the change, and the result is still 1.
    if (earlier > 0 && rt.RT_Exists(earlier) >= 1 && rt.RT_SetNUP(earlier, -1, kNoCode) < 1) {
        msg()
            .heading(Find(module))
            .text(txt::kUpNotCleared)
            .number(earlier)
            .text(txt::kFromIrrigationModule)
            .number(module)
            .str(".")
            .show(txt::kDelReturnTitle);
    }
    // A blank name keeps the route's data as they are; otherwise the file is read into the route
    // already attached. The outcome of that reading does not alter the result.
    if (!trimmedView(fileName).empty()) rt.RT_Read(route, fileName);
    return 1;
}

// The false picks the upstream end, the returnRoute field and the return flow texts in
// detachRoute.
int Irrigation::RR_DelOutflow(int module, int route) { return detachRoute(false, module, route); }

// ---------------------------------------------------------------- abstraction route

int Irrigation::RR_AddInflow(int module, int route, std::string_view fileName) {
    // Follows the steps of RR_AddOutflow with the replacement rule turned round: a route that has
    // to be read first may take the place of the earlier one, while a route that exists already is
    // refused if the module has an abstraction route.
    const int position = Find(module);
    IrrigationRecord* rp = module == -1 ? nullptr : record(position);
    if (rp == nullptr) {
        msg()
            .heading(position)
            .text(txt::kAddAbstractionError)
            .brk()
            .text(txt::kIrrigationUndefinedModule)
            .show(txt::kProgrammingError);
        return 0;
    }
    IrrigationRecord& r = *rp;
    Routes& rt = net_.rt;

    // A route of the module's that another one replaces is detached from it.
    const auto detachEarlier = [&](int earlier) {
        // The test for the same route matters because a record can name a route that does not
        // exist: takeRoute keeps the file's number when the route could not be read. Adding that
        // route later makes earlier equal to route, and clearing it would undo the end just set.
        if (earlier < 1 || earlier == route || rt.RT_Exists(earlier) < 1) return;
        if (rt.RT_SetNDN(earlier, -1, kNoCode) >= 1) return;
        msg()
            .heading(Find(module))
            .text(txt::kDnNotCleared)
            .number(earlier)
            .text(txt::kToIrrigationModule)
            .number(module)
            .str(".")
            .show(txt::kDelAbstractionTitle);
    };

    if (rt.RT_Exists(route) < 1) {
        if (rt.RT_Read(route, fileName) < 1) {
            msg()
                .heading(position)
                .text(txt::kAddAbstractionError)
                .brk()
                .text(txt::kIrrigationRoute)
                .number(route)
                .text(txt::kIrrigationCouldNotBeCreated)
                .show(txt::kAddAbstractionTitle);
            return 0;
        }
        if (rt.RT_SetNDN(route, module, kCode) < 1) return 0;
        const int earlier = r.abstractionRoute;
        r.abstractionRoute = route;
        r.changed = 1;
        // Comes after the new number is stored, so the record never names a route whose end has
        // been cleared. A failure shows a message and the new route stays.
        detachEarlier(earlier);
        return 1;
    }
    // Sets the downstream end again without touching the record, as for a return flow route added
    // twice.
    if (route == r.abstractionRoute) {
        if (rt.RT_SetNDN(route, module, kCode) >= 1) return 1;
        msg()
            .heading(position)
            .text(txt::kAddAbstractionError)
            .brk()
            .text(txt::kIrrigationRedefinition)
            .number(route)
            .str(".")
            .show(txt::kAddAbstractionTitle);
        return 0;
    }
    if (route == r.returnRoute) {
        msg()
            .heading(position)
            .text(txt::kAddAbstractionReturnError)
            .brk()
            .text(txt::kIrrigationRoute)
            .number(route)
            .text(txt::kAlreadyReturn)
            .show(txt::kAddAbstractionTitle);
        return 0;
    }
    // Shared by the two refusals below: the module has an abstraction route already, or the end of
    // the new one could not be set. With route 3 in place, an existing route 9 ends here, whereas
    // a route 9 still to be read would replace 3.
    const auto refuse = [&] {
        msg()
            .heading(position)
            .text(txt::kAddAbstractionError)
            .brk()
            .text(txt::kChangeAbstraction)
            .brk()
            .text(txt::kExistingAbstraction)
            .show(txt::kAddAbstractionTitle);
        return 0;
    };
    if (r.abstractionRoute > 0) return refuse();
    if (rt.RT_SetNDN(route, module, kCode) < 1) return refuse();
    r.abstractionRoute = route;
    r.changed = 1;
    if (!trimmedView(fileName).empty()) rt.RT_Read(route, fileName);
    return 1;
}

// The true picks the downstream end, the abstractionRoute field and the abstraction texts in
// detachRoute.
int Irrigation::RR_DelInflow(int module, int route) { return detachRoute(true, module, route); }

// ---------------------------------------------------------------- deleting either route

int Irrigation::detachRoute(bool abstraction, int module, int route) {
    // Tests run from the module to the route to the link between them, and nothing is changed
    // until all three hold.
    const DeleteTexts& t = abstraction ? kAbstractionDelete : kReturnDelete;
    const int position = Find(module);
    IrrigationRecord* rp = module == -1 ? nullptr : record(position);
    if (rp == nullptr) {
        msg()
            .heading(position)
            .text(t.error)
            .brk()
            .text(txt::kIrrigationUndefinedModuleNr)
            .number(module)
            .str(".")
            .show(txt::kProgrammingError);
        return 0;
    }
    Routes& rt = net_.rt;
    if (rt.RT_Exists(route) < 1) {
        msg()
            .heading(position)
            .text(t.error)
            .brk()
            .text(txt::kIrrigationRoute)
            .number(route)
            .text(txt::kIrrigationDoesNotExist)
            .show(txt::kProgrammingError);
        return 0;
    }
    IrrigationRecord& r = *rp;
    // A reference, so that the assignment at the end clears the right field of the record for
    // either kind of route.
    int& held = abstraction ? r.abstractionRoute : r.returnRoute;
    // Without the second test, route 0 would match the 0 of a module that holds no route.
    if (route != held || route < 1) {
        msg()
            .heading(position)
            .text(txt::kIrrigationRoute)
            .number(route)
            .text(t.notOne)
            .number(module)
            .str(".")
            .show(t.title);
        return 0;
    }
    const int cleared = abstraction ? rt.RT_SetNDN(route, -1, kNoCode) : rt.RT_SetNUP(route, -1, kNoCode);
    // The message does not stop the deletion: the module gives the route up even if the route's
    // own end could not be cleared.
    if (cleared < 1) {
        msg()
            .heading(position)
            .text(t.notCleared)
            .number(route)
            .text(t.fromOrTo)
            .number(module)
            .str(".")
            .show(t.title);
    }
    held = 0;
    r.changed = 1;
    return 1;
}

}  // namespace qavo
