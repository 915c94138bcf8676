// The dialogs of the reservoir family: "Save Reservoir Storages" (161).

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

kit::DialogResource saveReservoirStorages() {
    kit::DialogResource d;
    d.id = 161;
    d.caption = "Save Reservoir Storages";
    d.controls = {
        control(ControlKind::Label, 0, "Reservoir"),
        control(ControlKind::ComboBox, 1100, ""),
        control(ControlKind::Label, 0, "File Name"),
        control(ControlKind::TextField, 1017, ""),
        control(ControlKind::DefaultButton, 1, "OK"),
        control(ControlKind::PushButton, 2, "Cancel"),
    };
    d.extra = emptyExtraData();
    return d;
}

}  // namespace

void addReservoirDialogs(kit::Resources& r) {
    kit::DialogResource d = saveReservoirStorages();
    const int id = d.id;
    r.dialogs[id] = std::move(d);
}

}  // namespace qavo::resources
