// The readable print-out of channel modules, written into the print file.

#include <cmath>
#include <limits>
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

// A real cut to a whole number towards zero (held within the integers).
int cut(float value) {
    if (std::isnan(value)) return 0;
    const float t = std::trunc(value);
    if (t >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (t <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}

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

    es.ES_Clear();
    es.ES_AddText(kTitle, 20);
    es.ES_AddInteger(r.number, 1);
    if (write() < 1) return 0;
    empty();

    es.ES_Clear();
    es.ES_AddText(kNumberLabel, 0);
    es.ES_AddInteger(r.number, 1);
    write();

    es.ES_Clear();
    es.ES_AddText(kNameLabel, 0);
    es.ES_AddString(r.name.view(), 1);
    write();

    es.ES_Clear();
    if (r.rainfile < 1) {
        es.ES_AddText(kNoWetlands, 0);
        write();
    } else {
        es.ES_AddText(kHasWetlands, 0);
        write();

        es.ES_Clear();
        es.ES_AddText(kMapLabel, 4);
        es.ES_AddInteger(cut(r.MAP), 1);
        es.ES_AddString("mm", 1);
        write();

        es.ES_Clear();
        es.ES_AddText(kRainfileLabel, 4);
        es.ES_AddString(net_.rg.RG_GetFileName(r.rainfile).view(), 1);
        write();

        es.ES_Clear();
        es.ES_AddText(kEvaporation, 4);
        write();
        for (std::size_t m = 0; m < 12; ++m) {
            es.ES_Clear();
            es.ES_AddText(kFirstMonthName + static_cast<int>(m), 8);
            es.ES_AddInteger(cut(r.evaporation[m]), r.evaporation[m] < 100.0f ? 3 : 2);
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
