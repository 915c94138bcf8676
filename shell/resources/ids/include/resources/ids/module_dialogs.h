// Ids of the dialogs of the module families: the lists with their row
// templates, and the editors with their first page.
#pragma once

namespace qavo {

namespace dlg {
inline constexpr int kRunoffList = 133;  // "Runoff Modules"
inline constexpr int kRunoffRow = 142;
inline constexpr int kChannelList = 106;  // "Channel Reach Modules"
inline constexpr int kChannelRow = 107;
inline constexpr int kIrrigationList = 168;  // "Irrigation Modules"
inline constexpr int kIrrigationRow = 172;
inline constexpr int kReservoirList = 144;  // "Reservoir Modules"
inline constexpr int kReservoirRow = 145;

inline constexpr int kRunoffEditor = 143;
inline constexpr int kRunoffPage = 155;
inline constexpr int kChannelEditor = 112;
inline constexpr int kChannelPage = 116;
inline constexpr int kIrrigationEditor = 160;
inline constexpr int kIrrigationPage = 179;
inline constexpr int kReservoirEditor = 151;
inline constexpr int kReservoirPage = 152;

// The row template of the editors' month grids: twelve real columns "Oct."
// to "Sept.".
inline constexpr int kMonthRow = 163;
}  // namespace dlg

// The list dialogs: one grid of three columns, a text below it, OK.
namespace dlg::module_list {
inline constexpr int kRunoffGrid = 1148;
inline constexpr int kChannelGrid = 1020;
inline constexpr int kIrrigationGrid = 1180;
inline constexpr int kReservoirGrid = 1171;
inline constexpr int kText = 1062;
inline constexpr int kOk = 1;
}  // namespace dlg::module_list

// The row templates of the lists' grids.
namespace dlg::module_row {
inline constexpr int kTick = 1021;
inline constexpr int kNumber = 1022;
inline constexpr int kName = 1023;
}  // namespace dlg::module_row

// The editor frame, the same in every family but for its tab control.
namespace dlg::module_editor {
inline constexpr int kNumbers = 1049;  // the module number combo box
inline constexpr int kPrevious = 1057;
inline constexpr int kNext = 1058;
inline constexpr int kOk = 1;
inline constexpr int kApply = 1050;
inline constexpr int kCheck = 1069;
inline constexpr int kCancel = 2;
inline constexpr int kRunoffTab = 1149;
inline constexpr int kChannelTab = 1028;
inline constexpr int kIrrigationTab = 1181;
inline constexpr int kReservoirTab = 1149;
}  // namespace dlg::module_editor

// The module name field on each family's first page.
namespace dlg::module_page {
inline constexpr int kRunoffName = 1150;
inline constexpr int kChannelName = 1051;
inline constexpr int kIrrigationName = 1186;
inline constexpr int kReservoirName = 1175;
}  // namespace dlg::module_page

}  // namespace qavo
