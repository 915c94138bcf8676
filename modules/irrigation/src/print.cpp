// The readable print-out of irrigation modules, written into the print file.

#include <algorithm>
#include <string_view>

#include "catalogue/ids.h"
#include "irrigation/irrigation.h"
#include "network/network.h"
#include "services/message.h"
#include "services/services.h"

namespace qavo {

// Prints one module as a run of text lines, built up piece by piece in the message buffer of
// svc_.es and sent to the unit by ES_WRITE. The unit is tested first and the module looked up
// next; either failure gives 0 before anything is written. After the head, the sections follow in
// a fixed order with blank lines between them, and the buffer is left cleared.
int Irrigation::RR_PrintM(int module, int unit) {
    Messages& es = svc_.es;
    if (svc_.units.file(unit) == nullptr) {
        Message(es).clear().text(txt::kIrrigationFileNotOpen).show(txt::kProgrammingError).clear();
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
        Message(es).clear().text(id);
        write();
    };
    // Leaves the month in the buffer unwritten, so the caller's next Message must not clear it.
    // Month 0 is October, so m = 3 gives January; the text ids have to run on in that order.
    const auto month = [&](std::size_t m) { Message(es).clear().gap(4).text(txt::kOctober + static_cast<int>(m)); };

    if (printHead(unit, r, txt::kIrrigationModuleLabel, txt::kIrrigationNumberLabel, txt::kIrrigationNameLabel) < 1)
        return 0;

    printMapAndRainfile(unit, 0, txt::kIrrigationMapLabel, r.MAP, txt::kIrrigationRainfileLabel, r.rainfile);
    empty();

    // Keeps the loop inside r.pairs whatever count the record holds; a negative count prints no
    // pairs.
    const int pairs = std::min(std::max(r.pairCount, 0), IrrigationRecord::kMaxPairs);
    Message(es).clear().text(txt::kIrrigationModuleHas).number(r.pairCount).text(txt::kIrrigationPairs);
    write();
    for (int k = 0; k < pairs; ++k) {
        const YearValue& pair = r.pairs[static_cast<std::size_t>(k)];
        Message(es).clear().gap(4).number(pair.year).gap(3).real(pair.value, 7, 2);
        write();
    }
    empty();

    line(txt::kProportion);
    line(txt::kPIndex);
    for (std::size_t m = 0; m < 12; ++m) {
        month(m);
        Message(es).gap(3).real(r.pIndex[m], 8, 3);
        write();
    }
    empty();

    line(txt::kIrrigationEvaporation);
    for (std::size_t m = 0; m < 12; ++m) {
        month(m);
        Message(es)
            .gap(r.evaporation[m] < 100.0f ? 4 : 3)
            .number(cutToInt(r.evaporation[m]))
            .gap(6)
            .real(r.panFactors[m], 4, 2);
        write();
    }
    empty();

    Message(es).clear().text(txt::kAllocation).real(r.maxAllocation, 7, 3).str("mm");
    write();
    empty();

    line(txt::kEffectiveRain);
    for (std::size_t m = 0; m < 12; ++m) {
        month(m);
        Message(es).gap(3).real(r.effRainFactors[m], 7, 4);
        write();
    }
    empty();

    Message(es).clear().text(txt::kAbstractionRouteIs).number(r.abstractionRoute).gap(1).str(".");
    write();
    empty();

    Message(es).clear().text(txt::kReturnRoute);
    // A number below 1 means no return flow route, and then the percentage line is left out as
    // well.
    if (r.returnRoute < 1) {
        Message(es).continued().text(txt::kIrrigationNotDefined);
        write();
    } else {
        Message(es).continued().text(txt::kIsRoute).number(r.returnRoute).gap(1).str(".");
        write();
        Message(es).clear().text(txt::kReturnPercentage).gap(4).real(r.returnPercent, 7, 2).glue().str("%.");
        write();
    }
    es.ES_Clear();
    return 1;
}

}  // namespace qavo
