// The dialogs of the gauging stations: the station list (138) with its row
// template (139), the station editor (140) and its page 134, which the route
// editor shows as well.

#include "builders.h"
#include "resources/resources.h"

namespace qavo::resources {

namespace {

using kit::ControlKind;
using kit::GridColumnKind;

kit::DialogResource stationList() {
    return dialog(138, "Gauging Stations",
                  {
                      control(ControlKind::Grid, 1088),
                      control(ControlKind::DefaultButton, 1, "OK"),
                  },
                  extraData({.grids = "1088 3 3000 139\r\n"}));
}

kit::DialogResource stationRow() {
    return dialog(139, "",
                  {
                      column(ControlKind::IntegerField, 0, "Number", GridColumnKind::Integer, 8),
                      column(ControlKind::TextField, 0, "Station Name", GridColumnKind::Text, 20),
                      column(ControlKind::IntegerField, 0, "On Route", GridColumnKind::Integer, 8),
                  });
}

kit::DialogResource stationEditor() {
    return dialog(140, "Gauging Station Parameters",
                  {
                      control(ControlKind::Label, 0, "Station number"),
                      control(ControlKind::ComboBox, 1049),
                      control(ControlKind::PushButton, 1057, "<<"),
                      control(ControlKind::PushButton, 1058, ">>"),
                      control(ControlKind::Tab, 1089),
                      control(ControlKind::DefaultButton, 1, "OK"),
                      control(ControlKind::PushButton, 1050, "Apply"),
                      control(ControlKind::PushButton, 1069, "Check"),
                      control(ControlKind::PushButton, 2, "Cancel"),
                  },
                  extraData({.tabs = "1089 1 134\r\n134 General\r\n"}));
}

kit::DialogResource stationPage() {
    return dialog(134, "",
                  {
                      control(ControlKind::Label, 0, "Station name"),
                      control(ControlKind::TextField, 1090),
                      control(ControlKind::Label, 0, "File name"),
                      control(ControlKind::TextField, 1083),
                      control(ControlKind::PushButton, 1019, "..."),
                      control(ControlKind::Label, 0, "Gauging Station number"),
                      control(ControlKind::IntegerField, 1077),
                      control(ControlKind::Label, 1081, "Associated with route"),
                      control(ControlKind::IntegerField, 1080),
                  },
                  extraData({.ranges = "1080 0 9999\r\n", .lengths = "1090 20\r\n1083 256\r\n"}));
}

}  // namespace

void addStationDialogs(kit::Resources& r) {
    addDialogs(r, {stationList(), stationRow(), stationEditor(), stationPage()});
}

}  // namespace qavo::resources
