// Writing an irrigation module file (RR_Write).

#include <algorithm>
#include <string>

#include "catalogue/ids.h"
#include "irrigation/irrigation.h"
#include "network/network.h"
#include "services/fortran.h"
#include "services/services.h"

namespace qavo {

// Builds the whole module file in a ModuleFileWriter and hands it to WriteModuleFile in one piece.
// The lines stand in the order in which readBody takes them, so a change here needs the same
// change there. An unknown module or the number -1 gives 0 before anything is built.
int Irrigation::RR_Write(int module) {
    const int position = Find(module);
    IrrigationRecord* rp = record(position);
    if (rp == nullptr || module == -1) return 0;
    IrrigationRecord& r = *rp;

    ModuleFileWriter w;
    w.digits(r.number).blanks(1).quoted(r.name.view()).endLine();

    // Without a rainfile the M.A.P. is written as 0 and the name as a blank.
    if (r.rainfile < 1) {
        w.F(0.0f, 7, 0, "M.A.P.").blanks(1).put(fortran::Quoted(" ")).endLine();
    } else {
        const FixedText rainfile = net_.rg.RG_GetFileName(r.rainfile);
        w.F(r.MAP, 7, 0, "M.A.P.")
            .blanks(1)
            .quoted(fileField(rainfile.view()), false)
            .endLine();
    }

    // Keeps both loops inside r.pairs.
    const int count = std::clamp(r.pairCount, 0, IrrigationRecord::kMaxPairs);
    w.I(r.pairCount, 4, "year/area pair count").endLine();
    for (int k = 0; k < count; ++k) w.put(" ").digits(r.pairs[static_cast<std::size_t>(k)].year);
    w.endLine(true);
    // The areas repeat the order of the years, since the reader joins the two lines by position.
    for (int k = 0; k < count; ++k) {
        const YearValue& pair = r.pairs[static_cast<std::size_t>(k)];
        w.put(" ").Fleft(pair.value, 7, 2, "irrigated area of " + std::to_string(pair.year));
    }
    w.endLine(true);

    const auto monthly = [&](const std::array<float, 12>& values, int decimals, std::string_view what) {
        for (std::size_t m = 0; m < 12; ++m) {
            // Width 7 has room for -999.99 to 9999.99 with two decimals and for -9.9999 to 99.9999
            // with four. The label names the value and its month, counted from October.
            w.F(values[m], 7, decimals, std::string(what) + " of " + text(txt::kOctober + static_cast<int>(m)));
            w.blanks(1);
        }
    };
    monthly(r.pIndex, 2, "P-Index");
    w.endLine();
    monthly(r.evaporation, 2, "evaporation");
    w.endLine();
    monthly(r.panFactors, 4, "pan factor");
    w.endLine();
    w.F(r.maxAllocation, 8, 3, "maximum annual allocation").blanks(1);
    monthly(r.effRainFactors, 4, "effective rainfall factor");
    w.endLine();

    w.left(r.abstractionRoute, 5).endLine();
    w.left(r.returnRoute, 5).blanks(1).F(r.returnPercent, 7, 2, "return flow percentage").endLine();

    // Any answer other than 1 counts as not written.
    if (WriteModuleFile(position, w) != 1) return 0;
    return 1;
}

}  // namespace qavo
