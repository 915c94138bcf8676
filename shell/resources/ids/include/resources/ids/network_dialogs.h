// Ids of the dialogs of the network life cycle (the network header and
// Import) and of the network editor with its three pages.
#pragma once

namespace qavo {

namespace dlg {
inline constexpr int kNetworkHeader = 103;  // "New Network"
inline constexpr int kImport = 104;         // "Import"
inline constexpr int kNetworkEditor = 123;  // "Edit the Network"
inline constexpr int kGlobalPage = 122;     // "Global"
inline constexpr int kSequencePage = 120;   // "Module Sequence"
inline constexpr int kSummaryPage = 131;    // "Summary"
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

// Dialog 123, the network editor: its tab control, OK and Cancel.
namespace dlg::network_editor {
inline constexpr int kTab = 1060;
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
}  // namespace dlg::network_editor

// Page 122 "Global": the fields of the network header.
namespace dlg::global_page {
inline constexpr int kName = 1002;          // 3 characters, read-only
inline constexpr int kDataFolder = 1009;    // 256 characters
inline constexpr int kDataBrowse = 1004;    // "..."
inline constexpr int kResultFolder = 1010;  // 256 characters
inline constexpr int kResultBrowse = 1013;  // "..."
inline constexpr int kStartYear = 1011;     // spin field 1850..2100, read-only
inline constexpr int kEndYear = 1012;       // spin field 1850..2100, read-only
}  // namespace dlg::global_page

// Page 120 "Module Sequence": the modules in calculation order with their
// ticks, and the buttons that move the current row.
namespace dlg::sequence_page {
inline constexpr int kGrid = 1056;  // columns "Module" (read-only) and "Solve" (tick)
inline constexpr int kUp = 1057;
inline constexpr int kDown = 1058;
}  // namespace dlg::sequence_page

// Page 131 "Summary": the summary elements and what adds, moves and deletes them.
namespace dlg::summary_page {
inline constexpr int kRoutes = 1076;      // combo box of the routes
inline constexpr int kAddRoute = 1101;    // "Add"
inline constexpr int kReservoirs = 1100;  // combo box of the reservoir modules
inline constexpr int kAddReservoir = 1103;  // "Add"
inline constexpr int kBlankLine = 1104;   // "Blank line"
inline constexpr int kGrid = 1099;        // one column "Summary Elements" (read-only)
inline constexpr int kUp = 1057;
inline constexpr int kDown = 1058;
inline constexpr int kDelete = 1102;
}  // namespace dlg::summary_page

}  // namespace qavo
