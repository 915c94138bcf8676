// The read-outs of the last generation that the station plots use, and the
// data of the two plots gathered from them.

#include "generator/generator.h"
#include "generator/station_plots.h"
#include "services/message.h"
#include "services/services.h"
#include "catalogue/ids.h"

namespace qavo {

// Always gives 0, so that a read-out can show its box and return its fallback in one statement.
float RainfileGenerator::readOutMessage(int textId, int titleId) {
    Message(svc_.es).clear().text(textId).show(titleId).clear();
    return 0.0f;
}

// True means that no generation is held and the box has already been shown; the read-outs then
// return 0 at once.
bool RainfileGenerator::notRun(int textId) {
    if (state_.generated != 0) return false;
    readOutMessage(textId, txt::kProgrammingError);
    return true;
}

float RainfileGenerator::NM_GetFrequency(int year) {
    if (notRun(txt::kGenFrequencyNotRun)) return 0.0f;
    // For a period from 1920 the year 1925 gives k = 6 and is read at index 5. The period is
    // tested before the table size, so a year outside it gets the programming error and not the
    // message about the size.
    const int k = year - state_.startYear + 1;
    if (k > state_.endYear - state_.startYear + 1 || k < 1) {
        return readOutMessage(txt::kGenFrequencyOutside, txt::kProgrammingError);
    }
    if (k > rain::kFrequencyYears) return readOutMessage(txt::kGenIncreaseMntfp, txt::kGenProgrammersInstruction);
    return state_.frequency[static_cast<std::size_t>(k - 1)];
}

float RainfileGenerator::NM_GetMinX() {
    if (notRun(txt::kGenMinXNotRun)) return 0.0f;
    return state_.extent.minLongitude;
}

float RainfileGenerator::NM_GetMaxX() {
    if (notRun(txt::kGenMaxXNotRun)) return 0.0f;
    return state_.extent.maxLongitude;
}

float RainfileGenerator::NM_GetMinY() {
    if (notRun(txt::kGenMinYNotRun)) return 0.0f;
    return state_.extent.minLatitude;
}

float RainfileGenerator::NM_GetMaxY() {
    if (notRun(txt::kGenMaxYNotRun)) return 0.0f;
    return state_.extent.maxLatitude;
}

float RainfileGenerator::NM_GetXCoord(int station) {
    if (notRun(txt::kGenXNotRun)) return 0.0f;
    if (NM_GetCount() == 0) return readOutMessage(txt::kGenXNoStations, txt::kProgrammingError);
    // Stations count from 1, and the range is settled before the result of at() is dereferenced.
    if (station > NM_GetCount() || station < 1) return readOutMessage(txt::kGenXOutOfRange, txt::kProgrammingError);
    return at(station)->longitude;
}

float RainfileGenerator::NM_GetYCoord(int station) {
    if (notRun(txt::kGenYNoStations)) return 0.0f;
    if (NM_GetCount() == 0) return readOutMessage(txt::kGenYNoStations, txt::kProgrammingError);
    if (station > NM_GetCount() || station < 1) return readOutMessage(txt::kGenYOutOfRange, txt::kProgrammingError);
    return at(station)->latitude;
}

// Shows no box and needs no generation, so stationPoints can use it to pass over files without a
// station and ask for coordinates only where there are some.
int RainfileGenerator::NM_HasStation(int station) const {
    if (station < 1 || station > NM_GetCount()) return 0;
    return at(station)->hasStation;
}

StationMap stationPoints(RainfileGenerator& generator) {
    StationMap map;
    // Before a generation one message says so, not one per read-out.
    map.minLongitude = generator.NM_GetMinX();
    if (generator.state().generated == 0) return map;
    map.maxLongitude = generator.NM_GetMaxX();
    map.minLatitude = generator.NM_GetMinY();
    map.maxLatitude = generator.NM_GetMaxY();
    for (int i = 1; i <= generator.NM_GetCount(); ++i) {
        if (generator.NM_HasStation(i) == 0) continue;
        map.stations.push_back({generator.NM_GetXCoord(i), generator.NM_GetYCoord(i)});
    }
    return map;
}

std::vector<float> stationCounts(RainfileGenerator& generator, int startYear, int endYear) {
    std::vector<float> counts;
    // A reversed period gives an empty vector, and the size below cannot become negative.
    if (endYear < startYear) return counts;
    counts.assign(static_cast<std::size_t>(endYear - startYear + 1), 0.0f);
    // A year the table cannot answer is reported once; the years after it
    // count 0 without a box each.
    const RainfileGenerator::State& s = generator.state();
    for (int year = startYear; year <= endYear; ++year) {
        const int k = year - s.startYear + 1;
        // Repeats the tests of NM_GetFrequency and must change along with them. With a calculated
        // period of 1920 to 1980 that fits the table and a request for 1979 to 1983, the call for
        // 1981 shows the box and the loop ends, leaving 1981 to 1983 at 0.
        const bool answered = s.generated != 0 && k >= 1 && k <= s.endYear - s.startYear + 1 && k <= rain::kFrequencyYears;
        counts[static_cast<std::size_t>(year - startYear)] = generator.NM_GetFrequency(year);
        if (!answered) break;
    }
    return counts;
}

}  // namespace qavo
