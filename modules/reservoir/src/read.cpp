// Reading a reservoir module file (RV_Read).

#include <algorithm>
#include <array>
#include <span>

#include "catalogue/ids.h"
#include "network/network.h"
#include "reservoir/reservoir.h"
#include "services/services.h"

namespace qavo {

// Fills a reservoir record from its module file: ReadFrame runs the reading and calls back
// readBody, which takes the values strictly in file order, from rain and curve to the inflow
// routes, the outflow routes and an optional starting storage. A failed read ends the body at once
// and leaves in the record what was stored up to there. Faults in the content, such as too many
// points, show a message and set valid to 0, but reading goes on so that the rest of the file is
// still taken in.
int Reservoir::RV_Read(int module, std::string_view fileName, std::optional<int> createOnly) {
    return ReadFrame(module, fileName, createOnly, [this](ModuleRecord& record, ModuleFileReader& in) {
        readBody(static_cast<ReservoirRecord&>(record), in);
    });
}

// The name is changed in place when inputFile looks it up. The rainfile number stays 0 or whatever
// RG_Read answers, and anything below 1 makes the module invalid.
void Reservoir::readRainfile(ReservoirRecord& r, FixedText& name) {
    const int position = Find(r.number);
    if (name.blank()) {
        msg().heading(position).text(txt::kReservoirMustHaveRainfile).show(txt::kInputFileError);
        r.valid = 0;
    } else {
        if (name[0] != ' ') name.assign(inputFile(name, filekind::kRainfall).value_or(""));
        r.rainfile = name.blank() ? 0 : net_.rg.RG_Read(name.view());
        offerCheckMap(r.rainfile, r.MAP);
    }
    if (name.blank() || r.rainfile < 1) {
        msg()
            .heading(position)
            .text(txt::kReservoirRainfileNotRead)
            .brk()
            .text(txt::kEditAndCheck)
            .show(txt::kModuleInputFileError);
        r.valid = 0;
    }
}

// Finds the defined-flows file of a route named in the module file, attaches
// the route at this module's end and reads its flows; true when the route is
// kept.
bool Reservoir::takeRoute(ReservoirRecord& r, bool inflow, int route, FixedText& name) {
    const int module = r.number;
    if (!name.blank()) {
        // A flows file that is not found costs the route its file, not its place: after the
        // message the name is cleared and the route is still read and attached.
        if (std::optional<std::string> found = inputFile(name, filekind::kFlows)) {
            name.assign(*found);
        } else {
            name.clear();
            msg()
                .heading(Find(module))
                .text(inflow ? txt::kInflowNotRead : txt::kOutflowNotRead)
                .number(route)
                .text(txt::kCouldNotBeRead)
                .brk()
                .text(txt::kEditAndCheck)
                .show(txt::kModuleInputFileError);
        }
    }
    Routes& rt = net_.rt;
    const auto attach = [&] {
        return inflow ? rt.RT_SetNDN(route, module, ModuleCode::RV) : rt.RT_SetNUP(route, module, ModuleCode::RV);
    };
    // A route not known yet is read first and attached afterwards. A known one is attached first,
    // so when that is refused its flows are not read again.
    if (rt.RT_Exists(route) < 1) return rt.RT_Read(route, name.view()) >= 1 && attach() >= 1;
    return attach() >= 1 && rt.RT_Read(route, name.view()) >= 1;
}

void Reservoir::askRestriction(ReservoirRecord& r, int route, float factor) {
    msg()
        .clear()
        .text(txt::kAbstractionsFrom)
        .str(r.name.trimmed())
        .brk()
        .text(txt::kReservoirNumber)
        .number(r.number)
        .brk()
        .text(txt::kViaRoute)
        .number(route)
        .brk()
        .text(txt::kIncreasedTo)
        .real(factor, 12, 2)
        .brk()
        .text(txt::kWhenFailing)
        .brk()
        .text(txt::kAreYouSure);
    // Any answer but 1 makes the module invalid; the factor itself stays in the record.
    if (svc_.es.ES_AskYN(text(txt::kAbstractionFactor), "N") != 1) r.valid = 0;
}

// The route count and the route records of one direction; false after a
// read error.
bool Reservoir::readRoutes(ReservoirRecord& r, ModuleFileReader& in, bool inflow) {
    int count = 0;
    if (!in.read(count)) return false;
    // Too many routes do not stop the reading: the surplus records are still consumed below, so
    // that what follows them in the file is read from the right place.
    if (count > ReservoirRecord::kMaxRoutes) {
        msg()
            .heading(Find(r.number))
            .text(inflow ? txt::kReservoirTooManyInflows : txt::kReservoirTooManyOutflows)
            .number(ReservoirRecord::kMaxRoutes)
            .brk()
            .text(txt::kEditAndCheck)
            .show(txt::kModuleInputFileError);
        r.valid = 0;
    }
    // The routes kept go into the record at once: a read error later in the
    // file leaves the record with the routes attached to it.
    RouteSlots slots = inflow ? inflowSlots(r) : outflowSlots(r);
    std::fill(slots.routes.begin(), slots.routes.end(), 0);
    *slots.count = 0;
    // A minimum storage of 0 and a factor of 1 stand for an outflow without restriction.
    if (!inflow) {
        r.minStorages.fill(0.0f);
        r.restrictions.fill(1.0f);
    }
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        int route = 0;
        FixedText name(kNameReadWidth);
        if (!in.read(route, name)) return false;
        std::array<float, 12> demands{};
        float minStorage = 0.0f;
        float factor = 1.0f;
        // A star in place of the file name marks an outflow with monthly demands: twelve demands,
        // a minimum storage and a factor follow. They must be read even for a route that is then
        // dropped, and the star must not reach takeRoute as a file name.
        const bool monthly = !inflow && name[0] == '*';
        if (monthly) {
            if (!in.readUncounted(demands, minStorage, factor)) return false;
            name.clear();
        }
        if (i >= ReservoirRecord::kMaxRoutes) continue;  // read and ignored
        if (!takeRoute(r, inflow, route, name)) continue;
        // Slots follow the routes kept, not the records read. With routes 4, 7 and 9 and 7
        // refused, route 9 goes into slot 1, and its minimum storage and factor with it.
        const auto k = static_cast<std::size_t>(kept);
        slots.routes[k] = route;
        *slots.count = ++kept;
        if (monthly) {
            net_.rt.RT_SetDemands(route, demands);
            r.minStorages[k] = minStorage;
            r.restrictions[k] = factor;
            if (factor > 1.0f) askRestriction(r, route, factor);
        }
    }
    // A module needs at least one route in each direction. Having none is no read error, so the
    // answer is still true.
    if (kept == 0) r.valid = 0;
    return true;
}

void Reservoir::readBody(ReservoirRecord& r, ModuleFileReader& in) {
    float map = 0.0f;
    FixedText rainfileName(kNameReadWidth);
    if (!in.read(map, rainfileName, r.power)) return;
    // Without a rainfile name the MAP of the file is dropped and the record keeps its own.
    if (!rainfileName.blank()) r.MAP = map;
    readRainfile(r, rainfileName);

    int points = 0;
    if (!in.readUncounted(points)) return;
    if (points > ReservoirRecord::kMaxPoints) {
        points = ReservoirRecord::kMaxPoints;
        msg()
            .heading(Find(r.number))
            .text(txt::kTooManyPoints)
            .number(ReservoirRecord::kMaxPoints)
            .brk()
            .text(txt::kEditAndCheck)
            .show(txt::kModuleInputFileError);
        r.valid = 0;
    }
    points = std::max(points, 0);
    if (points > 0) {
        const auto n = static_cast<std::size_t>(points);
        // The file gives all years, then all capacities, then all areas. They are read into local
        // arrays first, so a failed read leaves the record's curve as it was. Years 1990 and 2000
        // with capacities 5 and 4 become the points 1990: 5 and 2000: 4.
        std::array<int, ReservoirRecord::kMaxPoints> years{};
        std::array<float, ReservoirRecord::kMaxPoints> capacities{};
        std::array<float, ReservoirRecord::kMaxPoints> areas{};
        if (!in.read(std::span<int>(years.data(), n))) return;
        if (!in.read(std::span<float>(capacities.data(), n))) return;
        if (!in.read(std::span<float>(areas.data(), n))) return;
        r.capacity = {};
        r.area = {};
        for (std::size_t i = 0; i < n; ++i) {
            r.capacity[i] = {years[i], capacities[i]};
            r.area[i] = {years[i], areas[i]};
        }
    }
    r.curveCount = points;

    if (!in.read(r.evaporation)) return;
    if (!in.read(r.panFactors)) return;
    if (!in.read(r.spillRoute)) return;
    if (!readRoutes(r, in, true)) return;
    if (!readRoutes(r, in, false)) return;

    // The starting storage closes the file when the run does not start from
    // the default storage.
    r.startingStorage = -1.0f;
    float starting = 0.0f;
    // When no value follows, the starting storage stays at -1 and defaultStorage is left alone. A
    // value found switches the default storage off.
    if (in.tryRead(starting)) {
        r.startingStorage = starting;
        r.defaultStorage = 0;
    }
    resetRead(r);
}

}  // namespace qavo
