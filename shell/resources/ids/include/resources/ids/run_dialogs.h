// Ids of the dialogs of a simulation run.
#pragma once

namespace qavo {

namespace dlg {
inline constexpr int kSimulationProgress = 129;  // "Simulation Progress"
}  // namespace dlg

namespace dlg::progress {
inline constexpr int kRunoffBar = 1094;  // the runoff modules' whole-period computation
inline constexpr int kMonthsBar = 1093;  // percentage of months stepped
inline constexpr int kCompleted = 1003;  // label "Completed"
inline constexpr int kPercent = 1095;    // the percentage as text, "0.0 %" at first
inline constexpr int kStop = 1;          // default push button "Stop"
}  // namespace dlg::progress

}  // namespace qavo
