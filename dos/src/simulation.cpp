// The simulation of QAVO90.
//
// The models are the desktop program's: the runoff model and the
// irrigation demands are its kernels (runoff/kernel.h, irrigation/kernel.h),
// the balances and the wetland step the same formulas, in 32-bit reals in
// the order the formulas are written. QAVO90's own rules: a runoff
// submodel's route values are kept as computed, and any value below 0 (a
// rounding residue too) shows the negative-runoffs message; supply problems
// are only shown (when warnings are on), never counted or reported to a
// file; a channel reach shares what is left among its calculated outflows
// without limiting the ratio to 1; a reservoir never reduces its defined
// demands; an irrigation return flow is percentage / 100 of the
// abstraction; and a route that should be known and is not stops the
// program.

#include "dos/simulation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "dos/runoff_model.h"
#include "dos/year_files.h"
#include "irrigation/kernel.h"
#include "services/fortran.h"

namespace qavo::dos {

using fortran::F;
using fortran::I;

namespace {

std::string num(long long n) { return I(n, 0); }

std::size_t at(int p) { return static_cast<std::size_t>(p - 1); }

}  // namespace

Simulation::Simulation(Session& s) : s_(s), st_(s.store()) {
    for (int k = 0; k < st_.irrigationCount; ++k) {
        const IrrigationBlock& b = st_.irrigation[static_cast<std::size_t>(k)];
        if (b.returnRoute <= 0) continue;
        const int index = st_.routeMap.at(static_cast<std::size_t>(b.abstraction));
        if (index != 0) abstractors_[static_cast<std::size_t>(index)].push_back(k);
    }
}

Route& Simulation::route(int number) {
    Route* r = st_.routeOf(number);
    if (r == nullptr) throw std::logic_error("a module names a route the store does not know");
    return *r;
}

void Simulation::scaleReturnFlows(int routeNumber, int p, float ratio) {
    const int index = st_.routeMap.at(static_cast<std::size_t>(routeNumber));
    for (int k : abstractors_.at(static_cast<std::size_t>(index))) {
        Route& r = route(st_.irrigation[static_cast<std::size_t>(k)].returnRoute);
        r.flows[at(p)] = r.flows[at(p)] * ratio;
    }
}

// ---------------------------------------------------------------- the run

void Simulation::RUNINI() {
    for (int k = 0; k < st_.runoffCount; ++k) prepareRunoff(st_.runoff[static_cast<std::size_t>(k)]);
    for (int k = 0; k < st_.reservoirCount; ++k) {
        Reservoir& v = st_.reservoirs[static_cast<std::size_t>(k)];
        v.storage = v.startStorage;
        v.area = v.startArea;
    }
}

void Simulation::SIMUL() {
    Console& con = s_.con;
    for (int k = 0; k < st_.runoffCount; ++k) RUNOFF(k + 1);

    con.line();
    if (!s_.flags.warnings) {
        con.line("  Warnings will not be reported!");
        con.line();
    }
    for (int y = 1; y <= st_.years; ++y) {
        const int year = st_.firstYear + y - 1;
        con.yearCounter("   YEAR : " + I(year, 5));
        for (int m = 1; m <= 12; ++m) {
            const int p = 12 * (y - 1) + m;
            s_.setDebug(s_.flags.debugStart <= p && p <= s_.flags.debugEnd);
            if (s_.flags.debugOn) {
                const std::string text = "  YEAR :" + I(year, 5) + std::string(4, ' ') + "Month:" + I(m, 5) +
                                         std::string(3, ' ') + "Time period:" + I(p, 5);
                con.line(text);
                s_.debug(text);
            }
            for (int i = 1; i <= st_.routeCount; ++i) st_.route(i).determined = false;
            for (int n = 0; n < st_.nodeCount; ++n) {
                const Node& node = st_.nodes[static_cast<std::size_t>(n)];
                if (node.process != 'Y') continue;
                if (node.type == ModuleCode::RV) {
                    RVSUB(node.module, p);
                } else if (node.type == ModuleCode::RR) {
                    RRSUB(node.module, p);
                } else if (node.type == ModuleCode::CR) {
                    CRSUB(node.module, p);
                } else if (node.type != ModuleCode::RU) {
                    con.line(" ");
                    con.line(" ILLEGAL NODE TYPE CODE " + std::string(codeText(node.type)));
                    s_.stop();
                }
            }
        }
        SUMOUT(year, 12 * (y - 1) + 1);
    }
}

// ---------------------------------------------------------------- runoff

void Simulation::PRGDOT(int n) { s_.con.shadeCells(n); }

void Simulation::PRGBAR(int current, int first, int last, int& shown) {
    if (current == first) {
        PRGDOT(10);
        shown = 0;
    }
    const int due = last > first ? 10 * (current - first) / (last - first) : 10;
    if (due > shown && due <= 10) {
        s_.con.fullCell();
        shown = due;
    }
}

void Simulation::RUNOFF(int index) {
    Console& con = s_.con;
    RunoffSubmodel& u = st_.runoff.at(static_cast<std::size_t>(index - 1));
    con.line();
    con.put("   Calculating Runoffs for Submodel " + I(u.node, 3) + std::string(7, ' '));
    s_.debug("Subroutine RUNOFF");

    const int months = st_.months;
    std::vector<float> rain(static_cast<std::size_t>(months));
    for (int p = 1; p <= months; ++p) rain[at(p)] = FVAL(s_, u.rainfile, p) * u.map * 0.01f;
    auto afforested = [&](int year) {
        if (u.afforestation.count <= 0) return 0.0f;
        return YRINTP(s_, u.afforestation.years.data(), u.afforestation.values.data(), u.afforestation.count, 0,
                      static_cast<float>(year), u.file);
    };
    auto paved = [&](int year) {
        if (u.paved.count <= 0) return 0.0f;
        return YRINTP(s_, u.paved.years.data(), u.paved.values.data(), u.paved.count, 1, static_cast<float>(year),
                      u.file);
    };
    int shown = 0;
    auto progress = [&](int p) { PRGBAR(p, 1, months, shown); };
    std::vector<float> flows(static_cast<std::size_t>(months));
    computeRunoff(u, st_.firstYear, rain, afforested, paved, progress, flows);

    // Each route keeps its share as computed: QAVO90 takes no rounding
    // residue for 0 and counts nothing.
    bool negative = false;
    for (int k = 0; k < u.routeCount; ++k) {
        Route& r = route(u.routes[static_cast<std::size_t>(k)]);
        const float percentage = u.percentages[static_cast<std::size_t>(k)];
        for (int p = 1; p <= months; ++p) {
            r.flows[at(p)] = flows[at(p)] * percentage * 0.01f;
            if (r.flows[at(p)] < 0.0f) negative = true;
        }
        r.defined = true;
    }
    if (negative) {
        con.line("    Negative runoffs found! ");
        con.line("    Check your parameters for validity. ");
        con.line();
        s_.CONTQ();
    }
}

// ---------------------------------------------------------------- channel reach

void Simulation::CRSUB(int index, int p) {
    Console& con = s_.con;
    const bool warn = s_.flags.warnings;
    ChannelReach& c = st_.channels.at(static_cast<std::size_t>(index - 1));
    const int m = (p - 1) % 12 + 1;
    s_.debug("Subroutine CRSUB ");
    const std::string before = " This route should be processed before " + c.name.trimmed();

    float inflow = 0;
    for (int i = 0; i < c.inflowCount; ++i) {
        const int number = c.inflows[static_cast<std::size_t>(i)];
        const Route& r = route(number);
        if (!known(r)) {
            con.line(" Route " + num(number) + " has not been processed.");
            con.line(before);
            s_.stop();
        }
        inflow += r.flows[at(p)];
    }

    float definedDemands = 0;
    float calculatedDemands = 0;
    for (int i = 0; i < c.outflowCount; ++i) {
        const int number = c.outflows[static_cast<std::size_t>(i)];
        const Route& r = route(number);
        if (r.defined) {
            definedDemands += r.flows[at(p)];
        } else if (r.determined) {
            calculatedDemands += r.flows[at(p)];
        } else if (number != c.primary) {
            con.line(" Route " + num(number) + " has not been defined or calculated.");
            con.line(before);
            s_.stop();
        }
    }

    Route& primary = route(c.primary);
    const float x = inflow - c.bedLoss - definedDemands - calculatedDemands;
    primary.flows[at(p)] = x;
    if (x < 0.0f) {
        if (warn && definedDemands > inflow) {
            con.line(" Defined outflows are larger than inflows for " + c.name.trimmed() + " in month " + I(m, 2));
        }
        const float y = inflow - definedDemands;
        if (warn && y <= 0.0f) {
            con.line(" *** Demands greater than supply in channel reach " + c.name.trimmed());
            con.line(" *** Calculated outflows set to zero ***");
        }
        float ratio = 0;
        if (calculatedDemands > 0.0f) {
            ratio = y / calculatedDemands;
            // The calculated outflows and the primary outflow (which still
            // holds the balance) share what is left.
            float shared = 0;
            auto share = [&](Route& r) {
                r.flows[at(p)] = y > 0.0f ? r.flows[at(p)] * ratio : 0.0f;
                shared += r.flows[at(p)];
            };
            bool primaryListed = false;
            for (int i = 0; i < c.outflowCount; ++i) {
                Route& r = route(c.outflows[static_cast<std::size_t>(i)]);
                if (&r == &primary) primaryListed = true;
                if (!r.defined) share(r);
            }
            if (!primaryListed) share(primary);
            if (warn && shared > y && shared > 0.0001f) {
                con.line(" REDISTRIBUTION FAILED. Redistributed flow : " + F(shared, 6, 3) + " Available : " +
                         F(y, 6, 3));
            }
        }
        primary.flows[at(p)] = 0.0f;
        const float returnRatio = y > 0.0f ? ratio : 0.0f;
        for (int i = 0; i < c.outflowCount; ++i) scaleReturnFlows(c.outflows[static_cast<std::size_t>(i)], p, returnRatio);
    }
    primary.determined = true;
    if (std::fabs(c.map) >= 0.001f) wetland(c, p, m);
}

void Simulation::wetland(ChannelReach& c, int p, int m) {
    const float B = c.wetlandStorage;
    // A wetland without storage capacity takes nothing from the channel.
    if (!(B > 0.0f)) return;
    const float C = c.wetlandArea;
    const float K = c.recharge;
    float& W = c.wetlandNow;
    Route& primary = route(c.primary);
    const float Q = primary.flows[at(p)];

    const float P = FVAL(s_, c.rainfile, p) * c.map * 0.01f;
    const float E = c.potentialEvap[static_cast<std::size_t>(m - 1)] - P;
    const float R = std::min(Q, K * (std::sqrt(Q) + B - W));
    const float V = C * E * 0.001f;
    // When the rain on the wetland is twice its storage or more the month's
    // estimate has no meaning (its divisor is 0 or below); the plain balance
    // of the month stands in.
    const float divisor = 1.0f + V / (2.0f * B);
    const float W1 = divisor > 0.0f ? (R + W * (1.0f - V / (2.0f * B))) / divisor : W + R - V;
    const float Wm = (W + W1) / 2.0f;
    float Wa = Wm;
    if (W > B && W1 > B) {
        Wa = B;
    } else if (W > B && W1 <= B) {
        Wa = Wm - 0.5f * (W - B) * (W - B) / (W - W1);
    } else if (W < B && W1 > B) {
        Wa = Wm - 0.5f * (W1 - B) * (W1 - B) / (W1 - W);
    }
    const float Ev = V * Wa / B;
    W = W + R - Ev;
    if (W < 0.0f) W = 0.0f;
    primary.flows[at(p)] = Q - R < 0.0f ? 0.0f : Q - R;
}

// ---------------------------------------------------------------- reservoir

Simulation::ReservoirDemands Simulation::reservoirDemands(Reservoir& v, int p, int m) {
    const std::string before = " This route should be processed before " + v.name.trimmed();
    const auto mi = static_cast<std::size_t>(m - 1);
    ReservoirDemands d;
    for (int i = 0; i < v.inflowCount; ++i) {
        const int number = v.inflows[static_cast<std::size_t>(i)];
        const Route& r = route(number);
        if (!known(r)) {
            s_.con.line();
            s_.con.line(" Inflow Route " + I(number, 3) + " has not been defined or calculated.");
            s_.con.line(before);
            s_.stop();
        }
        d.inflow += r.flows[at(p)];
    }
    for (int i = 0; i < v.outflowCount; ++i) {
        const int number = v.outflows[static_cast<std::size_t>(i)];
        Route& r = route(number);
        if (r.monthlyAbstractions) {
            r.defined = false;
            r.determined = false;
        }
        if (r.defined) {
            d.defined += number == v.spillage && v.ownSpill ? v.spill[at(p)] : r.flows[at(p)];
        } else if (r.determined) {
            d.calculated += r.flows[at(p)];
            if (number == v.spillage) d.onSpillage = r.flows[at(p)];
        } else if (r.monthlyAbstractions) {
            // Restricted while the dam is at or below the route's minimum storage.
            v.monthly[mi] = v.storage;
            const auto k = static_cast<std::size_t>(i);
            const float multiplier = v.storage <= v.minStorage[k] ? v.factor[k] : 1.0f;
            r.flows[at(p)] = v.abstractions[k][mi] * multiplier;
            d.calculated += r.flows[at(p)];
            r.determined = true;
            if (number == v.spillage) d.onSpillage = r.flows[at(p)];
        } else if (number != v.spillage) {
            s_.con.line(" Outflow route " + num(number) + " has not been defined or calculated.");
            s_.con.line(before);
            s_.stop();
        }
    }
    return d;
}

float Simulation::reservoirShortage(Reservoir& v, const ReservoirDemands& d, float available, int p, int m) {
    Console& con = s_.con;
    const bool warn = s_.flags.warnings;
    float ratio = 0;
    if (d.defined > available) {
        if (warn && d.defined > 0.001f) {
            con.line();
            con.line("The defined demands were greater than the storage in " + v.name.trimmed() + " in month " +
                     I(m, 2));
            con.line(" Demands : " + F(d.defined, 6, 3) + " Available : " + F(available, 6, 3));
            con.line();
        }
        available = available - d.defined;
    } else {
        available = available - d.defined;
        ratio = available / d.calculated;
        if (warn) {
            con.line();
            con.line("Supply of calculated demands on reservoir " + v.name.trimmed() + " failed in month " + I(m, 2));
            con.line(" Demands : " + F(d.calculated, 6, 3) + " Available : " + F(available, 6, 3));
            con.line();
        }
    }
    // The defined outflows keep their values; the others share what is left.
    for (int i = 0; i < v.outflowCount; ++i) {
        Route& r = route(v.outflows[static_cast<std::size_t>(i)]);
        if (!r.defined) r.flows[at(p)] = available > 0.0f ? r.flows[at(p)] * ratio : 0.0f;
    }
    const float share = available > 0.0f ? ratio : 0.0f;
    for (int i = 0; i < v.outflowCount; ++i) scaleReturnFlows(v.outflows[static_cast<std::size_t>(i)], p, share);
    return ratio;
}

void Simulation::RVSUB(int index, int p) {
    Reservoir& v = st_.reservoirs.at(static_cast<std::size_t>(index - 1));
    const int m = (p - 1) % 12 + 1;
    const auto mi = static_cast<std::size_t>(m - 1);
    s_.debug("Subroutine RVSUB");
    const ReservoirDemands d = reservoirDemands(v, p, m);

    if (m == 1) {
        const float year = static_cast<float>(st_.firstYear + (p - 1) / 12);
        v.capacity = YRINTP(s_, v.years.data(), v.volumes.data(), v.curveCount, 0, year, v.file);
        v.fullArea = YRINTP(s_, v.years.data(), v.areas.data(), v.curveCount, 0, year, v.file);
    }
    const float s0 = v.storage;
    v.monthly[mi] = s0;
    const float rain = FVAL(s_, v.rainfile, p) * v.map * 0.01f;
    const float e = v.potentialEvap[mi] - rain;
    const float evaporation = v.area * e * 0.001f;
    const float balance = d.inflow + s0 - (d.defined + d.calculated) - evaporation;
    const float capacity = v.capacity;

    float spill = 0;
    float deficit = 0;
    float storage = 0;
    if (balance >= 0.0f) {
        if (balance > capacity) {
            spill = balance - capacity;
            storage = capacity;
            v.area = v.fullArea;
        } else {
            storage = balance;
            v.area = capacity <= 0.0f ? 0.0f : v.fullArea * std::pow(balance / capacity, v.power);
        }
    } else {
        reservoirShortage(v, d, s0 + d.inflow - evaporation, p, m);
        deficit = -balance;
        v.area = 0;
    }

    // The spillage route: its own defined flows, or the demand it carries as
    // another outflow, with the spill and less the deficit.
    if (Route* spillage = st_.routeOf(v.spillage); spillage != nullptr) {
        const float base = v.ownSpill ? v.spill[at(p)] : d.onSpillage;
        const float value = base + spill - deficit;
        spillage->flows[at(p)] = value < 0.0f ? 0.0f : value;
        spillage->determined = true;
    }
    v.storage = storage;
    v.monthly[mi] = storage;
    v.storages[at(p)] = storage;
}

// ---------------------------------------------------------------- irrigation block

void Simulation::RRSUB(int index, int p) {
    IrrigationBlock& b = st_.irrigation.at(static_cast<std::size_t>(index - 1));
    const int m = (p - 1) % 12 + 1;
    s_.debug("Subroutine RRSUB ");
    if (m == 1) {
        const float year = static_cast<float>(st_.firstYear + (p - 1) / 12);
        b.area = YRINTP(s_, b.growth.years.data(), b.growth.values.data(), b.growth.count, 0, year, b.file);
        irrigation::Monthly rain{};
        for (int k = 1; k <= 12; ++k) {
            rain[static_cast<std::size_t>(k - 1)] = FVAL(s_, b.rainfile, p + k - 1) * b.map * 0.01f;
        }
        b.demands = irrigation::yearDemands({b.potentialEvap, b.effectiveRain, b.pIndex, b.maxAllocation}, rain);
    }
    Route& abstraction = route(b.abstraction);
    abstraction.flows[at(p)] = irrigation::abstraction(b.demands, b.area, m);
    abstraction.determined = true;
    if (b.returnRoute > 0) {
        // QAVO90's own return flow: percentage / 100 of the abstraction.
        Route& back = route(b.returnRoute);
        back.flows[at(p)] = abstraction.flows[at(p)] * b.returnPercentage / 100.0f;
        back.determined = true;
    }
}

// ---------------------------------------------------------------- summary

void Simulation::SUMOUT(int year, int firstMonth) {
    if (!s_.files.isOpen(unit::kSummary)) return;
    auto write = [&](std::string_view text) { s_.files.writeLine(unit::kSummary, text); };
    auto values = [&](const Series& series) {
        std::string text;
        for (int k = 0; k < 12; ++k) text += F(series[at(firstMonth + k)], 10, 2);
        return text;
    };
    write(" ");
    write(" **** " + I(year, 4) + " **** ");
    write(" ");
    for (int e = 0; e < st_.summaryCount; ++e) {
        const SummaryElement& el = st_.summary[static_cast<std::size_t>(e)];
        if (el.code == "BL") {
            write(" ");
        } else if (el.code == codeText(ModuleCode::RT) && el.flag == 'Q') {
            if (const Route* r = st_.routeOf(el.number); r != nullptr) {
                write(" RT " + I(el.number, 3) + " Q" + values(r->flows));
            }
        } else if (el.code == codeText(ModuleCode::RV) && el.flag == 'Q') {
            for (int k = 0; k < st_.reservoirCount; ++k) {
                const Reservoir& v = st_.reservoirs[static_cast<std::size_t>(k)];
                if (v.node != el.number) continue;
                write(" RV " + I(el.number, 3) + " Q" + values(v.storages));
                break;
            }
        }
    }
}

}  // namespace qavo::dos
