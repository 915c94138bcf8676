// The module input of QAVO90.

#include "dos/module_input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "dos/connectivity.h"
#include "dos/strings.h"
#include "dos/year_files.h"
#include "services/fortran.h"
#include "services/fortran_read.h"

namespace qavo::dos {

using fortran::F;
using fortran::I;

namespace {

std::string num(long long n) { return I(n, 0); }

// A read of a module file that failed.
struct ReadFailed {};

// A module file read with list-directed reads, counting the reads that
// succeeded.
class ModuleFile {
public:
    // The unit must already be open, so each module reader calls openModule() before it creates
    // this object.
    ModuleFile(Session& s, int unit) : reader_(s.files.reader(unit)) {}

    template <class... T>
    void read(T&... values) {
        // A failed read leaves by exception, which spares the module readers a test after each
        // line. They catch it once and print the file name and the count of good reads.
        if (!reader_.read(values...)) throw ReadFailed{};
        ++lines_;
    }

    // n values in one read, of which the first `kept` are stored.
    template <std::size_t N>
    void list(std::array<float, N>& into, int n, int kept) {
        auto r = reader_.record();
        float ignored = 0;
        // All n values are taken from the record, but those past kept go into a dummy. With n = 12
        // and kept = 10 the last two are read and dropped, and the next read starts in the right
        // place. The caller keeps kept within the array size.
        for (int k = 0; k < n; ++k) r.get(k < kept ? into[static_cast<std::size_t>(k)] : ignored);
        if (!r.end()) throw ReadFailed{};
        ++lines_;
    }

    // Counts successful reads and not physical lines. If the name line is read and the one after
    // it fails, this gives 1.
    int lines() const { return lines_; }

private:
    fortran::ListReader reader_;
    int lines_ = 0;
};

std::string moduleFileName(Session& s, std::string_view type, int node) {
    // The node number becomes part of the file name, which is why each reader compares it with the
    // number inside the file.
    FixedText number(10);
    INTSTR(node, number);
    return s.buildName({s.inputFolder.view(), s.systemCode.view(), type, number.view(), ".DAT"});
}

// Opens the module file of a node; Q at the missing-file question stops.
std::string openModule(Session& s, int unit, ModuleCode type, int node) {
    std::string file = moduleFileName(s, codeText(type), node);
    int status = 0;
    s.OLDFIL(unit, file, status);
    if (status != 0) s.stop();
    s.debug(" READING " + file);
    return file;
}

// A too-many message of a count line; reading goes on unless the user aborts.
void tooMany(Session& s, std::string_view text, const FixedText& name) {
    s.con.line("    " + std::string(text) + name.trimmed());
    s.CONTQ();
}

// The rainfall file of a module, registered in the input-file table.
int rainfallFile(Session& s, const FixedText& rain, std::string_view definedFor, const FixedText& name,
                 const std::string& file) {
    // A rainfall file is required for each module. Without a name there is nothing to register, so
    // the run stops with the module and file to correct.
    if (rain.blank()) {
        s.con.line();
        s.con.line(" NO RAINFALL FILE (AS PERCENTAGE OF MAP) WAS ");
        s.con.line(std::string(definedFor) + name.trimmed());
        s.con.line(" PLEASE FIX INPUT FILE " + file);
        s.stop();
    }
    return FILEIN(s, s.inInputFolder(rain.view()), layout::kRainfall);
}

// The defined flows of a route named with a file: read into the route's
// flows, once.
void definedFlows(Session& s, int index, const FixedText& file, std::string_view label) {
    // A blank name is the normal case of a route whose flow is computed, and it leaves the route
    // untouched.
    if (file.blank()) return;
    Route& r = s.store().route(index);
    // A route is usually listed by the modules at both its ends, but only one of them may name its
    // file. The second name would read the flows over the first, so it stops the run.
    if (r.defined) {
        s.con.line();
        s.con.line(std::string(label) + " " + num(r.number) + " DEFINED TWICE");
        s.stop();
    }
    STAFIN(s, storage::kRoute, index, s.inInputFolder(file.view()), layout::kFlows, nullptr);
    // RTORD relies on this mark: a defined route counts as known from the start, and a channel
    // reach's primary route must not carry it.
    r.defined = true;
}

// The route lines of a channel reach or reservoir: n lines of a route and
// a file name, the first five kept.
template <class OnRoute>
void routeLines(ModuleFile& in, int n, OnRoute&& onRoute) {
    // All n lines are read even when the callback keeps fewer, because the values after them in
    // the file must be found in their place. The callback receives the 0-based position and
    // decides what to store.
    for (int k = 0; k < n; ++k) {
        int route = 0;
        FixedText file(limit::kFileName);
        in.read(route, file);
        onRoute(k, route, file);
    }
}

// Stops the run when the number inside a module file differs from the node it was opened for, for
// instance after a file was copied under a new name without changing its first line. The caller
// passes the line that names the kind of module.
void conflict(Session& s, std::string_view kindLine, int number, const FixedText& name, const std::string& file) {
    s.con.line(" THERE IS A CONFLICT BETWEEN THE FILENAME AND");
    s.con.line(std::string(kindLine) + num(number));
    s.con.line(" THE SUBMODEL NAME IS " + name.trimmed());
    s.con.line(" CHECK YOUR INPUT FILE " + file);
    s.stop();
}

void potential(Monthly& pe, const Monthly& evaporation, const Monthly& pan) {
    // Month by month, evaporation times the pan factor: 150 with a factor of 0.7 gives 105.
    for (std::size_t m = 0; m < 12; ++m) pe[m] = evaporation[m] * pan[m];
}

}  // namespace

// ---------------------------------------------------------------- store reset

void OBINIT(Session& s) {
    // Must be the first step of a run: it clears the store, and the values below are those that
    // must not start at zero or empty.
    s.resetStore();
    Store& st = s.store();
    // The two open ends take internal numbers 1 and 2, and the counter is set to match. NODMAP
    // therefore goes on with 3 and does not give a module the number of an open end.
    st.nodeMap[limit::kOpenUpstream] = 1;
    st.nodeMap[limit::kOpenDownstream] = 2;
    st.nodeNumbers = 2;
    // The factor is changed only for outflows with monthly abstractions, so any other outflow
    // keeps the neutral value 1.
    for (Reservoir& v : st.reservoirs) v.factor.fill(1.0f);
    st.observed.flags.fill(' ');
    s.debug(" Subroutine OBINIT");
}

void WQINIT(Session& s, NetworkFile& net) {
    // Reads the module file of each active node in the order of the node list, then the route
    // table. The node list must have been filled before the call.
    Store& st = s.store();
    s.setDebug(s.flags.debugStart == 0);
    for (int n = 0; n < st.nodeCount; ++n) {
        Node& node = st.nodes[static_cast<std::size_t>(n)];
        // Nodes that are not processed get no module and no entry in the node map. A route leading
        // to one is later treated as having an open end.
        if (node.process != 'Y') continue;
        if (node.type == ModuleCode::CR) {
            CRIN(s, node.number);
            // The reader has just added its module at the end of the array, so the new count is
            // the module's 1-based index. RTORD subtracts 1 to reach the array element. This must
            // follow the reader call directly.
            node.module = st.channelCount;
        } else if (node.type == ModuleCode::RV) {
            RVIN(s, node.number);
            node.module = st.reservoirCount;
        } else if (node.type == ModuleCode::RU) {
            RUIN(s, node.number);
            node.module = st.runoffCount;
        } else if (node.type == ModuleCode::RR) {
            RRIN(s, node.number);
            node.module = st.irrigationCount;
        } else {
            s.con.line("ERROR IN SUBROUTINE WQINIT ");
            s.con.line("ILLEGAL CODE " + std::string(codeText(node.type)));
            s.stop();
        }
    }
    // Comes last because the route table is checked against the complete set of modules and
    // registered routes.
    NETIN(s, net);
}

// ---------------------------------------------------------------- channel reach

void CRIN(Session& s, int node) {
    Store& st = s.store();
    // Tested before the element is taken, since the line that takes it also raises the count.
    if (st.channelCount >= limit::kChannels) {
        s.con.line("TOO MANY CHANNEL/RIVER REACHES");
        s.con.line("NUMBER  = " + num(st.channelCount + 1));
        s.con.line("MAXIMUM = " + num(limit::kChannels));
        s.stop();
    }
    ChannelReach& c = st.channels[static_cast<std::size_t>(st.channelCount++)];
    c.node = node;
    // Makes the node known, so that routes may end at it. It happens before the file is opened and
    // does not depend on its contents.
    NODMAP(s, node);
    const std::string file = openModule(s, unit::kModule, ModuleCode::CR, node);
    c.file = file;
    ModuleFile in(s, unit::kModule);
    try {
        int number = 0;
        in.read(number, c.name);
        if (number != node) {
            const std::string pad(4, ' ');
            s.con.line(pad + "THERE IS A CONFLICT BETWEEN THE FILENAME AND");
            s.con.line(pad + "THE EXTERNAL NODE NUMBER IN CHANNEL/RIVER REACH");
            s.con.line(pad + "NUMBER " + num(number) + " NAMED " + c.name.trimmed());
            s.con.line(pad + "CHECK YOUR INPUT FILE " + file);
            s.stop();
        }
        FixedText rain(limit::kObservationFile);
        in.read(c.map, rain);
        c.rainfile = rainfallFile(s, rain, " DEFINED FOR CHANEL REACH ", c.name, file);
        // The recharge value is expected only for a reach with rainfall. A list-directed read that
        // runs out of values goes on to the next record, so asking for a fourth value on a
        // three-value line would take the first evaporation figure and shift all that follows.
        if (c.map > 0.001f) {
            in.read(c.bedLoss, c.wetlandStorage, c.wetlandArea, c.recharge);
        } else {
            in.read(c.bedLoss, c.wetlandStorage, c.wetlandArea);
        }
        in.read(c.evaporation);
        in.read(c.pan);
        in.read(c.primary);

        int n = 0;
        // The count may exceed the limit if the user chooses to go on. The surplus lines are then
        // read but neither stored nor registered.
        in.read(n);
        if (n > limit::kReachRoutes) tooMany(s, "TOO MANY INFLOW ROUTES IN CHANNEL REACH ", c.name);
        routeLines(in, n, [&](int k, int route, const FixedText& flows) {
            if (k >= limit::kReachRoutes) return;
            c.inflows[static_cast<std::size_t>(c.inflowCount++)] = route;
            // The route is registered first, because definedFlows() works on the internal index
            // that RTEMAP returns.
            definedFlows(s, RTEMAP(s, route), flows, "FLOWS IN ROUTE");
        });
        in.read(n);
        if (n > limit::kReachRoutes) tooMany(s, "TOO MANY OUTFLOW ROUTES IN CHANNEL REACH ", c.name);
        routeLines(in, n, [&](int k, int route, const FixedText& flows) {
            if (k >= limit::kReachRoutes) return;
            c.outflows[static_cast<std::size_t>(c.outflowCount++)] = route;
            definedFlows(s, RTEMAP(s, route), flows, "FLOW IN ROUTE");
        });
        // The primary route need not be in the outflow list. RTEMAP registers it if it is new and
        // changes nothing if it is already there.
        RTEMAP(s, c.primary);
    } catch (const ReadFailed&) {
        s.con.line();
        s.con.line(std::string(9, ' ') + " ERROR READING FILE " + file + ".");
        s.con.line(" Last line read was " + I(in.lines(), 3));
        s.stop();
    }
    s.files.close(unit::kModule);
    // Needs both monthly tables, so it comes after the reading.
    potential(c.potentialEvap, c.evaporation, c.pan);
}

// ---------------------------------------------------------------- runoff submodel

void RUIN(Session& s, int node) {
    Store& st = s.store();
    if (st.runoffCount >= limit::kRunoff) {
        s.con.line("TOO MANY RUNOFF SUBMODELS");
        s.con.line("SUBMODEL NUMBER  : " + num(node));
        s.con.line("MAXIMUM ALLOWED  : " + num(limit::kRunoff));
        s.stop();
    }
    // Takes the next free element and counts it at once, so the module's 1-based index is already
    // in runoffCount while the file is read.
    RunoffSubmodel& u = st.runoff[static_cast<std::size_t>(st.runoffCount++)];
    u.node = node;
    NODMAP(s, node);
    const std::string file = openModule(s, unit::kRunoffModule, ModuleCode::RU, node);
    u.file = file;
    ModuleFile in(s, unit::kRunoffModule);
    try {
        int number = 0;
        in.read(number, u.name);
        if (number != node) conflict(s, " THE NODE NUMBER IN RUNOFF SUBMODEL NUMBER ", number, u.name, file);
        FixedText rain(limit::kObservationFile);
        in.read(u.area, u.map, rain);
        u.rainfile = rainfallFile(s, rain, " DEFINED FOR RUNOFF SUBMODEL ", u.name, file);
        RunoffParameters& p = u.params;
        in.read(p.POW, p.SL, p.ST, p.FT, p.GW, p.ZMIN, p.ZMAX, p.PI, p.TL, p.GL, p.R);
        in.read(u.evaporation);
        in.read(u.pan);

        // Reads a count and, if it is positive, one list of years and one of values. With a count
        // of 0 these two lists are absent from the file and must not be read.
        auto table = [&](YearTable& t, std::string_view tooManyText) {
            int n = 0;
            in.read(n);
            if (n > limit::kTablePoints) tooMany(s, tooManyText, u.name);
            // Only the stored points are counted, while the full n goes to list() so that the
            // surplus values are still consumed.
            t.count = std::clamp(n, 0, limit::kTablePoints);
            if (n > 0) {
                in.list(t.years, n, t.count);
                in.list(t.values, n, t.count);
            }
        };
        table(u.afforestation, "TOO MANY FOREST DATA POINTS IN RUNOFF MODEL ");
        table(u.paved, "TOO MANY PAVED AREA DATA POINTS IN RUNOFF MODEL ");

        int n = 0;
        in.read(n);
        if (n > limit::kRunoffRoutes) tooMany(s, "TOO MANY OUTFLOW ROUTES IN RUNOFF MODEL ", u.name);
        for (int k = 0; k < n; ++k) {
            int route = 0;
            float percentage = 0;
            in.read(route, percentage);
            // Skips the storing but not the reading, so a long list does not disturb the position
            // in the file.
            if (k >= limit::kRunoffRoutes) continue;
            u.routes[static_cast<std::size_t>(u.routeCount)] = route;
            // Route and percentage share one slot. The count is raised in the second statement,
            // because raising it in the first would put the percentage one slot too far.
            u.percentages[static_cast<std::size_t>(u.routeCount++)] = percentage;
            RTEMAP(s, route);
        }
    } catch (const ReadFailed&) {
        s.con.line("   ERROR READING RUNOFF INPUT FILE " + file + ".");
        s.con.line("   RUNOFF SUBMODEL " + u.name.trimmed());
        s.con.line("   IN LINE " + num(in.lines()));
        s.con.line("   FIX THE FILE AND RERUN ");
        s.stop();
    }
    s.files.close(unit::kRunoffModule);

    float total = 0;
    for (int k = 0; k < u.routeCount; ++k) total += u.percentages[static_cast<std::size_t>(k)];
    // Allows one percent either way for rounding. Routes of 60 and 39.5 add up to 99.5 and pass,
    // while 60 and 30 give 90 and the warning that runoff will be lost. Only stored routes are
    // added. The user may go on with the shares as they are.
    if (total < 99.0f || total > 101.0f) {
        const std::string pad(4, ' ');
        s.con.emptyLines(2);
        s.con.line(pad + "TOTAL RUNOFF FROM RUNOFF MODEL " + u.name.trimmed());
        s.con.line(pad + "(NUMBER " + I(node, 3) + ") ALLOWED BY THE ROUTES ");
        s.con.line(pad + "IS " + F(total, 8, 3) + " % ");
        s.con.line(pad + (total < 99.0f ? "RUNOFF WILL BE LOST!" : "RUNOFF WILL BE GAINED ! "));
        s.CONTQ();
    }
}

// ---------------------------------------------------------------- irrigation block

void RRIN(Session& s, int node) {
    Store& st = s.store();
    if (st.irrigationCount >= limit::kIrrigation) {
        s.con.line(" TOO MANY IRRIGATION PROJECTS");
        s.con.line(" NUMBER  = " + num(st.irrigationCount + 1));
        s.con.line(" MAXIMUM = " + num(limit::kIrrigation));
        s.stop();
    }
    IrrigationBlock& b = st.irrigation[static_cast<std::size_t>(st.irrigationCount++)];
    b.node = node;
    NODMAP(s, node);
    const std::string file = openModule(s, unit::kModule, ModuleCode::RR, node);
    b.file = file;
    ModuleFile in(s, unit::kModule);
    try {
        int number = 0;
        in.read(number, b.name);
        // Compared right after the first read, before anything else from the file is used.
        if (number != node) conflict(s, " THE NODE NUMBER IN IRRIGATION SUBMODEL NUMBER ", number, b.name, file);
        FixedText rain(limit::kObservationFile);
        in.read(b.map, rain);
        b.rainfile = rainfallFile(s, rain, " DEFINED FOR IRRIGATION SUBMODEL ", b.name, file);

        int n = 0;
        in.read(n);
        if (n > limit::kTablePoints) tooMany(s, "TOO MANY GROWTH POINTS IN IRRIGATION BLOCK ", b.name);
        // As with the runoff tables, the count kept is limited, but both lists are read to their
        // full length n.
        b.growth.count = std::clamp(n, 0, limit::kTablePoints);
        if (n > 0) {
            in.list(b.growth.years, n, b.growth.count);
            in.list(b.growth.values, n, b.growth.count);
        }
        in.read(b.pIndex);
        in.read(b.evaporation);
        in.read(b.pan);
        in.read(b.maxAllocation, b.effectiveRain);
        in.read(b.abstraction);
        // An abstraction route is compulsory: RTEMAP stops the run for a number below 1. The
        // return route below is optional and is registered only when positive.
        RTEMAP(s, b.abstraction);
        in.read(b.returnRoute, b.returnPercentage);
        if (b.returnRoute > 0) RTEMAP(s, b.returnRoute);
    } catch (const ReadFailed&) {
        s.con.line(" ERROR IN IRRIGATION INPUT FILE " + file);
        s.con.line(" IRRIGATION BLOCK NAME: " + b.name.trimmed());
        s.con.line(" IN LINE " + num(in.lines()));
        s.stop();
    }
    s.files.close(unit::kModule);

    // The limits themselves are allowed, so 0 and 100 pass. The test applies even if the block has
    // no return route, and there is no way to go on as there is for runoff shares.
    if (b.returnPercentage < 0.0f || b.returnPercentage > 100.0f) {
        s.con.emptyLines(2);
        s.con.line("RETURN ROUTE IN IRRIGATION MODEL " + b.name.trimmed());
        s.con.line(b.returnPercentage < 0.0f ? "PERCENTAGE RETURN FLOW LESS THAN 0. "
                                             : "PERCENTAGE RETURN FLOW GREATER THAN 100.");
        s.con.line("IMPOSSIBLE!");
        s.con.line(" FIX FILE " + file + " AND RERUN. ");
        s.stop();
    }
    potential(b.potentialEvap, b.evaporation, b.pan);
}

// ---------------------------------------------------------------- reservoir

namespace {

// The outflow route lines of a reservoir: a blank name a calculated
// outflow, "*" monthly defined abstractions on the next line, any other
// name a defined-flows file.
void reservoirOutflows(Session& s, ModuleFile& in, Reservoir& v, int n) {
    Store& st = s.store();
    for (int k = 0; k < n; ++k) {
        int route = 0;
        FixedText flows(limit::kFileName);
        in.read(route, flows);
        const bool monthly = flows[0] == '*';
        std::array<float, 14> values{};
        // The fourteen values are twelve monthly abstractions, the minimum storage at position 12
        // and the factor at position 13. They are read before the test for surplus routes, because
        // the extra line is in the file even when its route is dropped.
        if (monthly) in.read(values);
        if (k >= limit::kReachRoutes) continue;

        // One slot number ties together the route, its abstractions, its minimum storage and its
        // factor, so all of them must use the same value.
        const auto slot = static_cast<std::size_t>(v.outflowCount++);
        v.outflows[slot] = route;
        const int index = RTEMAP(s, route);
        if (monthly) {
            std::copy(values.begin(), values.begin() + 12, v.abstractions[slot].begin());
            v.minStorage[slot] = values[12];
            v.factor[slot] = values[13];
            // The mark is set on the route itself, so RTORD accepts it as known for this reservoir
            // and also as an inflow of a channel reach or another reservoir.
            st.route(index).monthlyAbstractions = true;
            // A factor of 1.5 would raise the abstraction to one and a half times the normal when
            // storage fails. Since that is unusual, the user must confirm it, and the answer N
            // stops the run.
            if (v.factor[slot] > 1.0f) {
                const std::string pad(9, ' ');
                s.con.emptyLines(2);
                s.con.line(pad + "Monthly defined abstractions from " + v.name.trimmed());
                s.con.line(pad + "will be INCREASED to " + F(v.factor[slot], 5, 2) + " times the normal");
                s.con.line(pad + "when the dam is FAILING.");
                s.con.put(pad + "Are you SURE that you want to do this?");
                if (s.YESNO(' ') == 'N') s.stop();
            }
        } else if (!flows.blank()) {
            definedFlows(s, index, flows, "FLOW IN ROUTE");
            // Works only because RVIN reads the spillage route number before the outflow lines.
            if (route == v.spillage) {
                // The same file is read a second time, now into the reservoir's own storage. RVIN
                // has already counted the reservoir, so reservoirCount is its 1-based index.
                STAFIN(s, storage::kReservoir, st.reservoirCount, s.inInputFolder(flows.view()), layout::kFlows,
                       nullptr);
                v.ownSpill = true;
                s.con.line(" SPILLAGE ROUTE = OUTFLOW ROUTE");
            }
        }
    }
}

}  // namespace

void RVIN(Session& s, int node) {
    Store& st = s.store();
    if (st.reservoirCount >= limit::kReservoirs) {
        s.con.line(" TOO MANY RESERVOIRS");
        s.con.line(" THIS RESERVOIR NUMBER IS " + num(node));
        s.con.line(" MAXIMUM ALLOWED IS       " + num(limit::kReservoirs));
        s.stop();
    }
    // Counted before the file is read. reservoirOutflows() depends on this when it stores the
    // flows of a defined spillage route.
    Reservoir& v = st.reservoirs[static_cast<std::size_t>(st.reservoirCount++)];
    v.node = node;
    NODMAP(s, node);
    const std::string file = openModule(s, unit::kModule, ModuleCode::RV, node);
    v.file = file;
    ModuleFile in(s, unit::kModule);
    try {
        int number = 0;
        in.read(number, v.name);
        if (number != node) conflict(s, " THE NODE NUMBER IN RESERVOIR SUBMODEL NUMBER ", number, v.name, file);
        FixedText rain(limit::kObservationFile);
        in.read(v.map, rain, v.power);
        v.rainfile = rainfallFile(s, rain, " DEFINED FOR RESERVOIR ", v.name, file);

        int n = 0;
        in.read(n);
        if (n > limit::kTablePoints) tooMany(s, "TOO MANY VOLUME / AREA POINTS IN RESERVOIR ", v.name);
        v.curveCount = std::clamp(n, 0, limit::kTablePoints);
        if (n > 0) {
            // Three parallel lists follow the count, where the runoff and growth tables have two:
            // years, volumes and areas, with position k of each belonging to the same survey
            // point.
            in.list(v.years, n, v.curveCount);
            in.list(v.volumes, n, v.curveCount);
            in.list(v.areas, n, v.curveCount);
        }
        in.read(v.evaporation);
        in.read(v.pan);
        in.read(v.spillage);

        in.read(n);
        if (n > limit::kReachRoutes) tooMany(s, "TOO MANY INFLOW ROUTES TO RESERVOIR ", v.name);
        routeLines(in, n, [&](int k, int route, const FixedText& flows) {
            if (k >= limit::kReachRoutes) return;
            v.inflows[static_cast<std::size_t>(v.inflowCount++)] = route;
            definedFlows(s, RTEMAP(s, route), flows, "FLOWS IN ROUTE");
        });
        in.read(n);
        if (n > limit::kReachRoutes) tooMany(s, "TOO MANY OUTFLOW ROUTES TO RESERVOIR ", v.name);
        reservoirOutflows(s, in, v, n);
        // Registers the spillage route even if no outflow line names it. For one that was listed
        // this has no effect.
        RTEMAP(s, v.spillage);
    } catch (const ReadFailed&) {
        // The reservoir goes on with what was read, unless the user aborts.
        s.con.line();
        s.con.line("   ERROR IN RESERVOIR INPUT FILE " + file);
        s.con.line("   Reservoir name   " + v.name.trimmed());
        s.con.line("   IN LINE " + num(in.lines()));
        s.con.line("   FIX THIS FILE AND RERUN ");
        s.con.line();
        s.CONTQ();
    }
    s.files.close(unit::kModule);

    const auto first = static_cast<float>(st.firstYear);
    // The run starts with the reservoir half full: half the volume interpolated for the first
    // year. The first year and the curve must therefore be set before this point.
    v.startStorage = 0.5f * YRINTP(s, v.years.data(), v.volumes.data(), v.curveCount, 0, first, file);
    // The full area is scaled by the filled fraction raised to the reservoir's power. With power
    // 0.5 and a full area of 10, half storage gives about 7.07 and not 5.
    v.startArea = std::pow(0.5f, v.power) * YRINTP(s, v.years.data(), v.areas.data(), v.curveCount, 0, first, file);
    potential(v.potentialEvap, v.evaporation, v.pan);
}

}  // namespace qavo::dos
