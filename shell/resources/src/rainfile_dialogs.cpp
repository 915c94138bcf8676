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

// The grid entry asks for three columns and 3000 rows and names rainfileRow's dialog as the
// template, so the 3 must match the columns built there. Unlike the module lists, this dialog has
// no label for an empty list.
kit::DialogResource rainfileList() {
    return dialog(dlg::kRainfileList, "Rainfiles",
                  {
                      control(ControlKind::Grid, dlg::rainfile_list::kGrid),
                      control(ControlKind::DefaultButton, dlg::rainfile_list::kOk, "OK"),
                  },
                  extraData({.grids = gridEntry(dlg::rainfile_list::kGrid, 3, 3000, dlg::kRainfileRow)}));
}

// The order of the controls is the order of the columns. The station name has a length entry of
// 20, the same number its column is given; the two should be changed together.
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

// Every control here is placed by hand as x, y, width, height. The input rows are 17 units apart,
// with fields at y 7, 24, 41, 58 and 75 and labels 2 units lower: a label of height 8 is then
// centred on a field of height 12. The grid starts at 94, just below the last row, so another
// input row means moving the grid, the buttons under it and the dialog height.
kit::DialogResource createRainfile() {
    namespace c = dlg::create_rainfile;
    // No Plot is the starting choice: it passes true as the first radio button, and the check
    // entries give it 1 and the other two an explicit 0. The list holds at most 12 rows of one
    // column, which must match rainGaugeRow.
    kit::DialogResource d = dialog(
        dlg::kCreateRainfile, "Create a QAVO 2000 Rainfile",
        {
            placed(control(ControlKind::Label, 0, "Gauge Code"), 7, 9, 60, 8),
            placed(control(ControlKind::TextField, c::kCode), 72, 7, 40, 12),
            placed(control(ControlKind::Label, 0, "For time period"), 7, 26, 60, 8),
            placed(control(ControlKind::SpinField, c::kStartYear, "1920"), 72, 24, 40, 12),
            placed(control(ControlKind::Label, 0, "To:"), 120, 26, 15, 8),
            placed(control(ControlKind::SpinField, c::kEndYear, "1980"), 137, 24, 40, 12),
            placed(control(ControlKind::Label, 0, "Rainfall file"), 7, 43, 60, 8),
            placed(control(ControlKind::TextField, c::kRainfile, "The QAVO2000 rainfall file to create"), 72, 41, 180, 12),
            placed(control(ControlKind::PushButton, c::kChooseRainfile, "..."), 254, 41, 14, 12),
            placed(control(ControlKind::Label, 0, "Report file"), 7, 60, 60, 8),
            placed(control(ControlKind::TextField, c::kReport, "The report file with statistics"), 72, 58, 180, 12),
            placed(control(ControlKind::PushButton, c::kChooseReport, "..."), 254, 58, 14, 12),
            placed(control(ControlKind::PushButton, c::kPrint, "Print"), 272, 58, 50, 12),
            placed(control(ControlKind::Label, 0, "Raingauge file"), 7, 77, 60, 8),
            placed(control(ControlKind::TextField, c::kGauge, "Weather bureau rainfall file"), 72, 75, 180, 12),
            placed(control(ControlKind::PushButton, c::kChooseGauge, "..."), 254, 75, 14, 12),
            placed(control(ControlKind::PushButton, c::kAdd, "Add------->>"), 272, 75, 50, 12),
            placed(control(ControlKind::Grid, c::kList), 7, 94, 315, 95),
            placed(control(ControlKind::GroupBox, c::kPlotBox, "Plot"), 330, 5, 85, 88),
            placed(control(ControlKind::RadioButton, c::kNoPlot, "No Plot", true), 336, 17, 75, 10),
            placed(control(ControlKind::RadioButton, c::kGeographic, "Geographic Plot"), 336, 29, 75, 10),
            placed(control(ControlKind::RadioButton, c::kTemporal, "Temporal distribution plot"), 336, 41, 75, 10),
            placed(control(ControlKind::PushButton, c::kScreen, "Screen"), 336, 70, 35, 14),
            placed(control(ControlKind::PushButton, c::kPrinter, "Printer"), 375, 70, 35, 14),
            placed(control(ControlKind::GroupBox, c::kDeleteBox, "Delete"), 330, 98, 85, 72),
            placed(control(ControlKind::Label, c::kDeleteLine1, "To remove a file from"), 336, 110, 75, 8),
            placed(control(ControlKind::Label, c::kDeleteLine2, "'Input Files to Use', click"), 336, 120, 75, 8),
            placed(control(ControlKind::Label, c::kDeleteLine3, "on it and press 'Delete'."), 336, 130, 75, 8),
            placed(control(ControlKind::PushButton, c::kDelete, "Delete"), 352, 148, 40, 14),
            placed(control(ControlKind::DefaultButton, c::kCalculate, "Calculate"), 290, 194, 60, 14),
            placed(control(ControlKind::PushButton, c::kClose, "Close"), 355, 194, 60, 14),
        },
        extraData({.checks = checkEntry(c::kNoPlot, 1) + checkEntry(c::kGeographic, 0) + checkEntry(c::kTemporal, 0),
                   .ranges = rangeEntry(c::kStartYear, 1800, 2100) + rangeEntry(c::kEndYear, 1800, 2100),
                   .grids = gridEntry(c::kList, 1, 12, dlg::kRainGaugeRow),
                   .lengths = lengthEntry(c::kCode, 6) + lengthEntry(c::kRainfile, 100) + lengthEntry(c::kReport, 100) +
                              lengthEntry(c::kGauge, 100)}));
    // The size is set after the call and has to follow the placements. The rightmost controls end
    // at 355 + 60 = 415, and 7 more give 422, the same margin as on the left.
    d.width = 422;
    // The bottom buttons end at 194 + 14 = 208, which leaves 6 units below them.
    d.height = 214;
    return d;
}

// The template has one column, as the grid entry for c::kList says. Its length of 100 equals that
// of the gauge file field in createRainfile, so a name that fits the field also fits a row.
kit::DialogResource rainGaugeRow() {
    return dialog(dlg::kRainGaugeRow, "",
                  {column(ControlKind::TextField, dlg::rain_gauge_row::kFile, "Raingauge Files to Use",
                          GridColumnKind::Text, 60)},
                  extraData({.lengths = lengthEntry(dlg::rain_gauge_row::kFile, 100)}));
}

}  // namespace

// Both lists find their row template by id, so each is registered together with its own:
// rainfileRow for the rainfile list, rainGaugeRow for the generator.
void addRainfileDialogs(kit::Resources& r) {
    addDialogs(r, {rainfileList(), rainfileRow(), createRainfile(), rainGaugeRow()});
}

}  // namespace qavo::resources
