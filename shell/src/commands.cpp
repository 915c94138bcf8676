#include "shell/commands.h"

#include <algorithm>
#include <array>

namespace qavo {

namespace {

using H = Handler;

constexpr Command entry(int id, Handler handler, int kind = 0, std::string_view argument = {}) {
    return Command{id, handler, kind, argument};
}

constexpr std::array kTable = {
    entry(40002, H::NewNetwork),
    entry(40003, H::OpenNetwork),
    entry(40013, H::AddNew, 1),
    entry(40014, H::AddNew, 2),
    entry(40032, H::AddNew, 3),
    entry(40033, H::AddNew, 4),
    entry(40036, H::AddNew, 5),
    entry(40055, H::AddNew, 6),
    entry(40015, H::Import, 1),
    entry(40019, H::Import, 2),
    entry(40034, H::Import, 3),
    entry(40035, H::Import, 4),
    entry(40083, H::CreateRainfile),
    entry(40044, H::Delete, 1),
    entry(40045, H::Delete, 2),
    entry(40048, H::Delete, 3),
    entry(40049, H::Delete, 4),
    entry(40050, H::Delete, 5),
    entry(40056, H::Delete, 6),
    entry(40061, H::Save, 1),
    entry(40062, H::Save, 2),
    entry(40065, H::Save, 3),
    entry(40068, H::Save, 4),
    entry(40025, H::Save, 5),
    entry(40020, H::CloseNetwork),
    entry(40087, H::Print, 1),
    entry(40088, H::Print, 2),
    entry(40089, H::Print, 3),
    entry(40090, H::Print, 4),
    entry(40086, H::Print, 5),
    entry(40075, H::Print, 6),
    entry(40094, H::Print, 7),
    entry(40070, H::Print, 8),
    entry(40007, H::Exit),
    entry(40016, H::Edit, 1),
    entry(40017, H::Edit, 2),
    entry(40018, H::Edit, 3),
    entry(40021, H::Edit, 4),
    entry(40022, H::Edit, 5),
    entry(40023, H::Edit, 6),
    entry(40057, H::Edit, 7),
    entry(40095, H::View, 11),
    entry(40027, H::View, 1),
    entry(40028, H::View, 2),
    entry(40029, H::View, 3),
    entry(40030, H::View, 4),
    entry(40042, H::View, 5),
    entry(40031, H::View, 6),
    entry(40054, H::View, 7),
    entry(40058, H::View, 8),
    entry(40064, H::View, 9),
    entry(40067, H::View, 10),
    entry(40069, H::ViewStatistics, 1),
    entry(40052, H::ModuleCheck, 0, "Y"),
    entry(40051, H::ConnectivityCheck, 0, "Y"),
    entry(40053, H::RunSimulation),
    entry(40071, H::PlotDialog),
    entry(40081, H::SavePlotOptions),
    entry(40079, H::LoadPlotOptions),
    entry(40084, H::Devices),
    entry(40073, H::DriverOptions),
    entry(42001, H::Driver, 1),
    entry(42002, H::Driver, 2),
    entry(42003, H::Driver, 3),
    entry(42004, H::Driver, 4),
    entry(42005, H::Driver, 5),
    entry(42006, H::Driver, 6),
    entry(42007, H::Driver, 7),
    entry(42008, H::Driver, 8),
    entry(42009, H::Driver, 9),
    entry(42010, H::Driver, 10),
    entry(42011, H::Driver, 11),
    entry(42012, H::Driver, 12),
    entry(41000, H::Unit, 0),
    entry(41001, H::Unit, 1),
    entry(41002, H::Unit, 2),
    entry(41003, H::Unit, 3),
    entry(41004, H::Unit, 4),
    entry(40009, H::About),
    entry(40059, H::ToolbarPage, -1),
    entry(40060, H::ToolbarPage, +1),
};

}  // namespace

std::span<const Command> commandTable() { return kTable; }

const Command* findCommand(int id) {
    const auto it = std::find_if(kTable.begin(), kTable.end(), [id](const Command& c) { return c.id == id; });
    return it == kTable.end() ? nullptr : &*it;
}

void CommandDispatcher::connect(Handler handler, Function function) { functions_[handler] = std::move(function); }

bool CommandDispatcher::connected(Handler handler) const {
    const auto it = functions_.find(handler);
    return it != functions_.end() && it->second;
}

bool CommandDispatcher::dispatch(int id, int& quit) const {
    const Command* command = findCommand(id);
    if (command == nullptr) return false;
    const auto it = functions_.find(command->handler);
    if (it == functions_.end() || !it->second) return false;
    it->second(*command, quit);
    return true;
}

}  // namespace qavo
