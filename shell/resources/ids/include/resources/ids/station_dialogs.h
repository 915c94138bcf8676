// Ids of the gauging station dialogs: the list with its row template, the
// editor and its page, which the route editor shows as well.
#pragma once

namespace qavo {

namespace dlg {
inline constexpr int kStationList = 138;    // "Gauging Stations"
inline constexpr int kStationRow = 139;     // the row template of the list's grid
inline constexpr int kStationEditor = 140;  // "Gauging Station Parameters"
inline constexpr int kStationPage = 134;    // the editor's page "General"
}  // namespace dlg

namespace dlg::station_list {
inline constexpr int kGrid = 1088;
inline constexpr int kOk = 1;
}  // namespace dlg::station_list

namespace dlg::station_editor {
inline constexpr int kNumbers = 1049;   // the station number combo box
inline constexpr int kPrevious = 1057;  // "<<"
inline constexpr int kNext = 1058;      // ">>"
inline constexpr int kTab = 1089;
inline constexpr int kOk = 1;
inline constexpr int kApply = 1050;
inline constexpr int kCheck = 1069;
inline constexpr int kCancel = 2;
}  // namespace dlg::station_editor

namespace dlg::station_page {
inline constexpr int kName = 1090;    // "Station name", 20 characters
inline constexpr int kFile = 1083;    // "File name", 256 characters
inline constexpr int kBrowse = 1019;  // "..."
inline constexpr int kNumber = 1077;  // "Gauging Station number"
inline constexpr int kRouteLabel = 1081;
inline constexpr int kRoute = 1080;  // "Associated with route", 0..9999
}  // namespace dlg::station_page

}  // namespace qavo
