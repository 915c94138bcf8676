// The dialogs of the route flow files: "Save Route Flows" (130).

#include "builders.h"
#include "resources/resources.h"

namespace qavo::resources {

namespace {

using kit::ControlKind;

kit::DialogResource saveRouteFlows() {
    return dialog(130, "Save Route Flows",
                  {
                      control(ControlKind::Label, 0, "Route Number"),
                      control(ControlKind::ComboBox, 1076),
                      control(ControlKind::Label, 0, "From Module"),
                      control(ControlKind::Label, 1065),
                      control(ControlKind::Label, 0, "To Module"),
                      control(ControlKind::Label, 1066),
                      control(ControlKind::GroupBox, 0, "Flows to Save:"),
                      control(ControlKind::RadioButton, 1096, "Simulated", true),
                      control(ControlKind::RadioButton, 1097, "Demands"),
                      control(ControlKind::RadioButton, 1098, "Shortages"),
                      control(ControlKind::Label, 0, "File Name"),
                      control(ControlKind::TextField, 1017),
                      control(ControlKind::DefaultButton, 1, "OK"),
                      control(ControlKind::PushButton, 2, "Cancel"),
                  },
                  extraData({.lengths = "1076 5\r\n"}));
}

}  // namespace

void addRouteDialogs(kit::Resources& r) { addDialogs(r, {saveRouteFlows()}); }

}  // namespace qavo::resources
