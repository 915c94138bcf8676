// The list dialogs of the module families: runoff (133, row template 142),
// channel reach (106, 107), irrigation (168, 172) and reservoir modules
// (144, 145). They share one layout: a grid of three columns (tick, number,
// name) with room for 1000 rows, a text below it and an OK button.

#include "builders.h"
#include "resources/resources.h"

namespace qavo::resources {

namespace {

using kit::ControlKind;
using kit::GridColumnKind;

kit::DialogResource moduleList(int id, std::string caption, int grid, int rowTemplate, std::string emptyText) {
    return dialog(id, std::move(caption),
                  {
                      control(ControlKind::Grid, grid),
                      control(ControlKind::Label, 1062, std::move(emptyText)),
                      control(ControlKind::DefaultButton, 1, "OK"),
                  },
                  extraData({.grids = std::to_string(grid) + " 3 1000 " + std::to_string(rowTemplate) + "\r\n"}));
}

kit::DialogResource moduleRow(int id) {
    return dialog(id, "",
                  {
                      column(ControlKind::CheckBox, 1021, "", GridColumnKind::CheckBox, 3, false),
                      column(ControlKind::IntegerField, 1022, "Number", GridColumnKind::Integer, 8),
                      column(ControlKind::TextField, 1023, "Name", GridColumnKind::Text, 20),
                  });
}

}  // namespace

void addModuleDialogs(kit::Resources& r) {
    addDialogs(r, {
                      moduleList(133, "Runoff Modules", 1148, 142, "There are no runoff modules in the network."),
                      moduleRow(142),
                      moduleList(106, "Channel Reach Modules", 1020, 107, "There are no channel modules in the network."),
                      moduleRow(107),
                      moduleList(168, "Irrigation Modules", 1180, 172, ""),
                      moduleRow(172),
                      moduleList(144, "Reservoir Modules", 1171, 145, "There are no reservoir modules in the network."),
                      moduleRow(145),
                  });
}

}  // namespace qavo::resources
