// Ids of the route dialogs: the route list (110) with its row template, the
// route editor (128) with its pages, and the dialog of the route flow files.
// The editor's page "Gauging Station" is the station editor's page 134
// (resources/ids/station_dialogs.h).
#pragma once

namespace qavo {

namespace dlg {
inline constexpr int kSaveRouteFlows = 130;  // "Save Route Flows"
inline constexpr int kRouteList = 110;       // "Routes"
inline constexpr int kRouteRow = 111;        // the row template of the list's grid
inline constexpr int kRouteEditor = 128;     // "Route Parameters"
inline constexpr int kRouteGeneral = 127;    // page "General"
inline constexpr int kRouteDefined = 136;    // page "Defined Flows"
inline constexpr int kRouteStation = 134;    // page "Gauging Station"
inline constexpr int kAbstractionRow = 137;  // the row template of the monthly abstractions
}  // namespace dlg

namespace dlg::route_list {
inline constexpr int kGrid = 1026;
inline constexpr int kOk = 1;
}  // namespace dlg::route_list

namespace dlg::route_editor {
inline constexpr int kRoutes = 1076;  // the route number combo box
inline constexpr int kPrevious = 1057;
inline constexpr int kNext = 1058;
inline constexpr int kTab = 1087;
inline constexpr int kOk = 1;
inline constexpr int kApply = 1050;
inline constexpr int kCheck = 1069;
inline constexpr int kCancel = 2;
}  // namespace dlg::route_editor

namespace dlg::route_general {
inline constexpr int kUpstream = 1073;    // 20 characters, read-only
inline constexpr int kDownstream = 1074;  // read-only
inline constexpr int kMonthly = 1072;     // "Monthly defined abstractions"
inline constexpr int kFileFlows = 1070;   // "File Defined Flows"
inline constexpr int kIrrigation = 1071;  // "Irrigation abstraction route"
inline constexpr int kStation = 1075;     // "Associated Gauging Station"
}  // namespace dlg::route_general

namespace dlg::route_defined {
inline constexpr int kFile = 1084;          // "Flows File", 20 characters typed
inline constexpr int kBrowse = 1019;        // "..."
inline constexpr int kIrrigation = 1079;    // "Irrigation Module"
inline constexpr int kAbstractions = 1078;  // 12 months, one row
}  // namespace dlg::route_defined

namespace dlg::route_flows {
inline constexpr int kRoute = 1076;  // the route number combo box
inline constexpr int kFrom = 1065;   // the upstream module
inline constexpr int kTo = 1066;     // the downstream module
inline constexpr int kSimulated = 1096;
inline constexpr int kDemands = 1097;
inline constexpr int kShortages = 1098;
inline constexpr int kFile = 1017;
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
}  // namespace dlg::route_flows

}  // namespace qavo
