// Ids of the dialogs of the network element commands: adding a module, a
// route or a gauging station, deleting a module, a route or a gauging
// station, and printing modules.
#pragma once

namespace qavo {

namespace dlg {
inline constexpr int kAddStation = 101;    // "Add new gauging station(s)"
inline constexpr int kAddModule = 124;     // "Add a new one" (the caption is set at run time)
inline constexpr int kDeleteModule = 125;  // "Delete Module(s)" (the caption is set at run time)
inline constexpr int kAddRoute = 126;      // "Add new Route(s)"
inline constexpr int kPrintModules = 178;  // "Print Module(s)"
}  // namespace dlg

// Dialog 124, a new module of one kind.
namespace dlg::add_module {
inline constexpr int kCount = 1061;   // the count line
inline constexpr int kNumber = 1016;  // "Suggested Module number:", 1..9999
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
}  // namespace dlg::add_module

// Dialog 126, a new route between two modules.
namespace dlg::add_route {
inline constexpr int kNumber = 1067;  // the route number, 1..9999
inline constexpr int kFrom = 1065;    // the upstream module (entries of up to 32 characters)
inline constexpr int kTo = 1066;      // the downstream module
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
}  // namespace dlg::add_route

// Dialog 125, deleting modules, routes or gauging stations.
namespace dlg::delete_module {
inline constexpr int kCount = 1064;  // the count line
inline constexpr int kList = 1063;
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
}  // namespace dlg::delete_module

// Dialog 101, a new gauging station on a route.
namespace dlg::add_station {
inline constexpr int kCount = 1064;   // the count line
inline constexpr int kRoutes = 1091;  // the routes
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
}  // namespace dlg::add_station

// Dialog 178, printing one module of a kind or all of them.
namespace dlg::print_modules {
inline constexpr int kCount = 1064;  // the count line
inline constexpr int kList = 1063;
inline constexpr int kAll = 1211;    // "or check this box to print them all"
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
}  // namespace dlg::print_modules

}  // namespace qavo
