// The runoff computation of a QAVO90 submodel.
//
// The computation itself is the runoff model shared with the desktop
// program; until that model is built as a library of its own, this build
// of QAVO90 computes no runoff.

#include "dos/runoff_model.h"

namespace qavo::dos {

bool runoffModelAvailable() { return false; }

void prepareRunoff(RunoffSubmodel& u) { u.state = RunoffState{}; }

void computeRunoff(RunoffSubmodel&, int, std::span<const float>, const std::function<float(int)>&,
                   const std::function<float(int)>&, const std::function<void(int)>&, std::span<float> flows) {
    for (float& f : flows) f = 0.0f;
}

}  // namespace qavo::dos
