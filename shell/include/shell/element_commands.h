// The commands that add and delete the elements of the network: the File >
// Add New items (MN_AddNew) and the File > Delete items (MN_Delete), with
// the check flags they clear and the menu states they recompute.
#pragma once

namespace qavo {

class Application;

class ElementCommands {
public:
    // Connects MN_AddNew and MN_Delete to the application's command table.
    static void connect(Application& app);
};

// MN_AddNew: kinds 1-4 a runoff, channel, irrigation or reservoir module,
// 5 a route, 6 a gauging station. A module or route added clears the check
// flags; the menu states are recomputed in every case.
void MN_AddNew(Application& app, int kind);
// MN_Delete: kinds 1-4 a module of that kind, 5 a route, 6 a gauging
// station. A module or route deleted clears the check flags and recomputes
// the menu states; a delete that deleted nothing, and the deletion of a
// gauging station, leave them alone.
void MN_Delete(Application& app, int kind);

}  // namespace qavo
