// The dialogs of the network life cycle: the network header (103), which the
// New command fills and a network file being read shows for confirmation,
// and the Import dialog (104) for a module file.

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

std::string extraData(const std::string& ranges, const std::string& lengths) {
    return "[Checks]\r\n[Menus]\r\n[Tabs]\r\n[Ranges]\r\n" + ranges + "[Trackbars]\r\n[Grids]\r\n[Colours]\r\n[Lengths]\r\n" +
           lengths;
}

kit::DialogResource networkHeader() {
    kit::DialogResource d;
    d.id = 103;
    d.caption = "New Network";
    d.controls = {
        control(ControlKind::Label, 0, "Network name"),
        control(ControlKind::TextField, 1002, ""),
        control(ControlKind::Label, 0, "Data folder"),
        control(ControlKind::TextField, 1009, ""),
        control(ControlKind::PushButton, 1004, "..."),
        control(ControlKind::Label, 0, "Result folder"),
        control(ControlKind::TextField, 1010, ""),
        control(ControlKind::PushButton, 1013, "..."),
        control(ControlKind::Label, 0, "Simulation Year Start"),
        control(ControlKind::SpinField, 1011, "1920"),
        control(ControlKind::Label, 0, "Simulation Year End"),
        control(ControlKind::SpinField, 1012, "1990"),
        control(ControlKind::DefaultButton, 1, "OK"),
        control(ControlKind::PushButton, 2, "Cancel"),
    };
    d.extra = extraData("1011 1850 2100\r\n1012 1850 2100\r\n", "1002 3\r\n1009 256\r\n1010 256\r\n");
    return d;
}

kit::DialogResource importModule() {
    kit::DialogResource d;
    d.id = 104;
    d.caption = "Import";
    d.controls = {
        control(ControlKind::Label, 0, "Module file"),
        control(ControlKind::TextField, 1015, ""),
        control(ControlKind::PushButton, 1014, "..."),
        control(ControlKind::Label, 0, "Module number"),
        control(ControlKind::SpinField, 1016, ""),
        control(ControlKind::DefaultButton, 1, "OK"),
        control(ControlKind::PushButton, 2, "Cancel"),
    };
    d.extra = extraData("1016 1 9999\r\n", "1015 256\r\n");
    return d;
}

}  // namespace

void addNetworkDialogs(kit::Resources& r) {
    for (kit::DialogResource d : {networkHeader(), importModule()}) {
        const int id = d.id;
        r.dialogs[id] = std::move(d);
    }
}

}  // namespace qavo::resources
