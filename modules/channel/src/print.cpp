// The readable print-out of channel modules, written into the print file.

#include <string_view>

#include "catalogue/ids.h"
#include "channel/channel.h"
#include "network/network.h"
#include "services/message.h"
#include "services/services.h"

namespace qavo {

namespace {

// \xB3 and \xB2 are the single-byte Latin-1 superscripts three and two. In UTF-8 each sign would
// take two bytes, and the print test compares the raw byte.
constexpr std::string_view kMillionCubic = "Mm\xB3";
constexpr std::string_view kSquareKm = "km\xB2";

}  // namespace

// Builds each line in the shared message buffer `es` and writes it to `unit` with ES_WRITE.
// Answers 1 after a full print-out and 0 when no file is open, the module is not found or the head
// fails; only the missing file raises a box here.
int Channel::CR_PrintM(int module, int unit) {
    Messages& es = svc_.es;
    if (svc_.units.file(unit) == nullptr) {
        Message(es).clear().text(txt::kChannelFileNotOpen).show(txt::kProgrammingError);
        return 0;
    }
    // Records without a module carry the number -1, so -1 is kept away from the lookup.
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
    // The rainfile alone decides here: a module with M.A.P. 650 but no rainfile is printed as
    // having no wetlands.
    if (r.rainfile < 1) {
        Message(es).text(txt::kNoWetlands);
        write();
    } else {
        Message(es).text(txt::kChannelHasWetlands);
        write();

        printMapAndRainfile(unit, 4, txt::kChannelMapLabel, r.MAP, txt::kChannelRainfileLabel, r.rainfile);

        Message(es).clear().gap(4).text(txt::kChannelEvaporation);
        write();
        for (std::size_t m = 0; m < 12; ++m) {
            // Evaporation is cut, not rounded. The wider gap below 100 keeps the last digits in
            // line: 99.9 gives three blanks and 99, 100.2 gives two blanks and 100.
            Message(es)
                .clear()
                .gap(8)
                .text(txt::kOctober + static_cast<int>(m))
                .gap(r.evaporation[m] < 100.0f ? 3 : 2)
                .number(cutToInt(r.evaporation[m]))
                .gap(6)
                .real(r.panFactors[m], 4, 2);
            write();
        }

        const auto quantity = [&](int label, float value, std::string_view unitText) {
            Message(es).clear().gap(4).text(label).real(value, 7, 2);
            // The recharge coefficient passes an empty unit and so ends after its number.
            if (!unitText.empty()) Message(es).continued().value(unitText);
            write();
        };
        quantity(txt::kBedLoss, r.bedLoss, kMillionCubic);
        quantity(txt::kWetlandStorage, r.wetlandStorage, kMillionCubic);
        quantity(txt::kWetlandArea, r.wetlandArea, kSquareKm);
        quantity(txt::kRechargeCoefficient, r.recharge, {});
    }

    const auto routeLines = [&](const std::vector<int>& routes) {
        for (int route : routes) {
            Message(es).clear().gap(4).text(txt::kChannelRoute).number(route);
            const FixedText file = net_.rt.RT_GetFileName(route);
            // A blank name such as " " trims to less than two characters and counts as no flow
            // file.
            if (file.trimmedLength() < 2) {
                Message(es).continued().text(txt::kChannelSimulated);
            } else {
                Message(es).continued().text(txt::kChannelDefinedFlows).value(file.view());
            }
            write();
        }
    };

    empty();
    Message(es).clear().text(txt::kChannelModuleHas).number(r.inCount).text(txt::kChannelInflowRoutes);
    write();
    routeLines(inflowRoutes(r));

    empty();
    Message(es).clear().text(txt::kChannelModuleHas).number(r.outCount).text(txt::kChannelOutflowRoutes);
    write();
    Message(es).clear().text(txt::kPrimaryIs).number(r.primary).str(".");
    write();
    routeLines(outflowRoutes(r));
    // Leaves no text of this print-out in the shared buffer.
    es.ES_Clear();
    return 1;
}

}  // namespace qavo
