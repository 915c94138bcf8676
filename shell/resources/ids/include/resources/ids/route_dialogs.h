// Ids of the dialogs of the route flow files.
#pragma once

namespace qavo {

namespace dlg {
inline constexpr int kSaveRouteFlows = 130;  // "Save Route Flows"
}  // namespace dlg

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
