// Reading a runoff module file (RU_Read).

#include <algorithm>
#include <span>

#include "catalogue/ids.h"
#include "network/network.h"
#include "runoff/runoff.h"
#include "services/services.h"

namespace qavo {

namespace {

// The sum of the outflow percentages that loses runoff (below) and gains it
// (above); between them the module passes.
constexpr float kLostBelow = 99.9f;
constexpr float kGainedAbove = 100.1f;

}  // namespace

// ReadFrame does the work around the body and calls back into readBody for the runoff fields. The
// cast relies on this family handing out RunoffRecord objects.
int Runoff::RU_Read(int module, std::string_view fileName, std::optional<int> newModule) {
    return ReadFrame(module, fileName, newModule, [this](ModuleRecord& record, ModuleFileReader& in) {
        readBody(static_cast<RunoffRecord&>(record), in);
    });
}

// Reports a count that is over its limit and marks the module invalid, but does not stop the
// reading: the callers cut the count and carry on.
void Runoff::tooMany(RunoffRecord& r, const FamilyText& what) {
    msg()
        .heading(Find(r.number))
        .text(what)
        .number(RunoffYearTable::kMaxPairs)
        .brk()
        .text(txt::kEditAndCheck)
        .show(txt::kModuleInputFileError);
    r.valid = 0;
}

// Leaves r.rainfile at 1 or more on success. A blank name shows two messages, the one for a
// missing name and then the general one at the end, because the last test also looks at blank().
void Runoff::readRainfile(RunoffRecord& r, FixedText& name) {
    const int position = Find(r.number);
    if (name.blank()) {
        msg().heading(position).text(txt::kRunoffMustHaveRainfile).show(txt::kInputFileError);
        r.valid = 0;
    } else if (name[0] != ' ') {
        // When inputFile yields no name the text becomes blank, so the test at the end of the
        // method reports it whatever RG_Read returned.
        name.assign(inputFile(name, filekind::kRainfall).value_or(""));
        r.rainfile = net_.rg.RG_Read(name.view());
        // A check value up to 0.01 counts as not set yet. The first module with a real M.A.P.
        // supplies it, and a later module sharing the rainfile does not overwrite it.
        if (r.rainfile >= 1 && net_.rg.RG_GetCheckMAP(r.rainfile) <= 0.01f && r.MAP > 0.01f) {
            net_.rg.RG_SetCheckMAP(r.rainfile, r.MAP);
        }
    }
    if (name.blank() || r.rainfile < 1) {
        msg()
            .heading(position)
            .text(txt::kRunoffRainfileNotRead)
            .brk()
            .text(txt::kEditAndCheck)
            .show(txt::kModuleInputFileError);
        r.valid = 0;
    }
}

// Reads a count, then that many years, then that many values. Nothing is returned, so the caller
// has to ask in.failed() before it reads on. A negative count is taken as 0, and a count of 0
// leaves the old pairs in place but out of use.
void Runoff::readTable(RunoffRecord& r, ModuleFileReader& in, RunoffYearTable& table, const FamilyText& tooManyText) {
    int count = 0;
    if (!in.read(count)) return;
    if (count > RunoffYearTable::kMaxPairs) {
        count = RunoffYearTable::kMaxPairs;
        tooMany(r, tooManyText);
    }
    count = std::max(count, 0);
    if (count >= 1) {
        // Both rows go into a local table first, so a failure in the second row cannot leave new
        // years beside old values in the record.
        RunoffYearTable read;
        if (!in.read(std::span<int>(read.years.data(), static_cast<std::size_t>(count)))) return;
        if (!in.read(std::span<float>(read.values.data(), static_cast<std::size_t>(count)))) return;
        table.years = read.years;
        table.values = read.values;
    }
    table.count = count;
}

// Takes the fields in the same order in which RU_Write puts them out; a change to one needs the
// same change in the other. An early return leaves the fields read so far in the record.
void Runoff::readBody(RunoffRecord& r, ModuleFileReader& in) {
    FixedText rainfileName(kNameReadWidth);
    if (!in.read(r.area, r.MAP, rainfileName)) return;
    // M.A.P. has to be in the record by now, since readRainfile may pass it on to the rainfile.
    readRainfile(r, rainfileName);

    if (!in.read(r.POW, r.SL, r.ST, r.FT, r.GW, r.ZMIN, r.ZMAX, r.PI, r.TL, r.GL, r.R)) return;

    if (!in.read(r.evaporation)) return;
    // One month below 1.001 refuses the file: 1.0 fails, 1.01 passes. The pan factors, tables and
    // routes are then not read.
    if (std::any_of(r.evaporation.begin(), r.evaporation.end(), [](float e) { return e < 1.001f; })) {
        msg().heading(Find(r.number)).text(txt::kLineType3Or4Error).show(txt::kModuleInputFileError);
        in.refuse();
        return;
    }
    if (!in.read(r.panFactors)) return;

    readTable(r, in, r.afforestation, txt::kTooManyAfforestation);
    if (in.failed()) return;
    readTable(r, in, r.paved, txt::kTooManyPaved);
    if (in.failed()) return;

    int count = 0;
    if (!in.read(count)) return;
    if (count > RunoffRecord::kMaxRoutes) {
        count = RunoffRecord::kMaxRoutes;
        tooMany(r, txt::kTooManyRoutes);
    }
    count = std::max(count, 0);
    // The pairs are collected in local arrays, so a failure halfway leaves the routes and count of
    // the record as they were.
    std::array<int, RunoffRecord::kMaxRoutes> routes{};
    std::array<float, RunoffRecord::kMaxRoutes> percentages{};
    for (int i = 0; i < count; ++i) {
        if (!in.read(routes[static_cast<std::size_t>(i)], percentages[static_cast<std::size_t>(i)])) return;
    }
    r.routes = routes;
    r.percentages = percentages;
    r.routeCount = count;
    takeRoutes(r);
}

// Connects the routes just read to the network and keeps those that accept this module. Kept
// routes move to the front with their percentages: if route 3 is refused and route 4 accepted,
// route 4 lands in slot 0 and the count becomes 1.
void Runoff::takeRoutes(RunoffRecord& r) {
    Routes& rt = net_.rt;
    const int module = r.number;
    const int position = Find(module);
    std::array<int, RunoffRecord::kMaxRoutes> routes{};
    std::array<float, RunoffRecord::kMaxRoutes> percentages{};
    int kept = 0;
    for (int i = 0; i < r.routeCount; ++i) {
        const int route = r.routes[static_cast<std::size_t>(i)];
        bool keep = false;
        // A route that does not exist yet is created through RT_Read before the module can be set
        // on it.
        if (rt.RT_Exists(route) < 1) {
            keep = rt.RT_Read(route, " ") >= 1 && rt.RT_SetNUP(route, module, ModuleCode::RU) >= 1;
        } else if (rt.RT_SetNUP(route, module, ModuleCode::RU) >= 1) {
            if (rt.RT_HasDefFlows(route) >= 1) {
                msg()
                    .heading(position)
                    .text(txt::kRunoffOutflowRoute)
                    .number(route)
                    .text(txt::kRunoffWasRejected)
                    .brk()
                    .text(txt::kNoDefinedFlows)
                    .brk()
                    .text(txt::kEditAndCheck)
                    .show(txt::kModuleInputFileError);
                // RT_SetNUP has already put this module on the route, so the rejection has to take
                // it off again.
                rt.RT_SetNUP(route, -1, "  ");
                r.valid = 0;
            } else {
                keep = true;
            }
        }
        if (keep) {
            routes[static_cast<std::size_t>(kept)] = route;
            percentages[static_cast<std::size_t>(kept)] = r.percentages[static_cast<std::size_t>(i)];
            ++kept;
        }
    }
    r.routes = routes;
    r.percentages = percentages;
    r.routeCount = kept;
    if (kept == 0) r.valid = 0;

    // The sum covers the kept routes. With 60 and 40 percent and the second route dropped it is
    // 60, which is reported as lost runoff. A module that is already invalid skips this test.
    if (r.valid == 1) {
        float sum = 0.0f;
        for (int i = 0; i < kept; ++i) sum += percentages[static_cast<std::size_t>(i)];
        if (sum < kLostBelow || sum > kGainedAbove) {
            msg()
                .heading(position)
                .text(txt::kTotalRunoff)
                .real(sum, 8, 3)
                .brk()
                .text(sum < kLostBelow ? txt::kRunoffLost : txt::kRunoffGained)
                .brk()
                .text(txt::kEditAndCheck)
                .show(txt::kModuleInputFileError);
            // Gained runoff, say a sum of 100.5, is reported here but leaves the flag set; a sum
            // of 99.8 clears it.
            if (sum < kLostBelow) r.valid = 0;
        }
    }
}

}  // namespace qavo
