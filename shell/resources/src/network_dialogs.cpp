// The dialogs of the network life cycle: the network header (103), which the
// New command fills and a network file being read shows for confirmation,
// and the Import dialog (104) for a module file.

#include "resources/ids/network_dialogs.h"
#include "builders.h"
#include "resources/resources.h"

namespace qavo::resources {

namespace {

using kit::ControlKind;

kit::DialogResource networkHeader() {
    return dialog(dlg::kNetworkHeader, "New Network",
                  {
                      control(ControlKind::Label, kStatic, "Network name"),
                      control(ControlKind::TextField, dlg::network_header::kName),
                      control(ControlKind::Label, kStatic, "Data folder"),
                      control(ControlKind::TextField, dlg::network_header::kDataFolder),
                      control(ControlKind::PushButton, dlg::network_header::kDataBrowse, "..."),
                      control(ControlKind::Label, kStatic, "Result folder"),
                      control(ControlKind::TextField, dlg::network_header::kResultFolder),
                      control(ControlKind::PushButton, dlg::network_header::kResultBrowse, "..."),
                      control(ControlKind::Label, kStatic, "Simulation Year Start"),
                      control(ControlKind::SpinField, dlg::network_header::kStartYear, "1920"),
                      control(ControlKind::Label, kStatic, "Simulation Year End"),
                      control(ControlKind::SpinField, dlg::network_header::kEndYear, "1990"),
                      control(ControlKind::DefaultButton, dlg::network_header::kOk, "OK"),
                      control(ControlKind::PushButton, dlg::network_header::kCancel, "Cancel"),
                  },
                  extraData({.ranges = rangeEntry(dlg::network_header::kStartYear, 1850, 2100) +
                                       rangeEntry(dlg::network_header::kEndYear, 1850, 2100),
                             .lengths = lengthEntry(dlg::network_header::kName, 3) +
                                        lengthEntry(dlg::network_header::kDataFolder, 256) +
                                        lengthEntry(dlg::network_header::kResultFolder, 256)}));
}

kit::DialogResource importModule() {
    return dialog(dlg::kImport, "Import",
                  {
                      control(ControlKind::Label, kStatic, "Module file"),
                      control(ControlKind::TextField, dlg::import_module::kFile),
                      control(ControlKind::PushButton, dlg::import_module::kBrowse, "..."),
                      control(ControlKind::Label, kStatic, "Module number"),
                      control(ControlKind::SpinField, dlg::import_module::kNumber),
                      control(ControlKind::DefaultButton, dlg::import_module::kOk, "OK"),
                      control(ControlKind::PushButton, dlg::import_module::kCancel, "Cancel"),
                  },
                  extraData({.ranges = rangeEntry(dlg::import_module::kNumber, 1, 9999),
                             .lengths = lengthEntry(dlg::import_module::kFile, 256)}));
}

}  // namespace

void addNetworkDialogs(kit::Resources& r) { addDialogs(r, {networkHeader(), importModule()}); }

}  // namespace qavo::resources
