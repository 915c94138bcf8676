// The dialogs of the route flow files: "Save Route Flows" (130).

#include "resources/resources.h"

namespace qavo::resources {

namespace {

using kit::Control;
using kit::ControlKind;

Control control(ControlKind kind, int id, std::string text, bool groupStart = false) {
    Control c;
    c.kind = kind;
    c.id = id;
    c.text = std::move(text);
    c.groupStart = groupStart;
    return c;
}

kit::DialogResource saveRouteFlows() {
    kit::DialogResource d;
    d.id = 130;
    d.caption = "Save Route Flows";
    d.controls = {
        control(ControlKind::Label, 0, "Route Number"),
        control(ControlKind::ComboBox, 1076, ""),
        control(ControlKind::Label, 0, "From Module"),
        control(ControlKind::Label, 1065, ""),
        control(ControlKind::Label, 0, "To Module"),
        control(ControlKind::Label, 1066, ""),
        control(ControlKind::GroupBox, 0, "Flows to Save:"),
        control(ControlKind::RadioButton, 1096, "Simulated", true),
        control(ControlKind::RadioButton, 1097, "Demands"),
        control(ControlKind::RadioButton, 1098, "Shortages"),
        control(ControlKind::Label, 0, "File Name"),
        control(ControlKind::TextField, 1017, ""),
        control(ControlKind::DefaultButton, 1, "OK"),
        control(ControlKind::PushButton, 2, "Cancel"),
    };
    d.extra = "[Checks]\r\n[Menus]\r\n[Tabs]\r\n[Ranges]\r\n[Trackbars]\r\n[Grids]\r\n[Colours]\r\n[Lengths]\r\n1076 5\r\n";
    return d;
}

}  // namespace

void addRouteDialogs(kit::Resources& r) {
    kit::DialogResource d = saveRouteFlows();
    const int id = d.id;
    r.dialogs[id] = std::move(d);
}

}  // namespace qavo::resources
