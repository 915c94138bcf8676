// Ids of the irrigation module editor (160): its four pages, their controls
// and the row templates of their grids. The frame of the editor (module
// number combo box, "<<", ">>", OK, Apply, Check, Cancel) is
// dlg::module_editor.
#pragma once

#include "resources/ids/module_dialogs.h"

namespace qavo {

namespace dlg {
inline constexpr int kIrrigationGeneral = kIrrigationPage;  // 179 "General"
inline constexpr int kIrrigationClimate = 164;              // "Climate"
inline constexpr int kIrrigationArea = 165;                 // "Area"
inline constexpr int kIrrigationCrops = 173;                // "Crops"
inline constexpr int kIrrigationMonthRow = 175;             // row template of the climate grid
inline constexpr int kCropsRow = 176;                       // row template of the crops grid
inline constexpr int kIrrigationPairRow = 177;              // row template of the year/area table
}  // namespace dlg

namespace dlg::irrigation_page {
// General
inline constexpr int kName = module_page::kIrrigationName;  // 1186, 20 characters
inline constexpr int kFile = 1032;                          // the module file name, read-only
inline constexpr int kAbstraction = 1184;                   // "Abstraction Route", shown only
inline constexpr int kReturn = 1183;                        // "Return Flow Route", shown only
inline constexpr int kPercentage = 1185;                    // "Return flow / Abstraction flow", %
// Climate
inline constexpr int kRainfile = 1030;  // 256 characters
inline constexpr int kBrowse = 1019;    // "..."
inline constexpr int kMap = 1043;       // M.A.P., mm
inline constexpr int kMonths = 1173;    // evaporation (row 1) and pan factors (row 2)
// Area
inline constexpr int kYear = 1152;   // spin field
inline constexpr int kArea = 1153;   // irrigated area, km2
inline constexpr int kAdd = 1154;
inline constexpr int kTable = 1187;  // year, area; read-only
inline constexpr int kDelete = 1155;
// Crops
inline constexpr int kAllocation = 1188;  // "Max. annual irrigation allocation (mm)"
inline constexpr int kCrops = 1182;       // P-Index (row 1) and effective rainfall factors (row 2)
}  // namespace dlg::irrigation_page

}  // namespace qavo
