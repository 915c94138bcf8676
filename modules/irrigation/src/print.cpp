// The readable print-out of irrigation modules, written into the print file.

#include <algorithm>
#include <string_view>

#include "catalogue/ids.h"
#include "irrigation/irrigation.h"
#include "network/network.h"
#include "services/services.h"

namespace qavo {

int Irrigation::RR_PrintM(int module, int unit) {
    Messages& es = svc_.es;
    if (svc_.units.file(unit) == nullptr) {
        es.ES_Clear();
        es.ES_AddText(txt::kIrrigationFileNotOpen, 0);
        es.ES_Show(svc_.lg.text(txt::kProgrammingError));
        es.ES_Clear();
        return 0;
    }
    const IrrigationRecord* found = module == -1 ? nullptr : recordFor(module);
    if (found == nullptr) return 0;
    const IrrigationRecord& r = *found;

    const auto write = [&] { return svc_.er.ES_WRITE(unit); };
    const auto empty = [&] {
        es.ES_Clear();
        write();
    };
    const auto line = [&](int id) {
        es.ES_Clear();
        es.ES_AddText(id, 0);
        write();
    };
    const auto month = [&](std::size_t m) {
        es.ES_Clear();
        es.ES_AddText(txt::kOctober + static_cast<int>(m), 4);
    };

    if (printHead(unit, r, txt::kIrrigationModuleLabel, txt::kIrrigationNumberLabel, txt::kIrrigationNameLabel) < 1)
        return 0;

    printMapAndRainfile(unit, 0, txt::kIrrigationMapLabel, r.MAP, txt::kIrrigationRainfileLabel, r.rainfile);
    empty();

    const int pairs = std::min(std::max(r.pairCount, 0), IrrigationRecord::kMaxPairs);
    es.ES_Clear();
    es.ES_AddText(txt::kIrrigationModuleHas, 0);
    es.ES_AddInteger(r.pairCount, 1);
    es.ES_AddText(txt::kIrrigationPairs, 1);
    write();
    for (int k = 0; k < pairs; ++k) {
        const YearValue& pair = r.pairs[static_cast<std::size_t>(k)];
        es.ES_Clear();
        es.ES_AddInteger(pair.year, 4);
        es.RTOA(pair.value, 7, 2, 3);
        write();
    }
    empty();

    line(txt::kProportion);
    line(txt::kPIndex);
    for (std::size_t m = 0; m < 12; ++m) {
        month(m);
        es.RTOA(r.pIndex[m], 8, 3, 3);
        write();
    }
    empty();

    line(txt::kIrrigationEvaporation);
    for (std::size_t m = 0; m < 12; ++m) {
        month(m);
        es.ES_AddInteger(cutToInt(r.evaporation[m]), r.evaporation[m] < 100.0f ? 4 : 3);
        es.RTOA(r.panFactors[m], 4, 2, 6);
        write();
    }
    empty();

    es.ES_Clear();
    es.ES_AddText(txt::kAllocation, 0);
    es.RTOA(r.maxAllocation, 7, 3, 1);
    es.ES_AddString("mm", 1);
    write();
    empty();

    line(txt::kEffectiveRain);
    for (std::size_t m = 0; m < 12; ++m) {
        month(m);
        es.RTOA(r.effRainFactors[m], 7, 4, 3);
        write();
    }
    empty();

    es.ES_Clear();
    es.ES_AddText(txt::kAbstractionRouteIs, 0);
    es.ES_AddInteger(r.abstractionRoute, 1);
    es.ES_AddString(".", 1);
    write();
    empty();

    es.ES_Clear();
    es.ES_AddText(txt::kReturnRoute, 0);
    if (r.returnRoute < 1) {
        es.ES_AddText(txt::kIrrigationNotDefined, 1);
        write();
    } else {
        es.ES_AddText(txt::kIsRoute, 1);
        es.ES_AddInteger(r.returnRoute, 1);
        es.ES_AddString(".", 1);
        write();
        es.ES_Clear();
        es.ES_AddText(txt::kReturnPercentage, 0);
        es.RTOA(r.returnPercent, 7, 2, 4);
        es.ES_AddString("%.", 0);
        write();
    }
    es.ES_Clear();
    return 1;
}

}  // namespace qavo
