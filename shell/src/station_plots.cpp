#include "shell/station_plots.h"

namespace qavo {

void StationPlots::plotGraph(StationPlotRequest& request) {
    graphs::GraphRecord record;
    record.handle = request.handle;
    record.output = request.output;
    record.graphType = request.graphType;
    record.proportional = request.proportional;
    record.number = request.number;
    record.startYear = request.startYear;
    record.endYear = request.endYear;
    record.lineStyle = request.lineStyle;
    graphs_.MN_PlotGraph(record);
    request.handle = record.handle;
}

int StationPlots::storedGraphType(int handle) const {
    const graphs::GraphRecord* stored = graphs_.records().find(handle);
    return stored != nullptr ? stored->graphType : 0;
}

StationSource stationSourceOf(RainfileGenerator& generator) {
    StationSource source;
    source.map = [&generator]() -> std::optional<StationSource::Map> {
        const StationMap read = stationPoints(generator);
        // Before a generation the read-outs have said so once.
        if (generator.state().generated == 0) return std::nullopt;
        StationSource::Map map;
        for (const StationPoint& s : read.stations) map.stations.push_back({s.longitude, s.latitude});
        map.extent = {read.minLongitude, read.maxLongitude, read.minLatitude, read.maxLatitude};
        return map;
    };
    source.counts = [&generator](int firstYear, int lastYear) { return stationCounts(generator, firstYear, lastYear); };
    source.listed = [&generator] { return generator.NM_GetCount(); };
    return source;
}

}  // namespace qavo
