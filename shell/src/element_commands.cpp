/*
 * Adds and deletes network elements by the kind of the command, where 1 to 4 are modules, 5 is a
 * route and 6 a gauging station. Changes to kinds 1 to 5 that succeed clear the check flags.
 */
#include "shell/element_commands.h"

#include "network/network.h"
#include "services/services.h"
#include "shell/application.h"

namespace qavo {

void MN_AddNew(Application& app, int kind) {
    NetworkElements& elements = app.network().elements;
    if (kind == 6) {
        // Gauging stations change only the network, never the checks.
        elements.ES_AddObsPoint();
    } else if (kind >= 1 && kind <= 5) {
        // Routes have an entry point of their own, while the other kinds share one that takes the
        // kind.
        const int result = kind == 5 ? elements.SY_AddEditRoute() : elements.SY_AddEdit(kind);
        if (result >= 1) app.services().sg.flags().clearCheckFlags();
    }
    app.MN_SetMenuStates();
}

void MN_Delete(Application& app, int kind) {
    NetworkElements& elements = app.network().elements;
    if (kind == 6) {
        elements.SY_DelObsPoint();
    } else if (kind >= 1 && kind <= 5 && elements.SY_DelMod(kind) >= 1) {
        app.services().sg.flags().clearCheckFlags();
        app.MN_SetMenuStates();
    }
}

void ElementCommands::connect(Application& app) {
    CommandDispatcher& table = app.commands();
    table.connect(Handler::AddNew, [&app](const Command& c, int&) { MN_AddNew(app, c.kind); });
    table.connect(Handler::Delete, [&app](const Command& c, int&) { MN_Delete(app, c.kind); });
}

}  // namespace qavo
