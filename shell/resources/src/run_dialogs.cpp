// The dialogs of a simulation run: the progress display (129) that the
// simulation driver shows while the months are stepped and the runoff
// modules are computed for the whole period.

#include "builders.h"
#include "resources/resources.h"

namespace qavo::resources {

namespace {

using kit::ControlKind;

kit::DialogResource simulationProgress() {
    return dialog(129, "Simulation Progress",
                  {
                      control(ControlKind::Label, 0, "Runoff modules"),
                      control(ControlKind::ProgressBar, 1094),  // runoff modules, whole period
                      control(ControlKind::Label, 0, "Months"),
                      control(ControlKind::ProgressBar, 1093),  // months stepped
                      control(ControlKind::Label, 1003, "Completed"),
                      control(ControlKind::Label, 1095, "0.0 %"),
                      control(ControlKind::DefaultButton, 1, "Stop"),
                  },
                  extraData({.ranges = "1094 0 100\r\n1093 0 100\r\n"}));
}

}  // namespace

void addRunDialogs(kit::Resources& r) { addDialogs(r, {simulationProgress()}); }

}  // namespace qavo::resources
