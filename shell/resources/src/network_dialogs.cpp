// The dialogs of the network life cycle: the network header (103), which the
// New command fills and a network file being read shows for confirmation,
// and the Import dialog (104) for a module file.

#include "builders.h"
#include "resources/resources.h"

namespace qavo::resources {

namespace {

using kit::ControlKind;

kit::DialogResource networkHeader() {
    return dialog(103, "New Network",
                  {
                      control(ControlKind::Label, 0, "Network name"),
                      control(ControlKind::TextField, 1002),
                      control(ControlKind::Label, 0, "Data folder"),
                      control(ControlKind::TextField, 1009),
                      control(ControlKind::PushButton, 1004, "..."),
                      control(ControlKind::Label, 0, "Result folder"),
                      control(ControlKind::TextField, 1010),
                      control(ControlKind::PushButton, 1013, "..."),
                      control(ControlKind::Label, 0, "Simulation Year Start"),
                      control(ControlKind::SpinField, 1011, "1920"),
                      control(ControlKind::Label, 0, "Simulation Year End"),
                      control(ControlKind::SpinField, 1012, "1990"),
                      control(ControlKind::DefaultButton, 1, "OK"),
                      control(ControlKind::PushButton, 2, "Cancel"),
                  },
                  extraData({.ranges = "1011 1850 2100\r\n1012 1850 2100\r\n",
                             .lengths = "1002 3\r\n1009 256\r\n1010 256\r\n"}));
}

kit::DialogResource importModule() {
    return dialog(104, "Import",
                  {
                      control(ControlKind::Label, 0, "Module file"),
                      control(ControlKind::TextField, 1015),
                      control(ControlKind::PushButton, 1014, "..."),
                      control(ControlKind::Label, 0, "Module number"),
                      control(ControlKind::SpinField, 1016),
                      control(ControlKind::DefaultButton, 1, "OK"),
                      control(ControlKind::PushButton, 2, "Cancel"),
                  },
                  extraData({.ranges = "1016 1 9999\r\n", .lengths = "1015 256\r\n"}));
}

}  // namespace

void addNetworkDialogs(kit::Resources& r) { addDialogs(r, {networkHeader(), importModule()}); }

}  // namespace qavo::resources
