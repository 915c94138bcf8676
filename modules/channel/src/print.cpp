// The readable print-out of channel modules, written into the print file.

#include <string_view>

#include "catalogue/ids.h"
#include "channel/channel.h"
#include "network/network.h"
#include "services/services.h"

namespace qavo {

namespace {

constexpr std::string_view kMillionCubic = "Mm\xB3";
constexpr std::string_view kSquareKm = "km\xB2";

}  // namespace

int Channel::CR_PrintM(int module, int unit) {
    Messages& es = svc_.es;
    if (svc_.units.file(unit) == nullptr) {
        es.ES_Clear();
        es.ES_AddText(txt::kChannelFileNotOpen, 0);
        es.ES_Show(svc_.lg.text(txt::kProgrammingError));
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

    if (printHead(unit, r, txt::kChannelBalanceModule, txt::kChannelNumberLabel, txt::kChannelNameLabel) < 1) return 0;

    es.ES_Clear();
    if (r.rainfile < 1) {
        es.ES_AddText(txt::kNoWetlands, 0);
        write();
    } else {
        es.ES_AddText(txt::kChannelHasWetlands, 0);
        write();

        printMapAndRainfile(unit, 4, txt::kChannelMapLabel, r.MAP, txt::kChannelRainfileLabel, r.rainfile);

        es.ES_Clear();
        es.ES_AddText(txt::kChannelEvaporation, 4);
        write();
        for (std::size_t m = 0; m < 12; ++m) {
            es.ES_Clear();
            es.ES_AddText(txt::kOctober + static_cast<int>(m), 8);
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
        quantity(txt::kBedLoss, r.bedLoss, kMillionCubic);
        quantity(txt::kWetlandStorage, r.wetlandStorage, kMillionCubic);
        quantity(txt::kWetlandArea, r.wetlandArea, kSquareKm);
        quantity(txt::kRechargeCoefficient, r.recharge, {});
    }

    const auto routeLines = [&](const std::vector<int>& routes) {
        for (int route : routes) {
            es.ES_Clear();
            es.ES_AddText(txt::kChannelRoute, 4);
            es.ES_AddInteger(route, 1);
            const FixedText file = net_.rt.RT_GetFileName(route);
            if (file.trimmedLength() < 2) {
                es.ES_AddText(txt::kChannelSimulated, 1);
            } else {
                es.ES_AddText(txt::kChannelDefinedFlows, 1);
                es.ES_AddString(file.view(), 1);
            }
            write();
        }
    };

    empty();
    es.ES_Clear();
    es.ES_AddText(txt::kChannelModuleHas, 0);
    es.ES_AddInteger(r.inCount, 1);
    es.ES_AddText(txt::kChannelInflowRoutes, 1);
    write();
    routeLines(inflowRoutes(r));

    empty();
    es.ES_Clear();
    es.ES_AddText(txt::kChannelModuleHas, 0);
    es.ES_AddInteger(r.outCount, 1);
    es.ES_AddText(txt::kChannelOutflowRoutes, 1);
    write();
    es.ES_Clear();
    es.ES_AddText(txt::kPrimaryIs, 0);
    es.ES_AddInteger(r.primary, 1);
    es.ES_AddString(".", 0);
    write();
    routeLines(outflowRoutes(r));
    es.ES_Clear();
    return 1;
}

}  // namespace qavo
