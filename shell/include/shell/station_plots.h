// The rainfile generator's station plots on the result graphs: the graph
// side that the rainfile dialog plots through, and the generator's read-outs
// as the station plots read them.
#pragma once

#include "generator/generator.h"
#include "generator/station_plots.h"
#include "shell/result_graphs.h"

namespace qavo {

class StationPlots : public StationPlotter {
public:
    explicit StationPlots(ResultGraphs& graphs) : graphs_(graphs) {}

    void plotGraph(StationPlotRequest& request) override;
    int storedGraphType(int handle) const override;
    void closeGraph(int handle) override { graphs_.MN_CloseGraph(handle); }
    void refreshGraph(int handle) override { graphs_.MN_RefreshGraph(handle); }
    int findGraphType(int graphType) const override { return graphs_.records().GR_FindType(graphType); }

private:
    ResultGraphs& graphs_;
};

// The stations of the generator's last generation for graph types 9 and 10.
StationSource stationSourceOf(RainfileGenerator& generator);

}  // namespace qavo
