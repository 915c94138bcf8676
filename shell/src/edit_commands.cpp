#include "shell/edit_commands.h"

#include "network/network.h"
#include "services/services.h"
#include "shell/application.h"

namespace qavo {

namespace {

constexpr int kModuleSequencePage = 2;

void clearCheckFlags(SystemGlobals& sg) {
    SystemGlobals::Flags& flags = sg.flags();
    flags.results = 0;
    flags.moduleCheck = 0;
    flags.connectivityCheck = 0;
}

}  // namespace

void MN_Edit(Application& app, int kind) {
    NetworkModel& net = app.network();
    SystemGlobals& sg = app.services().sg;
    int result = 0;
    switch (kind) {
    case 1:
        result = net.editor.SY_Edit(kModuleSequencePage);
        break;
    case 2:
    case 3:
    case 4:
    case 5:
        if (ModuleFamilyOps* f = net.families != nullptr ? net.families->kind(kind - 1) : nullptr) result = f->Edit();
        break;
    case 6:
        result = net.rt.RT_Edit();
        break;
    case 7: {
        // Gauging stations change only the network, never the checks.
        const int answer = net.ob.OB_Edit();
        if (answer < 0) {
            // A station the editor gave up goes with its route, or alone.
            const int station = -answer;
            const int route = net.ob.OB_GetRoute(station);
            if (net.rt.RT_Exists(route) >= 1) {
                net.rt.RT_DelStation(route);
            } else {
                net.ob.OB_Delete(station);
            }
        }
        break;
    }
    default:
        break;
    }
    if (kind >= 1 && kind <= 6 && result >= 1) clearCheckFlags(sg);
    app.MN_SetMenuStates();
}

void MN_Import(Application& app, int kind) {
    // The import clears the check flags itself when it succeeds.
    if (kind >= 1 && kind <= 4) app.network().life.SY_Import(kind);
    app.MN_SetMenuStates();
}

void EditCommands::connect(Application& app) {
    CommandDispatcher& table = app.commands();
    table.connect(Handler::Edit, [&app](const Command& c, int&) { MN_Edit(app, c.kind); });
    table.connect(Handler::Import, [&app](const Command& c, int&) { MN_Import(app, c.kind); });
}

}  // namespace qavo
