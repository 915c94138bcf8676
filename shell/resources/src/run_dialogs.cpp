// The dialogs of a simulation run: the progress display (129) that the
// simulation driver shows while the months are stepped and the runoff
// modules are computed for the whole period.

#include "resources/resources.h"

namespace qavo::resources {

namespace {

using kit::Control;
using kit::ControlKind;

Control control(ControlKind kind, int id, std::string text) {
    Control c;
    c.kind = kind;
    c.id = id;
    c.text = std::move(text);
    return c;
}

kit::DialogResource simulationProgress() {
    kit::DialogResource d;
    d.id = 129;
    d.caption = "Simulation Progress";
    d.controls = {
        control(ControlKind::ProgressBar, 1094, ""),  // runoff modules, whole period
        control(ControlKind::ProgressBar, 1093, ""),  // months stepped
        control(ControlKind::Label, 1003, "Completed"),
        control(ControlKind::Label, 1095, "0.0 %"),
        control(ControlKind::DefaultButton, 1, "Stop"),
    };
    d.extra =
        "[Checks]\r\n[Menus]\r\n[Tabs]\r\n[Ranges]\r\n1094 0 100\r\n1093 0 100\r\n[Trackbars]\r\n[Grids]\r\n"
        "[Colours]\r\n[Lengths]\r\n";
    return d;
}

}  // namespace

void addRunDialogs(kit::Resources& r) {
    kit::DialogResource d = simulationProgress();
    const int id = d.id;
    r.dialogs[id] = std::move(d);
}

}  // namespace qavo::resources
