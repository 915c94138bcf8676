// The commands that show and print what the network holds and what a run
// wrote: the View items (MN_View) and the Print items (MN_Print).
#pragma once

namespace qavo {

class Application;

class ViewCommands {
public:
    // Connects MN_View and MN_Print to the application's command table.
    static void connect(Application& app);
};

// MN_View: kinds 1-4 the module lists, 5 the rainfiles, 6 the routes, 7 the gauging
// stations, 8 the Simulation Error Report, 9 the Summary File, 10 a file the
// user chooses, 11 a chosen file for editing.
void MN_View(Application& app, int kind);
// MN_Print: kinds 1-4 print one or all modules of the runoff, channel,
// irrigation or reservoir kind, 5 the network; 6, 7 and 8 print the
// Simulation Error Report, the Summary File or a file the user chooses.
void MN_Print(Application& app, int kind);

}  // namespace qavo
