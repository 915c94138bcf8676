// The readable print-out of reservoir modules, written into the print file.

#include <array>
#include <string_view>
#include <vector>

#include "catalogue/ids.h"
#include "network/network.h"
#include "reservoir/reservoir.h"
#include "services/fortran.h"
#include "services/message.h"
#include "services/services.h"

namespace qavo {

namespace {

// Writes one reservoir module as lines of text into the file open on a unit: heading, rain, curve,
// power, storage, evaporation and then the routes. The text of a line gathers in the shared
// Messages object, where clear starts a line and continued adds to it, so it has to be written
// before the next one begins. Outflow routes with monthly demands are noted while they are listed
// and get a table of their own at the end.
constexpr std::string_view kDefaultStorage = "(50% of F.S.V.:)";
// B3 is the superscript three as a single Latin-1 byte; in UTF-8 the character would take two.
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
    // The file must already be open on the unit, as nothing here opens it.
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

    // The line below prints the record's own count, while the loop keeps to the size of the
    // arrays, so a count out of range cannot index past them.
    const int points = std::clamp(r.curveCount, 0, ReservoirRecord::kMaxPoints);
    Message(es).clear().text(txt::kReservoirModuleHas).number(r.curveCount).text(txt::kCurvePoints);
    write();
    for (int i = 0; i < points; ++i) {
        const auto k = static_cast<std::size_t>(i);
        Message(es)
            .clear()
            .gap(4)
            .number(r.capacity[k].year)
            .gap(3)
            .real(r.area[k].value, kWide, 2)
            .gap(3)
            .real(r.capacity[k].value, kWide, 2);
        write();
    }

    Message(es).clear().text(txt::kPowerLabel).real(r.power, kWide, 4);
    write();

    Message(es).clear().text(txt::kInitialStorage);
    if (r.defaultStorage != 0) Message(es).continued().value(kDefaultStorage);
    Message(es).continued().real(r.startingStorage, kWide, 3).value(kMillionM3);
    write();
    empty();

    Message(es).clear().text(txt::kReservoirEvaporation);
    write();
    for (std::size_t m = 0; m < 12; ++m) {
        const int evaporation = cutToInt(r.evaporation[m]);
        // A gap of 3 before 100 and of 4 before 99 ends both numbers in the same column. The month
        // names must be twelve text ids in a row: index 0 is October, 11 September.
        Message(es)
            .clear()
            .gap(4)
            .text(txt::kOctober + static_cast<int>(m))
            .gap(evaporation >= 100 ? 3 : 4)
            .number(evaporation)
            .gap(6)
            .real(r.panFactors[m], kWide, 2);
        write();
    }
    empty();

    // Starts the line of a route without writing it. On true the line is complete with its flows
    // file; on false the caller still has to add where the flows come from. A name of one
    // character counts as none.
    const auto routeLine = [&](int route) {
        Message(es).clear().gap(4).text(txt::kReservoirRoute).gap(2).number(route);
        const FixedText name = rt.RT_GetFileName(route);
        if (name.trimmedLength() >= 2) {
            Message(es).continued().text(txt::kReservoirDefinedFlows).value(name.view());
            return true;
        }
        return false;
    };

    Message(es).clear().text(txt::kReservoirModuleHas).number(r.inflowCount).text(txt::kReservoirInflowRoutes);
    write();
    for (int route : inflowRoutes(r)) {
        if (!routeLine(route)) Message(es).continued().text(txt::kInflowSimulated);
        write();
    }
    empty();

    Message(es).clear().text(txt::kReservoirModuleHas).number(r.outflowCount).text(txt::kReservoirOutflowRoutes);
    write();
    Message(es).clear().text(txt::kSpillageRoute).number(r.spillRoute).str(".");
    write();
    std::vector<int> monthly;
    for (int route : outflowRoutes(r)) {
        const int kind = rt.RT_HasDefFlows(route);
        if (kind == kMonthly) monthly.push_back(route);
        if (!routeLine(route)) {
            Message(es).continued().text(kind == kMonthly      ? txt::kMonthlyRoute
                                         : kind == kIrrigation ? txt::kReservoirIrrigationRoute
                                                               : txt::kOutflowSimulated);
        }
        write();
    }

    if (!monthly.empty()) {
        empty();
        Message(es).clear().text(txt::kMonthlyTable);
        write();
        Message(es).clear().text(txt::kMonthlyHeading);
        write();
        // Static, so the format is built once. A row takes 5 columns for the route and 12 times 8
        // for the months, 101 in all.
        static const fortran::Format line("(I5,12F8.4)");
        for (int route : monthly) {
            std::array<float, 12> demands{};
            rt.RT_GetDemands(route, demands);
            Message(es).clear().value(line(route, demands));
            write();
        }
    }
    return 1;
}

}  // namespace qavo
