// The channel family: its traits in the module family pattern, the record
// defaults and the places of its routes.

#include "channel/channel.h"

#include "catalogue/ids.h"
#include "resources/ids/module_dialogs.h"
#include "services/units.h"

namespace qavo {

namespace {

// Route texts of the channel family (catalogue texts #164 to #190).
const RouteTexts kOutflowTexts{
    .addFirstLine = txt::kChannelAddOutflowError,
    .addTitle = txt::kAddChannelOutflowTitle,
    .undefinedModule = txt::kChannelUndefinedModule,
    .noMore = txt::kChannelNoMoreOutflows,
    .maxAllowed = txt::kChannelMaxAllowed,
    .creationFailed = {txt::kChannelRouteNotCreated},
    .redefinition = {txt::kChannelRedefinition, Phrase::Num::Route, "."},
    .otherSide = {txt::kChannelRouteWord, Phrase::Num::Route, txt::kChannelAlreadyInflow},
    .delFirstLine = txt::kChannelDeleteOutflowError,
    .delTitle = txt::kDeleteChannelOutflowTitle,
    .delUndefinedModule = {txt::kChannelUndefinedModule, Phrase::Num::Module, "."},
    .routeMissing = {txt::kChannelTheRoute, Phrase::Num::Route, txt::kChannelRouteDoesNotExist},
    .notOneOf = {txt::kChannelRouteWord, Phrase::Num::Route, txt::kNotChannelOutflow, Phrase::Num::Module, "."},
    .endNotCleared = {txt::kChannelUpNotCleared, Phrase::Num::Route, txt::kFromChannelModule, Phrase::Num::Module, "."},
};

// Kept apart from the outflow table because the wording differs in more than the direction: here
// creationFailed names the route number, which the outflow text leaves out, and redefinition ends
// at the number without a full stop. otherSide is mirrored, since a route refused as an inflow is
// one that is already an outflow. A change to one table does not reach the other.
const RouteTexts kInflowTexts{
    .addFirstLine = txt::kChannelAddInflowError,
    .addTitle = txt::kAddChannelInflowTitle,
    .undefinedModule = txt::kChannelUndefinedModule,
    .noMore = txt::kChannelNoMoreInflows,
    .maxAllowed = txt::kChannelMaxAllowed,
    .creationFailed = {txt::kChannelTheRoute, Phrase::Num::Route, txt::kChannelCouldNotBeCreated},
    .redefinition = {txt::kChannelRedefinition, Phrase::Num::Route},
    .otherSide = {txt::kChannelRouteWord, Phrase::Num::Route, txt::kChannelAlreadyOutflow},
    .delFirstLine = txt::kChannelDeleteInflowError,
    .delTitle = txt::kDeleteChannelInflowTitle,
    .delUndefinedModule = {txt::kChannelUndefinedModule, Phrase::Num::Module, "."},
    .routeMissing = {txt::kChannelTheRoute, Phrase::Num::Route, txt::kChannelRouteDoesNotExist},
    .notOneOf = {txt::kChannelRouteWord, Phrase::Num::Route, txt::kNotChannelInflow, Phrase::Num::Module, "."},
    .endNotCleared = {txt::kChannelDnNotCleared, Phrase::Num::Route, txt::kToChannelModule, Phrase::Num::Module, "."},
};

// Both route limits come from ChannelRecord::kMaxRoutes, which also sizes the record's route
// arrays, so limit and storage change together. The initializers must stay in the order in which
// FamilyTraits declares its members, or the table does not compile. The two text tables are held
// by address and last as long as the program.
const FamilyTraits kTraits{
    .code = ModuleCode::CR,
    .readUnit = unit::kChannelRead,
    .writeUnit = unit::kChannelWrite,
    .printAllUnit = unit::kModulePrintAll,
    .printOneUnit = unit::kModulePrintOne,
    .maxInflows = ChannelRecord::kMaxRoutes,
    .maxOutflows = ChannelRecord::kMaxRoutes,
    .routeMarks = true,
    .arrayNameId = txt::kChannelPointerArray,
    .recordNameId = txt::kChannelRecord,
    .initFailedId = txt::kChannelInitFailed,
    .label = txt::kChannelModuleLabel,
    .outOfRangeLabel = txt::kChannelModuleLabel,
    .unnamed = "Unnamed or Error",
    .readingStatus = txt::kReadingChannel,
    .existsLabel = txt::kChannelModuleLabel,
    .saveChanged = txt::kChannelSaveChanged,
    .saveUnchanged = txt::kChannelSaveUnchanged,
    .deleteRainfile = "The associated Rainfile was not removed.",
    .deleteTitle = "CR_Delete",
    .deleteError = "Error deleting Channel Reach Module",
    .inflowWord = "Inflow Route",
    .outflowWord = "Outflow Route",
    .notRemoved = "was NOT removed.",
    .deleteAllText = "Not all Channel Modules were deleted successfully.",
    .deleteAllTitle = "CR_DeleteAll",
    .listDialog = dlg::kChannelList,
    .listGrid = dlg::module_list::kChannelGrid,
    .listAttention = txt::kChannelListAttention,
    .listAllValid = txt::kChannelAllValid,
    .editorDialog = dlg::kChannelEditor,
    .editorTab = dlg::module_editor::kChannelTab,
    .generalPage = dlg::kChannelPage,
    .nameField = dlg::module_page::kChannelName,
    .editorEmpty = txt::kNoChannelModules,
    .editorEmptyTitle = txt::kEditChannelModulesTitle,
    .editorListName = txt::kChannelModuleArray,
    .printLabel = txt::kChannelFileLabel,
    .editGsCodeText = {},  // the program's own texts
    .editGsTitle = {},
    .inflowTexts = &kInflowTexts,
    .outflowTexts = &kOutflowTexts,
};

}  // namespace

Channel::Channel(Services& svc, NetworkModel& net) : TypedFamily<ChannelRecord>(svc, net, kTraits) {}

// Gives the same object that the constructor hands to the base class, so the two cannot differ.
const FamilyTraits& Channel::Traits() { return kTraits; }

// Puts a record back to its member defaults by assigning a fresh ChannelRecord, keeping only the
// file name. The pan factors therefore return to 1, not 0, while the route counts, the rainfile,
// the wetland storage and the failure counters return to 0. Returns 1 when done, or 0 with nothing
// changed when the position has no record.
int Channel::CR_INIT(int position) {
    ChannelRecord* r = record(position);
    if (r == nullptr) return 0;
    // The file name is left as it is.
    FixedText fileName = r->fileName;
    *r = ChannelRecord{};
    // The assignment above also overwrites the fields inherited from ModuleRecord, so the name had
    // to be copied out before it and is put back here.
    r->fileName = fileName;
    // Has to follow the assignment, which would otherwise overwrite the number. -1 lies outside
    // the 1 to 9999 that CR_Check accepts.
    setNumber(*r, -1);
    return 1;
}

// The cast is unchecked, so the caller must pass a record of this family. The array always has
// five elements and the count tells how many are in use: with inCount 2, only elements 0 and 1 are
// routes.
std::vector<int> Channel::inflowRoutes(const ModuleRecord& record) const {
    const auto& r = static_cast<const ChannelRecord&>(record);
    return firstRoutesList(r.inflows, r.inCount);
}

std::vector<int> Channel::outflowRoutes(const ModuleRecord& record) const {
    const auto& r = static_cast<const ChannelRecord&>(record);
    return firstRoutesList(r.outflows, r.outCount);
}

// The count is passed by address, so a change made through the result lands in the record itself.
// The result must not outlive the record, and array and count have to be kept in step.
RouteSlots Channel::inflowSlots(ModuleRecord& record) {
    auto& r = static_cast<ChannelRecord&>(record);
    return {r.inflows, &r.inCount};
}

// The primary outflow is a separate field holding a route number, not a slot index. Reordering the
// outflows does not disturb it, but taking out the primary route here leaves the field as it was,
// and CR_Check then reports an illegal primary.
RouteSlots Channel::outflowSlots(ModuleRecord& record) {
    auto& r = static_cast<ChannelRecord&>(record);
    return {r.outflows, &r.outCount};
}

// A value below 1 means no rainfile. CR_Check only warns about that, when the M.A.P. is above
// 0.001, and the module stays valid.
int Channel::rainfileOf(const ModuleRecord& record) const { return static_cast<const ChannelRecord&>(record).rainfile; }

}  // namespace qavo
