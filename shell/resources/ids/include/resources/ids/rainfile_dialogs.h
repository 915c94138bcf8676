// Ids of the rainfile list and its row template, and of the rainfile
// generator's dialog and the row template of its list of rain-gauge files.
#pragma once

namespace qavo {

namespace dlg {
inline constexpr int kRainfileList = 108;  // "Rainfiles"
inline constexpr int kRainfileRow = 109;   // the row template of the list's grid
inline constexpr int kCreateRainfile = 180;  // "Create a QAVO 2000 Rainfile"
inline constexpr int kRainGaugeRow = 181;    // the row template of its list of rain-gauge files
}  // namespace dlg

namespace dlg::rainfile_list {
inline constexpr int kGrid = 1024;
inline constexpr int kOk = 1;
}  // namespace dlg::rainfile_list

namespace dlg::rainfile_row {
inline constexpr int kNumber = 1022;
inline constexpr int kName = 1023;
inline constexpr int kTimesUsed = 1025;
}  // namespace dlg::rainfile_row

namespace dlg::create_rainfile {
inline constexpr int kCode = 1214;
inline constexpr int kStartYear = 1136;
inline constexpr int kEndYear = 1137;
inline constexpr int kRainfile = 1030;
inline constexpr int kChooseRainfile = 1221;
inline constexpr int kReport = 1216;
inline constexpr int kChooseReport = 1215;
inline constexpr int kPrint = 1218;
inline constexpr int kGauge = 1217;  // the rain-gauge file to add
inline constexpr int kChooseGauge = 1220;
inline constexpr int kAdd = 1219;
inline constexpr int kList = 1212;  // the grid of the rain-gauge files to use
inline constexpr int kPlotBox = 1059;
inline constexpr int kNoPlot = 1222;  // the first of the radio group
inline constexpr int kGeographic = 1223;
inline constexpr int kTemporal = 1224;
inline constexpr int kScreen = 1200;
inline constexpr int kPrinter = 1198;
inline constexpr int kDeleteBox = 1201;
inline constexpr int kDeleteLine1 = 1048;
inline constexpr int kDeleteLine2 = 1068;
inline constexpr int kDeleteLine3 = 1054;
inline constexpr int kDelete = 1213;
inline constexpr int kCalculate = 1;
inline constexpr int kClose = 2;
}  // namespace dlg::create_rainfile

namespace dlg::rain_gauge_row {
inline constexpr int kFile = 1021;
}  // namespace dlg::rain_gauge_row

}  // namespace qavo
