// The commands that change the network through its editors and imports:
// the Edit items (MN_Edit) and the File > Import items (MN_Import), with the
// check flags they clear and the menu states they recompute.
#pragma once

namespace qavo {

class Application;

class EditCommands {
public:
    // Connects MN_Edit and MN_Import to the application's command table.
    static void connect(Application& app);
};

// MN_Edit: kind 1 the network editor on its "Module Sequence" page, 2 to 5
// the runoff, channel, irrigation and reservoir editors, 6 the route
// editor, 7 the gauging station editor. An editor that changed the network
// clears the results flag and both check flags (gauging stations leave
// them); a station the user chose to delete is removed from its route, or
// deleted when its route is gone.
void MN_Edit(Application& app, int kind);
// MN_Import: kinds 1-4 import a runoff, channel, irrigation or reservoir
// module file.
void MN_Import(Application& app, int kind);

}  // namespace qavo
