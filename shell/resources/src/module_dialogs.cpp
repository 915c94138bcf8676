// The list dialogs of the module families: runoff (133, row template 142),
// channel reach (106, 107), irrigation (168, 172) and reservoir modules
// (144, 145). They share one layout: a grid of three columns (tick, number,
// name) with room for 1000 rows, a text below it and an OK button.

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

Control column(ControlKind kind, int id, std::string heading, GridColumnKind columnKind, int width, bool readOnly) {
    Control c = control(kind, id, heading);
    GridColumn g;
    g.heading = std::move(heading);
    g.kind = columnKind;
    g.width = width;
    g.readOnly = readOnly;
    c.columns = {g};
    return c;
}

std::string withGrids(const std::string& grids) {
    return "[Checks]\r\n[Menus]\r\n[Tabs]\r\n[Ranges]\r\n[Trackbars]\r\n[Grids]\r\n" + grids +
           "[Colours]\r\n[Lengths]\r\n";
}

kit::DialogResource moduleList(int id, std::string caption, int grid, int rowTemplate, std::string emptyText) {
    kit::DialogResource d;
    d.id = id;
    d.caption = std::move(caption);
    d.controls = {
        control(ControlKind::Grid, grid, ""),
        control(ControlKind::Label, 1062, std::move(emptyText)),
        control(ControlKind::DefaultButton, 1, "OK"),
    };
    d.extra = withGrids(std::to_string(grid) + " 3 1000 " + std::to_string(rowTemplate) + "\r\n");
    return d;
}

kit::DialogResource moduleRow(int id) {
    kit::DialogResource d;
    d.id = id;
    d.caption = "";
    d.controls = {
        column(ControlKind::CheckBox, 1021, "", GridColumnKind::CheckBox, 3, false),
        column(ControlKind::IntegerField, 1022, "Number", GridColumnKind::Integer, 8, true),
        column(ControlKind::TextField, 1023, "Name", GridColumnKind::Text, 20, true),
    };
    d.extra = withGrids("");
    return d;
}

}  // namespace

void addModuleDialogs(kit::Resources& r) {
    const kit::DialogResource dialogs[] = {
        moduleList(133, "Runoff Modules", 1148, 142, "There are no runoff modules in the network."),
        moduleRow(142),
        moduleList(106, "Channel Reach Modules", 1020, 107, "There are no channel modules in the network."),
        moduleRow(107),
        moduleList(168, "Irrigation Modules", 1180, 172, ""),
        moduleRow(172),
        moduleList(144, "Reservoir Modules", 1171, 145, "There are no reservoir modules in the network."),
        moduleRow(145),
    };
    for (const kit::DialogResource& d : dialogs) r.dialogs[d.id] = d;
}

}  // namespace qavo::resources
