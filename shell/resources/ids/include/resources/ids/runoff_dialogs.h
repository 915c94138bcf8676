// Ids of the runoff module editor (143): its six pages, their controls and
// the row templates of their grids. The frame of the editor (module number
// combo box, "<<", ">>", OK, Apply, Check, Cancel) is dlg::module_editor.
#pragma once

#include "resources/ids/module_dialogs.h"

namespace qavo {

namespace dlg {
inline constexpr int kRunoffGeneral = kRunoffPage;  // 155 "General"
inline constexpr int kRunoffClimate = 158;          // "Climate"
inline constexpr int kRunoffCalibration = 147;      // "Calibration"
inline constexpr int kRunoffOutflow = 156;          // "Outflow"
inline constexpr int kRunoffPaved = 157;            // "Paved"
inline constexpr int kRunoffAfforestation = 149;    // "Afforestation"
inline constexpr int kRunoffOutflowRow = 146;       // row template of the outflow grid
inline constexpr int kRunoffPavedRow = 148;         // row template of the paved table
inline constexpr int kRunoffAfforestationRow = 150; // row template of the afforestation table
}  // namespace dlg

namespace dlg::runoff_page {
// General
inline constexpr int kName = module_page::kRunoffName;  // 1150, 20 characters
inline constexpr int kFile = 1032;                      // the module file name, read-only
inline constexpr int kArea = 1170;                      // catchment area, km2
inline constexpr int kOutflowCount = 1035;              // number of outflow routes, read-only
// Climate
inline constexpr int kRainfile = 1030;  // 256 characters
inline constexpr int kBrowse = 1019;    // "..."
inline constexpr int kMap = 1043;       // M.A.P., mm
inline constexpr int kMonths = 1173;    // evaporation (row 1) and pan factors (row 2)
// Calibration, in the order of the calibration parameters
inline constexpr int kPow = 1166;
inline constexpr int kSl = 1167;
inline constexpr int kSt = 1168;
inline constexpr int kFt = 1158;
inline constexpr int kGw = 1159;
inline constexpr int kZmin = 1160;
inline constexpr int kZmax = 1161;
inline constexpr int kPi = 1162;
inline constexpr int kTl = 1163;
inline constexpr int kGl = 1164;
inline constexpr int kR = 1165;
// Outflow
inline constexpr int kOutflows = 1053;  // route, percentage
// Paved and Afforestation: the same fields on each page
inline constexpr int kYear = 1152;    // spin field
inline constexpr int kValue = 1153;   // proportion or area
inline constexpr int kAdd = 1154;
inline constexpr int kDelete = 1155;
inline constexpr int kPavedTable = 1157;          // year, paved / total area
inline constexpr int kAfforestationTable = 1151;  // year, area
}  // namespace dlg::runoff_page

}  // namespace qavo
