// The dialogs of the reservoir family: "Save Reservoir Storages" (161).

#include "resources/ids/reservoir_dialogs.h"
#include "builders.h"
#include "resources/resources.h"

namespace qavo::resources {

namespace {

using kit::ControlKind;

kit::DialogResource saveReservoirStorages() {
    return dialog(dlg::kSaveStorages, "Save Reservoir Storages",
                  {
                      control(ControlKind::Label, kStatic, "Reservoir"),
                      control(ControlKind::ComboBox, dlg::storages::kReservoir),
                      control(ControlKind::Label, kStatic, "File Name"),
                      control(ControlKind::TextField, dlg::storages::kFile),
                      control(ControlKind::DefaultButton, dlg::storages::kOk, "OK"),
                      control(ControlKind::PushButton, dlg::storages::kCancel, "Cancel"),
                  });
}

}  // namespace

void addReservoirDialogs(kit::Resources& r) { addDialogs(r, {saveReservoirStorages()}); }

}  // namespace qavo::resources
