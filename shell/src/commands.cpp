/*
 * Maps menu and toolbar command ids to the functions that carry them out, in two steps. A constant
 * table turns an id into a handler and a kind, and the dispatcher turns the handler into a
 * function connected at run time. One function can thus serve a whole group of commands and tell
 * them apart by the kind. Functions have to be connected before dispatch can reach them; until
 * then a command is found in the table but not run.
 */
#include "shell/commands.h"

#include <algorithm>
#include <array>

#include "resources/ids/main_window.h"

namespace qavo {

namespace {

using H = Handler;

// The defaults let a command without variants leave out its kind, which is then 0, and its
// argument, which is then empty.
constexpr Command entry(int id, Handler handler, int kind = 0, std::string_view argument = {}) {
    return Command{id, handler, kind, argument};
}

// Each id should stand here once, because the search stops at the first match. A kind has meaning
// only together with its handler: 2 is a channel for AddNew but a runoff module for Edit. The
// handler need not follow the name of the id either, as kEditAnyFile goes to View with kind 11 and
// kPrintStatistics to Save with kind 5. The kinds of Driver and Unit are also added to a base menu
// id to set check marks, so renumbering them moves the marks.
constexpr std::array kTable = {
    entry(cmd::kNewNetwork, H::NewNetwork),
    entry(cmd::kOpenNetwork, H::OpenNetwork),
    entry(cmd::kAddRunoff, H::AddNew, 1),
    entry(cmd::kAddChannel, H::AddNew, 2),
    entry(cmd::kAddIrrigation, H::AddNew, 3),
    entry(cmd::kAddReservoir, H::AddNew, 4),
    entry(cmd::kAddRoute, H::AddNew, 5),
    entry(cmd::kAddStation, H::AddNew, 6),
    entry(cmd::kImportRunoff, H::Import, 1),
    entry(cmd::kImportChannel, H::Import, 2),
    entry(cmd::kImportIrrigation, H::Import, 3),
    entry(cmd::kImportReservoir, H::Import, 4),
    entry(cmd::kCreateRainfile, H::CreateRainfile),
    entry(cmd::kDeleteRunoff, H::Delete, 1),
    entry(cmd::kDeleteChannel, H::Delete, 2),
    entry(cmd::kDeleteIrrigation, H::Delete, 3),
    entry(cmd::kDeleteReservoir, H::Delete, 4),
    entry(cmd::kDeleteRoute, H::Delete, 5),
    entry(cmd::kDeleteStation, H::Delete, 6),
    entry(cmd::kSaveNetwork, H::Save, 1),
    entry(cmd::kSaveRouteFlows, H::Save, 2),
    entry(cmd::kSaveStatistics, H::Save, 3),
    entry(cmd::kSaveStorages, H::Save, 4),
    entry(cmd::kPrintStatistics, H::Save, 5),
    entry(cmd::kCloseNetwork, H::CloseNetwork),
    entry(cmd::kPrintRunoff, H::Print, 1),
    entry(cmd::kPrintChannel, H::Print, 2),
    entry(cmd::kPrintIrrigation, H::Print, 3),
    entry(cmd::kPrintReservoir, H::Print, 4),
    entry(cmd::kPrintNetwork, H::Print, 5),
    entry(cmd::kPrintErrors, H::Print, 6),
    entry(cmd::kPrintSummary, H::Print, 7),
    entry(cmd::kPrintAnyFile, H::Print, 8),
    entry(cmd::kExit, H::Exit),
    entry(cmd::kEditNetwork, H::Edit, 1),
    entry(cmd::kEditRunoff, H::Edit, 2),
    entry(cmd::kEditChannel, H::Edit, 3),
    entry(cmd::kEditIrrigation, H::Edit, 4),
    entry(cmd::kEditReservoir, H::Edit, 5),
    entry(cmd::kEditRoutes, H::Edit, 6),
    entry(cmd::kEditStations, H::Edit, 7),
    entry(cmd::kEditAnyFile, H::View, 11),
    entry(cmd::kViewRunoff, H::View, 1),
    entry(cmd::kViewChannel, H::View, 2),
    entry(cmd::kViewIrrigation, H::View, 3),
    entry(cmd::kViewReservoir, H::View, 4),
    entry(cmd::kViewRainfiles, H::View, 5),
    entry(cmd::kViewRoutes, H::View, 6),
    entry(cmd::kViewStations, H::View, 7),
    entry(cmd::kViewErrors, H::View, 8),
    entry(cmd::kViewSummary, H::View, 9),
    entry(cmd::kViewAnyFile, H::View, 10),
    entry(cmd::kViewStatistics, H::ViewStatistics, 1),
    entry(cmd::kModuleCheck, H::ModuleCheck, 0, "Y"),
    entry(cmd::kConnectivityCheck, H::ConnectivityCheck, 0, "Y"),
    entry(cmd::kRunSimulation, H::RunSimulation),
    entry(cmd::kPlot, H::PlotDialog),
    entry(cmd::kSavePlotOptions, H::SavePlotOptions),
    entry(cmd::kLoadPlotOptions, H::LoadPlotOptions),
    entry(cmd::kDevices, H::Devices),
    entry(cmd::kDriverOptions, H::DriverOptions),
    entry(cmd::kDriverHpgl, H::Driver, 1),
    entry(cmd::kDriverPostScript, H::Driver, 2),
    entry(cmd::kDriverAcornDraw, H::Driver, 3),
    entry(cmd::kDriverPcl, H::Driver, 4),
    entry(cmd::kDriverTek, H::Driver, 5),
    entry(cmd::kDriverBitImage, H::Driver, 6),
    entry(cmd::kDriverLotusPic, H::Driver, 7),
    entry(cmd::kDriverDxf, H::Driver, 8),
    entry(cmd::kDriverCgm, H::Driver, 9),
    entry(cmd::kDriverPrintManager, H::Driver, 10),
    entry(cmd::kDriverMetafile, H::Driver, 11),
    entry(cmd::kDriverHpgl2, H::Driver, 12),
    entry(cmd::kUnitPoints, H::Unit, 0),
    entry(cmd::kUnitInches, H::Unit, 1),
    entry(cmd::kUnitCentimeters, H::Unit, 2),
    entry(cmd::kUnitMillimeters, H::Unit, 3),
    entry(cmd::kUnitControlPanel, H::Unit, 4),
    entry(cmd::kAbout, H::About),
    entry(cmd::kPreviousPage, H::ToolbarPage, -1),
    entry(cmd::kNextPage, H::ToolbarPage, +1),
};

}  // namespace

// The span refers to the constant table, so it stays valid for the whole run of the program.
std::span<const Command> commandTable() { return kTable; }

// Searches the table from the top and returns a pointer into it, which the caller must not delete.
// An id without an entry gives null, so callers test the result before using it.
const Command* findCommand(int id) {
    const auto it = std::find_if(kTable.begin(), kTable.end(), [id](const Command& c) { return c.id == id; });
    return it == kTable.end() ? nullptr : &*it;
}

// A handler has one function at a time: connecting it again replaces the earlier one.
void CommandDispatcher::connect(Handler handler, Function function) { functions_[handler] = std::move(function); }

// An empty function stored under a handler counts as not connected, the same rule that dispatch
// applies.
bool CommandDispatcher::connected(Handler handler) const {
    const auto it = functions_.find(handler);
    return it != functions_.end() && it->second;
}

// Returns false when the id is not in the table or its handler has no function, and quit is then
// left as it was. For kAddChannel the entry gives AddNew with kind 2, and the function connected
// to AddNew receives that entry. True means only that the function was called, not that the
// command succeeded.
bool CommandDispatcher::dispatch(int id, int& quit) const {
    const Command* command = findCommand(id);
    if (command == nullptr) return false;
    const auto it = functions_.find(command->handler);
    // Calling an empty std::function would throw, so the stored function is tested as well as the
    // iterator.
    if (it == functions_.end() || !it->second) return false;
    it->second(*command, quit);
    return true;
}

}  // namespace qavo
