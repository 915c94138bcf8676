// The list dialogs of the module families: runoff (133, row template 142),
// channel reach (106, 107), irrigation (168, 172) and reservoir modules
// (144, 145). They share one layout: a grid of three columns (tick, number,
// name) with room for 1000 rows, a text below it and an OK button.

#include "resources/ids/module_dialogs.h"
#include "builders.h"
#include "resources/resources.h"

namespace qavo::resources {

namespace {

using kit::ControlKind;
using kit::GridColumnKind;

// The grid id is used twice, for the control and for its grid entry, so both must name the same
// control. The caller picks the grid and the row template; the ids kText and kOk are the same in
// all four lists. An empty emptyText, as for irrigation, still creates the label, only without
// words.
kit::DialogResource moduleList(int id, std::string caption, int grid, int rowTemplate, std::string emptyText) {
    return dialog(id, std::move(caption),
                  {
                      control(ControlKind::Grid, grid),
                      control(ControlKind::Label, dlg::module_list::kText, std::move(emptyText)),
                      control(ControlKind::DefaultButton, dlg::module_list::kOk, "OK"),
                  },
                  extraData({.grids = gridEntry(grid, 3, 1000, rowTemplate)}));
}

// One control makes one grid column, in the order given here. The three columns must agree with
// the column count 3 that moduleList puts in its grid entry; a fourth column needs a change in
// both places.
kit::DialogResource moduleRow(int id) {
    return dialog(id, "",
                  {
                      column(ControlKind::CheckBox, dlg::module_row::kTick, "", GridColumnKind::CheckBox, 3, false),
                      column(ControlKind::IntegerField, dlg::module_row::kNumber, "Number", GridColumnKind::Integer, 8),
                      column(ControlKind::TextField, dlg::module_row::kName, "Name", GridColumnKind::Text, 20),
                  });
}

}  // namespace

// Lists name their row template by id only, so each id given to moduleList needs a moduleRow with
// the same id here. The month row is registered too, although none of these four lists uses it as
// a template.
void addModuleDialogs(kit::Resources& r) {
    addDialogs(r, {
                      moduleList(dlg::kRunoffList, "Runoff Modules", dlg::module_list::kRunoffGrid, dlg::kRunoffRow,
                                 "There are no runoff modules in the network."),
                      moduleRow(dlg::kRunoffRow),
                      moduleList(dlg::kChannelList, "Channel Reach Modules", dlg::module_list::kChannelGrid,
                                 dlg::kChannelRow, "There are no channel modules in the network."),
                      moduleRow(dlg::kChannelRow),
                      moduleList(dlg::kIrrigationList, "Irrigation Modules", dlg::module_list::kIrrigationGrid,
                                 dlg::kIrrigationRow, ""),
                      moduleRow(dlg::kIrrigationRow),
                      moduleList(dlg::kReservoirList, "Reservoir Modules", dlg::module_list::kReservoirGrid,
                                 dlg::kReservoirRow, "There are no reservoir modules in the network."),
                      moduleRow(dlg::kReservoirRow),
                      monthRow(dlg::kMonthRow),
                  });
}

}  // namespace qavo::resources
