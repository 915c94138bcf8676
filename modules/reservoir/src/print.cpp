// The readable print-out of reservoir modules, written into the print file.

#include <array>
#include <string_view>
#include <vector>

#include "catalogue/ids.h"
#include "network/network.h"
#include "reservoir/reservoir.h"
#include "services/fortran.h"
#include "services/services.h"

namespace qavo {

namespace {

constexpr std::string_view kDefaultStorage = "(50% of F.S.V.:)";
constexpr std::string_view kMillionM3 = "Mm\xB3";

// Kinds of given flows (RT_HasDefFlows).
constexpr int kMonthly = 2;
constexpr int kIrrigation = 1;

// Reals are written with their decimals in a field wide enough for any value
// a module holds, then stripped of their leading blanks.
constexpr int kWide = 14;

}  // namespace

int Reservoir::RV_PrintM(int module, int unit) {
    const ReservoirRecord* found = module == -1 ? nullptr : recordFor(module);
    if (found == nullptr) return 0;
    const ReservoirRecord& r = *found;

    Messages& es = svc_.es;
    if (svc_.units.file(unit) == nullptr) {
        msg().clear().text(txt::kReservoirFileNotOpen).inform(txt::kProgrammingError);
        return 0;
    }
    Routes& rt = net_.rt;
    const auto write = [&] { return svc_.er.ES_WRITE(unit); };
    const auto empty = [&] {
        es.ES_Clear();
        write();
    };

    if (printHead(unit, r, txt::kReservoirTitle, txt::kReservoirNumberLabel, txt::kReservoirNameLabel) < 1) return 0;

    printMapAndRainfile(unit, 0, txt::kReservoirMapLabel, r.MAP, txt::kReservoirRainfileLabel, r.rainfile);
    empty();

    const int points = std::clamp(r.curveCount, 0, ReservoirRecord::kMaxPoints);
    es.ES_Clear();
    es.ES_AddText(txt::kReservoirModuleHas, 0);
    es.ES_AddInteger(r.curveCount, 1);
    es.ES_AddText(txt::kCurvePoints, 1);
    write();
    for (int i = 0; i < points; ++i) {
        const auto k = static_cast<std::size_t>(i);
        es.ES_Clear();
        es.ES_AddInteger(r.capacity[k].year, 4);
        es.RTOA(r.area[k].value, kWide, 2, 3);
        es.RTOA(r.capacity[k].value, kWide, 2, 3);
        write();
    }

    es.ES_Clear();
    es.ES_AddText(txt::kPowerLabel, 0);
    es.RTOA(r.power, kWide, 4, 1);
    write();

    es.ES_Clear();
    es.ES_AddText(txt::kInitialStorage, 0);
    if (r.defaultStorage != 0) es.ES_AddString(kDefaultStorage, 1);
    es.RTOA(r.startingStorage, kWide, 3, 1);
    es.ES_AddString(kMillionM3, 1);
    write();
    empty();

    es.ES_Clear();
    es.ES_AddText(txt::kReservoirEvaporation, 0);
    write();
    for (std::size_t m = 0; m < 12; ++m) {
        const int evaporation = cutToInt(r.evaporation[m]);
        es.ES_Clear();
        es.ES_AddText(txt::kOctober + static_cast<int>(m), 4);
        es.ES_AddInteger(evaporation, evaporation >= 100 ? 3 : 4);
        es.RTOA(r.panFactors[m], kWide, 2, 6);
        write();
    }
    empty();

    const auto routeLine = [&](int route) {
        es.ES_Clear();
        es.ES_AddText(txt::kReservoirRoute, 4);
        es.ES_AddInteger(route, 2);
        const FixedText name = rt.RT_GetFileName(route);
        if (name.trimmedLength() >= 2) {
            es.ES_AddText(txt::kReservoirDefinedFlows, 1);
            es.ES_AddString(name.view(), 1);
            return true;
        }
        return false;
    };

    es.ES_Clear();
    es.ES_AddText(txt::kReservoirModuleHas, 0);
    es.ES_AddInteger(r.inflowCount, 1);
    es.ES_AddText(txt::kReservoirInflowRoutes, 1);
    write();
    for (int route : inflowRoutes(r)) {
        if (!routeLine(route)) es.ES_AddText(txt::kInflowSimulated, 1);
        write();
    }
    empty();

    es.ES_Clear();
    es.ES_AddText(txt::kReservoirModuleHas, 0);
    es.ES_AddInteger(r.outflowCount, 1);
    es.ES_AddText(txt::kReservoirOutflowRoutes, 1);
    write();
    es.ES_Clear();
    es.ES_AddText(txt::kSpillageRoute, 0);
    es.ES_AddInteger(r.spillRoute, 1);
    es.ES_AddString(".", 0);
    write();
    std::vector<int> monthly;
    for (int route : outflowRoutes(r)) {
        const int kind = rt.RT_HasDefFlows(route);
        if (kind == kMonthly) monthly.push_back(route);
        if (!routeLine(route)) {
            es.ES_AddText(kind == kMonthly      ? txt::kMonthlyRoute
                          : kind == kIrrigation ? txt::kReservoirIrrigationRoute
                                                : txt::kOutflowSimulated,
                          1);
        }
        write();
    }

    if (!monthly.empty()) {
        empty();
        es.ES_Clear();
        es.ES_AddText(txt::kMonthlyTable, 0);
        write();
        es.ES_Clear();
        es.ES_AddText(txt::kMonthlyHeading, 0);
        write();
        static const fortran::Format line("(I5,12F8.4)");
        for (int route : monthly) {
            std::array<float, 12> demands{};
            rt.RT_GetDemands(route, demands);
            es.ES_Clear();
            es.ES_AddString(line(route, demands), 0);
            write();
        }
    }
    return 1;
}

}  // namespace qavo
