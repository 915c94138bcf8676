// The runoff computation of a QAVO90 submodel, on the shared runoff model.

#include "dos/runoff_model.h"

#include <algorithm>
#include <cstddef>

namespace qavo::dos {

namespace {

// Bridges a submodel and the shared runoff model: both steps build the same catchment from the
// submodel's fields. prepareRunoff has to come first, because it fills u.state, from which
// computeRunoff takes the derived values and soil state.
runoff::Catchment catchmentOf(const RunoffSubmodel& u) { return {u.params, u.area, u.evaporation, u.pan}; }

}  // namespace

void prepareRunoff(RunoffSubmodel& u) {
    const runoff::Start start = runoff::prepare(catchmentOf(u));
    u.state = {start.derived, start.state};
}

void computeRunoff(RunoffSubmodel& u, int firstYear, std::span<const float> rain,
                   const std::function<float(int)>& afforested, const std::function<float(int)>& paved,
                   const std::function<void(int)>& progress, std::span<float> flows) {
    // The model counts months from 1 and the spans from 0, so month 1 reads rain[0].
    const runoff::Inputs in{
        .afforestedArea = afforested,
        .pavedShare = paved,
        .rainfall = [&](int p) { return rain[static_cast<std::size_t>(p - 1)]; },
        .monthDone = progress,
    };
    // The shorter span sets the length, which keeps both indexes within bounds.
    const int months = static_cast<int>(std::min(rain.size(), flows.size()));
    const runoff::PeriodFlows f = runoff::calculate(catchmentOf(u), u.state.derived, u.state.soil, firstYear, months, in);
    for (int p = 1; p <= months; ++p) flows[static_cast<std::size_t>(p - 1)] = f.runoff(p);
}

}  // namespace qavo::dos
