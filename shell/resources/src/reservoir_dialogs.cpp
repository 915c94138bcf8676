// The dialogs of the reservoir family: "Save Reservoir Storages" (161).

#include "builders.h"
#include "resources/resources.h"

namespace qavo::resources {

namespace {

using kit::ControlKind;

kit::DialogResource saveReservoirStorages() {
    return dialog(161, "Save Reservoir Storages",
                  {
                      control(ControlKind::Label, 0, "Reservoir"),
                      control(ControlKind::ComboBox, 1100),
                      control(ControlKind::Label, 0, "File Name"),
                      control(ControlKind::TextField, 1017),
                      control(ControlKind::DefaultButton, 1, "OK"),
                      control(ControlKind::PushButton, 2, "Cancel"),
                  });
}

}  // namespace

void addReservoirDialogs(kit::Resources& r) { addDialogs(r, {saveReservoirStorages()}); }

}  // namespace qavo::resources
