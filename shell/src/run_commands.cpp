// The commands of the Run menu.

#include "shell/run_commands.h"

#include "network/checks.h"
#include "network/driver.h"
#include "network/network.h"
#include "services/services.h"
#include "shell/application.h"

namespace qavo {

namespace {

// Catalogue texts.
constexpr int kProgrammingError = 1;       // "Programming Error"
constexpr int kReady = 6;                  // "Ready"
constexpr int kConnectivityStatus = 1938;  // "Connectivity check"
constexpr int kConCheckName = 1939;        // "Subroutine ConCheck"
constexpr int kExpectsYOrN = 1940;         // "The subroutine expects Y or N (in capitals) as argument."
constexpr int kConnectivityFailed = 1941;  // "The connectivity check failed."
constexpr int kCorrectRoutes = 1942;       // "Correct the routes indicated and try again."
constexpr int kConnectivityTitle = 1943;   // "Connectivity check"
constexpr int kModCheckName = 1944;        // "Subroutine ModCheck"
constexpr int kModuleFailed = 1945;        // "The module check failed."
constexpr int kCorrectModules = 1946;      // "Correct the modules indicated and try again."
constexpr int kModuleCheck = 1947;         // "Module check" (status text and box title)
constexpr int kRunningSimulation = 1948;   // "Running Simulation"
constexpr int kResetting = 1949;           // "Resetting"
constexpr int kCompleted = 1950;           // "The simulation has been completed."
constexpr int kSimulationErrors = 1951;    // "A number of SIMULATION ERRORS were encountered."
constexpr int kViewErrors = 1952;          // "Please view the Simulation Errors and correct."
constexpr int kSuccessful = 1953;          // "The simulation was completed successfully."
constexpr int kRunReport = 1954;           // "Simulation Run Report"
constexpr int kNotCorrect = 1955;          // "The simulation did NOT run correctly."
constexpr int kCorrectProblems = 1956;     // "Correct the problems indicated and try again."
constexpr int kCanNotRun = 1957;           // "The simulation can not run."
constexpr int kCorrectProblemsReset = 1958;// "Correct the problems indicated and try again."

constexpr int kStatusPart = 2;

}  // namespace

struct RunCommands::CheckTexts {
    int status;
    int routineName;
    int failed;
    int correct;
    int title;
    int SystemGlobals::Flags::*flag;
    int (NetworkChecks::*run)(std::optional<std::string_view>);
};

void RunCommands::status(int textId) { svc_.kit.setStatusText(kStatusPart, svc_.lg.text(textId)); }

void RunCommands::check(std::string_view flag, const CheckTexts& texts) {
    Messages& es = svc_.es;
    status(texts.status);
    if (flag != "Y" && flag != "N") {
        es.ES_Clear();
        es.ES_AddText(texts.routineName, 0);
        es.ES_AddBreak();
        es.ES_AddText(kExpectsYOrN, 0);
        es.ES_Show(svc_.lg.text(kProgrammingError));
        es.ES_Clear();
    } else {
        NetworkChecks checks(svc_, net_);
        if ((checks.*texts.run)(flag) == 1) {
            svc_.sg.flags().*texts.flag = 1;
        } else {
            es.ES_Clear();
            es.ES_AddText(texts.failed, 0);
            es.ES_AddBreak();
            es.ES_AddText(texts.correct, 0);
            es.ES_Show(svc_.lg.text(texts.title));
            es.ES_Clear();
        }
    }
    status(kReady);
}

void RunCommands::ConCheck(std::string_view flag) {
    static const CheckTexts texts{kConnectivityStatus,       kConCheckName,
                                  kConnectivityFailed,       kCorrectRoutes,
                                  kConnectivityTitle,        &SystemGlobals::Flags::connectivityCheck,
                                  &NetworkChecks::SY_CheckRoutes};
    check(flag, texts);
}

void RunCommands::ModCheck(std::string_view flag) {
    static const CheckTexts texts{kModuleCheck,    kModCheckName,
                                  kModuleFailed,   kCorrectModules,
                                  kModuleCheck,    &SystemGlobals::Flags::moduleCheck,
                                  &NetworkChecks::SY_CheckModules};
    check(flag, texts);
}

void RunCommands::MN_RunSimulation() {
    Messages& es = svc_.es;
    SystemGlobals::Flags& flags = svc_.sg.flags();
    auto report = [&](std::initializer_list<int> lines, bool leadingBreak) {
        es.ES_Clear();
        bool first = true;
        for (int id : lines) {
            if (!first || leadingBreak) es.ES_AddBreak();
            es.ES_AddText(id, 0);
            first = false;
        }
        es.ES_Show(svc_.lg.text(kRunReport));
        es.ES_Clear();
    };

    status(kRunningSimulation);
    flags.results = 0;
    flags.moduleCheck = 0;
    flags.connectivityCheck = 0;

    ConCheck("N");
    if (flags.connectivityCheck == 1) ModCheck("N");

    if (flags.connectivityCheck == 1 && flags.moduleCheck == 1) {
        status(kResetting);
        if (NetworkChecks(svc_, net_).SY_Reset() != 1) {
            report({kCanNotRun, kCorrectProblemsReset}, false);
        } else {
            status(kRunningSimulation);
            if (SimulationDriver(svc_, net_).SY_Calculate() == 1) {
                if (flags.errorsWritten == 1) {
                    report({kCompleted, kSimulationErrors, kViewErrors}, true);
                } else {
                    report({kSuccessful}, false);
                }
                flags.results = 1;
                setMenuStates_();
            } else {
                report({kNotCorrect, kCorrectProblems}, false);
            }
        }
    }

    setMenuStates_();
    status(kReady);
    es.ES_Clear();
}

void RunCommands::connect(Application& app) {
    auto commands = [&app]() {
        return RunCommands(app.services(), app.network(), [&app]() { app.MN_SetMenuStates(); });
    };
    CommandDispatcher& table = app.commands();
    table.connect(Handler::ConnectivityCheck,
                  [commands](const Command& c, int&) { commands().ConCheck(c.argument); });
    table.connect(Handler::ModuleCheck, [commands](const Command& c, int&) { commands().ModCheck(c.argument); });
    table.connect(Handler::RunSimulation, [commands](const Command&, int&) { commands().MN_RunSimulation(); });
}

}  // namespace qavo
