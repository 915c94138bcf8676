// The irrigation module editor "Irrigation Module Parameters" (160) with its
// pages General (179), Climate (164), Area (165) and Crops (173), and the
// row templates of their grids: the months of the climate (175) and of the
// crops (176), and the year/area table (177).

#include "builders.h"
#include "resources/ids/irrigation_dialogs.h"
#include "resources/resources.h"

namespace qavo::resources {

namespace {

using kit::ControlKind;
using kit::GridColumnKind;
namespace ip = dlg::irrigation_page;

// The first eight controls leave their position to dialog(), but the last three are placed by hand
// to share one row: the caption ends at 110, the field runs from 115 to 165 and the percent sign
// starts at 170. The field is 12 high and starts at 68, the captions are 10 high and start at 70,
// so all three end at 80. These numbers are fixed and do not follow when a row is added above.
kit::DialogResource general() {
    return dialog(dlg::kIrrigationGeneral, "General",
                  {
                      control(ControlKind::Label, kStatic, "Module Name"),
                      control(ControlKind::TextField, ip::kName),
                      control(ControlKind::Label, kStatic, "Module file name"),
                      control(ControlKind::TextField, ip::kFile),
                      control(ControlKind::Label, kStatic, "Abstraction Route"),
                      control(ControlKind::IntegerField, ip::kAbstraction),
                      control(ControlKind::Label, kStatic, "Return Flow Route"),
                      control(ControlKind::IntegerField, ip::kReturn),
                      placed(control(ControlKind::Label, kStatic, "Return flow / Abstraction flow"), 10, 70, 100, 10),
                      placed(control(ControlKind::RealField, ip::kPercentage), 115, 68, 50, 12),
                      placed(control(ControlKind::Label, kStatic, "%"), 170, 70, 10, 10),
                  },
                  extraData({.lengths = lengthEntry(ip::kName, 20)}));
}

// The month grid has the same shape as the one on the channel editor's wetlands page: 12 months
// across and two titled rows. It uses a template id of its own, kIrrigationMonthRow, which
// addIrrigationDialogs() fills through monthRow(). The rainfile's limit of 256 leaves room for a
// full path, whereas the module name on the General page is held to 20.
kit::DialogResource climate() {
    return dialog(dlg::kIrrigationClimate, "Climate",
                  {
                      control(ControlKind::Label, kStatic, "Rainfile:"),
                      control(ControlKind::TextField, ip::kRainfile),
                      control(ControlKind::PushButton, ip::kBrowse, "..."),
                      control(ControlKind::Label, kStatic, "M.A.P. (mm)"),
                      control(ControlKind::RealField, ip::kMap),
                      control(ControlKind::Grid, ip::kMonths),
                  },
                  extraData({.grids = gridEntry(ip::kMonths, 12, 2, dlg::kIrrigationMonthRow, 75,
                                                {"Evaporation (mm)", "Pan Factor"}),
                             .lengths = lengthEntry(ip::kRainfile, 256)}));
}

// All controls but the grid are placed by hand, in two group boxes side by side: x 5 to 235 for
// adding and 240 to 320 for deleting, both from y 5 to 67. What belongs to a box must stay inside
// these limits; the Add button, for example, ends at 180 and 60, the Delete button at 300 and 62.
// The hint in the narrow box is cut into three captions 10 apart, which have to keep their order
// to read as a sentence.
kit::DialogResource area() {
    return dialog(
        dlg::kIrrigationArea, "Area",
        {
            placed(control(ControlKind::GroupBox, kStatic, "Irrigation area."), 5, 5, 230, 62),
            placed(control(ControlKind::Label, kStatic,
                           "To add or change a year/area pair, fill in the fields and press Add."),
                   12, 16, 215, 10),
            placed(control(ControlKind::Label, kStatic, "Year"), 12, 32, 60, 10),
            placed(control(ControlKind::SpinField, ip::kYear, "1900"), 80, 30, 50, 12),
            placed(control(ControlKind::Label, kStatic, "Area (km\xB2)"), 12, 48, 60, 10),
            placed(control(ControlKind::RealField, ip::kArea), 80, 46, 50, 12),
            placed(control(ControlKind::PushButton, ip::kAdd, "Add"), 140, 46, 40, 14),
            placed(control(ControlKind::GroupBox, kStatic, "Delete"), 240, 5, 80, 62),
            placed(control(ControlKind::Label, kStatic, "To delete a pair"), 246, 16, 70, 10),
            placed(control(ControlKind::Label, kStatic, "click on one and"), 246, 26, 70, 10),
            placed(control(ControlKind::Label, kStatic, "press Delete"), 246, 36, 70, 10),
            placed(control(ControlKind::PushButton, ip::kDelete, "Delete"), 250, 48, 50, 14),
            control(ControlKind::Grid, ip::kTable),
        },
        extraData({.grids = gridEntry(ip::kTable, 2, 100, dlg::kIrrigationPairRow)}));
}

// The row template of the table in area(). Its two columns must match the 2 in that grid entry,
// and its id the one named there. Year is an integer column and area a real one, as are the spin
// field and the real field from which a pair is entered.
kit::DialogResource pairRow() {
    return dialog(dlg::kIrrigationPairRow, "",
                  {
                      column(ControlKind::IntegerField, kStatic, "Year", GridColumnKind::Integer, 6),
                      column(ControlKind::RealField, kStatic, "Area (km\xB2)", GridColumnKind::Real, 10),
                  });
}

// The explanation of the P-Index runs over two captions, breaking after "irrigated in a", so
// nothing may be put between them. The two row titles of the grid need the 2 before them: a third
// monthly factor would mean a third title and a 3. The allocation may be any value from 0 up to
// kLargestReal.
kit::DialogResource crops() {
    return dialog(
        dlg::kIrrigationCrops, "Crops",
        {
            control(ControlKind::Label, kStatic, "Max. annual irrigation allocation (mm)"),
            control(ControlKind::RealField, ip::kAllocation),
            control(ControlKind::Label, kStatic,
                    "P-Index is the proportion of the total irrigated land that is irrigated in a"),
            control(ControlKind::Label, kStatic, "particular month."),
            control(ControlKind::Label, kStatic, "Eff. Rain factor are the monthly effective rainfall factors"),
            control(ControlKind::Grid, ip::kCrops),
        },
        extraData({.ranges = realRangeEntry(ip::kAllocation, "0", kLargestReal),
                   .grids = gridEntry(ip::kCrops, 12, 2, dlg::kCropsRow, 75, {"P-Index", "Eff. Rain factor"})}));
}

}  // namespace

// Two month templates are registered although monthRow() makes both: the climate grid looks for
// kIrrigationMonthRow and the crop grid for kCropsRow, so each can be changed without touching the
// other.
void addIrrigationDialogs(kit::Resources& r) {
    // The tabs stand in the order of this inner list, and the order of the dialogs after the
    // editor need not be the same. Each tab's id has to be that of a page registered below, and
    // its title repeats the page's own.
    addDialogs(r, {
                      moduleEditor(dlg::kIrrigationEditor, "Irrigation Module Parameters",
                                   dlg::module_editor::kIrrigationTab,
                                   {{dlg::kIrrigationGeneral, "General"},
                                    {dlg::kIrrigationClimate, "Climate"},
                                    {dlg::kIrrigationArea, "Area"},
                                    {dlg::kIrrigationCrops, "Crops"}}),
                      general(),
                      climate(),
                      monthRow(dlg::kIrrigationMonthRow),
                      area(),
                      pairRow(),
                      crops(),
                      monthRow(dlg::kCropsRow),
                  });
}

}  // namespace qavo::resources
