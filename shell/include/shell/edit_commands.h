// The Edit items (MN_Edit): the network editor, the four module editors, the
// route editor and the gauging station editor, with the run-state flags an
// edit clears and the menu states recomputed after each.
#pragma once

namespace qavo {

class Application;

class EditCommands {
public:
    // Connects MN_Edit to the application's command table.
    static void connect(Application& app);
};

// MN_Edit: kind 1 the network editor on its "Module Sequence" page, 2 to 5
// the runoff, channel, irrigation and reservoir editors, 6 the route
// editor, 7 the gauging station editor. An editor that changed the network
// clears the results flag and both check flags (gauging stations leave
// them); a station the station editor gave up is removed from its route, or
// deleted when its route is gone.
void MN_Edit(Application& app, int kind);

}  // namespace qavo
