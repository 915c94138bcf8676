// The readable print-out of channel modules, written into the print file.

#include <string_view>

#include "channel/channel.h"
#include "network/network.h"
#include "services/services.h"

namespace qavo {

namespace {

// Catalogue texts of the print-out.
constexpr int kProgrammingError = 1;  // "Programming Error"
constexpr int kFirstMonthName = 11;   // "Oct" ... 22 "Sep"
constexpr int kTitle = 605;           // "Channel Module"
constexpr int kFileNotOpen = 626;     // "CR_PrintM: File not open."
constexpr int kNumberLabel = 627;     // "Channel Module number:"
constexpr int kNameLabel = 628;       // "Channel Module name:"
constexpr int kHasWetlands = 629;     // "The Channel Module has wetlands."
constexpr int kMapLabel = 630;        // "Mean Annual Precipitation:"
constexpr int kRainfileLabel = 631;   // "Rainfile:"
constexpr int kEvaporation = 632;     // "Evaporation and pan factors."
constexpr int kBedLoss = 633;         // "Bed loss            :"
constexpr int kStorage = 634;         // "Wetland Storage     :"
constexpr int kArea = 635;            // "Wetland Area        :"
constexpr int kRecharge = 636;        // "Recharge Coefficient:"
constexpr int kNoWetlands = 637;      // "The channel module does not have wetlands."
constexpr int kModuleHas = 638;       // "The channel module has"
constexpr int kInflowRoutes = 639;    // "inflow routes."
constexpr int kRoute = 640;           // "Route"
constexpr int kDefinedFlows = 641;    // "Defined flows:"
constexpr int kSimulated = 642;       // "Simulated flows."
constexpr int kOutflowRoutes = 643;   // "outflow routes."
constexpr int kPrimaryIs = 644;       // "The primary outflow route is route"

constexpr std::string_view kMillionCubic = "Mm\xB3";
constexpr std::string_view kSquareKm = "km\xB2";

}  // namespace

int Channel::CR_PrintM(int module, int unit) {
    Messages& es = svc_.es;
    if (svc_.units.file(unit) == nullptr) {
        es.ES_Clear();
        es.ES_AddText(kFileNotOpen, 0);
        es.ES_Show(svc_.lg.text(kProgrammingError));
        return 0;
    }
    const ChannelRecord* found = module == -1 ? nullptr : recordFor(module);
    if (found == nullptr) return 0;
    const ChannelRecord& r = *found;

    const auto write = [&] { return svc_.er.ES_WRITE(unit); };
    const auto empty = [&] {
        es.ES_Clear();
        write();
    };

    if (printHead(unit, r, kTitle, kNumberLabel, kNameLabel) < 1) return 0;

    es.ES_Clear();
    if (r.rainfile < 1) {
        es.ES_AddText(kNoWetlands, 0);
        write();
    } else {
        es.ES_AddText(kHasWetlands, 0);
        write();

        printMapAndRainfile(unit, 4, kMapLabel, r.MAP, kRainfileLabel, r.rainfile);

        es.ES_Clear();
        es.ES_AddText(kEvaporation, 4);
        write();
        for (std::size_t m = 0; m < 12; ++m) {
            es.ES_Clear();
            es.ES_AddText(kFirstMonthName + static_cast<int>(m), 8);
            es.ES_AddInteger(cutToInt(r.evaporation[m]), r.evaporation[m] < 100.0f ? 3 : 2);
            es.RTOA(r.panFactors[m], 4, 2, 6);
            write();
        }

        const auto quantity = [&](int label, float value, std::string_view unitText) {
            es.ES_Clear();
            es.ES_AddText(label, 4);
            es.RTOA(value, 7, 2, 1);
            if (!unitText.empty()) es.ES_AddString(unitText, 1);
            write();
        };
        quantity(kBedLoss, r.bedLoss, kMillionCubic);
        quantity(kStorage, r.wetlandStorage, kMillionCubic);
        quantity(kArea, r.wetlandArea, kSquareKm);
        quantity(kRecharge, r.recharge, {});
    }

    const auto routeLines = [&](const std::vector<int>& routes) {
        for (int route : routes) {
            es.ES_Clear();
            es.ES_AddText(kRoute, 4);
            es.ES_AddInteger(route, 1);
            const FixedText file = net_.rt.RT_GetFileName(route);
            if (file.trimmedLength() < 2) {
                es.ES_AddText(kSimulated, 1);
            } else {
                es.ES_AddText(kDefinedFlows, 1);
                es.ES_AddString(file.view(), 1);
            }
            write();
        }
    };

    empty();
    es.ES_Clear();
    es.ES_AddText(kModuleHas, 0);
    es.ES_AddInteger(r.inCount, 1);
    es.ES_AddText(kInflowRoutes, 1);
    write();
    routeLines(inflowRoutes(r));

    empty();
    es.ES_Clear();
    es.ES_AddText(kModuleHas, 0);
    es.ES_AddInteger(r.outCount, 1);
    es.ES_AddText(kOutflowRoutes, 1);
    write();
    es.ES_Clear();
    es.ES_AddText(kPrimaryIs, 0);
    es.ES_AddInteger(r.primary, 1);
    es.ES_AddString(".", 0);
    write();
    routeLines(outflowRoutes(r));
    es.ES_Clear();
    return 1;
}

}  // namespace qavo
