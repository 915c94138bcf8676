// The rainfile list: dialog 108 with its grid, and the grid's row template
// dialog 109.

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

// A field of the row template with the read-only grid column it stands for.
Control column(ControlKind kind, int id, std::string heading, GridColumnKind columnKind, int width) {
    Control c = control(kind, id, heading);
    GridColumn g;
    g.heading = std::move(heading);
    g.kind = columnKind;
    g.width = width;
    g.readOnly = true;
    c.columns = {g};
    return c;
}

std::string withSections(const std::string& grids, const std::string& lengths) {
    return "[Checks]\r\n[Menus]\r\n[Tabs]\r\n[Ranges]\r\n[Trackbars]\r\n[Grids]\r\n" + grids + "[Colours]\r\n[Lengths]\r\n" +
           lengths;
}

kit::DialogResource rainfileList() {
    kit::DialogResource d;
    d.id = 108;
    d.caption = "Rainfiles";
    d.controls = {
        control(ControlKind::Grid, 1024, ""),
        control(ControlKind::DefaultButton, 1, "OK"),
    };
    d.extra = withSections("1024 3 3000 109\r\n", "");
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
    d.extra = withSections("", "1023 20\r\n");
    return d;
}

}  // namespace

void addRainfileDialogs(kit::Resources& r) {
    for (kit::DialogResource d : {rainfileList(), rainfileRow()}) {
        const int id = d.id;
        r.dialogs[id] = std::move(d);
    }
}

}  // namespace qavo::resources
