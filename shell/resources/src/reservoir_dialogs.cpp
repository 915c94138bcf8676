// The dialogs of the reservoir family: "Save Reservoir Storages" (161), and
// the reservoir module editor "Reservoir Module Parameters" (151) with its
// pages General (152), Climate (162), Inflow (113, the channel editor's),
// Outflow (169), Storage (171) and Restrictions (154), and the row templates
// of their grids: the months (163), the outflow routes (170), the curve
// (159) and the restrictions (167).

#include "resources/ids/reservoir_dialogs.h"
#include "builders.h"
#include "resources/resources.h"
#include "route_pages.h"

namespace qavo::resources {

namespace {

using kit::ControlKind;
using kit::GridColumnKind;
namespace vp = dlg::reservoir_page;
namespace rg = dlg::route_grid;

// Labels with fixed text share the id kStatic, while the combo box, the text field and the buttons
// have ids of their own by which a handler can reach them. No extraData() is passed, so the
// template itself sets no range or length for these fields.
kit::DialogResource saveReservoirStorages() {
    return dialog(dlg::kSaveStorages, "Save Reservoir Storages",
                  {
                      control(ControlKind::Label, kStatic, "Reservoir"),
                      control(ControlKind::ComboBox, dlg::storages::kReservoir),
                      control(ControlKind::Label, kStatic, "File Name"),
                      control(ControlKind::TextField, dlg::storages::kFile),
                      control(ControlKind::DefaultButton, dlg::storages::kOk, "OK"),
                      control(ControlKind::PushButton, dlg::storages::kCancel, "Cancel"),
                  });
}

// The names general, climate and outflow are also used in runoff_dialogs.cpp, in the same
// namespace qavo::resources. The unnamed namespace keeps each file's functions to itself; moved
// out of it, the two general() definitions would clash at link time.
kit::DialogResource general() {
    // The starting storage may run from 0 to kLargestReal, so a negative value is out of range.
    // The module name is held to 20 characters, the same length the route pages set for the module
    // names typed there. The designators must stand in the order in which the members are
    // declared, here checks, ranges, lengths; C++20 rejects them in another order.
    return dialog(dlg::kReservoirGeneral, "General",
                  {
                      control(ControlKind::Label, kStatic, "Module Name"),
                      control(ControlKind::TextField, vp::kName),
                      control(ControlKind::Label, kStatic, "Module file name"),
                      control(ControlKind::TextField, vp::kFile),
                      control(ControlKind::Label, kStatic, "Number of inflow routes"),
                      control(ControlKind::IntegerField, vp::kInflowCount),
                      control(ControlKind::Label, kStatic, "Number of outflow routes"),
                      control(ControlKind::IntegerField, vp::kOutflowCount),
                      control(ControlKind::CheckBox, vp::kDefaultStorage, "Use default initial storage"),
                      control(ControlKind::Label, kStatic, "Starting Storage (million m\xB3)"),
                      control(ControlKind::RealField, vp::kStartingStorage),
                  },
                  extraData({.checks = checkEntry(vp::kDefaultStorage, 1),
                             .ranges = realRangeEntry(vp::kStartingStorage, "0", kLargestReal),
                             .lengths = lengthEntry(vp::kName, 20)}));
}

// The grid entry gives the column count before the row count: 12 months across and 2 rows, which
// the two texts name. A third row of monthly values would need both the 2 and the list of texts
// changed.
kit::DialogResource climate() {
    return dialog(dlg::kReservoirClimate, "Climate",
                  {
                      control(ControlKind::Label, kStatic, "Rainfile:"),
                      control(ControlKind::TextField, vp::kRainfile),
                      control(ControlKind::PushButton, vp::kBrowse, "..."),
                      control(ControlKind::Label, kStatic, "M.A.P. (mm)"),
                      control(ControlKind::RealField, vp::kMap),
                      control(ControlKind::Grid, vp::kMonths),
                  },
                  extraData({.grids = gridEntry(vp::kMonths, 12, 2, dlg::kReservoirMonthRow, 75,
                                                {"Evaporation (mm)", "Pan Factor"}),
                             .lengths = lengthEntry(vp::kRainfile, 256)}));
}

// The 3 has to agree with the columns of routeRow(): the route, the letter of its given flows and
// its defined-flows file. The grid's id comes from route_grid, not from reservoir_page, because
// route grids are shared with the channel editor.
kit::DialogResource outflow() {
    return dialog(dlg::kReservoirOutflow, "Outflow",
                  {
                      control(ControlKind::Grid, rg::kOutflows),
                      control(ControlKind::Label, kStatic, "Spillage route"),
                      control(ControlKind::ComboBox, vp::kSpillage),
                  },
                  extraData({.grids = gridEntry(rg::kOutflows, 3, 100, dlg::kReservoirOutflowRow)}));
}

// The year, area and volume fields edit one triplet of the grid below them, whose columns
// curveRow() lists in the same order. Both real fields start their range at 0; the power has no
// range entry.
kit::DialogResource storage() {
    // The numbers in placed() are x, y, width and height. The two groups lie side by side: the
    // first ends at 5 + 250 = 255 and "Delete" begins at 260, both ending at 5 + 82 = 87. A
    // control that is moved or enlarged has to stay inside its group, as "Add" does with 66 + 14 =
    // 80. The help text is split by hand into labels 10 high, one line each, so longer wording
    // needs a new split. The grid and the power field are not given positions here.
    return dialog(
        dlg::kReservoirStorage, "Storage",
        {
            placed(control(ControlKind::GroupBox, kStatic, ""), 5, 5, 250, 82),
            placed(control(ControlKind::Label, kStatic,
                           "To add or change a year/area/volume triplet, fill in the fields"),
                   12, 16, 235, 10),
            placed(control(ControlKind::Label, kStatic, "and press the 'Add' button."), 12, 26, 235, 10),
            placed(control(ControlKind::Label, kStatic, "Year"), 12, 40, 70, 10),
            placed(control(ControlKind::SpinField, vp::kYear, "1900"), 90, 38, 50, 12),
            placed(control(ControlKind::Label, kStatic, "Area (km\xB2)"), 12, 54, 70, 10),
            placed(control(ControlKind::RealField, vp::kArea), 90, 52, 50, 12),
            placed(control(ControlKind::Label, kStatic, "Volume (million m\xB3)"), 12, 68, 70, 10),
            placed(control(ControlKind::RealField, vp::kVolume), 90, 66, 50, 12),
            placed(control(ControlKind::PushButton, vp::kAdd, "Add"), 150, 66, 40, 14),
            placed(control(ControlKind::GroupBox, kStatic, "Delete"), 260, 5, 80, 82),
            placed(control(ControlKind::Label, kStatic, "To delete a triplet"), 266, 16, 70, 10),
            placed(control(ControlKind::Label, kStatic, "click on one and"), 266, 26, 70, 10),
            placed(control(ControlKind::Label, kStatic, "press Delete"), 266, 36, 70, 10),
            placed(control(ControlKind::PushButton, vp::kDelete, "Delete"), 270, 66, 50, 14),
            control(ControlKind::Grid, vp::kCurve),
            control(ControlKind::Label, kStatic, "Power for the Volume / Area curve"),
            control(ControlKind::RealField, vp::kPower),
        },
        extraData({.ranges = realRangeEntry(vp::kArea, "0", kLargestReal) +
                             realRangeEntry(vp::kVolume, "0", kLargestReal),
                   .grids = gridEntry(vp::kCurve, 3, 100, dlg::kCurveRow)}));
}

// Its three columns must agree with the 3 in the grid entry of storage(). In "km\xB2" the escape
// is a single byte that ends at the closing bracket; a hex digit right after it would be read as
// part of the escape.
kit::DialogResource curveRow() {
    return dialog(dlg::kCurveRow, "",
                  {
                      column(ControlKind::IntegerField, kStatic, "Year", GridColumnKind::Integer, 6),
                      column(ControlKind::RealField, kStatic, "Area (km\xB2)", GridColumnKind::Real, 10),
                      column(ControlKind::RealField, kStatic, "Volume", GridColumnKind::Real, 10),
                  });
}

// The labels state the rule that the grid's values feed. For a row with storage 20 and factor 0.5,
// a monthly abstraction of 4 becomes 4 * 0.5 = 2 once the storage is below 20.
kit::DialogResource restrictions() {
    return dialog(
        dlg::kReservoirRestrictions, "Restrictions",
        {
            control(ControlKind::Label, kStatic, "Water restrictions"),
            control(ControlKind::Label, kStatic,
                    "If you have specified Monthly Defined abstractions, you may impose water"),
            control(ControlKind::Label, kStatic,
                    "restrictions by filling in the minimum storage and the restriction factor here."),
            control(ControlKind::Label, kStatic,
                    "Once the storage falls below the specified storage, the abstraction will"),
            control(ControlKind::Label, kStatic,
                    "be adjusted to the specified abstraction times the restriction factor."),
            control(ControlKind::Grid, vp::kRestrictions),
        },
        extraData({.grids = gridEntry(vp::kRestrictions, 3, 100, dlg::kRestrictionRow)}));
}

// One row holds the restriction of one route, and the three columns match the 3 in the grid entry
// of restrictions().
kit::DialogResource restrictionRow() {
    return dialog(dlg::kRestrictionRow, "",
                  {
                      column(ControlKind::IntegerField, kStatic, "Route", GridColumnKind::Integer, 6),
                      column(ControlKind::RealField, kStatic, "Storage", GridColumnKind::Real, 10, false),
                      column(ControlKind::RealField, kStatic, "Restr. Factor", GridColumnKind::Real, 10, false),
                  });
}

}  // namespace

void addReservoirDialogs(kit::Resources& r) {
    // Tabs and grids refer to their pages and row templates by id, so a template left out of this
    // list would leave its tab or grid pointing at nothing. The Inflow page has a tab but no
    // builder in the list, because it is the channel editor's page, shared through its id. The
    // captions in the tab list repeat those of the page dialogs, so a renamed page needs both
    // changed.
    addDialogs(r, {
                      saveReservoirStorages(),
                      moduleEditor(dlg::kReservoirEditor, "Reservoir Module Parameters",
                                   dlg::module_editor::kReservoirTab,
                                   {{dlg::kReservoirGeneral, "General"},
                                    {dlg::kReservoirClimate, "Climate"},
                                    {dlg::kInflowPage, "Inflow"},
                                    {dlg::kReservoirOutflow, "Outflow"},
                                    {dlg::kReservoirStorage, "Storage"},
                                    {dlg::kReservoirRestrictions, "Restrictions"}}),
                      general(),
                      climate(),
                      outflow(),
                      routeRow(dlg::kReservoirOutflowRow),
                      storage(),
                      curveRow(),
                      restrictions(),
                      restrictionRow(),
                  });
}

}  // namespace qavo::resources
