/*
 * Turns the kind number of a View or Print command into the matching listing or file. The numbers
 * are divided differently in the two functions, so a kind means different things to each; a kind
 * outside their ranges does nothing.
 */
#include "shell/view_commands.h"

#include <array>
#include <string_view>

#include "network/network.h"
#include "services/module_code.h"
#include "services/services.h"
#include "shell/application.h"

namespace qavo {

void MN_View(Application& app, int kind) {
    NetworkModel& net = app.network();
    if (kind >= 1 && kind <= 4) {
        // Kinds 1 to 4 index kModuleKinds from 0. A family that is not there is passed over
        // silently.
        if (ModuleFamilyOps* f = net.family(kModuleKinds[static_cast<std::size_t>(kind - 1)])) f->ShowAll();
    } else if (kind == 5) {
        net.rg.RG_ShowAll();
    } else if (kind == 6) {
        net.rt.RT_ShowAll();
    } else if (kind == 7) {
        net.ob.OB_ShowAll();
    } else if (kind >= 8 && kind <= 11) {
        // Kinds 8 to 11 become files 1 to 4.
        app.services().printing.SG_ShowFile(kind - 7);
    }
}

void MN_Print(Application& app, int kind) {
    NetworkModel& net = app.network();
    if (kind >= 1 && kind <= 4) {
        net.print.SY_MPrint(kind);
    } else if (kind == 5) {
        net.print.SY_Print();
    } else if (kind >= 6 && kind <= 8) {
        // Kinds 6 to 8 become files 1 to 3.
        app.services().printing.SG_PrintFile(kind - 5);
    }
}

void ViewCommands::connect(Application& app) {
    CommandDispatcher& table = app.commands();
    table.connect(Handler::View, [&app](const Command& c, int&) { MN_View(app, c.kind); });
    table.connect(Handler::Print, [&app](const Command& c, int&) { MN_Print(app, c.kind); });
}

}  // namespace qavo
