// The irrigation family: its traits in the module family pattern, the record
// defaults and its routes.

#include "irrigation/irrigation.h"

#include "services/services.h"
#include "services/units.h"

namespace qavo {

namespace {

const FamilyTraits kTraits{
    .code = "RR",
    .readUnit = unit::kIrrigationRead,
    .writeUnit = unit::kIrrigationWrite,
    .printAllUnit = unit::kModulePrintAll,
    .printOneUnit = unit::kModulePrintOne,
    .maxInflows = 1,   // the abstraction route
    .maxOutflows = 1,  // the return flow route
    .routeMarks = true,
    .arrayNameId = 900,   // "Irrigation Module Pointer Array"
    .recordNameId = 901,  // "Irrigation Module Record"
    .initFailedId = 902,  // "The function RR_INIT failed. The Irrigation record could not be innitialised."
    .label = 1000,        // "Irrigation Module:"
    .outOfRangeLabel = 1000,
    .unnamed = "Unnamed or Error",
    .readingStatus = 931,  // "Reading Irrigation data"
    .existsLabel = 932,    // "Error in Irrigation Module"
    .saveChanged = 957,    // "This Irrigation Module was changed - do you want to save it?"
    .saveUnchanged = 958,  // "This Irrigation Module was not changed - do you want to save it anyway?"
    .deleteRainfile = "The associated Rainfile was not removed.",
    .deleteTitle = "Delete Irrigation Module",
    .deleteError = "Error Deleting Irrigation module",
    .inflowWord = "Abstraction Route",
    .outflowWord = "Return flow route",
    .notRemoved = "was NOT removed.",
    .deleteAllText = "Not all Irrigation Modules were deleted successfully.",
    .deleteAllTitle = "RR_DeleteAll",
    .listDialog = 168,
    .listGrid = 1180,
    .listAttention = 955,  // "Irrigation Modules without tick marks need attention!"
    .listAllValid = 956,   // "All Irrigation Modules are valid"
    .editorDialog = 160,
    .editorTab = 1181,
    .generalPage = 179,
    .nameField = 1186,
    .editorEmpty = 959,       // "There are currently no Irrigation Modules in the network"
    .editorEmptyTitle = 960,  // "Edit Irrigation Modules"
    .editorListName = 961,    // "Irrigation module array"
    .printLabel = 1006,       // "The Irrigation Module File:"
    .editGsCodeText = 968,    // "The function should be called with a code of 0, 1 or 2."
    .editGsTitle = 969,       // "Function RR_EDIT_GS:"
};

}  // namespace

Irrigation::Irrigation(Services& svc, NetworkModel& net) : TypedFamily<IrrigationRecord>(svc, net, kTraits) {}

const FamilyTraits& Irrigation::Traits() { return kTraits; }

int Irrigation::RR_INIT(int position) {
    IrrigationRecord* r = record(position);
    if (r == nullptr) return 0;
    *r = IrrigationRecord{};
    setNumber(*r, -1);
    return 1;
}

int Irrigation::RR_Save(int module, int ask) {
    const int result = Save(module, ask);
    svc_.es.ES_TakeKitError("Function RR_Save:");
    return result;
}

std::vector<int> Irrigation::inflowRoutes(const ModuleRecord& record) const {
    const auto& r = static_cast<const IrrigationRecord&>(record);
    if (r.abstractionRoute > 0) return {r.abstractionRoute};
    return {};
}

std::vector<int> Irrigation::outflowRoutes(const ModuleRecord& record) const {
    const auto& r = static_cast<const IrrigationRecord&>(record);
    if (r.returnRoute > 0) return {r.returnRoute};
    return {};
}

int Irrigation::rainfileOf(const ModuleRecord& record) const {
    return static_cast<const IrrigationRecord&>(record).rainfile;
}

}  // namespace qavo
