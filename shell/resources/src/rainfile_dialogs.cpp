// The rainfile list: dialog 108 with its grid, and the grid's row template
// dialog 109.

#include "resources/ids/rainfile_dialogs.h"
#include "builders.h"
#include "resources/resources.h"

namespace qavo::resources {

namespace {

using kit::ControlKind;
using kit::GridColumnKind;

kit::DialogResource rainfileList() {
    return dialog(dlg::kRainfileList, "Rainfiles",
                  {
                      control(ControlKind::Grid, dlg::rainfile_list::kGrid),
                      control(ControlKind::DefaultButton, dlg::rainfile_list::kOk, "OK"),
                  },
                  extraData({.grids = gridEntry(dlg::rainfile_list::kGrid, 3, 3000, dlg::kRainfileRow)}));
}

kit::DialogResource rainfileRow() {
    return dialog(
        dlg::kRainfileRow, "",
        {
            column(ControlKind::IntegerField, dlg::rainfile_row::kNumber, "Number", GridColumnKind::Integer, 8),
            column(ControlKind::TextField, dlg::rainfile_row::kName, "Station Name", GridColumnKind::Text, 20),
            column(ControlKind::IntegerField, dlg::rainfile_row::kTimesUsed, "Times Used", GridColumnKind::Integer, 10),
        },
        extraData({.lengths = lengthEntry(dlg::rainfile_row::kName, 20)}));
}

}  // namespace

void addRainfileDialogs(kit::Resources& r) { addDialogs(r, {rainfileList(), rainfileRow()}); }

}  // namespace qavo::resources
