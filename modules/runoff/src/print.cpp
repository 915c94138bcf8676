// The readable print-out of runoff modules, written into the print file.

#include <array>
#include <string_view>

#include "network/network.h"
#include "runoff/runoff.h"
#include "services/services.h"

namespace qavo {

namespace {

// Catalogue texts of the print-out.
constexpr int kProgrammingError = 1;     // "Programming Error"
constexpr int kFirstMonthName = 11;      // "Oct" ... 22 "Sep"
constexpr int kFileNotOpen = 1320;       // "RU_PrintM: File not open."
constexpr int kTitle = 1321;             // "Runoff Module"
constexpr int kNumberLabel = 1322;       // "Runoff Module number:"
constexpr int kNameLabel = 1323;         // "Runoff Module name:"
constexpr int kAreaLabel = 1324;         // "Catchment area:"
constexpr int kMapLabel = 1325;          // "Mean Annual Precipitation:"
constexpr int kRainfileLabel = 1326;     // "Rainfile:"
constexpr int kParameters = 1327;        // "Calibration Parameters:"
constexpr int kFirstParameter = 1328;    // "POW" ... 1338 "R"
constexpr int kEvaporation = 1339;       // "Evaporation and pan factors."
constexpr int kModuleHas = 1340;         // "The Runoff Module has"
constexpr int kAfforestationSets = 1341; // "afforestation data sets:"
constexpr int kNoAfforestation = 1342;   // "no afforestation."
constexpr int kPavedSets = 1343;         // "paved area data sets:"
constexpr int kTimesArea = 1344;         // " * catchment area"
constexpr int kNoPaved = 1345;           // "no paved areas."
constexpr int kOutflowRoutes = 1346;     // "outflow routes:"
constexpr int kRoute = 1347;             // "Route"
constexpr int kCarries = 1348;           // "carries"
constexpr int kOfTotal = 1349;           // "% of the total runoff."

constexpr std::string_view kSquareKm = "km\xB2";

}  // namespace

int Runoff::RU_PrintAll() { return PrintAll(); }

int Runoff::RU_PrintM(int module, int unit) {
    const RunoffRecord* found = module >= 1 ? recordFor(module) : nullptr;
    if (found == nullptr) return 0;
    const RunoffRecord& r = *found;

    Messages& es = svc_.es;
    const UnitFile* file = svc_.units.file(unit);
    if (file == nullptr) {
        es.ES_Clear();
        es.ES_AddText(kFileNotOpen, 0);
        es.ES_Show(svc_.lg.text(kProgrammingError));
        return 0;
    }
    const auto write = [&] { return svc_.er.ES_WRITE(unit); };
    const auto empty = [&] {
        es.ES_Clear();
        write();
    };

    if (printHead(unit, r, kTitle, kNumberLabel, kNameLabel) < 1) return 0;

    es.ES_Clear();
    es.ES_AddText(kAreaLabel, 0);
    es.RTOA(r.area, 6, 2, 1);
    es.ES_AddString(kSquareKm, 1);
    write();

    printMapAndRainfile(unit, 0, kMapLabel, r.MAP, kRainfileLabel, r.rainfile);
    empty();

    es.ES_Clear();
    es.ES_AddText(kParameters, 0);
    write();
    const std::array<float, 11> parameters{r.POW, r.SL, r.ST, r.FT, r.GW, r.ZMIN, r.ZMAX, r.PI, r.TL, r.GL, r.R};
    for (std::size_t k = 0; k < parameters.size(); ++k) {
        es.ES_Clear();
        es.ES_AddText(kFirstParameter + static_cast<int>(k), 4);
        es.RTOA(parameters[k], (k == 5 || k == 6) ? 7 : 6, 2, 1);
        write();
    }
    empty();

    es.ES_Clear();
    es.ES_AddText(kEvaporation, 0);
    write();
    for (std::size_t m = 0; m < 12; ++m) {
        es.ES_Clear();
        es.ES_AddText(kFirstMonthName + static_cast<int>(m), 4);
        es.ES_AddInteger(cutToInt(r.evaporation[m]), r.evaporation[m] < 100.0f ? 3 : 2);
        es.RTOA(r.panFactors[m], 4, 2, 6);
        write();
    }
    empty();

    const RunoffYearTable& forest = r.afforestation;
    es.ES_Clear();
    es.ES_AddText(kModuleHas, 0);
    if (forest.count > 0) {
        es.ES_AddInteger(forest.count, 1);
        es.ES_AddText(kAfforestationSets, 1);
    } else {
        es.ES_AddText(kNoAfforestation, 1);
    }
    write();
    for (int k = 0; k < forest.count && k < RunoffYearTable::kMaxPairs; ++k) {
        es.ES_Clear();
        es.ES_AddInteger(forest.years[static_cast<std::size_t>(k)], 4);
        es.RTOA(forest.values[static_cast<std::size_t>(k)], 6, 1, 3);
        es.ES_AddString(kSquareKm, 0);
        write();
    }
    empty();

    const RunoffYearTable& paved = r.paved;
    es.ES_Clear();
    es.ES_AddText(kModuleHas, 0);
    if (paved.count > 0) {
        es.ES_AddInteger(paved.count, 1);
        es.ES_AddText(kPavedSets, 1);
    } else {
        es.ES_AddText(kNoPaved, 1);
    }
    write();
    for (int k = 0; k < paved.count && k < RunoffYearTable::kMaxPairs; ++k) {
        es.ES_Clear();
        es.ES_AddInteger(paved.years[static_cast<std::size_t>(k)], 4);
        es.RTOA(paved.values[static_cast<std::size_t>(k)], 6, 3, 3);
        es.ES_AddText(kTimesArea, 0);
        write();
    }
    empty();

    es.ES_Clear();
    es.ES_AddText(kModuleHas, 0);
    es.ES_AddInteger(r.routeCount, 1);
    es.ES_AddText(kOutflowRoutes, 1);
    write();
    for (int k = 0; k < r.routeCount && k < RunoffRecord::kMaxRoutes; ++k) {
        es.ES_Clear();
        es.ES_AddText(kRoute, 4);
        es.ES_AddInteger(r.routes[static_cast<std::size_t>(k)], 1);
        es.ES_AddText(kCarries, 1);
        es.RTOA(r.percentages[static_cast<std::size_t>(k)], 5, 1, 1);
        es.ES_AddText(kOfTotal, 1);
        write();
    }
    return 1;
}

}  // namespace qavo
