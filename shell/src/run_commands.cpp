// The commands of the Run menu.

#include "shell/run_commands.h"

#include "catalogue/ids.h"
#include "network/checks.h"
#include "network/network.h"
#include "services/message.h"
#include "services/services.h"
#include "shell/application.h"
#include "shell/run_progress.h"
#include "shell/status_bar.h"

namespace qavo {

namespace {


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

void RunCommands::status(int textId) { svc_.kit.setStatusText(status::kMessage, svc_.lg.text(textId)); }

void RunCommands::check(std::string_view flag, const CheckTexts& texts) {
    Messages& es = svc_.es;
    status(texts.status);
    if (flag != "Y" && flag != "N") {
        Message(es).clear().text(texts.routineName).brk().text(txt::kExpectsYOrN).show(txt::kProgrammingError).clear();
    } else {
        NetworkChecks checks(svc_, net_);
        if ((checks.*texts.run)(flag) == 1) {
            svc_.sg.flags().*texts.flag = 1;
        } else {
            Message(es).clear().text(texts.failed).brk().text(texts.correct).show(texts.title).clear();
        }
    }
    status(txt::kReady);
}

void RunCommands::ConCheck(std::string_view flag) {
    static const CheckTexts texts{txt::kConnectivityStatus,      txt::kConCheckName,
                                  txt::kConnectivityFailed,      txt::kCorrectRoutes,
                                  txt::kConnectivityTitle,       &SystemGlobals::Flags::connectivityCheck,
                                  &NetworkChecks::SY_CheckRoutes};
    check(flag, texts);
}

void RunCommands::ModCheck(std::string_view flag) {
    static const CheckTexts texts{
        txt::kModuleCheckTitle,         txt::kModCheckName,     txt::kModuleFailed,
        txt::kCorrectModules,           txt::kModuleCheckTitle, &SystemGlobals::Flags::moduleCheck,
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
            if (!first || leadingBreak) Message(es).brk();
            Message(es).text(id);
            first = false;
        }
        es.ES_Show(svc_.lg.text(txt::kRunReport));
        es.ES_Clear();
    };

    status(txt::kRunningSimulation);
    flags.clearCheckFlags();

    ConCheck("N");
    if (flags.connectivityCheck == 1) ModCheck("N");

    if (flags.connectivityCheck == 1 && flags.moduleCheck == 1) {
        status(txt::kResetting);
        if (NetworkChecks(svc_, net_).SY_Reset() != 1) {
            report({txt::kCanNotRun, txt::kCorrectProblemsReset}, false);
        } else {
            status(txt::kRunningSimulation);
            if (runSimulation(svc_, net_) == 1) {
                if (flags.errorsWritten == 1) {
                    report({txt::kSimulationCompleted, txt::kSimulationErrors, txt::kViewErrors}, true);
                } else {
                    report({txt::kSuccessful}, false);
                }
                flags.results = 1;
                setMenuStates_();
            } else {
                report({txt::kSimulationNotCorrect, txt::kCorrectProblems}, false);
            }
        }
    }

    setMenuStates_();
    status(txt::kReady);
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
