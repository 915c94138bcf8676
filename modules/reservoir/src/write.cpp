// Writing a reservoir module file (RV_Write).

#include <algorithm>
#include <array>
#include <string>

#include "catalogue/ids.h"
#include "network/network.h"
#include "reservoir/reservoir.h"
#include "services/services.h"

namespace qavo {

namespace {

// Monthly defined abstractions (RT_HasDefFlows).
constexpr int kMonthlyAbstractions = 2;

}  // namespace

int Reservoir::RV_Write(int module) {
    const int position = Find(module);
    ReservoirRecord* rp = record(position);
    if (rp == nullptr || module == -1) return 0;
    ReservoirRecord& r = *rp;
    Routes& rt = net_.rt;

    // A file name as the module file holds it: the part after the data
    // folder, or a single blank for a name of less than two characters.
    const auto quotedName = [&](ModuleFileWriter& w, const FixedText& name) -> ModuleFileWriter& {
        // The reader needs something between the quotes, so an absent name still becomes a quoted
        // blank and keeps its place on the line.
        return w.quoted(name.trimmedLength() < 2 ? std::string(" ") : fileField(name.view()), false);
    };

    ModuleFileWriter w;
    w.digits(r.number).blanks(1).quoted(r.name.view()).endLine();

    if (r.rainfile >= 1) {
        w.F(r.MAP, 7, 0, "M.A.P.").blanks(1);
        quotedName(w, net_.rg.RG_GetFileName(r.rainfile));
    } else {
        // Without a rainfile the M.A.P. is written as 0, whatever the record holds.
        w.F(0.0f, 7, 0, "M.A.P.").blanks(1).put("' '");
    }
    w.blanks(1).F(r.power, 7, 4, "power").endLine();

    const int n = std::clamp(r.curveCount, 0, ReservoirRecord::kMaxPoints);
    w.I(n, 4, "curve point count").endLine();
    // Years, capacities and areas form three lines in the same point order. The years come from
    // the capacities alone, so area point i must belong to the same year as capacity point i.
    for (int i = 0; i < n; ++i) w.blanks(1).digits(r.capacity[static_cast<std::size_t>(i)].year);
    w.endLine();
    for (int i = 0; i < n; ++i) {
        const YearValue& p = r.capacity[static_cast<std::size_t>(i)];
        w.blanks(1).Fleft(p.value, 7, 2, "capacity of " + std::to_string(p.year));
    }
    w.endLine();
    for (int i = 0; i < n; ++i) {
        const YearValue& p = r.area[static_cast<std::size_t>(i)];
        w.blanks(1).Fleft(p.value, 7, 2, "area of " + std::to_string(p.year));
    }
    w.endLine();

    for (int m = 0; m < 12; ++m) {
        // The twelve month texts have consecutive ids starting at October, and the monthly arrays
        // follow that order.
        w.F(r.evaporation[static_cast<std::size_t>(m)], 7, 2, "evaporation of " + text(txt::kOctober + m)).blanks(1);
    }
    w.endLine();
    for (int m = 0; m < 12; ++m) {
        w.F(r.panFactors[static_cast<std::size_t>(m)], 7, 4, "pan factor of " + text(txt::kOctober + m)).blanks(1);
    }
    w.endLine();

    w.left(r.spillRoute, 5).endLine();

    const std::vector<int> inflows = inflowRoutes(r);
    w.left(static_cast<long long>(inflows.size()), 5).endLine();
    for (int route : inflows) {
        w.digits(route).blanks(1);
        quotedName(w, rt.RT_GetFileName(route));
        w.endLine();
    }

    const std::vector<int> outflows = outflowRoutes(r);
    w.left(static_cast<long long>(outflows.size()), 5).endLine();
    for (std::size_t i = 0; i < outflows.size(); ++i) {
        const int route = outflows[i];
        const FixedText name = rt.RT_GetFileName(route);
        w.digits(route).blanks(1);
        // Only a route without a file name is written as monthly abstractions. The '*' stands
        // where the name would be, and the next line holds twelve demands, the minimum storage and
        // the restriction factor.
        if (name.trimmedLength() < 2 && rt.RT_HasDefFlows(route) == kMonthlyAbstractions) {
            w.put("'*'").endLine();
            std::array<float, 12> demands{};
            rt.RT_GetDemands(route, demands);
            const std::string of = " of route " + std::to_string(route);
            for (int m = 0; m < 12; ++m) {
                w.F(demands[static_cast<std::size_t>(m)], 7, 2, "abstraction in " + text(txt::kOctober + m) + of)
                    .blanks(1);
            }
            // Minimum storages and restrictions are indexed by the route's position among the
            // outflow routes, not by its number.
            w.F(r.minStorages[i], 7, 2, "minimum storage" + of).blanks(1);
            w.F(r.restrictions[i], 7, 4, "restriction factor" + of);
            w.endLine();
        } else {
            quotedName(w, name);
            w.endLine();
        }
    }

    // The line exists only for a given storage; leaving it out is how the file says that the
    // default applies.
    if (r.defaultStorage == 0) w.F(r.startingStorage, 8, 3, "starting storage").endLine();

    // The routes are told of the save only after the module file is written.
    if (WriteModuleFile(position, w) != 1) return 0;

    int result = 1;
    for (int route : inflows) {
        // One failing route turns the result to 0, but the others are still handled. The second
        // argument is 1 for inflow and 0 for outflow routes.
        if (rt.RT_FNSaved(route, 1) < 1) result = 0;
    }
    for (int route : outflows) {
        if (rt.RT_FNSaved(route, 0) < 1) result = 0;
    }
    return result;
}

}  // namespace qavo
