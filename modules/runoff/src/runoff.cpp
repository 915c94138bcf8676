// The runoff family: its traits in the module family pattern, the record
// defaults and what the pattern asks of the family.

#include "runoff/runoff.h"

#include "catalogue/ids.h"
#include "network/network.h"
#include "resources/ids/module_dialogs.h"
#include "services/services.h"

namespace qavo {

// Describes the runoff family to the shared module code and supplies the operations that depend on
// the layout of a RunoffRecord. The traits carry limits, units, texts and dialog ids, and the
// constructor hands them to the base class. The remaining methods reset a record, give access to
// its outflow routes and rainfile, and move the percentages when a route goes. Routes and
// percentages are parallel arrays, so an index must mean the same route in both.
const FamilyTraits& Runoff::Traits() {
    // Filled by the lambda on the first call and kept until the program ends, so the returned
    // reference stays valid.
    static const FamilyTraits traits = [] {
        FamilyTraits t;
        t.code = ModuleCode::RU;
        t.readUnit = unit::kRunoffRead;
        t.writeUnit = unit::kRunoffWrite;
        t.printAllUnit = unit::kRunoffPrintAll;
        t.printOneUnit = unit::kRunoffPrintOne;
        // A runoff module takes no inflow routes, which is why routeRemoved can ignore its inflow
        // argument.
        t.maxInflows = 0;
        t.maxOutflows = RunoffRecord::kMaxRoutes;
        t.routeMarks = false;
        t.arrayNameId = txt::kRunoffPointerArray;
        t.recordNameId = txt::kRunoffRecord;
        t.initFailedId = txt::kRunoffInitFailed;
        t.label = "Runoff Module:";
        t.outOfRangeLabel = "Error in Runoff Module";
        t.unnamed = "Unnamed or Error";
        t.readingStatus = txt::kReadingRunoff;
        t.existsLabel = txt::kErrorInRunoffModule;
        t.saveChanged = txt::kRunoffSaveChanged;
        t.saveUnchanged = txt::kRunoffSaveUnchanged;
        t.deleteRainfile = txt::kRunoffRainfileNotRemoved;
        t.deleteTitle = txt::kDeleteRunoffTitle;
        t.deleteError = txt::kRunoffDeleteError;
        t.inflowWord = "Inflow Route";
        t.outflowWord = txt::kRunoffOutflowWord;
        t.notRemoved = txt::kRunoffNotRemoved;
        t.deleteAllText = txt::kRunoffNotAllDeleted;
        t.deleteAllTitle = txt::kDeleteAllRunoffTitle;
        t.listDialog = dlg::kRunoffList;
        t.listGrid = dlg::module_list::kRunoffGrid;
        t.listAttention = txt::kRunoffListAttention;
        t.listAllValid = txt::kRunoffAllValid;
        t.editorDialog = dlg::kRunoffEditor;
        t.editorTab = dlg::module_editor::kRunoffTab;
        t.generalPage = dlg::kRunoffPage;
        t.nameField = dlg::module_page::kRunoffName;
        t.editorEmpty = txt::kNoRunoffModules;
        t.editorEmptyTitle = txt::kEditRunoffModulesTitle;
        t.editorListName = txt::kRunoffModuleArray;
        t.printLabel = txt::kRunoffFileLabel;
        return t;
    }();
    return traits;
}

// Traits() uses no member of the object, so it can be called while the base class is still to be
// built.
Runoff::Runoff(Services& svc, NetworkModel& net) : TypedFamily<RunoffRecord>(svc, net, Traits()) {}

// Takes a position, not a module number, and returns 0 if there is no record there.
int Runoff::RU_INIT(int position) {
    RunoffRecord* r = record(position);
    if (r == nullptr) return 0;
    // The paved table in editing is not touched.
    const RunoffYearTable pavedEdit = r->pavedEdit;
    *r = RunoffRecord{};
    // The assignment above overwrites the whole record, so the saved table goes back afterwards.
    // The number -1, the mark of an unused record, is set last for the same reason.
    r->pavedEdit = pavedEdit;
    setNumber(*r, -1);
    return 1;
}

// Returns a copy of the routes in use. Clamping keeps the range inside the array, and a negative
// count gives an empty list.
std::vector<int> Runoff::outflowRoutes(const ModuleRecord& record) const {
    const auto& r = static_cast<const RunoffRecord&>(record);
    const int count = std::clamp(r.routeCount, 0, RunoffRecord::kMaxRoutes);
    return std::vector<int>(r.routes.begin(), r.routes.begin() + count);
}

// Passes the address of the record's own count, so a change made through it changes the record,
// which must outlive the slots.
RouteSlots Runoff::outflowSlots(ModuleRecord& record) {
    auto& r = static_cast<RunoffRecord&>(record);
    return {r.routes, &r.routeCount};
}

// The percentages follow their routes.
void Runoff::routeRemoved(ModuleRecord& record, bool /*inflow*/, int index) {
    // Closes the gap at index and zeroes the slot after the last used one. With percentages 60 and
    // 40, index 0 and routeCount already lowered to 1, the result is 40 and 0. The clamp keeps
    // that final write inside the array when the count is at its maximum.
    auto& r = static_cast<RunoffRecord&>(record);
    for (int i = index; i + 1 < RunoffRecord::kMaxRoutes && i < r.routeCount; ++i) {
        r.percentages[static_cast<std::size_t>(i)] = r.percentages[static_cast<std::size_t>(i + 1)];
    }
    r.percentages[static_cast<std::size_t>(std::clamp(r.routeCount, 0, RunoffRecord::kMaxRoutes - 1))] = 0.0f;
}

int Runoff::rainfileOf(const ModuleRecord& record) const { return static_cast<const RunoffRecord&>(record).rainfile; }

}  // namespace qavo
