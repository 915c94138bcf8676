// The rainfile list: dialog 108 with its grid, and the grid's row template
// dialog 109; the rainfile generator: dialog 180 and the row template of its
// list of rain-gauge files, dialog 181.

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

kit::DialogResource createRainfile() {
    kit::DialogResource d = dialog(
        180, "Create a QAVO 2000 Rainfile",
        {
            placed(control(ControlKind::Label, 0, "Gauge Code"), 7, 9, 60, 8),
            placed(control(ControlKind::TextField, 1214), 72, 7, 40, 12),
            placed(control(ControlKind::Label, 0, "For time period"), 7, 26, 60, 8),
            placed(control(ControlKind::SpinField, 1136, "1920"), 72, 24, 40, 12),
            placed(control(ControlKind::Label, 0, "To:"), 120, 26, 15, 8),
            placed(control(ControlKind::SpinField, 1137, "1980"), 137, 24, 40, 12),
            placed(control(ControlKind::Label, 0, "Rainfall file"), 7, 43, 60, 8),
            placed(control(ControlKind::TextField, 1030, "The QAVO2000 rainfall file to create"), 72, 41, 180, 12),
            placed(control(ControlKind::PushButton, 1221, "..."), 254, 41, 14, 12),
            placed(control(ControlKind::Label, 0, "Report file"), 7, 60, 60, 8),
            placed(control(ControlKind::TextField, 1216, "The report file with statistics"), 72, 58, 180, 12),
            placed(control(ControlKind::PushButton, 1215, "..."), 254, 58, 14, 12),
            placed(control(ControlKind::PushButton, 1218, "Print"), 272, 58, 50, 12),
            placed(control(ControlKind::Label, 0, "Raingauge file"), 7, 77, 60, 8),
            placed(control(ControlKind::TextField, 1217, "Weather bureau rainfall file"), 72, 75, 180, 12),
            placed(control(ControlKind::PushButton, 1220, "..."), 254, 75, 14, 12),
            placed(control(ControlKind::PushButton, 1219, "Add------->>"), 272, 75, 50, 12),
            placed(control(ControlKind::Grid, 1212), 7, 94, 315, 95),
            placed(control(ControlKind::GroupBox, 1059, "Plot"), 330, 5, 85, 88),
            placed(control(ControlKind::RadioButton, 1222, "No Plot", true), 336, 17, 75, 10),
            placed(control(ControlKind::RadioButton, 1223, "Geographic Plot"), 336, 29, 75, 10),
            placed(control(ControlKind::RadioButton, 1224, "Temporal distribution plot"), 336, 41, 75, 10),
            placed(control(ControlKind::PushButton, 1200, "Screen"), 336, 70, 35, 14),
            placed(control(ControlKind::PushButton, 1198, "Printer"), 375, 70, 35, 14),
            placed(control(ControlKind::GroupBox, 1201, "Delete"), 330, 98, 85, 72),
            placed(control(ControlKind::Label, 1048, "To remove a file from"), 336, 110, 75, 8),
            placed(control(ControlKind::Label, 1068, "'Input Files to Use', click"), 336, 120, 75, 8),
            placed(control(ControlKind::Label, 1054, "on it and press 'Delete'."), 336, 130, 75, 8),
            placed(control(ControlKind::PushButton, 1213, "Delete"), 352, 148, 40, 14),
            placed(control(ControlKind::DefaultButton, 1, "Calculate"), 290, 194, 60, 14),
            placed(control(ControlKind::PushButton, 2, "Close"), 355, 194, 60, 14),
        },
        extraData({.checks = "1222 1\r\n1223 0\r\n1224 0\r\n",
                   .ranges = "1136 1800 2100\r\n1137 1800 2100\r\n",
                   .grids = "1212 1 12 181\r\n",
                   .lengths = "1214 6\r\n1030 100\r\n1216 100\r\n1217 100\r\n"}));
    d.width = 422;
    d.height = 214;
    return d;
}

kit::DialogResource rainGaugeRow() {
    return dialog(181, "", {column(ControlKind::TextField, 1021, "Raingauge Files to Use", GridColumnKind::Text, 60)},
                  extraData({.lengths = "1021 100\r\n"}));
}

}  // namespace

void addRainfileDialogs(kit::Resources& r) {
    addDialogs(r, {rainfileList(), rainfileRow(), createRainfile(), rainGaugeRow()});
}

}  // namespace qavo::resources
