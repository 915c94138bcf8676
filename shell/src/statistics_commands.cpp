/*
 * Connects the ViewStatistics command to the route statistics dialog, which opens for kind 1 only.
 * The overwriteAll flag is cleared before and after it, so a value set during one command does not
 * reach the next.
 */
#include "shell/statistics_commands.h"

#include "services/services.h"
#include "shell/application.h"

namespace qavo {

void MN_ViewStatistics(Application& app, int kind) {
    SystemGlobals::Flags& flags = app.services().sg.flags();
    flags.overwriteAll = 0;
    if (kind == 1) {
        app.statistics().ST_Route();
        // Its runoff editor may have undone the results.
        app.MN_SetMenuStates();
    }
    flags.overwriteAll = 0;
}

void StatisticsCommands::connect(Application& app) {
    app.commands().connect(Handler::ViewStatistics,
                           [&app](const Command& c, int&) { MN_ViewStatistics(app, c.kind); });
}

}  // namespace qavo
