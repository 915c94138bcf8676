// The readable print-out of runoff modules, written into the print file.

#include <array>
#include <string_view>

#include "catalogue/ids.h"
#include "network/network.h"
#include "runoff/runoff.h"
#include "services/services.h"

namespace qavo {

namespace {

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
        es.ES_AddText(txt::kRunoffFileNotOpen, 0);
        es.ES_Show(svc_.lg.text(txt::kProgrammingError));
        return 0;
    }
    const auto write = [&] { return svc_.er.ES_WRITE(unit); };
    const auto empty = [&] {
        es.ES_Clear();
        write();
    };

    if (printHead(unit, r, txt::kRunoffTitle, txt::kRunoffNumberLabel, txt::kRunoffNameLabel) < 1) return 0;

    es.ES_Clear();
    es.ES_AddText(txt::kCatchmentAreaLabel, 0);
    es.RTOA(r.area, 6, 2, 1);
    es.ES_AddString(kSquareKm, 1);
    write();

    printMapAndRainfile(unit, 0, txt::kRunoffMapLabel, r.MAP, txt::kRunoffRainfileLabel, r.rainfile);
    empty();

    es.ES_Clear();
    es.ES_AddText(txt::kParameters, 0);
    write();
    const std::array<float, 11> parameters{r.POW, r.SL, r.ST, r.FT, r.GW, r.ZMIN, r.ZMAX, r.PI, r.TL, r.GL, r.R};
    for (std::size_t k = 0; k < parameters.size(); ++k) {
        es.ES_Clear();
        es.ES_AddText(txt::kFirstParameter + static_cast<int>(k), 4);
        es.RTOA(parameters[k], (k == 5 || k == 6) ? 7 : 6, 2, 1);
        write();
    }
    empty();

    es.ES_Clear();
    es.ES_AddText(txt::kRunoffEvaporation, 0);
    write();
    for (std::size_t m = 0; m < 12; ++m) {
        es.ES_Clear();
        es.ES_AddText(txt::kOctober + static_cast<int>(m), 4);
        es.ES_AddInteger(cutToInt(r.evaporation[m]), r.evaporation[m] < 100.0f ? 3 : 2);
        es.RTOA(r.panFactors[m], 4, 2, 6);
        write();
    }
    empty();

    const RunoffYearTable& forest = r.afforestation;
    es.ES_Clear();
    es.ES_AddText(txt::kRunoffModuleHas, 0);
    if (forest.count > 0) {
        es.ES_AddInteger(forest.count, 1);
        es.ES_AddText(txt::kAfforestationSets, 1);
    } else {
        es.ES_AddText(txt::kNoAfforestation, 1);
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
    es.ES_AddText(txt::kRunoffModuleHas, 0);
    if (paved.count > 0) {
        es.ES_AddInteger(paved.count, 1);
        es.ES_AddText(txt::kPavedSets, 1);
    } else {
        es.ES_AddText(txt::kNoPaved, 1);
    }
    write();
    for (int k = 0; k < paved.count && k < RunoffYearTable::kMaxPairs; ++k) {
        es.ES_Clear();
        es.ES_AddInteger(paved.years[static_cast<std::size_t>(k)], 4);
        es.RTOA(paved.values[static_cast<std::size_t>(k)], 6, 3, 3);
        es.ES_AddText(txt::kTimesArea, 0);
        write();
    }
    empty();

    es.ES_Clear();
    es.ES_AddText(txt::kRunoffModuleHas, 0);
    es.ES_AddInteger(r.routeCount, 1);
    es.ES_AddText(txt::kRunoffOutflowRoutes, 1);
    write();
    for (int k = 0; k < r.routeCount && k < RunoffRecord::kMaxRoutes; ++k) {
        es.ES_Clear();
        es.ES_AddText(txt::kRunoffPrintRoute, 4);
        es.ES_AddInteger(r.routes[static_cast<std::size_t>(k)], 1);
        es.ES_AddText(txt::kCarries, 1);
        es.RTOA(r.percentages[static_cast<std::size_t>(k)], 5, 1, 1);
        es.ES_AddText(txt::kOfTotal, 1);
        write();
    }
    return 1;
}

}  // namespace qavo
