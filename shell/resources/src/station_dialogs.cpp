// The dialogs of the gauging stations: the station list (138) with its row
// template (139), the station editor (140) and its page 134, which the route
// editor shows as well.

#include "resources/resources.h"

namespace qavo::resources {

namespace {

using kit::Control;
using kit::ControlKind;
using kit::GridColumn;
using kit::GridColumnKind;

Control control(ControlKind kind, int id, std::string text) {
    Control c;
    c.kind = kind;
    c.id = id;
    c.text = std::move(text);
    return c;
}

// A control of a row template that gives the grid one column.
Control column(ControlKind kind, std::string heading, GridColumnKind columnKind, int width) {
    Control c = control(kind, 0, heading);
    c.columns = {GridColumn{std::move(heading), columnKind, width, true}};
    return c;
}

// The extra data text with entries under some of the eight headers.
std::string extraData(const std::string& tabs, const std::string& ranges, const std::string& grids,
                      const std::string& lengths) {
    return "[Checks]\r\n[Menus]\r\n[Tabs]\r\n" + tabs + "[Ranges]\r\n" + ranges + "[Trackbars]\r\n[Grids]\r\n" + grids +
           "[Colours]\r\n[Lengths]\r\n" + lengths;
}

kit::DialogResource stationList() {
    kit::DialogResource d;
    d.id = 138;
    d.caption = "Gauging Stations";
    d.controls = {
        control(ControlKind::Grid, 1088, ""),
        control(ControlKind::DefaultButton, 1, "OK"),
    };
    d.extra = extraData("", "", "1088 3 3000 139\r\n", "");
    return d;
}

kit::DialogResource stationRow() {
    kit::DialogResource d;
    d.id = 139;
    d.controls = {
        column(ControlKind::IntegerField, "Number", GridColumnKind::Integer, 8),
        column(ControlKind::TextField, "Station Name", GridColumnKind::Text, 20),
        column(ControlKind::IntegerField, "On Route", GridColumnKind::Integer, 8),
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
    d.extra = extraData("1089 1 134\r\n134 General\r\n", "", "", "");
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
    d.extra = extraData("", "1080 0 9999\r\n", "", "1090 20\r\n1083 256\r\n");
    return d;
}

}  // namespace

void addStationDialogs(kit::Resources& r) {
    for (kit::DialogResource d : {stationList(), stationRow(), stationEditor(), stationPage()}) {
        const int id = d.id;
        r.dialogs[id] = std::move(d);
    }
}

}  // namespace qavo::resources
