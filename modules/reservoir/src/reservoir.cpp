// The reservoir family: its traits in the module family pattern, the record
// defaults, what the pattern asks of the family, and the record changes of
// the editor's pages.

#include "reservoir/reservoir.h"

#include <algorithm>

#include "catalogue/ids.h"
#include "network/network.h"
#include "resources/ids/module_dialogs.h"
#include "services/services.h"

namespace qavo {

namespace {

// Gives the general module family what is particular to reservoirs: message texts, a table of
// traits, and hooks that reach the routes and the rainfile inside a ReservoirRecord. The editor's
// changes to power, curve and default storage follow. Two sets of arrays run in parallel and must
// be changed together: capacity with area, and the outflow routes with their minimum storages and
// restriction factors. Changes from the editor raise the record's changed flag, and some of them
// end in RV_Reset.
const RouteTexts kOutflowTexts = [] {
    RouteTexts t;
    t.addFirstLine = "Error adding outflow route.";
    t.addTitle = "Add Reservoir OutFlow";
    t.undefinedModule = "Undefined Reservoir Module.";
    t.noMore = "No more outflow routes can be added.";
    t.maxAllowed = "The maximum number allowed is";
    t.creationFailed = {"Route could not be created."};
    // A phrase is made of pieces in order, with Num::Route or Num::Module standing where the
    // number belongs.
    t.redefinition = {"Attempted redefinition of route", Phrase::Num::Route, "."};
    t.otherSide = {"Route", Phrase::Num::Route, "is already defined as an inflow route."};
    t.delFirstLine = "Error deleting outflow route.";
    t.delTitle = "Delete Reservoir Outflow";
    t.delUndefinedModule = {"Undefined Reservoir Module.", Phrase::Num::Module, "."};
    t.routeMissing = {"The Route", Phrase::Num::Route, "does not exist."};
    t.notOneOf = {"The Route", Phrase::Num::Route, "is not an outflow route from Reservoir Module",
                  Phrase::Num::Module, "."};
    // The reservoir is the upstream end of its outflow routes, so detaching one goes through
    // RT_SetNUP; for inflow routes it is RT_SetNDN.
    t.endNotCleared = {"RT_SetNUP reported an error deleting outflow route", Phrase::Num::Route,
                       "from Reservoir Module", Phrase::Num::Module, "."};
    return t;
}();

const RouteTexts kInflowTexts = [] {
    RouteTexts t;
    t.addFirstLine = "Error adding inflow route.";
    t.addTitle = "Add Reservoir InFlow";
    t.undefinedModule = "Undefined Reservoir Module.";
    t.noMore = "No more inflow routes can be added.";
    t.maxAllowed = "The maximum number allowed is";
    t.creationFailed = {"The Route", Phrase::Num::Route, "could not be created."};
    t.redefinition = {"Attempted redefinition of route", Phrase::Num::Route};
    t.otherSide = {"The Route", Phrase::Num::Route, "is already an outflow route of this module."};
    t.delFirstLine = "Error deleting inflow route.";
    t.delTitle = "Delete Reservoir Inflow";
    t.delUndefinedModule = {"Undefined Reservoir Module.", Phrase::Num::Module, "."};
    t.routeMissing = {"The Route", Phrase::Num::Route, "does not exist."};
    t.notOneOf = {"The Route", Phrase::Num::Route, "is not an inflow route to Reservoir Module", Phrase::Num::Module,
                  "."};
    t.endNotCleared = {"RT_SetNDN reported an error deleting inflow route", Phrase::Num::Route,
                       "to Reservoir Module", Phrase::Num::Module, "."};
    return t;
}();

}  // namespace

// The table is built on the first call and lives until the program ends, so the reference handed
// to the base class in the constructor stays valid.
const FamilyTraits& Reservoir::Traits() {
    static const FamilyTraits traits = [] {
        FamilyTraits t;
        t.code = ModuleCode::RV;
        t.readUnit = unit::kReservoirRead;
        t.writeUnit = unit::kReservoirWrite;
        t.printAllUnit = unit::kModulePrintAll;
        t.printOneUnit = unit::kModulePrintOne;
        // Both limits must match the size of the record's route arrays, since the slots given out
        // below are spans over those arrays.
        t.maxInflows = ReservoirRecord::kMaxRoutes;
        t.maxOutflows = ReservoirRecord::kMaxRoutes;
        t.routeMarks = true;
        t.arrayNameId = txt::kReservoirPointerArray;
        t.recordNameId = txt::kReservoirRecord;
        t.initFailedId = txt::kReservoirInitFailed;
        t.label = "Reservoir module:";
        t.outOfRangeLabel = "Reservoir module:";
        t.unnamed = txt::kReservoirUnnamed;
        t.readingStatus = txt::kReadingReservoir;
        t.existsLabel = txt::kReservoirModuleLabel;
        t.saveChanged = txt::kReservoirSaveChanged;
        t.saveUnchanged = txt::kReservoirSaveUnchanged;
        t.deleteRainfile = "The Associated Rainfile was not removed.";
        t.deleteTitle = "Delete Reservoir";
        t.deleteError = "Error Deleting Reservoir Module";
        t.inflowWord = "Inflow Route";
        t.outflowWord = "Outflow Route";
        t.notRemoved = "was NOT removed.";
        t.deleteAllText = "Not all Reservoirs were deleted successfully.";
        t.deleteAllTitle = "Delete All Reservoirs";
        t.listDialog = dlg::kReservoirList;
        t.listGrid = dlg::module_list::kReservoirGrid;
        t.listAttention = txt::kReservoirListAttention;
        t.listAllValid = txt::kReservoirAllValid;
        t.editorDialog = dlg::kReservoirEditor;
        t.editorTab = dlg::module_editor::kReservoirTab;
        t.generalPage = dlg::kReservoirPage;
        t.nameField = dlg::module_page::kReservoirName;
        t.editorEmpty = txt::kNoReservoirModules;
        t.editorEmptyTitle = txt::kEditReservoirModulesTitle;
        t.editorListName = txt::kReservoirModuleArray;
        t.printLabel = "The Reservoir Module File:";
        // Only the addresses are kept, which is why the texts are objects of the file and not
        // locals.
        t.inflowTexts = &kInflowTexts;
        t.outflowTexts = &kOutflowTexts;
        return t;
    }();
    return traits;
}

Reservoir::Reservoir(Services& svc, NetworkModel& net) : TypedFamily<ReservoirRecord>(svc, net, Traits()) {}

// Puts the record at a position back to its defaults and answers 0 when there is none. The number
// has to be set after the assignment, which overwrites the whole record. The editor methods below
// turn the same -1 away before any lookup.
int Reservoir::RV_INIT(int position) {
    ReservoirRecord* r = record(position);
    if (r == nullptr) return 0;
    *r = ReservoirRecord{};
    setNumber(*r, -1);
    return 1;
}

// ---------------------------------------------------------------- the pattern's hooks

std::vector<int> Reservoir::inflowRoutes(const ModuleRecord& record) const {
    const auto& r = static_cast<const ReservoirRecord&>(record);
    return firstRoutesList(r.inflows, r.inflowCount);
}

std::vector<int> Reservoir::outflowRoutes(const ModuleRecord& record) const {
    const auto& r = static_cast<const ReservoirRecord&>(record);
    return firstRoutesList(r.outflows, r.outflowCount);
}

// The slots are a view, not a copy: the span covers the whole array, unused places included, and
// writing through it or through the count pointer changes the record itself. They must not be used
// once the record is gone.
RouteSlots Reservoir::inflowSlots(ModuleRecord& record) {
    auto& r = static_cast<ReservoirRecord&>(record);
    return {std::span<int>(r.inflows), &r.inflowCount};
}

RouteSlots Reservoir::outflowSlots(ModuleRecord& record) {
    auto& r = static_cast<ReservoirRecord&>(record);
    return {std::span<int>(r.outflows), &r.outflowCount};
}

// The minimum storage and the restriction factor belong to the outflow route
// beside which they stand: they move with it, and a route newly attached
// starts without a restriction.
void Reservoir::routeAppended(ModuleRecord& record, bool inflow, int index) {
    // Inflow routes have no restriction values, so there is nothing to do for them.
    if (inflow || index < 0 || index >= ReservoirRecord::kMaxRoutes) return;
    auto& r = static_cast<ReservoirRecord&>(record);
    r.minStorages[static_cast<std::size_t>(index)] = 0.0f;
    r.restrictions[static_cast<std::size_t>(index)] = 1.0f;
}

// Closes the gap in the two restriction arrays; the route array itself is not touched here. With
// factors 0.8, 1.0 and 0.5, removing index 0 leaves 1.0 and 0.5 in front. The shift runs over the
// full arrays whatever the route count, and the last place gets the values of an unrestricted
// route.
void Reservoir::routeRemoved(ModuleRecord& record, bool inflow, int index) {
    if (inflow || index < 0 || index >= ReservoirRecord::kMaxRoutes) return;
    auto& r = static_cast<ReservoirRecord&>(record);
    for (int i = index; i + 1 < ReservoirRecord::kMaxRoutes; ++i) {
        r.minStorages[static_cast<std::size_t>(i)] = r.minStorages[static_cast<std::size_t>(i + 1)];
        r.restrictions[static_cast<std::size_t>(i)] = r.restrictions[static_cast<std::size_t>(i + 1)];
    }
    r.minStorages[ReservoirRecord::kMaxRoutes - 1] = 0.0f;
    r.restrictions[ReservoirRecord::kMaxRoutes - 1] = 1.0f;
}

int Reservoir::rainfileOf(const ModuleRecord& record) const {
    return static_cast<const ReservoirRecord&>(record).rainfile;
}

// ---------------------------------------------------------------- record changes of the editor's pages

void Reservoir::setPower(int module, float power) {
    ReservoirRecord* r = module == -1 ? nullptr : recordFor(module);
    if (r == nullptr) return;
    // The comparison has to come before the assignment. The flag is raised on a real change and
    // never lowered here.
    if (r->power != power) r->changed = 1;
    r->power = power;
}

// Replaces the point of a year already on the curve or adds a new one. Answers false when the
// module is not found or when a new year meets a full curve; a point on a full curve can still be
// replaced.
bool Reservoir::setCurvePoint(int module, int year, float area, float capacity) {
    ReservoirRecord* rp = module == -1 ? nullptr : recordFor(module);
    if (rp == nullptr) return false;
    ReservoirRecord& r = *rp;
    const int n = std::clamp(r.curveCount, 0, ReservoirRecord::kMaxPoints);
    int at = -1;
    for (int i = 0; i < n; ++i) {
        if (r.capacity[static_cast<std::size_t>(i)].year == year) at = i;
    }
    if (at < 0) {
        if (n >= ReservoirRecord::kMaxPoints) return false;
        r.capacity[static_cast<std::size_t>(n)] = {year, capacity};
        r.area[static_cast<std::size_t>(n)] = {year, area};
        r.curveCount = n + 1;
        // The new point was put at the end of both arrays. Sorting them by the same years and
        // count keeps area and capacity of a point at one index: 2000 added to 1990 and 2010 moves
        // to the middle in both.
        SortYears(r.capacity, r.curveCount, 1);
        SortYears(r.area, r.curveCount, 1);
        r.changed = 1;
    } else {
        YearValue& c = r.capacity[static_cast<std::size_t>(at)];
        YearValue& a = r.area[static_cast<std::size_t>(at)];
        if (c.value != capacity || a.value != area) r.changed = 1;
        c.value = capacity;
        a.value = area;
    }
    // The reset waits until the curve has two points and its last year reaches the end year. With
    // end year 2005, points 1990 and 2010 bring it on, while 1990 and 2000 do not, nor does a
    // single point. It also runs when the values given were the same as before.
    if (r.curveCount > 1 && r.capacity[static_cast<std::size_t>(r.curveCount - 1)].year >= svc_.sg.SG_GetEndYear()) {
        RV_Reset();
    }
    return true;
}

// The index is the place on the curve, not the year; one outside the points in use answers false
// and changes nothing.
bool Reservoir::removeCurvePoint(int module, int index) {
    ReservoirRecord* rp = module == -1 ? nullptr : recordFor(module);
    if (rp == nullptr) return false;
    ReservoirRecord& r = *rp;
    const int n = std::clamp(r.curveCount, 0, ReservoirRecord::kMaxPoints);
    if (index < 0 || index >= n) return false;
    for (int i = index; i + 1 < n; ++i) {
        r.capacity[static_cast<std::size_t>(i)] = r.capacity[static_cast<std::size_t>(i + 1)];
        r.area[static_cast<std::size_t>(i)] = r.area[static_cast<std::size_t>(i + 1)];
    }
    // After the shift the last point stands twice, so its old place is cleared in both arrays.
    // When the only point is removed, this is what clears it.
    r.capacity[static_cast<std::size_t>(n - 1)] = {};
    r.area[static_cast<std::size_t>(n - 1)] = {};
    r.curveCount = n - 1;
    r.changed = 1;
    // Tested against the shortened curve: with end year 2005, removing 2010 from 1990, 2000 and
    // 2010 leaves 2000 last, and there is no reset.
    if (r.curveCount > 1 && r.capacity[static_cast<std::size_t>(r.curveCount - 1)].year >= svc_.sg.SG_GetEndYear()) {
        RV_Reset();
    }
    return true;
}

// Switching the default on runs RV_Reset even if it was on already; switching it off changes the
// flags alone and leaves the starting storage as it is.
void Reservoir::setDefaultStorage(int module, bool on) {
    ReservoirRecord* r = module == -1 ? nullptr : recordFor(module);
    if (r == nullptr) return;
    const int flag = on ? 1 : 0;
    if (r->defaultStorage != flag) r->changed = 1;
    r->defaultStorage = flag;
    if (on) RV_Reset();
}

}  // namespace qavo
