// The table of the calibration parameters of every runoff module, written
// into an open report (the statistics output file carries it).

#include <array>
#include <string>
#include <string_view>

#include "catalogue/ids.h"
#include "runoff/runoff.h"
#include "services/fortran.h"
#include "services/message.h"
#include "services/services.h"

namespace qavo {

namespace {

// The parameters in their order, each with the blanks that bring its
// legend to column 15.
struct Parameter {
    std::string_view name;
    // The row starts with 6 blanks, so name length plus gap must be 8: for POW 6 + 3 + 5 = 14, and
    // the legend starts in column 15.
    int gap;
};
constexpr std::array<Parameter, 11> kParameters{{
    {"POW", 5}, {"SL", 6}, {"ST", 6}, {"FT", 6}, {"GW", 6}, {"ZMIN", 4},
    {"ZMAX", 4}, {"PI", 6}, {"TL", 6}, {"GL", 6}, {"R", 7},
}};

constexpr std::string_view kHeadingLeft = "| Module |  POW   |   SL   |   ST   |   FT   |   GW";
constexpr std::string_view kHeadingRight = "|  ZMIN  |  ZMAX  |   PI   |   TL   |   GL   |    R   |";

// 4 + 5 * 21 = 109 dashes, the width of a row: an opening bar and twelve cells of 8 characters,
// each closed by a bar.
std::string rule() { return "----" + std::string(5 * 21, '-'); }

}  // namespace

int Runoff::RU_WriteParams(int unit) {
    Messages& es = svc_.es;
    // ES_WRITE is given only the unit, so the text has to be built in the message before each
    // write.
    const auto line = [&](std::string_view text, int blanks) {
        Message(es).clear().gap(blanks).value(text);
        return svc_.er.ES_WRITE(unit);
    };

    Message(es).clear().gap(30).text(txt::kParametersHeading);
    // A result below 1 here ends the table before any other line is written.
    if (svc_.er.ES_WRITE(unit) < 1) return 0;
    Message(es).clear().gap(30).text(txt::kParametersUnderline);
    svc_.er.ES_WRITE(unit);

    for (std::size_t k = 0; k < kParameters.size(); ++k) {
        Message(es)
            .clear()
            .gap(6)
            .value(kParameters[k].name)
            .gap(kParameters[k].gap)
            .text(txt::kFirstParameterLegend + static_cast<int>(k));
        svc_.er.ES_WRITE(unit);
    }
    line("", 0);

    line(rule(), 5);
    // The 3 blanks fill the GW cell to its 8 characters.
    Message(es).clear().gap(5).value(kHeadingLeft).gap(3).value(kHeadingRight);
    svc_.er.ES_WRITE(unit);
    line(rule(), 5);

    // Positions count from 1; with no modules the headings stand over an empty table.
    for (int position = 1; position <= GetCount(); ++position) {
        const RunoffRecord& r = *record(position);
        std::string row = "|" + fortran::I(r.number, 8) + "|";
        // Same order as the headings and kParameters; a change to one needs the others changed
        // too.
        for (float value : {r.POW, r.SL, r.ST, r.FT, r.GW, r.ZMIN, r.ZMAX, r.PI, r.TL, r.GL, r.R}) {
            row += fortran::F(value, 8, 2) + "|";
        }
        line(row, 5);
    }
    line(rule(), 5);
    return 1;
}

}  // namespace qavo
