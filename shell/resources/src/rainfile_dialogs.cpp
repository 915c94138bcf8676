// The rainfile list: dialog 108 with its grid, and the grid's row template
// dialog 109.

#include "builders.h"
#include "resources/resources.h"

namespace qavo::resources {

namespace {

using kit::Control;
using kit::ControlKind;
using kit::GridColumn;
using kit::GridColumnKind;

kit::DialogResource rainfileList() {
    kit::DialogResource d;
    d.id = 108;
    d.caption = "Rainfiles";
    d.controls = {
        control(ControlKind::Grid, 1024, ""),
        control(ControlKind::DefaultButton, 1, "OK"),
    };
    d.extra = extraData({.grids = "1024 3 3000 109\r\n"});
    return d;
}

kit::DialogResource rainfileRow() {
    kit::DialogResource d;
    d.id = 109;
    d.caption = "";
    d.controls = {
        column(ControlKind::IntegerField, 1022, "Number", GridColumnKind::Integer, 8),
        column(ControlKind::TextField, 1023, "Station Name", GridColumnKind::Text, 20),
        column(ControlKind::IntegerField, 1025, "Times Used", GridColumnKind::Integer, 10),
    };
    d.extra = extraData({.lengths = "1023 20\r\n"});
    return d;
}

}  // namespace

void addRainfileDialogs(kit::Resources& r) {
    addDialogs(r, {rainfileList(), rainfileRow()});
}

}  // namespace qavo::resources
