/*
 * Carries out the edit and import commands by passing the kind of the command to the matching
 * editor of the network. A successful edit of modules, sequence or routes clears the check flags,
 * so that earlier checks no longer count for the changed network. The menu states are refreshed
 * afterwards in either case.
 */
#include "shell/edit_commands.h"

#include <array>
#include <string_view>

#include "network/network.h"
#include "services/module_code.h"
#include "services/services.h"
#include "shell/application.h"

namespace qavo {

namespace {

constexpr int kModuleSequencePage = 2;

}  // namespace

void MN_Edit(Application& app, int kind) {
    NetworkModel& net = app.network();
    SystemGlobals::Flags& flags = app.services().sg.flags();
    if (kind == 1) {
        if (net.editor.SY_Edit(kModuleSequencePage) >= 1) flags.clearCheckFlags();
    } else if (kind >= 2 && kind <= 5) {
        // Kinds 2 to 5 become the indices 0 to 3 of kModuleKinds; the range test above keeps the
        // index valid.
        ModuleFamilyOps* f = net.family(kModuleKinds[static_cast<std::size_t>(kind - 2)]);
        if (f != nullptr && f->Edit() >= 1) flags.clearCheckFlags();
    } else if (kind == 6) {
        if (net.rt.RT_Edit() >= 1) flags.clearCheckFlags();
    } else if (kind == 7) {
        // Gauging stations change only the network, never the checks.
        const int result = net.ob.OB_Edit();
        // A negative result carries the station to remove: -7 means station 7. If its route exists
        // the removal goes through the route, otherwise the station is deleted directly.
        if (result < 0) {
            const int station = -result;
            const int route = net.ob.OB_GetRoute(station);
            if (net.rt.RT_Exists(route) != 0) {
                net.rt.RT_DelStation(route);
            } else {
                net.ob.OB_Delete(station);
            }
        }
    }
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
