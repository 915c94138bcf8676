// The dialogs of the gauging stations: the station list (138) with its row
// template (139), the station editor (140) and its page 134, which the route
// editor shows as well.

#include "builders.h"
#include "resources/resources.h"

namespace qavo::resources {

namespace {

using kit::Control;
using kit::ControlKind;
using kit::GridColumn;
using kit::GridColumnKind;

kit::DialogResource stationList() {
    kit::DialogResource d;
    d.id = 138;
    d.caption = "Gauging Stations";
    d.controls = {
        control(ControlKind::Grid, 1088, ""),
        control(ControlKind::DefaultButton, 1, "OK"),
    };
    d.extra = extraData({.grids = "1088 3 3000 139\r\n"});
    return d;
}

kit::DialogResource stationRow() {
    kit::DialogResource d;
    d.id = 139;
    d.controls = {
        column(ControlKind::IntegerField, 0, "Number", GridColumnKind::Integer, 8),
        column(ControlKind::TextField, 0, "Station Name", GridColumnKind::Text, 20),
        column(ControlKind::IntegerField, 0, "On Route", GridColumnKind::Integer, 8),
    };
    d.extra = emptyExtraData();
    return d;
}

kit::DialogResource stationEditor() {
    kit::DialogResource d;
    d.id = 140;
    d.caption = "Gauging Station Parameters";
    d.controls = {
        control(ControlKind::Label, 0, "Station number"),
        control(ControlKind::ComboBox, 1049, ""),
        control(ControlKind::PushButton, 1057, "<<"),
        control(ControlKind::PushButton, 1058, ">>"),
        control(ControlKind::Tab, 1089, ""),
        control(ControlKind::DefaultButton, 1, "OK"),
        control(ControlKind::PushButton, 1050, "Apply"),
        control(ControlKind::PushButton, 1069, "Check"),
        control(ControlKind::PushButton, 2, "Cancel"),
    };
    d.extra = extraData({.tabs = "1089 1 134\r\n134 General\r\n"});
    return d;
}

kit::DialogResource stationPage() {
    kit::DialogResource d;
    d.id = 134;
    d.controls = {
        control(ControlKind::Label, 0, "Station name"),
        control(ControlKind::TextField, 1090, ""),
        control(ControlKind::Label, 0, "File name"),
        control(ControlKind::TextField, 1083, ""),
        control(ControlKind::PushButton, 1019, "..."),
        control(ControlKind::Label, 0, "Gauging Station number"),
        control(ControlKind::IntegerField, 1077, ""),
        control(ControlKind::Label, 1081, "Associated with route"),
        control(ControlKind::IntegerField, 1080, ""),
    };
    d.extra = extraData({.ranges = "1080 0 9999\r\n", .lengths = "1090 20\r\n1083 256\r\n"});
    return d;
}

}  // namespace

void addStationDialogs(kit::Resources& r) {
    addDialogs(r, {stationList(), stationRow(), stationEditor(), stationPage()});
}

}  // namespace qavo::resources
