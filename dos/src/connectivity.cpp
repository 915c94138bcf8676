// The node and route maps and the route table of QAVO90.

#include "dos/connectivity.h"

#include <algorithm>
#include <string>
#include <vector>

#include "dos/strings.h"
#include "services/fortran.h"

namespace qavo::dos {

using fortran::I;

namespace {

// Width 0 prints the number without padding, as I0 does in Fortran, while I(route, 6) in the
// messages right-aligns it in six columns.
std::string num(long long n) { return I(n, 0); }

// Tells whether route stands among the first count entries of a module's route array. Slots past
// the count are not looked at, so a leftover value there cannot match.
template <std::size_t N>
bool holds(const std::array<int, N>& routes, int count, int route) {
    // The count is forced into 0 to N before it moves an iterator: with N = 5 a count of 7
    // searches five slots and a count of -1 searches none.
    const auto n = static_cast<std::ptrdiff_t>(std::clamp(count, 0, static_cast<int>(N)));
    return std::find(routes.begin(), routes.begin() + n, route) != routes.begin() + n;
}

// Node numbers that stand for a module: 299 and 300 are the open ends.
bool moduleEnd(const Store& st, int node) {
    // OBINIT enters both open ends in the node map, so they need their own tests here. A node that
    // no module has registered is also no module end, and NETIN later turns it into an open end.
    return node != 0 && node != limit::kOpenUpstream && node != limit::kOpenDownstream && st.nodeKnown(node);
}

// One finding of the route check: the route, its ends and the reason.
void routeFinding(Session& s, int route, int upstream, int downstream, std::string_view reason,
                  const std::string& where, bool reservoirLabels = false) {
    // The two layouts differ only in their labels. Both end in CONTQ(), which puts the question
    // whether to go on after each finding, so several findings can be seen in one run.
    Console& con = s.con;
    const std::string pad(4, ' ');
    con.line();
    if (reservoirLabels) {
        con.line(pad + "ROUTE NUMBER     = " + num(route));
        con.line(pad + "TAIL NODE NUMBER = " + num(upstream));
        con.line(pad + "HEAD NODE NUMBER = " + num(downstream));
    } else {
        con.line(pad + "ROUTE NUMBER" + I(route, 6));
        con.line(pad + "TAIL (source) NODE NUMBER" + I(upstream, 6));
        con.line(pad + "HEAD (sink)   NODE NUMBER" + I(downstream, 6));
    }
    con.line(pad + std::string(reason));
    con.line(pad + where);
    s.CONTQ();
}

// Joins at most the first most routes with single blanks: routes 4, 7, 9 with most = 2 give "4 7".
// An empty list gives an empty text.
std::string routeList(const std::vector<int>& routes, std::size_t most) {
    std::string text;
    for (std::size_t k = 0; k < routes.size() && k < most; ++k) text += (k == 0 ? "" : " ") + num(routes[k]);
    return text;
}

// One block of the routing-order check.
void routingError(Session& s, std::string_view first, const std::string& route, const std::string& node,
                  std::string_view last) {
    // The caller supplies complete lines, since the wording and spacing differ between channel
    // reaches and reservoirs. Nothing is asked here, so RTORD can print all its blocks before
    // NETIN stops.
    s.con.line();
    s.con.line(first);
    s.con.line(route);
    s.con.line(node);
    s.con.line(last);
}

// Checks one line of the route table before its numbers are used as indexes into the route and
// node maps. The code after the call relies on stop() not returning.
void refuseNumbers(Session& s, int route, int upstream, int downstream) {
    Console& con = s.con;
    if (route < 1 || route > limit::kMaxRouteNumber) {
        con.line(" Route number outside range 1 to " + num(limit::kMaxRouteNumber));
        con.line(" ROUTE NUMBER " + num(route));
        s.stop();
    }
    for (int node : {upstream, downstream}) {
        // Node 0 is accepted although route 0 is not: in the route table a zero node means that
        // this end of the route is open.
        if (node < 0 || node > limit::kMaxNodeNumber) {
            con.line(" Node number outside range 0 to " + num(limit::kMaxNodeNumber));
            con.line(" ROUTE NUMBER " + num(route));
            con.line(" NODE NUMBER " + num(node));
            s.stop();
        }
    }
}

}  // namespace

// ---------------------------------------------------------------- maps

void NODMAP(Session& s, int node) {
    // Gives a module's node the next internal number. Each module reader calls it once for its
    // node, before NETIN runs, because the route checks ask the node map which nodes belong to
    // modules.
    Store& st = s.store();
    if (node > limit::kMaxNodeNumber) {
        s.con.line("NODE NUMBER GREATER THAN " + num(limit::kMaxNodeNumber));
        s.stop();
    }
    if (st.nodeNumbers >= limit::kNodeNumbers) {
        s.con.line("TOO MANY NODE NUMBERS");
        s.stop();
    }
    // The counter is raised first, so numbers start at 1 and 0 is left to mean an unmapped node.
    // OBINIT has used 1 and 2 for the open ends, so the first module node gets 3. A repeated call
    // for the same node would give it a new number, unlike RTEMAP. Negative nodes share slot 0.
    st.nodeMap.at(static_cast<std::size_t>(std::max(node, 0))) = ++st.nodeNumbers;
}

// Returns the internal index of a route and registers the route on first sight. Modules at both
// ends of a route name it, so repeated calls must give the same index: if routes 40, 12 and 40
// arrive in that order, the results are 1, 2 and 1.
int RTEMAP(Session& s, int route) {
    Store& st = s.store();
    if (route > limit::kMaxRouteNumber) {
        s.con.line("ROUTE NUMBER GREATER THAN " + num(limit::kMaxRouteNumber));
        s.con.line("ROUTE NUMBER " + num(route));
        s.stop();
    }
    if (route < 1) {
        s.con.line("ROUTE NUMBER LESS THAN 1");
        s.con.line("ROUTE NUMBER " + num(route));
        s.stop();
    }
    // A reference into the map, so that the assignment below records the new index. The range
    // tests above must come first, as this access has no bounds check of its own.
    int& index = st.routeMap[static_cast<std::size_t>(route)];
    if (index != 0) return index;
    if (st.routeCount >= limit::kRoutes) {
        s.con.line("TOO MANY ROUTES");
        s.stop();
    }
    // Indexes are 1-based and run without gaps up to routeCount, which lets other code walk all
    // routes from 1 to routeCount. An index of 0 means that the route is not registered.
    index = ++st.routeCount;
    st.route(index).number = route;
    return index;
}

// ---------------------------------------------------------------- route table

void NETIN(Session& s, NetworkFile& net) {
    // Reads the route table, checks it against the modules, then reads the summary elements. The
    // modules must have been read already, since their readers fill the node and route maps, the
    // route lists and the defined-flow marks used here.
    Store& st = s.store();
    Console& con = s.con;
    net.enterRouteTable();

    int count = 0;
    net.read(count);
    // Each line can fill at most one route entry, so a table longer than the route store is
    // refused before any line is read.
    if (count > limit::kRoutes) {
        con.line(fortran::List(" NUMBER OF ROUTES ", count));
        con.line(fortran::List(" TOO MANY ROUTES, MAXIMUM IS ", limit::kRoutes));
        s.stop();
    }

    s.debug(std::string(15, ' ') + "Route" + "   Upstream node" + "   Downstream node" + "   kost");
    // Findings are collected over the whole table and the stop comes after the loop, so that one
    // run reports as many mistakes as possible.
    bool error = false;
    int matched = 0;
    for (int k = 0; k < count; ++k) {
        int route = 0;
        int upstream = 0;
        int downstream = 0;
        int fourth = 0;
        net.read(route, upstream, downstream, fourth);
        refuseNumbers(s, route, upstream, downstream);
        Route* r = st.routeOf(route);
        if (r == nullptr) continue;  // no module names it
        r->upstream = upstream;
        r->downstream = downstream;
        r->fourth = fourth;
        // Only lines whose route a module has registered are counted, to be compared with
        // routeCount below: with 8 registered routes and 7 such lines the table is reported as
        // incomplete.
        ++matched;
        // CONCHK gets the node numbers as they stand in the file. It must run before the ends are
        // replaced below, so that its messages show what the user wrote.
        if (CONCHK(s, route, upstream, downstream)) error = true;
        // An end that is 0 or names no known node becomes an open end. A line with route 12,
        // upstream 0 and downstream 8, where 8 is a module, is stored as running from the open
        // upstream end to 8.
        if (upstream == 0 || !st.nodeKnown(upstream)) r->upstream = limit::kOpenUpstream;
        if (downstream == 0 || !st.nodeKnown(downstream)) r->downstream = limit::kOpenDownstream;
        s.debug("External" + I(route, 10) + I(r->fourth, 10) + I(r->downstream, 10) + I(r->upstream, 10));
        // The stored ends are usable as map indexes here because unknown nodes were replaced just
        // above. An open end shows up as internal node 1 or 2.
        s.debug("Internal" + I(st.routeMap[static_cast<std::size_t>(route)], 10) + std::string(10, ' ') +
                I(st.nodeMap[static_cast<std::size_t>(r->downstream)], 10) +
                I(st.nodeMap[static_cast<std::size_t>(r->upstream)], 10));
    }

    // This check needs the whole table, because it starts from the modules and looks up both ends
    // of their routes. CONCHK above works line by line in the other direction.
    if (CONMOD(s)) error = true;
    if (matched < st.routeCount) {
        const std::string pad(4, ' ');
        con.line();
        con.line(pad + "*** ERROR *** connectivity check ");
        con.line(pad + "not ALL routes were defined in your NETWORK data");
        con.line(pad + "file. Check your .NET file for missing");
        con.line(pad + "definitions");
        error = true;
    }
    if (error) s.stop();
    // The routing order is examined only once the connections agree. RTORD prints all its errors
    // itself and the run stops afterwards.
    if (RTORD(s)) s.stop();

    int elements = 0;
    net.read(elements);
    if (elements > limit::kSummaryElements) {
        con.line();
        con.line("    *** ERROR ***");
        con.line();
        con.line("    Maximum number of summary elements exceeded");
        con.line(" maximum: " + num(limit::kSummaryElements) + ".  Number specified = " + num(elements));
        s.stop();
    }
    // A negative count is taken as zero, so the loop below reads no element lines and summaryCount
    // stays usable as a loop limit.
    st.summaryCount = std::max(elements, 0);
    for (int k = 0; k < st.summaryCount; ++k) {
        FixedText code(2);
        FixedText flag(1);
        SummaryElement& e = st.summary[static_cast<std::size_t>(k)];
        // The texts are read into fixed fields of two characters and one character, which are then
        // copied into the element.
        net.read(code, e.number, flag);
        e.code = std::string(code.view());
        e.flag = flag[0];
    }

    // Each observations file is opened and closed again only to find a missing one now, before the
    // simulation starts. The year-file unit is borrowed for this and must be free again after each
    // turn.
    for (int k = 0; k < st.observationCount; ++k) {
        const std::string file = s.inInputFolder(st.observations[static_cast<std::size_t>(k)].file.view());
        if (!s.files.openRead(unit::kYearFile, file)) {
            con.line(" COULD NOT OPEN OBSERVATIONS FILE " + file);
            s.stop();
        }
        s.files.close(unit::kYearFile);
    }
}

// ---------------------------------------------------------------- checks

bool CONCHK(Session& s, int route, int upstream, int downstream) {
    // Takes one line of the route table and looks for the modules at its two ends: the module at
    // the downstream node must list the route as an inflow, the one at the upstream node as an
    // outflow. An open or unknown end is skipped. Returns true if anything was reported.
    Store& st = s.store();
    bool error = false;
    // Prints a finding for the current route and sets the result. The search goes on after it, so
    // one route can give a finding at each end.
    auto finding = [&](std::string_view reason, const std::string& where, bool reservoirLabels = false) {
        routeFinding(s, route, upstream, downstream, reason, where, reservoirLabels);
        error = true;
    };

    if (moduleEnd(st, downstream)) {
        bool found = false;
        for (int k = 0; k < st.channelCount; ++k) {
            const ChannelReach& c = st.channels[static_cast<std::size_t>(k)];
            if (c.node != downstream) continue;
            // Set as soon as the node matches, even if the route is missing from its list. The
            // user then gets the precise message about the list and not the one about an unknown
            // node as well.
            found = true;
            if (!holds(c.inflows, c.inflowCount, route)) {
                finding("This ROUTE has a connectivity data error",
                        "in CHANNEL/RIVER REACH node number " + num(downstream));
            }
        }
        for (int k = 0; k < st.reservoirCount; ++k) {
            const Reservoir& v = st.reservoirs[static_cast<std::size_t>(k)];
            if (v.node != downstream) continue;
            found = true;
            if (!holds(v.inflows, v.inflowCount, route)) {
                finding("This ROUTE has a connectivity data error", "in RESERVOIR node number " + num(downstream));
            }
        }
        for (int k = 0; k < st.irrigationCount; ++k) {
            const IrrigationBlock& b = st.irrigation[static_cast<std::size_t>(k)];
            // An irrigation block takes in one route, its abstraction. If the node fits but the
            // route does not, found stays false and the general message below covers the case.
            if (b.node == downstream && b.abstraction == route) found = true;
        }
        // Also reached when the node is known but belongs to a runoff submodel: those have no
        // inflows, so a route that ends there finds no match.
        if (!found) {
            finding("This route has a connectivity data error", "HEAD node number not found in any modules");
        }
    }

    if (moduleEnd(st, upstream)) {
        bool found = false;
        const std::string outflowError = "This route has an outflow connectivity data error";
        for (int k = 0; k < st.channelCount; ++k) {
            const ChannelReach& c = st.channels[static_cast<std::size_t>(k)];
            if (c.node != upstream) continue;
            found = true;
            if (!holds(c.outflows, c.outflowCount, route)) {
                finding(outflowError, "in CHANNEL/RIVER REACH node number " + num(upstream));
            }
        }
        for (int k = 0; k < st.reservoirCount; ++k) {
            const Reservoir& v = st.reservoirs[static_cast<std::size_t>(k)];
            if (v.node != upstream) continue;
            found = true;
            if (!holds(v.outflows, v.outflowCount, route)) {
                finding(outflowError, "in RESERVOIR node number " + num(upstream), true);
            }
        }
        // Runoff submodels are searched at the upstream end only, as they can be the source of a
        // route but not its sink.
        for (int k = 0; k < st.runoffCount; ++k) {
            const RunoffSubmodel& u = st.runoff[static_cast<std::size_t>(k)];
            if (u.node != upstream) continue;
            found = true;
            if (!holds(u.routes, u.routeCount, route)) {
                finding(outflowError, "in RUNOFF node number " + num(upstream));
            }
        }
        for (int k = 0; k < st.irrigationCount; ++k) {
            const IrrigationBlock& b = st.irrigation[static_cast<std::size_t>(k)];
            // The counterpart of the abstraction test: the return route is the only outflow of an
            // irrigation block.
            if (b.node == upstream && b.returnRoute == route) found = true;
        }
        if (!found) {
            finding("This route has a connectivity data error", "TAIL node number not found in any modules");
        }
    }
    return error;
}

// Starts from the modules and asks the route table whether each listed route really begins or ends
// at the module's node. This also catches a route that a module names but the table leaves out,
// which CONCHK cannot see. Returns true if there was any mismatch.
bool CONMOD(Session& s) {
    Store& st = s.store();
    Console& con = s.con;
    bool error = false;
    // These lookups give 0 for a route that is not registered, so a bad number in a module leads
    // to a mismatch message and not to a null access.
    auto upstreamOf = [&](int route) { return st.routeOf(route) ? st.routeOf(route)->upstream : 0; };
    auto downstreamOf = [&](int route) { return st.routeOf(route) ? st.routeOf(route)->downstream : 0; };
    auto indexOf = [&](int route) { return st.routeMap.at(static_cast<std::size_t>(std::clamp(route, 0, 300))); };

    for (int k = 0; k < st.channelCount; ++k) {
        const ChannelReach& c = st.channels[static_cast<std::size_t>(k)];
        std::vector<int> offending;
        std::vector<int> outflows(c.outflows.begin(), c.outflows.begin() + std::clamp(c.outflowCount, 0, 5));
        // The primary outflow is read on its own line of the module file and may be missing from
        // the outflow list. It is added only when absent, so it is checked exactly once: outflows
        // 4 and 7 with primary 9 give 4, 7, 9.
        if (std::find(outflows.begin(), outflows.end(), c.primary) == outflows.end()) outflows.push_back(c.primary);
        for (int route : outflows) {
            if (upstreamOf(route) == c.node) continue;
            offending.push_back(route);
            con.line((route == c.primary ? "Channel reach outflow route " : "Chanel reach outflow route ") +
                     num(route));
            con.line("Outflow route internal" + I(indexOf(route), 6));
            con.line("Source node" + I(upstreamOf(route), 6));
            con.line("Channel node" + I(c.node, 6));
        }
        for (int i = 0; i < std::clamp(c.inflowCount, 0, 5); ++i) {
            const int route = c.inflows[static_cast<std::size_t>(i)];
            if (downstreamOf(route) == c.node) continue;
            offending.push_back(route);
            con.line("Channel reach inflow route " + num(route));
            con.line("Inflow route internal" + I(indexOf(route), 6));
            con.line("Sink node" + I(downstreamOf(route), 6));
            con.line("Channel node" + I(c.node, 6));
        }
        if (offending.empty()) continue;
        con.line(" There is a connectivity data error");
        con.line(" in CHANNEL/RIVER REACH node " + num(c.node));
        // A reach can offend with up to eleven routes, five outflows, an extra primary and five
        // inflows. The summary names the first ten, while the lines above have shown each one.
        con.line(" Route No. = " + routeList(offending, 10));
        s.CONTQ();
        error = true;
    }

    for (int k = 0; k < st.reservoirCount; ++k) {
        const Reservoir& v = st.reservoirs[static_cast<std::size_t>(k)];
        std::vector<int> offending;
        for (int i = 0; i < std::clamp(v.outflowCount, 0, 5); ++i) {
            const int route = v.outflows[static_cast<std::size_t>(i)];
            if (upstreamOf(route) != v.node) offending.push_back(route);
        }
        for (int i = 0; i < std::clamp(v.inflowCount, 0, 5); ++i) {
            const int route = v.inflows[static_cast<std::size_t>(i)];
            if (downstreamOf(route) != v.node) offending.push_back(route);
        }
        if (offending.empty()) continue;
        con.line("There is a connectivity data error");
        con.line("in RESERVOIR node number " + num(v.node));
        // Ten routes can offend here, but the line holds the first five in the order they were
        // found, outflows before inflows.
        con.line("Route No. = " + routeList(offending, 5));
        s.CONTQ();
        error = true;
    }

    for (int k = 0; k < st.runoffCount; ++k) {
        const RunoffSubmodel& u = st.runoff[static_cast<std::size_t>(k)];
        for (int i = 0; i < std::clamp(u.routeCount, 0, limit::kRunoffRoutes); ++i) {
            const int route = u.routes[static_cast<std::size_t>(i)];
            // Runoff routes are reported one at a time, each with its own question, unlike the
            // collected lists for reaches and reservoirs.
            if (upstreamOf(route) == u.node) continue;
            con.line("There is a connectivity data error");
            con.line("in RUNOFF module number " + num(u.node));
            con.line("Route No. = " + num(route));
            s.CONTQ();
            error = true;
        }
    }

    for (int k = 0; k < st.irrigationCount; ++k) {
        const IrrigationBlock& b = st.irrigation[static_cast<std::size_t>(k)];
        const bool abstractionOk = downstreamOf(b.abstraction) == b.node;
        // A return route of 0 or less means that the block has no return flow, as in RRIN, so
        // there is nothing to compare.
        const bool returnOk = b.returnRoute <= 0 || upstreamOf(b.returnRoute) == b.node;
        if (abstractionOk && returnOk) continue;
        con.line("There is a connectivity data error");
        con.line("in IRRIGATION module number " + num(b.node));
        con.line("Abstraction route number is " + num(b.abstraction));
        con.line("Return flow route number is " + num(b.returnRoute));
        s.CONTQ();
        error = true;
    }
    return error;
}

// Walks the nodes in computing order and checks that each flow a module needs is known by the time
// its turn comes. If a channel reach has primary route 12 and the reservoir fed by 12 stands
// before it in the list, route 12 is reported as an undetermined inflow. Returns true if there
// were errors.
bool RTORD(Session& s) {
    Store& st = s.store();
    // Indexed by the internal route index, hence the extra slot. Slot 0 belongs to unregistered
    // routes and stays false.
    std::array<bool, limit::kRoutes + 1> determined{};
    // Routes whose flows come from a file are known from the start.
    for (int i = 1; i <= st.routeCount; ++i) determined[static_cast<std::size_t>(i)] = st.route(i).defined;
    auto index = [&](int route) -> std::size_t {
        // Numbers out of range give 0, the same as unregistered ones. An irrigation block's
        // missing return route can therefore go through mark() without effect.
        if (route < 1 || route > limit::kMaxRouteNumber) return 0;
        return static_cast<std::size_t>(st.routeMap[static_cast<std::size_t>(route)]);
    };
    // The runoff submodels are computed for the whole run before any month:
    // their outflows are known in advance wherever they stand in the list.
    for (int k = 0; k < st.runoffCount; ++k) {
        const RunoffSubmodel& u = st.runoff[static_cast<std::size_t>(k)];
        for (int i = 0; i < u.routeCount; ++i) {
            if (const std::size_t r = index(u.routes[static_cast<std::size_t>(i)]); r != 0) determined[r] = true;
        }
    }
    auto isDetermined = [&](int route) { return index(route) != 0 && determined[index(route)]; };
    // Known in advance: determined, or a reservoir's monthly defined abstractions.
    auto known = [&](int route) {
        return isDetermined(route) || (index(route) != 0 && st.route(static_cast<int>(index(route))).monthlyAbstractions);
    };
    auto mark = [&](int route) {
        if (index(route) != 0) determined[index(route)] = true;
    };
    const std::string notDetermined = "Were not determined or defined in advance";

    bool error = false;
    for (int n = 0; n < st.nodeCount; ++n) {
        const Node& node = st.nodes[static_cast<std::size_t>(n)];
        // The module index is 1-based, so a value below 1 means that no module was read for the
        // node, and subtracting 1 would not give a valid position.
        if (node.process != 'Y' || node.module < 1) continue;
        const auto m = static_cast<std::size_t>(node.module - 1);
        if (node.type == ModuleCode::RU) {
            const RunoffSubmodel& u = st.runoff[m];
            for (int i = 0; i < u.routeCount; ++i) mark(u.routes[static_cast<std::size_t>(i)]);
        } else if (node.type == ModuleCode::CR) {
            const ChannelReach& c = st.channels[m];
            for (int i = 0; i < c.inflowCount; ++i) {
                const int route = c.inflows[static_cast<std::size_t>(i)];
                if (known(route)) continue;
                routingError(s, "ROUTING ERROR", "Inflows for ROUTE " + num(route), "Channel reach     " + num(c.node),
                             notDetermined);
                error = true;
            }
            for (int i = 0; i < c.outflowCount; ++i) {
                const int route = c.outflows[static_cast<std::size_t>(i)];
                // The primary outflow is excused because the reach itself determines it. The other
                // outflows must be determined already: here a reservoir's monthly abstractions do
                // not count, unlike for the inflows above.
                if (route == c.primary || isDetermined(route)) continue;
                routingError(s, "ROUTING ERROR", "Outflows for ROUTE " + num(route), "Channel reach     " + num(c.node),
                             notDetermined);
                error = true;
            }
            if (const Route* p = st.routeOf(c.primary); p != nullptr && p->defined) {
                routingError(s, "ROUTING ERROR", "Defined flows in ROUTE " + num(c.primary),
                             "Channel reach          " + num(c.node), "Principal outflow routes should not be defined ");
                error = true;
            }
            // Marked even after an error in this reach, so that modules downstream do not repeat
            // the complaint for the same cause.
            mark(c.primary);
        } else if (node.type == ModuleCode::RV) {
            const Reservoir& v = st.reservoirs[m];
            for (int i = 0; i < v.inflowCount; ++i) {
                const int route = v.inflows[static_cast<std::size_t>(i)];
                if (known(route)) continue;
                routingError(s, "ROUTING ERROR", "Inflows for ROUTE " + num(route), "Reservoir number  " + num(v.node),
                             notDetermined);
                error = true;
            }
            for (int i = 0; i < v.outflowCount; ++i) {
                const int route = v.outflows[static_cast<std::size_t>(i)];
                // Spillage is worked out by the reservoir itself and may be undetermined. Each
                // other outflow needs a defined-flows file or monthly abstractions.
                if (route == v.spillage || known(route)) continue;
                routingError(s, "ROUTING ERROR ", "Outflows for ROUTE " + num(route), "Reservoir number   " + num(v.node),
                             " " + notDetermined);
                error = true;
            }
            // Marking follows both checks, so a reservoir cannot satisfy its own inflow test with
            // one of its outflows.
            for (int i = 0; i < v.outflowCount; ++i) mark(v.outflows[static_cast<std::size_t>(i)]);
        } else if (node.type == ModuleCode::RR) {
            const IrrigationBlock& b = st.irrigation[m];
            // No inflow test is made for irrigation blocks. Both routes count as determined for
            // the nodes that follow.
            mark(b.abstraction);
            mark(b.returnRoute);
        }
    }
    return error;
}

}  // namespace qavo::dos
