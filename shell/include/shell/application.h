// QAVO2000 itself: the application object that owns the kit reference, the
// shared services and the state the main program keeps for the whole run,
// with the start-up, the main event loop, the close handling and the
// shut-down (MN_Main), the command dispatcher, the menu states, the toolbar
// pages and the About box.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "generator/generator.h"
#include "kit/kit.h"
#include "modules/families.h"
#include "modules/registry.h"
#include "network/network.h"
#include "services/fixed_text.h"
#include "services/services.h"
#include "shell/commands.h"
#include "shell/graph_windows.h"
#include "shell/result_graphs.h"
#include "shell/route_statistics.h"
#include "shell/station_plots.h"

namespace qavo {

struct ApplicationOptions {
    // The catalogue library loaded at start-up: the name alone is looked for
    // beside the program.
    std::string catalogue = Catalogue::kLibraryName;
    // Ends the program after the catalogue failed to load; empty: the process
    // ends at once.
    std::function<void()> stopOnLoadFailure;
};

class Application {
public:
    // Hardcopy drivers (in the order of the Drivers submenu) and plot units.
    static constexpr int kDriverCount = 12;
    static constexpr int kPrintManagerDriver = 10;
    static constexpr int kControlPanelUnit = 4;

    explicit Application(kit::Kit& kit, ApplicationOptions options = {});
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The program: start-up, the main loop until the user ends the program,
    // shut-down. Answers the exit status: 0, or 1 when the start-up failed.
    int MN_Main(const std::vector<std::string>& arguments);

    // The three stages of MN_Main. startUp answers the start-up ok flag.
    bool startUp(const std::vector<std::string>& arguments);
    void mainLoop();
    void shutDown();

    void MN_DoCommand(int id, int& quit);
    // A close request: without an event record, or for window 0, the main
    // window (the network is closed and the loop ends); else that child window.
    void MN_CloseRequest(int& quit, const kit::Event* event = nullptr);
    void MN_SetMenuStates();
    void MN_ToolbarPage(int step);
    void MN_About();

    Services& services() { return svc_; }
    kit::Kit& kit() { return kit_; }
    CommandDispatcher& commands() { return commands_; }
    GraphWindows& graphWindows() { return windows_; }
    ResultGraphs& graphs() { return graphs_; }
    NetworkModel& network() { return net_; }
    Families& families() { return families_; }
    RouteStatistics& statistics() { return statistics_; }
    RainfileGenerator& rainfileGenerator() { return generator_; }

    int toolbarPage() const { return toolbarPage_; }
    int plotUnit() const { return plotUnit_; }
    int hardcopyDriver() const { return driver_; }
    const FixedText& optionsFile() const { return optionsFile_; }
    const FixedText& commandLineFile() const { return commandLineFile_; }
    int quitFlag() const { return quit_; }

private:
    void connectCommands();
    void chooseDriver(int driver);
    void chooseUnit(int unit);
    // The Plot > Hardcopy Options items that the kit serves (plot_options.cpp).
    void connectPlotOptions();
    // Reads the current driver back from the kit and gives its Drivers item
    // the one check mark of the submenu.
    void markDriver();
    void savePlotOptions();
    void loadPlotOptions();

    kit::Kit& kit_;
    ApplicationOptions options_;
    Services svc_;
    // The network model and the module families; the network model reaches
    // the families through the registry.
    NetworkModel net_;
    Families families_;
    FamilyRegistry registry_;
    GraphWindows windows_;
    // The graph records and builders of the graph windows, and the station
    // plots of the rainfile generator on them.
    ResultGraphs graphs_;
    RouteStatistics statistics_;
    RainfileGenerator generator_;
    StationPlots stationPlots_{graphs_};
    CommandDispatcher commands_;

    int startUpOk_ = 1;
    int quit_ = 0;
    int toolbarPage_ = 1;
    int plotUnit_ = kControlPanelUnit;
    // The hardcopy driver the hardcopy output uses; the printer until the
    // user chooses another.
    int driver_ = kPrintManagerDriver;
    int markedDriver_ = 0;  // the driver whose Drivers item is checked, 0 none yet
    FixedText optionsFile_{200, "qavo2000.opt"};
    FixedText commandLineFile_{256};
};

}  // namespace qavo
