// The commands that open, create, close and save a network.

#include "shell/network_commands.h"

#include <memory>
#include <string>

#include "catalogue/ids.h"
#include "modules/families.h"
#include "network/network.h"
#include "services/message.h"
#include "services/services.h"
#include "services/text.h"
#include "shell/application.h"
#include "shell/status_bar.h"

namespace qavo {

namespace {

// The program's own texts.
constexpr const char* kOpenProject = "Open Project";
constexpr const char* kSuspectFile = "Suspect File";
constexpr const char* kSavingNetwork = "Saving the Network";
constexpr const char* kNetworkStatus = "Network:";
constexpr const char* kNoNetwork = "Network: None";

constexpr std::size_t kFileNameWidth = 256;

// The reservoir storages file, when the application has the reservoir family.
template <class Fams>
int saveStorages(Fams& families) {
    // The test is made at compile time and needs the template: only for a dependent type does a
    // missing rv member make the condition false instead of an error.
    if constexpr (requires { families.rv.RV_SaveStorages(); }) {
        return families.rv.RV_SaveStorages();
    } else {
        return 0;
    }
}

}  // namespace

void NetworkCommands::showNetwork() {
    const FixedText& name = svc_.sg.SG_GetNetName();
    svc_.kit.setStatusText(status::kNetwork, name.blank() ? std::string(kNoNetwork)
                                                      : std::string(kNetworkStatus) + " " + name.trimmed());
}

// An open network is never replaced here. The user is told to close it first, and nothing changes.
void NetworkCommands::MN_NewNetwork() {
    Messages& es = svc_.es;
    const FixedText& name = svc_.sg.SG_GetNetName();
    if (!name.blank()) {
        Message(es)
            .clear()
            .text(txt::kShouldClose)
            .value(name.trimmed())
            .text(txt::kCloseFirst)
            .show(txt::kNewProject)
            .clear();
        return;
    }
    net_.life.SY_New();
    setMenuStates_();
}

void NetworkCommands::MN_OpenNetwork() {
    Messages& es = svc_.es;
    kit::Kit& kit = svc_.kit;
    if (!svc_.sg.SG_GetNetName().blank()) {
        Message(es).clear().text(txt::kUnsavedNetwork).brk().text(txt::kContinue);
        // Only the answer 1 goes on; any other result leaves the open network as it is.
        const int answer = es.ES_AskYN(kOpenProject, "N");
        es.ES_Clear();
        if (answer != 1) return;
    }

    std::string name;
    kit.selectOpenFile(svc_.lg.text(txt::kNetworkFilter), name, svc_.lg.text(txt::kShellOpenTitle));
    name = FixedText(kFileNameWidth, name).trimmed();
    // The name starts empty, so a dialog left without a choice ends here, as does a file that does
    // not exist, both without a message.
    if (name.empty() || svc_.files.EXISTS(name) == 0) return;

    // A name without ".NET" is questioned, not refused, so a network kept under another name can
    // still be read.
    if (WITHIN(FixedText(kFileNameWidth, name).view(), ".NET") == 0) {
        Message(es).clear().text(txt::kNotANetworkFile).brk().text(txt::kSureToContinue);
        const int answer = es.ES_AskYN(kSuspectFile, "N");
        es.ES_Clear();
        if (answer != 1) return;
    }

    // A negative result leaves the status bar and menus untouched; 0 already counts as read.
    if (net_.file.SY_Read(name) < 0) return;
    showNetwork();
    setMenuStates_();
}

void NetworkCommands::MN_CloseNetwork() {
    if (net_.life.SY_Close() >= 1) {
        // The flag must be cleared before the menu states are set, because MN_SetMenuStates closes
        // the graph windows when it finds no results.
        svc_.sg.flags().results = 0;
        svc_.kit.setStatusText(status::kNetwork, kNoNetwork);
    }
    setMenuStates_();
}

// Kind 1 writes the network, 2 the route flows, 3 the statistics and 4 the reservoir storages,
// while 5 prints the statistics. An unknown kind returns without touching the status bar or the
// menus.
void NetworkCommands::MN_Save(int kind) {
    SystemGlobals::Flags& flags = svc_.sg.flags();
    kit::Kit& kit = svc_.kit;
    // Cleared before and after the work, so the setting lasts for one command at most.
    flags.overwriteAll = 0;
    int result = 0;
    switch (kind) {
    case 1:
        kit.setStatusText(status::kMessage, kSavingNetwork);
        result = net_.file.SY_Write();
        break;
    case 2:
        kit.setStatusText(status::kMessage, svc_.lg.text(txt::kSavingFlows));
        net_.rt.RT_SaveRouteFlows();
        result = 1;
        break;
    case 3:
    case 5:
        kit.setStatusText(status::kMessage, svc_.lg.text(kind == 3 ? txt::kSavingStatistics : txt::kPrintingStatistics));
        // Both kinds share one callback, which gets 1 for printing and 0 for saving. Without a
        // callback the result is 0.
        result = allRoutes_ ? allRoutes_(kind == 5 ? 1 : 0) : 0;
        break;
    case 4:
        kit.setStatusText(status::kMessage, svc_.lg.text(txt::kSavingStorages));
        result = saveStorages(families_);
        break;
    default:
        return;
    }
    kit.setStatusText(status::kMessage, svc_.lg.text(txt::kReady));
    // With a result below 1 the message area is not cleared here, so a message from the failed
    // step can stay visible.
    if (result >= 1) svc_.es.ES_Clear();
    setMenuStates_();
    flags.overwriteAll = 0;
}

void NetworkCommands::connect(Application& app) {
    // The handlers share ownership of this object, so it lives as long as one of them is kept. The
    // application is captured by reference and must outlive them.
    auto commands = std::make_shared<NetworkCommands>(app.services(), app.network(), app.families(),
                                                      [&app] { app.MN_SetMenuStates(); });
    CommandDispatcher& table = app.commands();
    table.connect(Handler::NewNetwork, [commands](const Command&, int&) { commands->MN_NewNetwork(); });
    table.connect(Handler::OpenNetwork, [commands](const Command&, int&) { commands->MN_OpenNetwork(); });
    table.connect(Handler::CloseNetwork, [commands](const Command&, int&) { commands->MN_CloseNetwork(); });
    commands->attachStatistics([&app](int print) { return app.statistics().ST_AllRoutes(print); });
    table.connect(Handler::Save, [commands](const Command& c, int&) { commands->MN_Save(c.kind); });
}

}  // namespace qavo
