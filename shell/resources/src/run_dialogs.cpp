// The dialogs of a simulation run: the progress display (129) that the
// simulation driver shows while the months are stepped and the runoff
// modules are computed for the whole period.

#include "resources/ids/run_dialogs.h"
#include "builders.h"
#include "resources/resources.h"

namespace qavo::resources {

namespace {

using kit::ControlKind;

kit::DialogResource simulationProgress() {
    return dialog(dlg::kSimulationProgress, "Simulation Progress",
                  {
                      control(ControlKind::Label, kStatic, "Runoff modules"),
                      control(ControlKind::ProgressBar, dlg::progress::kRunoffBar),
                      control(ControlKind::Label, kStatic, "Months"),
                      control(ControlKind::ProgressBar, dlg::progress::kMonthsBar),
                      control(ControlKind::Label, dlg::progress::kCompleted, "Completed"),
                      control(ControlKind::Label, dlg::progress::kPercent, "0.0 %"),
                      control(ControlKind::DefaultButton, dlg::progress::kStop, "Stop"),
                  },
                  extraData({.ranges = rangeEntry(dlg::progress::kRunoffBar, 0, 100) +
                                       rangeEntry(dlg::progress::kMonthsBar, 0, 100)}));
}

}  // namespace

void addRunDialogs(kit::Resources& r) { addDialogs(r, {simulationProgress()}); }

}  // namespace qavo::resources
