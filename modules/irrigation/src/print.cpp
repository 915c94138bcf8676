// The readable print-out of irrigation modules, written into the print file.

#include <algorithm>
#include <string_view>

#include "irrigation/irrigation.h"
#include "network/network.h"
#include "services/services.h"

namespace qavo {

namespace {

// Catalogue texts of the print-out.
constexpr int kProgrammingError = 1;     // "Programming Error"
constexpr int kFirstMonthName = 11;      // "Oct" ... 22 "Sep"
constexpr int kTitle = 1000;             // "Irrigation Module:"
constexpr int kFileNotOpen = 1007;       // "RR_PrintM: File not open."
constexpr int kNumberLabel = 1008;       // "Irrigation Module number:"
constexpr int kNameLabel = 1009;         // "Irrigation Module name:"
constexpr int kMapLabel = 1010;          // "Mean Annual Precipitation:"
constexpr int kRainfileLabel = 1011;     // "Rainfile:"
constexpr int kModuleHas = 1012;         // "The Irrigation Module has"
constexpr int kPairs = 1013;             // "year/area under irrigation (in km2) pairs."
constexpr int kProportion = 1014;        // "The proportion of the total irrigated land that is irrigated"
constexpr int kPIndex = 1015;            // "in a particular month (P-Index):"
constexpr int kEvaporation = 1016;       // "The evaporation and pan factors:"
constexpr int kAllocation = 1017;        // "The maximum annual irrigation allocation is"
constexpr int kEffectiveRain = 1018;     // "The effective rainfall factors:"
constexpr int kAbstraction = 1019;       // "The abstraction route is route"
constexpr int kReturnRoute = 1020;       // "The return flow route"
constexpr int kIsRoute = 1021;           // "is route"
constexpr int kPercentage = 1022;        // "The percentage return flow is"
constexpr int kNotDefined = 1023;        // "is not defined."

}  // namespace

int Irrigation::RR_PrintM(int module, int unit) {
    Messages& es = svc_.es;
    if (svc_.units.file(unit) == nullptr) {
        es.ES_Clear();
        es.ES_AddText(kFileNotOpen, 0);
        es.ES_Show(svc_.lg.text(kProgrammingError));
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
        es.ES_AddText(kFirstMonthName + static_cast<int>(m), 4);
    };

    if (printHead(unit, r, kTitle, kNumberLabel, kNameLabel) < 1) return 0;

    printMapAndRainfile(unit, 0, kMapLabel, r.MAP, kRainfileLabel, r.rainfile);
    empty();

    const int pairs = std::min(std::max(r.pairCount, 0), IrrigationRecord::kMaxPairs);
    es.ES_Clear();
    es.ES_AddText(kModuleHas, 0);
    es.ES_AddInteger(r.pairCount, 1);
    es.ES_AddText(kPairs, 1);
    write();
    for (int k = 0; k < pairs; ++k) {
        const YearValue& pair = r.pairs[static_cast<std::size_t>(k)];
        es.ES_Clear();
        es.ES_AddInteger(pair.year, 4);
        es.RTOA(pair.value, 7, 2, 3);
        write();
    }
    empty();

    line(kProportion);
    line(kPIndex);
    for (std::size_t m = 0; m < 12; ++m) {
        month(m);
        es.RTOA(r.pIndex[m], 8, 3, 3);
        write();
    }
    empty();

    line(kEvaporation);
    for (std::size_t m = 0; m < 12; ++m) {
        month(m);
        es.ES_AddInteger(cutToInt(r.evaporation[m]), r.evaporation[m] < 100.0f ? 4 : 3);
        es.RTOA(r.panFactors[m], 4, 2, 6);
        write();
    }
    empty();

    es.ES_Clear();
    es.ES_AddText(kAllocation, 0);
    es.RTOA(r.maxAllocation, 7, 3, 1);
    es.ES_AddString("mm", 1);
    write();
    empty();

    line(kEffectiveRain);
    for (std::size_t m = 0; m < 12; ++m) {
        month(m);
        es.RTOA(r.effRainFactors[m], 7, 4, 3);
        write();
    }
    empty();

    es.ES_Clear();
    es.ES_AddText(kAbstraction, 0);
    es.ES_AddInteger(r.abstractionRoute, 1);
    es.ES_AddString(".", 1);
    write();
    empty();

    es.ES_Clear();
    es.ES_AddText(kReturnRoute, 0);
    if (r.returnRoute < 1) {
        es.ES_AddText(kNotDefined, 1);
        write();
    } else {
        es.ES_AddText(kIsRoute, 1);
        es.ES_AddInteger(r.returnRoute, 1);
        es.ES_AddString(".", 1);
        write();
        es.ES_Clear();
        es.ES_AddText(kPercentage, 0);
        es.RTOA(r.returnPercent, 7, 2, 4);
        es.ES_AddString("%.", 0);
        write();
    }
    es.ES_Clear();
    return 1;
}

}  // namespace qavo
