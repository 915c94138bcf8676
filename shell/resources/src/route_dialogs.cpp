// The route dialogs: the route list "Routes" (110) with its row template
// (111), the route editor "Route Parameters" (128) with its pages General
// (127) and Defined Flows (136) and the row template of the monthly
// abstractions (137) (its third page is the gauging station page 134), and
// "Save Route Flows" (130).

#include "resources/ids/route_dialogs.h"
#include "resources/ids/station_dialogs.h"
#include "builders.h"
#include "resources/resources.h"

namespace qavo::resources {

namespace {

using kit::ControlKind;

// The two labels with the ids kFrom and kTo have no text here; they stand beside "From Module" and
// "To Module" and have their own ids so that the modules of the chosen route can be put into them.
// The three radio buttons follow one another directly, and the first alone passes true. The route
// number is held to 5 characters, as in the route editor.
kit::DialogResource saveRouteFlows() {
    return dialog(dlg::kSaveRouteFlows, "Save Route Flows",
                  {
                      control(ControlKind::Label, kStatic, "Route Number"),
                      control(ControlKind::ComboBox, dlg::route_flows::kRoute),
                      control(ControlKind::Label, kStatic, "From Module"),
                      control(ControlKind::Label, dlg::route_flows::kFrom),
                      control(ControlKind::Label, kStatic, "To Module"),
                      control(ControlKind::Label, dlg::route_flows::kTo),
                      control(ControlKind::GroupBox, kStatic, "Flows to Save:"),
                      control(ControlKind::RadioButton, dlg::route_flows::kSimulated, "Simulated", true),
                      control(ControlKind::RadioButton, dlg::route_flows::kDemands, "Demands"),
                      control(ControlKind::RadioButton, dlg::route_flows::kShortages, "Shortages"),
                      control(ControlKind::Label, kStatic, "File Name"),
                      control(ControlKind::TextField, dlg::route_flows::kFile),
                      control(ControlKind::DefaultButton, dlg::route_flows::kOk, "OK"),
                      control(ControlKind::PushButton, dlg::route_flows::kCancel, "Cancel"),
                  },
                  extraData({.lengths = lengthEntry(dlg::route_flows::kRoute, 5)}));
}

// The grid has 5 columns, which must agree with those of routeRow(), and 3000 rows, the same
// number as in the station list.
kit::DialogResource routeList() {
    return dialog(dlg::kRouteList, "Routes",
                  {
                      control(ControlKind::Grid, dlg::route_list::kGrid),
                      control(ControlKind::DefaultButton, dlg::route_list::kOk, "OK"),
                  },
                  extraData({.grids = gridEntry(dlg::route_list::kGrid, 5, 3000, dlg::kRouteRow)}));
}

// This is the row of the route list and takes no argument. The routeRow(int) declared in
// route_pages.h is a different template, for the route grids of the channel and reservoir editors.
// A column added here also needs the 5 in routeList() raised.
kit::DialogResource routeRow() {
    using kit::GridColumnKind;
    return dialog(dlg::kRouteRow, "",
                  {
                      column(ControlKind::IntegerField, kStatic, "Number", GridColumnKind::Integer, 6),
                      column(ControlKind::TextField, kStatic, "Upstream", GridColumnKind::Text, 10),
                      column(ControlKind::TextField, kStatic, "Downstream", GridColumnKind::Text, 10),
                      column(ControlKind::TextField, kStatic, "Defined", GridColumnKind::Text, 7),
                      column(ControlKind::TextField, kStatic, "Gauging Stn.", GridColumnKind::Text, 12),
                  });
}

// The editor is a frame around a tab control: the route is picked in the combo box or stepped
// through with "<<" and ">>", and the pages below are separate dialogs named by id. Only two of
// the three pages are built in this file; the gauging station page comes from stationPage() in
// station_dialogs.cpp, which is why the station ids are included above.
kit::DialogResource routeEditor() {
    namespace re = dlg::route_editor;
    // The menu entry gives the combo box one item, "    1", which is four blanks and a digit. That
    // makes exactly the 5 characters the length entry allows, so a change of the number width has
    // to touch both. The tab entry names kRouteGeneral by itself and again as the first page of
    // the list, and the two have to be kept in step.
    return dialog(dlg::kRouteEditor, "Route Parameters",
                  {
                      control(ControlKind::Label, kStatic, "Route Number"),
                      control(ControlKind::ComboBox, re::kRoutes),
                      control(ControlKind::PushButton, re::kPrevious, "<<"),
                      control(ControlKind::PushButton, re::kNext, ">>"),
                      control(ControlKind::Tab, re::kTab),
                      control(ControlKind::DefaultButton, re::kOk, "OK"),
                      control(ControlKind::PushButton, re::kApply, "Apply"),
                      control(ControlKind::PushButton, re::kCheck, "Check"),
                      control(ControlKind::PushButton, re::kCancel, "Cancel"),
                  },
                  extraData({.menus = menuEntry(re::kRoutes, 0, {"    1"}),
                             .tabs = tabEntry(re::kTab, dlg::kRouteGeneral,
                                              {{dlg::kRouteGeneral, "General"},
                                               {dlg::kRouteDefined, "Defined Flows"},
                                               {dlg::kStationPage, "Gauging Station"}}),
                             .lengths = lengthEntry(re::kRoutes, 5)}));
}

// Both module names are held to 20 characters, the limit that the General pages of the reservoir
// and runoff editors set for a module's own name; a shorter limit here could not take a full name.
// The two length entries are joined with + into a single value, as the lengths member holds the
// entries of the whole dialog.
kit::DialogResource routeGeneral() {
    namespace rg = dlg::route_general;
    return dialog(dlg::kRouteGeneral, "General",
                  {
                      control(ControlKind::Label, kStatic, "Upstream Module"),
                      control(ControlKind::TextField, rg::kUpstream),
                      control(ControlKind::Label, kStatic, "Downstream Module"),
                      control(ControlKind::TextField, rg::kDownstream),
                      control(ControlKind::CheckBox, rg::kMonthly, "Monthly defined abstractions"),
                      control(ControlKind::CheckBox, rg::kFileFlows, "File Defined Flows"),
                      control(ControlKind::CheckBox, rg::kIrrigation, "Irrigation abstraction route"),
                      control(ControlKind::CheckBox, rg::kStation, "Associated Gauging Station"),
                  },
                  extraData({.lengths = lengthEntry(rg::kUpstream, 20) + lengthEntry(rg::kDownstream, 20)}));
}

// The grid has 12 columns, one for each month, and a single row named "Abstractions", so the text
// list must hold one text for the 1 in the entry. The flows file is held to 20 characters, unlike
// the 256 of a rainfile or a station's file.
kit::DialogResource routeDefined() {
    namespace rd = dlg::route_defined;
    return dialog(dlg::kRouteDefined, "Defined Flows",
                  {
                      control(ControlKind::Label, kStatic, "Flows File"),
                      control(ControlKind::TextField, rd::kFile),
                      control(ControlKind::PushButton, rd::kBrowse, "..."),
                      control(ControlKind::Label, kStatic, "Irrigation Module"),
                      control(ControlKind::TextField, rd::kIrrigation),
                      control(ControlKind::Label, kStatic,
                              "Defined monthly abstractions (million m\xB3) - only from reservoirs:"),
                      control(ControlKind::Grid, rd::kAbstractions),
                  },
                  extraData({.grids = gridEntry(rd::kAbstractions, 12, 1, dlg::kAbstractionRow, 60, {"Abstractions"}),
                             .lengths = lengthEntry(rd::kFile, 20) + lengthEntry(rd::kIrrigation, 20)}));
}

}  // namespace

void addRouteDialogs(kit::Resources& r) {
    // The row template of the abstractions comes from the shared monthRow(), built under its own
    // id kAbstractionRow, which is the id the grid entry in routeDefined() asks for. The station
    // page is not added here but by addStationDialogs(); adding it again would give one id two
    // templates.
    addDialogs(r, {saveRouteFlows(), routeList(), routeRow(), routeEditor(), routeGeneral(), routeDefined(),
                   monthRow(dlg::kAbstractionRow)});
}

}  // namespace qavo::resources
