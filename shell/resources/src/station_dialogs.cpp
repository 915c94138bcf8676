// The dialogs of the gauging stations: the station list (138) with its row
// template (139), the station editor (140) and its page 134, which the route
// editor shows as well.

#include "resources/ids/station_dialogs.h"
#include "builders.h"
#include "resources/resources.h"

namespace qavo::resources {

namespace {

using kit::ControlKind;
using kit::GridColumnKind;

// The 3 must agree with the columns of stationRow(), whose id the grid entry names.
kit::DialogResource stationList() {
    return dialog(dlg::kStationList, "Gauging Stations",
                  {
                      control(ControlKind::Grid, dlg::station_list::kGrid),
                      control(ControlKind::DefaultButton, dlg::station_list::kOk, "OK"),
                  },
                  extraData({.grids = gridEntry(dlg::station_list::kGrid, 3, 3000, dlg::kStationRow)}));
}

// The name column is 20 wide, the same number as the length limit of the station name in
// stationPage(), so a change of one calls for a look at the other.
kit::DialogResource stationRow() {
    return dialog(dlg::kStationRow, "",
                  {
                      column(ControlKind::IntegerField, kStatic, "Number", GridColumnKind::Integer, 8),
                      column(ControlKind::TextField, kStatic, "Station Name", GridColumnKind::Text, 20),
                      column(ControlKind::IntegerField, kStatic, "On Route", GridColumnKind::Integer, 8),
                  });
}

// Built like the route editor, with a number to pick, "<<" and ">>" to step and a tab control, but
// with a single page. kStationPage therefore appears both by itself and as the one item of the
// page list.
kit::DialogResource stationEditor() {
    return dialog(
        dlg::kStationEditor, "Gauging Station Parameters",
        {
            control(ControlKind::Label, kStatic, "Station number"),
            control(ControlKind::ComboBox, dlg::station_editor::kNumbers),
            control(ControlKind::PushButton, dlg::station_editor::kPrevious, "<<"),
            control(ControlKind::PushButton, dlg::station_editor::kNext, ">>"),
            control(ControlKind::Tab, dlg::station_editor::kTab),
            control(ControlKind::DefaultButton, dlg::station_editor::kOk, "OK"),
            control(ControlKind::PushButton, dlg::station_editor::kApply, "Apply"),
            control(ControlKind::PushButton, dlg::station_editor::kCheck, "Check"),
            control(ControlKind::PushButton, dlg::station_editor::kCancel, "Cancel"),
        },
        extraData({.tabs = tabEntry(dlg::station_editor::kTab, dlg::kStationPage, {{dlg::kStationPage, "General"}})}));
}

// The caption is empty because two editors show this page under different tab names: "General" in
// the station editor and "Gauging Station" in the route editor. A control added or removed here
// changes both.
kit::DialogResource stationPage() {
    // The label "Associated with route" has its own id, unlike the other labels, so it can be
    // addressed together with its field. That field takes 0 to 9999; 10000 is out of range.
    return dialog(
        dlg::kStationPage, "",
        {
            control(ControlKind::Label, kStatic, "Station name"),
            control(ControlKind::TextField, dlg::station_page::kName),
            control(ControlKind::Label, kStatic, "File name"),
            control(ControlKind::TextField, dlg::station_page::kFile),
            control(ControlKind::PushButton, dlg::station_page::kBrowse, "..."),
            control(ControlKind::Label, kStatic, "Gauging Station number"),
            control(ControlKind::IntegerField, dlg::station_page::kNumber),
            control(ControlKind::Label, dlg::station_page::kRouteLabel, "Associated with route"),
            control(ControlKind::IntegerField, dlg::station_page::kRoute),
        },
        extraData({.ranges = rangeEntry(dlg::station_page::kRoute, 0, 9999),
                   .lengths = lengthEntry(dlg::station_page::kName, 20) + lengthEntry(dlg::station_page::kFile, 256)}));
}

}  // namespace

void addStationDialogs(kit::Resources& r) {
    // The station page is added here once for both editors, which refer to it by kStationPage.
    addDialogs(r, {stationList(), stationRow(), stationEditor(), stationPage()});
}

}  // namespace qavo::resources
