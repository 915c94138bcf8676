// Ids of the channel module editor (112): its four pages, their controls and
// the row templates of their grids. The frame of the editor (module number
// combo box, "<<", ">>", OK, Apply, Check, Cancel) is dlg::module_editor.
// The page "Inflows" (113) with its row template (117) is also the
// reservoir editor's inflow page.
#pragma once

#include "resources/ids/module_dialogs.h"

namespace qavo {

namespace dlg {
inline constexpr int kChannelGeneral = kChannelPage;  // 116 "General"
inline constexpr int kInflowPage = 113;               // "Inflows"
inline constexpr int kChannelOutflows = 114;          // "Outflows"
inline constexpr int kChannelWetlands = 115;          // "Wetlands"
inline constexpr int kInflowRow = 117;                // row template of the inflow grid
inline constexpr int kChannelOutflowRow = 118;        // row template of the outflow grid
inline constexpr int kChannelMonthRow = 119;          // row template of the month grid
}  // namespace dlg

// The route grids of the inflow and outflow pages: route, letter, file name.
namespace dlg::route_grid {
inline constexpr int kInflows = 1052;
inline constexpr int kOutflows = 1053;
inline constexpr int kRoute = 1;    // column: route number
inline constexpr int kDefined = 2;  // column: "N", "F", "I" or "M"
inline constexpr int kFile = 3;     // column: the defined-flows file
}  // namespace dlg::route_grid

namespace dlg::channel_page {
// General
inline constexpr int kName = module_page::kChannelName;  // 1051, 20 characters
inline constexpr int kFile = 1032;                       // the module file name, read-only
inline constexpr int kInflowCount = 1034;                // shown only
inline constexpr int kOutflowCount = 1035;               // shown only
inline constexpr int kWetlands = 1033;                   // "Module has associated wetlands", shown only
// Outflows
inline constexpr int kPrimary = 1029;  // "Primary outflow route"
// Wetlands
inline constexpr int kRainfile = 1030;  // 256 characters
inline constexpr int kBrowse = 1019;    // "..."
inline constexpr int kMap = 1043;       // M.A.P., mm
inline constexpr int kBedLoss = 1044;
inline constexpr int kStorage = 1045;   // wetland storage
inline constexpr int kArea = 1046;      // wetland area, km2
inline constexpr int kRecharge = 1047;  // recharge coefficient
inline constexpr int kMonths = 1031;    // evaporation (row 1) and pan factors (row 2)
}  // namespace dlg::channel_page

}  // namespace qavo
