// The two routes of an irrigation module: the abstraction route, of which
// the module is the downstream end (RR_AddInflow, RR_DelInflow), and the
// return flow route, of which it is the upstream end (RR_AddOutflow,
// RR_DelOutflow).
//
// A module has one route of each kind. When a route takes the place of the
// module's earlier one, the earlier route is detached from the module, so
// that no route keeps an end at a module that no longer names it.

#include "irrigation/irrigation.h"
#include "network/network.h"
#include "services/services.h"
#include "services/text.h"

namespace qavo {

namespace {

constexpr int kProgrammingError = 1;
constexpr int kAddReturnError = 970;       // "Error adding return flow route."
constexpr int kRedefinition = 971;         // "Attempted redefinition of route"
constexpr int kAddReturnTitle = 972;       // "Add Irrigation Module OutFlow"
constexpr int kRoute = 973;                // "Route"
constexpr int kAlreadyInflow = 974;        // "is already defined as the inflow route."
constexpr int kOnlyOneReturn = 975;        // "Irrigation Modules may only have ONE return flow route."
constexpr int kChangeReturn = 976;         // "To change the route, first delete the existing return flow route."
constexpr int kNotCreated = 977;           // "Route could not be created."
constexpr int kUndefinedModule = 978;      // "Undefined Irrigation Module."
constexpr int kUpNotCleared = 979;         // "RT_SetNUP reported an error deleting outflow route"
constexpr int kFromModule = 980;           // "from Irrigation Module"
constexpr int kDelReturnTitle = 981;       // "Delete Irrigation Module Outflow"
constexpr int kNotReturnRoute = 982;       // "is not an return flow route from Irrigation Module"
constexpr int kDelReturnError = 983;       // "Error deleting outflow route."
constexpr int kDoesNotExist = 984;         // "does not exist."
constexpr int kUndefinedModuleNr = 985;    // "Undefined Irrigation Module"
constexpr int kAddAbstractionError = 986;  // "Error adding abstraction route."
constexpr int kAddAbstractionTitle = 987;  // "Add Irrigation Module Inflow"
constexpr int kAddAbstractionError2 = 988; // "Error adding abstraction route."
constexpr int kAlreadyReturn = 989;        // "is already a return flow route of this module."
constexpr int kChangeAbstraction = 990;    // "To change the abstraction route, first delete the"
constexpr int kExistingAbstraction = 991;  // "existing abstraction route."
constexpr int kCouldNotBeCreated = 992;    // "could not be created."
constexpr int kDnNotCleared = 993;         // "RT_SetNDN reported an error deleting abstraction route"
constexpr int kToModule = 994;             // "to Irrigation Module"
constexpr int kDelAbstractionTitle = 995;  // "Delete Irrigation Module Inflow"
constexpr int kNotAbstraction = 996;       // "is not an abstraction route to Irrigation Module"
constexpr int kDelAbstractionError = 997;  // "Error deleting abstraction route."

constexpr std::string_view kCode = "RR";
constexpr std::string_view kNoCode = "  ";

// The texts of deleting the return flow route and the abstraction route.
struct DeleteTexts {
    int error;       // "Error deleting outflow route."
    int notOne;      // "is not an return flow route from Irrigation Module"
    int notCleared;  // "RT_SetNUP reported an error deleting outflow route"
    int fromOrTo;    // "from Irrigation Module"
    int title;       // "Delete Irrigation Module Outflow"
};
constexpr DeleteTexts kReturnDelete{kDelReturnError, kNotReturnRoute, kUpNotCleared, kFromModule, kDelReturnTitle};
constexpr DeleteTexts kAbstractionDelete{kDelAbstractionError, kNotAbstraction, kDnNotCleared, kToModule,
                                         kDelAbstractionTitle};

}  // namespace

// ---------------------------------------------------------------- return flow route

int Irrigation::RR_AddOutflow(int module, int route, std::string_view fileName) {
    const int position = Find(module);
    IrrigationRecord* rp = module == -1 ? nullptr : record(position);
    if (rp == nullptr) {
        msg().heading(position).text(kAddReturnError).brk().text(kUndefinedModule).show(kProgrammingError);
        return 0;
    }
    IrrigationRecord& r = *rp;
    Routes& rt = net_.rt;

    if (rt.RT_Exists(route) < 1) {
        if (r.returnRoute > 0) {
            msg()
                .heading(position)
                .text(kAddReturnError)
                .brk()
                .text(kOnlyOneReturn)
                .brk()
                .text(kChangeReturn)
                .show(kAddReturnTitle);
            return 0;
        }
        if (rt.RT_Read(route, fileName) < 1) {
            msg().heading(position).text(kAddReturnError).brk().text(kNotCreated).show(kAddReturnTitle);
            return 0;
        }
        if (rt.RT_SetNUP(route, module, kCode) < 1) return 0;
        r.returnRoute = route;
        r.changed = 1;
        return 1;
    }
    if (route == r.returnRoute) {
        if (rt.RT_SetNUP(route, module, kCode) >= 1) return 1;
        msg()
            .heading(position)
            .text(kAddReturnError)
            .brk()
            .text(kRedefinition)
            .number(route)
            .str(".")
            .show(kAddReturnTitle);
        return 0;
    }
    if (route == r.abstractionRoute) {
        msg()
            .heading(position)
            .text(kAddReturnError)
            .brk()
            .text(kRoute)
            .number(route)
            .text(kAlreadyInflow)
            .show(kAddReturnTitle);
        return 0;
    }
    if (rt.RT_SetNUP(route, module, kCode) < 1) {
        msg().heading(position).text(kAddReturnError).brk().text(kChangeReturn).show(kAddReturnTitle);
        return 0;
    }
    const int earlier = r.returnRoute;
    r.returnRoute = route;
    r.changed = 1;
    if (earlier > 0 && rt.RT_Exists(earlier) >= 1 && rt.RT_SetNUP(earlier, -1, kNoCode) < 1) {
        msg()
            .heading(Find(module))
            .text(kUpNotCleared)
            .number(earlier)
            .text(kFromModule)
            .number(module)
            .str(".")
            .show(kDelReturnTitle);
    }
    if (!trimmedView(fileName).empty()) rt.RT_Read(route, fileName);
    return 1;
}

int Irrigation::RR_DelOutflow(int module, int route) { return detachRoute(false, module, route); }

// ---------------------------------------------------------------- abstraction route

int Irrigation::RR_AddInflow(int module, int route, std::string_view fileName) {
    const int position = Find(module);
    IrrigationRecord* rp = module == -1 ? nullptr : record(position);
    if (rp == nullptr) {
        msg().heading(position).text(kAddAbstractionError).brk().text(kUndefinedModule).show(kProgrammingError);
        return 0;
    }
    IrrigationRecord& r = *rp;
    Routes& rt = net_.rt;

    // A route of the module's that another one replaces is detached from it.
    const auto detachEarlier = [&](int earlier) {
        if (earlier < 1 || earlier == route || rt.RT_Exists(earlier) < 1) return;
        if (rt.RT_SetNDN(earlier, -1, kNoCode) >= 1) return;
        msg()
            .heading(Find(module))
            .text(kDnNotCleared)
            .number(earlier)
            .text(kToModule)
            .number(module)
            .str(".")
            .show(kDelAbstractionTitle);
    };

    if (rt.RT_Exists(route) < 1) {
        if (rt.RT_Read(route, fileName) < 1) {
            msg()
                .heading(position)
                .text(kAddAbstractionError)
                .brk()
                .text(kRoute)
                .number(route)
                .text(kCouldNotBeCreated)
                .show(kAddAbstractionTitle);
            return 0;
        }
        if (rt.RT_SetNDN(route, module, kCode) < 1) return 0;
        const int earlier = r.abstractionRoute;
        r.abstractionRoute = route;
        r.changed = 1;
        detachEarlier(earlier);
        return 1;
    }
    if (route == r.abstractionRoute) {
        if (rt.RT_SetNDN(route, module, kCode) >= 1) return 1;
        msg()
            .heading(position)
            .text(kAddAbstractionError)
            .brk()
            .text(kRedefinition)
            .number(route)
            .str(".")
            .show(kAddAbstractionTitle);
        return 0;
    }
    if (route == r.returnRoute) {
        msg()
            .heading(position)
            .text(kAddAbstractionError2)
            .brk()
            .text(kRoute)
            .number(route)
            .text(kAlreadyReturn)
            .show(kAddAbstractionTitle);
        return 0;
    }
    const auto refuse = [&] {
        msg()
            .heading(position)
            .text(kAddAbstractionError)
            .brk()
            .text(kChangeAbstraction)
            .brk()
            .text(kExistingAbstraction)
            .show(kAddAbstractionTitle);
        return 0;
    };
    if (r.abstractionRoute > 0) return refuse();
    if (rt.RT_SetNDN(route, module, kCode) < 1) return refuse();
    r.abstractionRoute = route;
    r.changed = 1;
    if (!trimmedView(fileName).empty()) rt.RT_Read(route, fileName);
    return 1;
}

int Irrigation::RR_DelInflow(int module, int route) { return detachRoute(true, module, route); }

// ---------------------------------------------------------------- deleting either route

int Irrigation::detachRoute(bool abstraction, int module, int route) {
    const DeleteTexts& t = abstraction ? kAbstractionDelete : kReturnDelete;
    const int position = Find(module);
    IrrigationRecord* rp = module == -1 ? nullptr : record(position);
    if (rp == nullptr) {
        msg()
            .heading(position)
            .text(t.error)
            .brk()
            .text(kUndefinedModuleNr)
            .number(module)
            .str(".")
            .show(kProgrammingError);
        return 0;
    }
    Routes& rt = net_.rt;
    if (rt.RT_Exists(route) < 1) {
        msg()
            .heading(position)
            .text(t.error)
            .brk()
            .text(kRoute)
            .number(route)
            .text(kDoesNotExist)
            .show(kProgrammingError);
        return 0;
    }
    IrrigationRecord& r = *rp;
    int& held = abstraction ? r.abstractionRoute : r.returnRoute;
    if (route != held || route < 1) {
        msg().heading(position).text(kRoute).number(route).text(t.notOne).number(module).str(".").show(t.title);
        return 0;
    }
    const int cleared = abstraction ? rt.RT_SetNDN(route, -1, kNoCode) : rt.RT_SetNUP(route, -1, kNoCode);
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
