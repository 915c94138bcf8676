// The readable print-out of runoff modules, written into the print file.

#include <array>
#include <string_view>

#include "catalogue/ids.h"
#include "network/network.h"
#include "runoff/runoff.h"
#include "services/message.h"
#include "services/services.h"

namespace qavo {

namespace {

// Prints a runoff module as readable text lines on a print unit that must already be open; the
// whole family goes through PrintAll. A line is built in the shared message object svc_.es and
// then sent off with ES_WRITE, so it has to be written before the next clear() starts another. The
// record is only read, and its fields come out in a fixed order from the heading down to the
// outflow routes. The unit constant holds the superscript two as a single Latin-1 byte, not as
// UTF-8.
constexpr std::string_view kSquareKm = "km\xB2";

}  // namespace

int Runoff::RU_PrintAll() { return PrintAll(); }

// Returns 1 once the module is printed. It returns 0 without a message of its own for an unknown
// module or a failed heading, and 0 with a message when the unit has no open file.
int Runoff::RU_PrintM(int module, int unit) {
    const RunoffRecord* found = module >= 1 ? recordFor(module) : nullptr;
    if (found == nullptr) return 0;
    const RunoffRecord& r = *found;

    Messages& es = svc_.es;
    const UnitFile* file = svc_.units.file(unit);
    if (file == nullptr) {
        Message(es).clear().text(txt::kRunoffFileNotOpen).show(txt::kProgrammingError);
        return 0;
    }
    const auto write = [&] { return svc_.er.ES_WRITE(unit); };
    const auto empty = [&] {
        es.ES_Clear();
        write();
    };

    if (printHead(unit, r, txt::kRunoffTitle, txt::kRunoffNumberLabel, txt::kRunoffNameLabel) < 1) return 0;

    Message(es).clear().text(txt::kCatchmentAreaLabel).real(r.area, 6, 2).value(kSquareKm);
    write();

    printMapAndRainfile(unit, 0, txt::kRunoffMapLabel, r.MAP, txt::kRunoffRainfileLabel, r.rainfile);
    empty();

    Message(es).clear().text(txt::kParameters);
    write();
    // The order must match the message ids from kFirstParameter upwards, because the label is
    // found by adding k. Positions 5 and 6 are ZMIN and ZMAX, which get a width of 7 instead of 6.
    const std::array<float, 11> parameters{r.POW, r.SL, r.ST, r.FT, r.GW, r.ZMIN, r.ZMAX, r.PI, r.TL, r.GL, r.R};
    for (std::size_t k = 0; k < parameters.size(); ++k) {
        Message(es)
            .clear()
            .gap(4)
            .text(txt::kFirstParameter + static_cast<int>(k))
            .real(parameters[k], (k == 5 || k == 6) ? 7 : 6, 2);
        write();
    }
    empty();

    Message(es).clear().text(txt::kRunoffEvaporation);
    write();
    // Month 0 is October. Values below 100 get one more blank, so 3 blanks and the digits of 85
    // take the same five columns as 2 blanks and the digits of 120.
    for (std::size_t m = 0; m < 12; ++m) {
        Message(es)
            .clear()
            .gap(4)
            .text(txt::kOctober + static_cast<int>(m))
            .gap(r.evaporation[m] < 100.0f ? 3 : 2)
            .number(cutToInt(r.evaporation[m]))
            .gap(6)
            .real(r.panFactors[m], 4, 2);
        write();
    }
    empty();

    const RunoffYearTable& forest = r.afforestation;
    Message(es).clear().text(txt::kRunoffModuleHas);
    if (forest.count > 0) {
        // continued() adds to the text begun above instead of clearing it, so the count and its
        // wording share one line.
        Message(es).continued().number(forest.count).text(txt::kAfforestationSets);
    } else {
        Message(es).continued().text(txt::kNoAfforestation);
    }
    write();
    // The second bound keeps the index inside the arrays when the stored count is larger than
    // kMaxPairs. A count of zero or less prints no rows.
    for (int k = 0; k < forest.count && k < RunoffYearTable::kMaxPairs; ++k) {
        Message(es)
            .clear()
            .gap(4)
            .number(forest.years[static_cast<std::size_t>(k)])
            .gap(3)
            .real(forest.values[static_cast<std::size_t>(k)], 6, 1)
            .glue()
            .value(kSquareKm);
        write();
    }
    empty();

    const RunoffYearTable& paved = r.paved;
    Message(es).clear().text(txt::kRunoffModuleHas);
    if (paved.count > 0) {
        Message(es).continued().number(paved.count).text(txt::kPavedSets);
    } else {
        Message(es).continued().text(txt::kNoPaved);
    }
    write();
    for (int k = 0; k < paved.count && k < RunoffYearTable::kMaxPairs; ++k) {
        Message(es)
            .clear()
            .gap(4)
            .number(paved.years[static_cast<std::size_t>(k)])
            .gap(3)
            .real(paved.values[static_cast<std::size_t>(k)], 6, 3)
            .text(txt::kTimesArea);
        write();
    }
    empty();

    Message(es).clear().text(txt::kRunoffModuleHas).number(r.routeCount).text(txt::kRunoffOutflowRoutes);
    write();
    for (int k = 0; k < r.routeCount && k < RunoffRecord::kMaxRoutes; ++k) {
        Message(es)
            .clear()
            .gap(4)
            .text(txt::kRunoffPrintRoute)
            .number(r.routes[static_cast<std::size_t>(k)])
            .text(txt::kCarries)
            .real(r.percentages[static_cast<std::size_t>(k)], 5, 1)
            .text(txt::kOfTotal);
        write();
    }
    return 1;
}

}  // namespace qavo
