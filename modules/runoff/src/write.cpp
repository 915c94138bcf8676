// Writing a runoff module file (RU_Write).

#include <string>

#include "catalogue/ids.h"
#include "network/network.h"
#include "runoff/runoff.h"
#include "services/services.h"
#include "services/text.h"

namespace qavo {

namespace {

// Turns a runoff record into the text of a module file, in the field order that readBody expects.
// The text is gathered in a ModuleFileWriter and handed to WriteModuleFile at the end, so the
// fields are laid out before that call. Values are written with fixed widths, and some lose their
// fraction on the way. A value that could not be read back is refused through the writer.
constexpr std::string_view kBelowFloor = "is below 2 mm: written as a whole number it reads back below 1.001 mm.";

// Writes the count, then one line of years and one of values, since readTable takes the complete
// row of years first. With no pairs the count line stands alone.
void table(ModuleFileWriter& w, const RunoffYearTable& t, int decimals, const std::string& what) {
    w.I(t.count, 4, what + " count").endLine();
    if (t.count <= 0) return;
    const int count = std::min(t.count, RunoffYearTable::kMaxPairs);
    for (int i = 0; i < count; ++i) w.put(" ").digits(t.years[static_cast<std::size_t>(i)]);
    w.endLine(true);
    for (int i = 0; i < count; ++i) {
        w.put(" ").Fleft(t.values[static_cast<std::size_t>(i)], 6, decimals,
                         what + " of " + std::to_string(t.years[static_cast<std::size_t>(i)]));
    }
    w.endLine(true);
}

}  // namespace

// Returns 1 after a successful write, and 0 for an unknown module, for -1 or when WriteModuleFile
// fails.
int Runoff::RU_Write(int module) {
    const int position = Find(module);
    RunoffRecord* rp = record(position);
    if (rp == nullptr || module == -1) return 0;
    RunoffRecord& r = *rp;

    ModuleFileWriter w;
    w.blanks(2).I(r.number, 4, "module number").blanks(1).quoted(r.name.view()).endLine();

    // Stays blank for a module without a rainfile; readRainfile reports such a name when the file
    // is read again.
    FixedText rainfile(100);
    if (r.rainfile >= 1) {
        rainfile = AFTER(svc_.es, net_.rg.RG_GetFileName(r.rainfile).view(), svc_.sg.SG_GetInDir().view());
    }
    w.F(r.area, 7, 1, "catchment area").blanks(1).trunc(r.MAP, 4, "M.A.P.").blanks(1).quoted(rainfile.view()).endLine();

    // The eleven parameters follow the order in readBody. Those written with trunc lose their
    // decimals, so an ST of 12.7 is stored as 12.
    w.blanks(3).F(r.POW, 3, 1, "POW");
    w.blanks(1).trunc(r.SL, 5, "SL");
    w.blanks(1).trunc(r.ST, 5, "ST");
    w.blanks(2).F(r.FT, 4, 1, "FT");
    w.blanks(2).F(r.GW, 4, 1, "GW");
    w.blanks(1).trunc(r.ZMIN, 5, "ZMIN");
    w.blanks(1).trunc(r.ZMAX, 5, "ZMAX");
    w.blanks(2).F(r.PI, 4, 1, "PI");
    w.blanks(2).F(r.TL, 4, 2, "TL");
    w.blanks(1).F(r.GL, 5, 2, "GL");
    w.blanks(3).F(r.R, 3, 1, "R");
    w.endLine();

    for (int m = 0; m < 12; ++m) {
        const std::string field = "evaporation of " + text(txt::kOctober + m);
        const float e = r.evaporation[static_cast<std::size_t>(m)];
        // The test uses the cut value, not the stored one: 1.9 mm would be written as 1 and is
        // refused, while 2.0 passes. The loop goes on, so later months are tested too.
        w.blanks(3).trunc(e, 3, field);
        // The reader refuses an evaporation below 1.001 mm.
        if (static_cast<float>(ModuleFileWriter::cut(e)) < 1.001f) w.refuse(field, kBelowFloor);
    }
    w.endLine();
    for (int m = 0; m < 12; ++m) {
        w.blanks(2).F(r.panFactors[static_cast<std::size_t>(m)], 4, 2, "pan factor of " + text(txt::kOctober + m));
    }
    w.endLine();

    table(w, r.afforestation, 1, "afforested area");
    table(w, r.paved, 3, "paved proportion");

    w.I(r.routeCount, 3, "outflow route count").endLine();
    const int count = std::clamp(r.routeCount, 0, RunoffRecord::kMaxRoutes);
    for (int i = 0; i < count; ++i) {
        const int route = r.routes[static_cast<std::size_t>(i)];
        w.I(route, 4, "outflow route number").blanks(1);
        w.F(r.percentages[static_cast<std::size_t>(i)], 5, 1, "percentage of outflow route " + std::to_string(route));
        w.endLine();
    }

    if (WriteModuleFile(position, w) != 1) return 0;
    // Cleared only after success, so a failed write leaves the module marked as it was.
    r.changed = 0;
    return 1;
}

}  // namespace qavo
