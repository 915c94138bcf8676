// The dialogs of the route flow files: "Save Route Flows" (130).

#include "resources/ids/route_dialogs.h"
#include "builders.h"
#include "resources/resources.h"

namespace qavo::resources {

namespace {

using kit::ControlKind;

kit::DialogResource saveRouteFlows() {
    return dialog(dlg::kSaveRouteFlows, "Save Route Flows",
                  {
                      control(ControlKind::Label, kStatic, "Route Number"),
                      control(ControlKind::ComboBox, dlg::route_flows::kRoute),
                      control(ControlKind::Label, kStatic, "From Module"),
                      control(ControlKind::Label, dlg::route_flows::kFrom),
                      control(ControlKind::Label, kStatic, "To Module"),
                      control(ControlKind::Label, dlg::route_flows::kTo),
                      control(ControlKind::GroupBox, kStatic, "Flows to Save:"),
                      control(ControlKind::RadioButton, dlg::route_flows::kSimulated, "Simulated", true),
                      control(ControlKind::RadioButton, dlg::route_flows::kDemands, "Demands"),
                      control(ControlKind::RadioButton, dlg::route_flows::kShortages, "Shortages"),
                      control(ControlKind::Label, kStatic, "File Name"),
                      control(ControlKind::TextField, dlg::route_flows::kFile),
                      control(ControlKind::DefaultButton, dlg::route_flows::kOk, "OK"),
                      control(ControlKind::PushButton, dlg::route_flows::kCancel, "Cancel"),
                  },
                  extraData({.lengths = lengthEntry(dlg::route_flows::kRoute, 5)}));
}

}  // namespace

void addRouteDialogs(kit::Resources& r) { addDialogs(r, {saveRouteFlows()}); }

}  // namespace qavo::resources
