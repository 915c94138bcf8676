// The simulation of QAVO90: every runoff submodel for the whole run, then
// month by month the reservoirs, irrigation blocks and channel reaches in
// the order of the node list, with the summary lines after each September.
#pragma once

#include <array>
#include <vector>

#include "dos/session.h"

namespace qavo::dos {

class Simulation {
public:
    explicit Simulation(Session& s);

    // Prepares every runoff submodel and resets every reservoir to its
    // start storage and area.
    void RUNINI();
    // The run over the years of the run.
    void SIMUL();

    // One runoff submodel (internal index) for all months.
    void RUNOFF(int index);
    // One channel reach, reservoir or irrigation block (internal index)
    // for month p of the run.
    void CRSUB(int index, int p);
    void RVSUB(int index, int p);
    void RRSUB(int index, int p);
    // The summary lines of the year just ended (its first month p).
    void SUMOUT(int year, int firstMonth);

    // The progress bar of RUNOFF.
    void PRGBAR(int current, int first, int last, int& shown);
    void PRGDOT(int n);

private:
    Route& route(int number);
    bool known(const Route& r) const { return r.defined || r.determined; }
    // The return flows of the irrigation blocks that abstract from `route`,
    // scaled by the supplier's ratio, or 0 when nothing was left.
    void scaleReturnFlows(int route, int p, float ratio);
    void wetland(ChannelReach& c, int p, int m);

    // A reservoir's month: its inflow and its defined and calculated demands
    // (and what the spillage route carries as a demand of its own).
    struct ReservoirDemands {
        float inflow = 0;
        float defined = 0;
        float calculated = 0;
        float onSpillage = 0;
    };
    ReservoirDemands reservoirDemands(Reservoir& v, int p, int m);
    // A month short of water: the calculated outflows (and the return flows
    // of the irrigation blocks they feed) share what is left after the
    // defined demands; the ratio.
    float reservoirShortage(Reservoir& v, const ReservoirDemands& d, float available, int p, int m);

    Session& s_;
    Store& st_;
    // Per internal route: the irrigation blocks with a return-flow route
    // that abstract from it.
    std::array<std::vector<int>, limit::kRoutes + 1> abstractors_;
};

}  // namespace qavo::dos
