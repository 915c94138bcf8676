// Ids of the dialogs of the network life cycle: the network header and Import.
#pragma once

namespace qavo {

namespace dlg {
inline constexpr int kNetworkHeader = 103;  // "New Network"
inline constexpr int kImport = 104;         // "Import"
}  // namespace dlg

// Dialog 103, the network header.
namespace dlg::network_header {
inline constexpr int kName = 1002;          // network name, 3 characters
inline constexpr int kDataFolder = 1009;    // 256 characters
inline constexpr int kDataBrowse = 1004;    // "..."
inline constexpr int kResultFolder = 1010;  // 256 characters
inline constexpr int kResultBrowse = 1013;  // "..."
inline constexpr int kStartYear = 1011;     // spin field 1850..2100
inline constexpr int kEndYear = 1012;       // spin field 1850..2100
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
}  // namespace dlg::network_header

// Dialog 104, Import of a module file.
namespace dlg::import_module {
inline constexpr int kFile = 1015;    // 256 characters
inline constexpr int kBrowse = 1014;  // "..."
inline constexpr int kNumber = 1016;  // 1..9999
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
}  // namespace dlg::import_module

}  // namespace qavo
