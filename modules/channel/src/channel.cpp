// The channel family: its traits in the module family pattern, the record
// defaults and the places of its routes.

#include "channel/channel.h"

#include "services/units.h"

namespace qavo {

namespace {

// Route texts of the channel family (catalogue texts #164 to #190).
const RouteTexts kOutflowTexts{
    .addFirstLine = 164,     // "Error adding outflow route."
    .addTitle = 166,         // "Adding Channel Module Outflow"
    .undefinedModule = 172,  // "Undefined Channel Module."
    .noMore = 169,           // "No more outflow routes can be added."
    .maxAllowed = 170,       // "The maximum number allowed is"
    .creationFailed = {171},                                          // "Route could not be created."
    .redefinition = {165, Phrase::Num::Route, "."},                   // "Attempted redefinition of route"
    .otherSide = {167, Phrase::Num::Route, 168},                      // "Route" r "is already defined as an inflow route."
    .delFirstLine = 177,     // "Error deleting outflow route."
    .delTitle = 175,         // "Delete Channel Module Outflow"
    .delUndefinedModule = {172, Phrase::Num::Module, "."},
    .routeMissing = {178, Phrase::Num::Route, 179},                   // "The route " r "does not exist."
    .notOneOf = {167, Phrase::Num::Route, 176, Phrase::Num::Module, "."},
    .endNotCleared = {173, Phrase::Num::Route, 174, Phrase::Num::Module, "."},
};

const RouteTexts kInflowTexts{
    .addFirstLine = 180,     // "Error adding inflow route."
    .addTitle = 181,         // "Add Channel Module Inflow"
    .undefinedModule = 172,
    .noMore = 183,           // "No more inflow routes can be added."
    .maxAllowed = 170,
    .creationFailed = {178, Phrase::Num::Route, 184},                 // "The route " r "could not be created."
    .redefinition = {165, Phrase::Num::Route},
    .otherSide = {167, Phrase::Num::Route, 182},                      // "is already an outflow route of this module."
    .delFirstLine = 190,     // "Error deleting inflow route."
    .delTitle = 188,         // "Delete Channel Module  Inflow Route"
    .delUndefinedModule = {172, Phrase::Num::Module, "."},
    .routeMissing = {178, Phrase::Num::Route, 179},
    .notOneOf = {167, Phrase::Num::Route, 189, Phrase::Num::Module, "."},
    .endNotCleared = {186, Phrase::Num::Route, 187, Phrase::Num::Module, "."},
};

const FamilyTraits kTraits{
    .code = "CR",
    .readUnit = unit::kChannelRead,
    .writeUnit = unit::kChannelWrite,
    .printAllUnit = unit::kModulePrintAll,
    .printOneUnit = unit::kModulePrintOne,
    .maxInflows = ChannelRecord::kMaxRoutes,
    .maxOutflows = ChannelRecord::kMaxRoutes,
    .routeMarks = true,
    .arrayNameId = 133,   // "Channel Module Pointer Array"
    .recordNameId = 134,  // "Channel Module Record"
    .initFailedId = 104,  // "The function CR_INIT failed. The Channel record could not be innitialised."
    .label = 106,         // "Channel Module: "
    .outOfRangeLabel = 106,
    .unnamed = "Unnamed or Error",
    .readingStatus = 145,  // "Reading Channel data"
    .existsLabel = 106,
    .saveChanged = 128,    // "This Channel Module was changed - do you want to save it?"
    .saveUnchanged = 129,  // "This Channel Module was not changed - save it anyway?"
    .deleteRainfile = "The associated Rainfile was not removed.",
    .deleteTitle = "CR_Delete",
    .deleteError = "Error deleting Channel Reach Module",
    .inflowWord = "Inflow Route",
    .outflowWord = "Outflow Route",
    .notRemoved = "was NOT removed.",
    .deleteAllText = "Not all Channel Modules were deleted successfully.",
    .deleteAllTitle = "CR_DeleteAll",
    .listDialog = 106,
    .listGrid = 1020,
    .listAttention = 131,  // "Channel Modules without tick marks need attention!"
    .listAllValid = 132,   // "All Channel Modules are valid."
    .editorDialog = 112,
    .editorTab = 1028,
    .generalPage = 116,
    .nameField = 1051,
    .editorEmpty = 157,       // "There are currently no Channel Modules in the network"
    .editorEmptyTitle = 158,  // "Edit Channel Modules"
    .editorListName = 159,    // "Channel Module array"
    .printLabel = 625,        // "The Channel Module File:"
    .editGsCodeText = {},     // the program's own texts
    .editGsTitle = {},
    .inflowTexts = &kInflowTexts,
    .outflowTexts = &kOutflowTexts,
};

std::vector<int> firstOf(const std::array<int, ChannelRecord::kMaxRoutes>& routes, int count) {
    std::vector<int> out;
    for (int k = 0; k < count && k < ChannelRecord::kMaxRoutes; ++k) out.push_back(routes[static_cast<std::size_t>(k)]);
    return out;
}

}  // namespace

Channel::Channel(Services& svc, NetworkModel& net) : TypedFamily<ChannelRecord>(svc, net, kTraits) {}

const FamilyTraits& Channel::Traits() { return kTraits; }

int Channel::CR_INIT(int position) {
    ChannelRecord* r = record(position);
    if (r == nullptr) return 0;
    // The file name is left as it is.
    FixedText fileName = r->fileName;
    *r = ChannelRecord{};
    r->fileName = fileName;
    setNumber(*r, -1);
    return 1;
}

std::vector<int> Channel::inflowRoutes(const ModuleRecord& record) const {
    const auto& r = static_cast<const ChannelRecord&>(record);
    return firstOf(r.inflows, r.inCount);
}

std::vector<int> Channel::outflowRoutes(const ModuleRecord& record) const {
    const auto& r = static_cast<const ChannelRecord&>(record);
    return firstOf(r.outflows, r.outCount);
}

RouteSlots Channel::inflowSlots(ModuleRecord& record) {
    auto& r = static_cast<ChannelRecord&>(record);
    return {r.inflows, &r.inCount};
}

RouteSlots Channel::outflowSlots(ModuleRecord& record) {
    auto& r = static_cast<ChannelRecord&>(record);
    return {r.outflows, &r.outCount};
}

int Channel::rainfileOf(const ModuleRecord& record) const { return static_cast<const ChannelRecord&>(record).rainfile; }

bool Channel::count(ChannelRecord& r, ChannelRecord::Failure kind) {
    std::uint8_t& c = r.failures[static_cast<std::size_t>(kind)];
    if (c >= ChannelRecord::kCounterLimit) return false;
    ++c;
    return true;
}

}  // namespace qavo
