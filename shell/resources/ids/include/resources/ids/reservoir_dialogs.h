// Ids of the dialogs of the reservoir family: Save Reservoir Storages and
// the reservoir module editor (151) with its six pages, their controls and
// the row templates of their grids. The frame of the editor (module number
// combo box, "<<", ">>", OK, Apply, Check, Cancel) is dlg::module_editor;
// its page "Inflow" is the channel editor's inflow page (113).
#pragma once

#include "resources/ids/channel_dialogs.h"
#include "resources/ids/module_dialogs.h"

namespace qavo {

namespace dlg {
inline constexpr int kSaveStorages = 161;  // "Save Reservoir Storages"
inline constexpr int kReservoirGeneral = kReservoirPage;  // 152 "General"
inline constexpr int kReservoirClimate = 162;             // "Climate"
inline constexpr int kReservoirOutflow = 169;             // "Outflow"
inline constexpr int kReservoirStorage = 171;             // "Storage"
inline constexpr int kReservoirRestrictions = 154;        // "Restrictions"
inline constexpr int kReservoirMonthRow = kMonthRow;      // 163, row template of the climate grid
inline constexpr int kReservoirOutflowRow = 170;          // row template of the outflow grid
inline constexpr int kCurveRow = 159;                     // row template of the curve grid
inline constexpr int kRestrictionRow = 167;               // row template of the restrictions grid
}  // namespace dlg

namespace dlg::storages {
inline constexpr int kReservoir = 1100;  // the reservoir combo box
inline constexpr int kFile = 1017;
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
}  // namespace dlg::storages

namespace dlg::reservoir_page {
// General
inline constexpr int kName = module_page::kReservoirName;  // 1175, 20 characters
inline constexpr int kFile = 1032;                         // the module file name, disabled
inline constexpr int kInflowCount = 1034;                  // read-only
inline constexpr int kOutflowCount = 1035;                 // read-only
inline constexpr int kDefaultStorage = 1176;               // "Use default initial storage"
inline constexpr int kStartingStorage = 1174;              // million m3
// Climate
inline constexpr int kRainfile = 1030;  // 256 characters
inline constexpr int kBrowse = 1019;    // "..."
inline constexpr int kMap = 1043;       // M.A.P., mm
inline constexpr int kMonths = 1173;    // evaporation (row 1) and pan factors (row 2)
// Inflow and Outflow: dlg::route_grid
inline constexpr int kSpillage = 1029;  // "Spillage route"
// Storage
inline constexpr int kYear = 1152;     // spin field
inline constexpr int kArea = 1153;     // km2
inline constexpr int kVolume = 1172;   // million m3
inline constexpr int kAdd = 1154;
inline constexpr int kDelete = 1155;
inline constexpr int kCurve = 1177;    // year, area, volume; read-only
inline constexpr int kPower = 1178;    // "Power for the Volume / Area curve"
// Restrictions
inline constexpr int kRestrictions = 1179;  // route (read-only), storage, factor
}  // namespace dlg::reservoir_page

}  // namespace qavo
