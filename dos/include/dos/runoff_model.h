// The runoff computation of a QAVO90 submodel: the runoff model of the
// desktop program's runoff modules (runoff/kernel.h: the same reset,
// sub-steps and lag) on the submodel's own data. The console around it
// (progress bar, messages, route values) is QAVO90's.
#pragma once

#include <functional>
#include <span>

#include "dos/store.h"

namespace qavo::dos {

// Prepares the submodel for a run: derived values and the starting state.
void prepareRunoff(RunoffSubmodel& u);

// The submodel over the run: `rain` holds each month's rainfall in mm;
// `afforested` and `paved` give the afforested area and the paved
// proportion of a year, asked in that order at each October before its
// rain is used; `progress` is called after each month of the first pass;
// `flows` receives each month's runoff (lagged quick flow and lagged
// groundwater flow) in million m3. The submodel's state is left as the last
// month leaves it.
void computeRunoff(RunoffSubmodel& u, int firstYear, std::span<const float> rain,
                   const std::function<float(int year)>& afforested, const std::function<float(int year)>& paved,
                   const std::function<void(int month)>& progress, std::span<float> flows);

}  // namespace qavo::dos
