// The statistics commands of the main window: View > Statistics
// (MN_ViewStatistics), which opens the "Route Statistics" dialog. File >
// Save > Statistics and File > Print > Statistics are MN_Save kinds 3 and 5.
#pragma once

namespace qavo {

class Application;

class StatisticsCommands {
public:
    // Connects MN_ViewStatistics to the application's command table.
    static void connect(Application& app);
};

// MN_ViewStatistics: kind 1 opens the route statistics dialog, with the
// Overwrite All option off before and after.
void MN_ViewStatistics(Application& app, int kind);

}  // namespace qavo
