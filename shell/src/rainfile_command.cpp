#include "shell/rainfile_command.h"

#include "generator/generator.h"
#include "generator/station_plots.h"
#include "shell/application.h"

namespace qavo {

void MN_CreateRainfile(Application& app) {
    RainfileGenerator& generator = app.rainfileGenerator();
    if (generator.NM_Dialog() < 1) return;
    StationPlotter* plotter = generator.plotter();
    if (plotter == nullptr) return;
    for (int type : {kGeographicStationPlot, kTemporalStationPlot}) {
        const int handle = plotter->findGraphType(type);
        if (handle > 0) plotter->closeGraph(handle);
    }
}

void RainfileCommand::connect(Application& app) {
    app.commands().connect(Handler::CreateRainfile, [&app](const Command&, int&) { MN_CreateRainfile(app); });
}

}  // namespace qavo
