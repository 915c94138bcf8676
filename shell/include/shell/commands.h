// The command table of the main window: every menu and toolbar command id
// with the handler family that carries it out and the kind number that
// selects the item within the family. The table is fixed; the handlers are
// connected to their families by the parts of the program that own them, so
// that a command whose family has no handler yet does nothing.
#pragma once

#include <functional>
#include <map>
#include <span>
#include <string_view>

namespace qavo {

enum class Handler {
    NewNetwork,       // MN_NewNetwork
    OpenNetwork,      // MN_OpenNetwork
    AddNew,           // MN_AddNew, kinds 1-6
    Import,           // MN_Import, kinds 1-4
    CreateRainfile,   // MN_CreateRainfile
    Delete,           // MN_Delete, kinds 1-6
    Save,             // MN_Save, kinds 1-5
    CloseNetwork,     // MN_CloseNetwork
    Print,            // MN_Print, kinds 1-8
    Exit,             // MN_CloseRequest without an event record
    Edit,             // MN_Edit, kinds 1-7
    View,             // MN_View, kinds 1-11
    ViewStatistics,   // MN_ViewStatistics, kind 1
    ModuleCheck,      // ModCheck with "Y"
    ConnectivityCheck,// ConCheck with "Y"
    RunSimulation,    // MN_RunSimulation
    PlotDialog,       // MN_PlotDialog
    SavePlotOptions,  // the hardcopy options file, written
    LoadPlotOptions,  // the hardcopy options file, read
    Devices,          // the kit's output-devices dialog
    DriverOptions,    // the kit's options dialog of the current driver
    Driver,           // driver choice, kinds 1-12
    Unit,             // unit choice, kinds 0-4
    About,            // MN_About
    ToolbarPage,      // MN_ToolbarPage, kinds -1 and +1
};

struct Command {
    int id = 0;
    Handler handler = Handler::About;
    int kind = 0;                // 0 where the family takes no kind
    std::string_view argument;   // "Y" for the two checks, else empty
};

// Every command of the menu and the toolbar, in menu order.
std::span<const Command> commandTable();
// The entry of a command id; nullptr for an id outside the table.
const Command* findCommand(int id);

class CommandDispatcher {
public:
    using Function = std::function<void(const Command& command, int& quit)>;

    // Connects (or replaces) the handler of a family.
    void connect(Handler handler, Function function);
    bool connected(Handler handler) const;

    // Carries out command `id`; answers true when a handler ran. An id outside
    // the table, or one whose family has no handler, does nothing.
    bool dispatch(int id, int& quit) const;

private:
    std::map<Handler, Function> functions_;
};

}  // namespace qavo
