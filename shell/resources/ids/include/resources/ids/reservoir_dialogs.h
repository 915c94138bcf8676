// Ids of the dialogs of the reservoir family.
#pragma once

namespace qavo {

namespace dlg {
inline constexpr int kSaveStorages = 161;  // "Save Reservoir Storages"
}  // namespace dlg

namespace dlg::storages {
inline constexpr int kReservoir = 1100;  // the reservoir combo box
inline constexpr int kFile = 1017;
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
}  // namespace dlg::storages

}  // namespace qavo
