// The irrigation family: its traits in the module family pattern, the record
// defaults and its routes.

#include "irrigation/irrigation.h"

#include "catalogue/ids.h"
#include "resources/ids/module_dialogs.h"
#include "services/services.h"
#include "services/units.h"

namespace qavo {

namespace {

// What the shared family code needs to know about irrigation: units, texts, dialogs and route
// limits. The initializers must stay in the order in which FamilyTraits declares its members, or
// the file does not compile.
const FamilyTraits kTraits{
    .code = ModuleCode::RR,
    .readUnit = unit::kIrrigationRead,
    .writeUnit = unit::kIrrigationWrite,
    .printAllUnit = unit::kModulePrintAll,
    .printOneUnit = unit::kModulePrintOne,
    .maxInflows = 1,   // the abstraction route
    .maxOutflows = 1,  // the return flow route
    .routeMarks = true,
    .arrayNameId = txt::kIrrigationPointerArray,
    .recordNameId = txt::kIrrigationRecord,
    .initFailedId = txt::kIrrigationInitFailed,
    .label = txt::kIrrigationModuleLabel,
    .outOfRangeLabel = txt::kIrrigationModuleLabel,
    .unnamed = "Unnamed or Error",
    .readingStatus = txt::kReadingIrrigation,
    .existsLabel = txt::kErrorInIrrigationModule,
    .saveChanged = txt::kIrrigationSaveChanged,
    .saveUnchanged = txt::kIrrigationSaveUnchanged,
    .deleteRainfile = "The associated Rainfile was not removed.",
    .deleteTitle = "Delete Irrigation Module",
    .deleteError = "Error Deleting Irrigation module",
    .inflowWord = "Abstraction Route",
    .outflowWord = "Return flow route",
    .notRemoved = "was NOT removed.",
    .deleteAllText = "Not all Irrigation Modules were deleted successfully.",
    .deleteAllTitle = "RR_DeleteAll",
    .listDialog = dlg::kIrrigationList,
    .listGrid = dlg::module_list::kIrrigationGrid,
    .listAttention = txt::kIrrigationListAttention,
    .listAllValid = txt::kIrrigationAllValid,
    .editorDialog = dlg::kIrrigationEditor,
    .editorTab = dlg::module_editor::kIrrigationTab,
    .generalPage = dlg::kIrrigationPage,
    .nameField = dlg::module_page::kIrrigationName,
    .editorEmpty = txt::kNoIrrigationModules,
    .editorEmptyTitle = txt::kEditIrrigationModulesTitle,
    .editorListName = txt::kIrrigationModuleArray,
    .printLabel = txt::kIrrigationFileLabel,
    .editGsCodeText = txt::kIrrigationEditGsCode,
    .editGsTitle = txt::kIrrigationEditGsTitle,
};

}  // namespace

// The base receives the same constant that Traits returns, so both describe the family alike.
Irrigation::Irrigation(Services& svc, NetworkModel& net) : TypedFamily<IrrigationRecord>(svc, net, kTraits) {}

const FamilyTraits& Irrigation::Traits() { return kTraits; }

// Puts the record at a position back to its defaults and returns 0 if there is no record there.
// Whatever the record held, its area pairs included, is lost.
int Irrigation::RR_INIT(int position) {
    IrrigationRecord* r = record(position);
    if (r == nullptr) return 0;
    *r = IrrigationRecord{};
    // Must follow the assignment of the defaults, which would overwrite it. RR_Check and
    // RR_Calculate both treat -1 as no module.
    setNumber(*r, -1);
    return 1;
}

int Irrigation::RR_Save(int module, int ask) {
    const int result = Save(module, ask);
    // Called after every save, successful or not, and without influence on the result returned.
    svc_.es.ES_TakeKitError("Function RR_Save:");
    return result;
}

// Gives the abstraction route, or an empty list if its number is 0 or less. The cast is unchecked,
// so the record passed in must be an IrrigationRecord; the same holds for the two functions below.
std::vector<int> Irrigation::inflowRoutes(const ModuleRecord& record) const {
    const auto& r = static_cast<const IrrigationRecord&>(record);
    if (r.abstractionRoute > 0) return {r.abstractionRoute};
    return {};
}

// A module without a return flow route is allowed, so an empty list is a normal answer here.
std::vector<int> Irrigation::outflowRoutes(const ModuleRecord& record) const {
    const auto& r = static_cast<const IrrigationRecord&>(record);
    if (r.returnRoute > 0) return {r.returnRoute};
    return {};
}

// The number is passed on as stored; a value below 1 means that the module has no rainfile.
int Irrigation::rainfileOf(const ModuleRecord& record) const {
    return static_cast<const IrrigationRecord&>(record).rainfile;
}

}  // namespace qavo
