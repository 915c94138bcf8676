// The main program: start-up, the main event loop, close requests, the
// command dispatcher, the toolbar pages and the shut-down.

#include "shell/application.h"

#include "catalogue/ids.h"
#include "resources/ids/main_window.h"
#include "resources/resources.h"
#include "services/message.h"
#include "services/text.h"
#include "shell/edit_commands.h"
#include "shell/element_commands.h"
#include "shell/network_commands.h"
#include "shell/plot_commands.h"
#include "shell/rainfile_command.h"
#include "shell/run_commands.h"
#include "shell/statistics_commands.h"
#include "shell/status_bar.h"
#include "shell/view_commands.h"

namespace qavo {

namespace {

// The texts of the start-up and the shut-down: they must work without the
// catalogue.
constexpr const char* kMainTitle = "QAVO 2000";
// These fixed texts cover the failures that can strike before the catalogue is loaded or while it
// is being released.
constexpr const char* kNoSystemVariables = "The system variables could not be initialised.";
constexpr const char* kNoGlobalVariables = "The system global variables could not be initialised.";
constexpr const char* kWrongCatalogue = "Wrong version of Tarlex.DLL - the language DLL.";
constexpr const char* kInitialisationError = "Initialisation error";
constexpr const char* kNotReleased = "The DLL was not released.";
constexpr const char* kClosingError = "Closing Error";
constexpr const char* kNoNetwork = "Network: None";
constexpr const char* kReady = "Ready";


}  // namespace

// Hands the services and the network to the parts that work on them, then links those parts to
// each other in the body. The callbacks set here and in connectCommands hold this, so the object
// must stay at its address for as long as they can be called.
Application::Application(kit::Kit& kit, ApplicationOptions options)
    : kit_(kit),
      options_(std::move(options)),
      svc_(kit, options_.stopOnLoadFailure),
      net_(svc_),
      families_(svc_, net_),
      registry_(families_),
      windows_(svc_),
      graphs_(svc_, net_, families_.rv, windows_),
      statistics_(svc_, net_, families_),
      generator_(svc_) {
    net_.families = &registry_.families();
    // The driver is read when the graphs ask for it, so a later chooseDriver takes effect without
    // setting this callback again.
    graphs_.setDriver([this] { return driver_; });
    graphs_.setStationSource(stationSourceOf(generator_));
    generator_.setPlotter(&stationPlots_);
    connectCommands();
}

// shutDown runs after a failed start-up too, because startUp has opened the main window by then.
// The result is 0 after a normal session and 1 when start-up failed.
int Application::MN_Main(const std::vector<std::string>& arguments) {
    const bool ok = startUp(arguments);
    if (ok) mainLoop();
    shutDown();
    return ok ? 0 : 1;
}

// Works in two stages, the system variables and then the catalogue, and notes a failure in
// startUpOk_ so that a single place reports it. It returns false only for a failure of these
// stages; a command-line network that cannot be read still gives true.
bool Application::startUp(const std::vector<std::string>& arguments) {
    Messages& es = svc_.es;
    SystemGlobals& sg = svc_.sg;

    kit_.setResources(&qavoResources());
    kit_.openMainWindow(FixedText(80, kMainTitle).trimmed());

    toolbarPage_ = 1;
    kit_.showToolbar(toolbar::kStrips[0]);
    kit_.setStatusParts(status::kParts);

    SystemGlobals::Flags& flags = sg.flags();
    flags.systemOk = 1;
    flags.clearCheckFlags();

    startUpOk_ = 1;
    es.ES_Clear();
    // SG_Init is called only when SY_Init returned a positive result, so the message names the
    // first stage that failed.
    if (net_.life.SY_Init() <= 0) {
        Message(es).value(kNoSystemVariables);
        startUpOk_ = 0;
    } else if (sg.SG_Init() <= 0) {
        Message(es).value(kNoGlobalVariables);
        startUpOk_ = 0;
    }

    plotUnit_ = kControlPanelUnit;
    MN_SetMenuStates();

    if (startUpOk_ != 0) {
        es.ES_Clear();
        // The first text request loads the catalogue; a library that cannot
        // be loaded ends the program inside it.
        svc_.lg.LG_LOAD(1, options_.catalogue);
        const FixedText first = svc_.lg.GetString(txt::kProgrammingError);
        Message(es).value(first.view());
        // The catalogue text fetched above is already in the message, so clear() has to come
        // before the mismatch text is added.
        if (svc_.lg.LG_VERSION(Catalogue::kExpectedVersion) <= 0) {
            startUpOk_ = 0;
            Message(es).clear().value(kWrongCatalogue);
        }
    }

    // Whichever stage failed has left its text in the message area, and ES_Show puts it under one
    // common title.
    if (startUpOk_ == 0) {
        es.ES_Show(kInitialisationError);
        return false;
    }

    kit_.setStatusText(1, kNoNetwork);
    kit_.setStatusText(2, kReady);

    // A network named on the command line is opened.
    if (!arguments.empty()) {
        commandLineFile_.assign(arguments.front());
        // The file is read only when the name passes the ".net" test. If the test or the read
        // fails, the status bar keeps "Network: None" and the program starts without a network.
        if (WITHIN(commandLineFile_.view(), ".net") == 1 && net_.file.SY_Read(commandLineFile_.trimmed()) >= 1) {
            Message(es).clear().str("Network:").value(sg.SG_GetNetName().view());
            kit_.setStatusText(1, es.errorString().trimmed());
            MN_SetMenuStates();
        }
    }
    return true;
}

void Application::mainLoop() {
    // quit_ is handed by reference to the command and close paths, so the loop ends only after the
    // event that set it has been dealt with completely.
    while (quit_ == 0) {
        const kit::Event event = kit_.waitEvent();
        switch (event.type) {
        case kit::EventType::Command:
            MN_DoCommand(event.value1, quit_);
            break;
        case kit::EventType::Resize:
        case kit::EventType::Expose:
            windows_.MN_RedrawGraph(event);
            break;
        case kit::EventType::CloseRequest:
            MN_CloseRequest(quit_, &event);
            break;
        default:
            break;
        }
    }
}

// Graph windows are closed before the main window, and the catalogue is released after both.
void Application::shutDown() {
    Messages& es = svc_.es;
    windows_.closeAll();
    kit_.closeMainWindow();
    if (svc_.lg.LG_FREE() <= 0) {
        Message(es).clear().value(kNotReleased).show(kClosingError);
    }
    es.ES_Clear();
}

// A missing event, as from the Exit command, counts as window 0, the main window. There quit is
// set only if SY_Close returns 1, so any other result keeps the program running; other window
// numbers close just that graph window.
void Application::MN_CloseRequest(int& quit, const kit::Event* event) {
    const int window = event != nullptr ? event->win : 0;
    if (window == 0) {
        if (net_.life.SY_Close() == 1) quit = 1;
    } else {
        windows_.MN_CloseGraphWindow(window);
    }
    svc_.es.ES_Clear();
}

void Application::MN_DoCommand(int id, int& quit) {
    // The driver is the kit's: it may have changed in a kit dialog.
    markDriver();
    kit_.setMenuChecked(cmd::kUnitPoints + plotUnit_, true);
    // Graph windows never outlive the results they show: a run replaces
    // them, and a command that leaves none behind (a network closed, or one
    // that could not be read in place of the one that was open) ends them.
    const Command* command = findCommand(id);
    // The windows go before the run starts, so they stay closed even if the run does not succeed.
    if (command != nullptr && command->handler == Handler::RunSimulation) graphs_.closeAll();
    // The flag is noted before the dispatch so that a loss of results can be told from never
    // having had any: 1 before and 0 after closes the graphs, while 0 before and 0 after does
    // nothing.
    const int results = svc_.sg.flags().results;
    commands_.dispatch(id, quit);
    if (results != 0 && svc_.sg.flags().results == 0) graphs_.closeAll();
}

void Application::MN_ToolbarPage(int step) {
    const int pages = static_cast<int>(toolbar::kStrips.size());
    // Pages count from 1 and wrap at both ends: a step of -1 from page 1 gives 0 and so the last
    // page, and a step of +1 from the last page gives page 1. The strips count from 0, hence the
    // -1 in the index.
    toolbarPage_ += step;
    if (toolbarPage_ <= 0) toolbarPage_ = pages;
    if (toolbarPage_ > pages) toolbarPage_ = 1;
    kit_.showToolbar(toolbar::kStrips[static_cast<std::size_t>(toolbarPage_ - 1)]);
}

void Application::chooseDriver(int driver) {
    // The old item must be unchecked before driver_ changes, since its menu id is computed from
    // driver_. markedDriver_ then records which item carries the check.
    kit_.setMenuChecked(cmd::kDriverBase + driver_, false);
    driver_ = driver;
    kit_.setMenuChecked(cmd::kDriverBase + driver_, true);
    markedDriver_ = driver_;
    kit_.hardcopy().selectDriver(driver_);
}

// The menu id is kUnitPoints plus the unit, so the ids of the units must follow the order of their
// kinds in the command table, 0 to 4.
void Application::chooseUnit(int unit) {
    kit_.setMenuChecked(cmd::kUnitPoints + plotUnit_, false);
    plotUnit_ = unit;
    kit_.setMenuChecked(cmd::kUnitPoints + plotUnit_, true);
}

void Application::connectCommands() {
    // Called without an event, so Exit takes the same path as closing the main window, including
    // the chance that SY_Close keeps the program open.
    commands_.connect(Handler::Exit, [this](const Command&, int& quit) { MN_CloseRequest(quit); });
    commands_.connect(Handler::About, [this](const Command&, int&) { MN_About(); });
    commands_.connect(Handler::ToolbarPage, [this](const Command& c, int&) { MN_ToolbarPage(c.kind); });
    commands_.connect(Handler::Driver, [this](const Command& c, int&) { chooseDriver(c.kind); });
    commands_.connect(Handler::Unit, [this](const Command& c, int&) { chooseUnit(c.kind); });
    connectPlotOptions();
    PlotCommands::connect(*this);
    EditCommands::connect(*this);
    ElementCommands::connect(*this);
    NetworkCommands::connect(*this);
    RunCommands::connect(*this);
    ViewCommands::connect(*this);
    StatisticsCommands::connect(*this);
    RainfileCommand::connect(*this);
}

}  // namespace qavo
