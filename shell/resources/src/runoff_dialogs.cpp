// The runoff module editor "Runoff Module Parameters" (143) with its pages
// General (155), Climate (158), Calibration (147), Outflow (156), Paved
// (157) and Afforestation (149), and the row templates of their grids; the
// month grid shares the editors' month template (163).

#include "builders.h"
#include "resources/ids/runoff_dialogs.h"
#include "resources/resources.h"

namespace qavo::resources {

namespace {

using kit::ControlKind;
using kit::GridColumnKind;
namespace rp = dlg::runoff_page;

// Only the module name has a length entry; the catchment area and the route count carry no range,
// so the template does not limit them.
kit::DialogResource general() {
    return dialog(dlg::kRunoffGeneral, "General",
                  {
                      control(ControlKind::Label, kStatic, "Module Name"),
                      control(ControlKind::TextField, rp::kName),
                      control(ControlKind::Label, kStatic, "Module file name"),
                      control(ControlKind::TextField, rp::kFile),
                      control(ControlKind::Label, kStatic, "Catchment area (km\xB2)"),
                      control(ControlKind::RealField, rp::kArea),
                      control(ControlKind::Label, kStatic, "Number of outflow routes"),
                      control(ControlKind::IntegerField, rp::kOutflowCount),
                  },
                  extraData({.lengths = lengthEntry(rp::kName, 20)}));
}

// Laid out like the reservoir's climate page but with the ids of runoff_page. The 12 is the number
// of month columns and the 2 the number of rows, named "Evaporation (mm)" and "Pan Factor".
kit::DialogResource climate() {
    return dialog(dlg::kRunoffClimate, "Climate",
                  {
                      control(ControlKind::Label, kStatic, "Rainfile:"),
                      control(ControlKind::TextField, rp::kRainfile),
                      control(ControlKind::PushButton, rp::kBrowse, "..."),
                      control(ControlKind::Label, kStatic, "M.A.P. (mm)"),
                      control(ControlKind::RealField, rp::kMap),
                      control(ControlKind::Grid, rp::kMonths),
                  },
                  extraData({.grids = gridEntry(rp::kMonths, 12, 2, dlg::kMonthRow, 75, {"Evaporation (mm)", "Pan Factor"}),
                             .lengths = lengthEntry(rp::kRainfile, 256)}));
}

// The page is built from a table instead of a written list, since its controls are regular pairs
// of a name and a real field. A new parameter takes one more pair in the table, and an id in the
// list below if it needs a range.
kit::DialogResource calibration() {
    const std::pair<int, const char*> parameters[] = {
        {rp::kPow, "POW"}, {rp::kSl, "SL"},     {rp::kSt, "ST"},     {rp::kFt, "FT"}, {rp::kGw, "GW"}, {rp::kZmin, "ZMIN"},
        {rp::kZmax, "ZMAX"}, {rp::kPi, "PI"}, {rp::kTl, "TL"}, {rp::kGl, "GL"}, {rp::kR, "R"},
    };
    std::vector<kit::Control> c;
    for (const auto& [id, name] : parameters) {
        c.push_back(control(ControlKind::Label, kStatic, name));
        // The field goes in right after its label, so the two stay next to each other in the
        // control list: "POW", its field, "SL", its field and so on, 22 controls for the 11
        // parameters.
        c.push_back(control(ControlKind::RealField, id));
    }
    std::string ranges;
    // Range entries are strings that can be appended to one another, so the loop builds one value
    // with three entries. POW, SL and ST are bounded below by 0; the other eight parameters get no
    // range entry.
    for (int id : {rp::kPow, rp::kSl, rp::kSt}) ranges += realRangeEntry(id, "0", kLargestReal);
    return dialog(dlg::kRunoffCalibration, "Calibration", std::move(c), extraData({.ranges = ranges}));
}

// The 2 is the column count of outflowRow(): a route and its percentage of the flow. The
// reservoir's outflow grid has 3 columns and uses another row template.
kit::DialogResource outflow() {
    return dialog(dlg::kRunoffOutflow, "Outflow", {control(ControlKind::Grid, rp::kOutflows)},
                  extraData({.grids = gridEntry(rp::kOutflows, 2, 100, dlg::kRunoffOutflowRow)}));
}

kit::DialogResource outflowRow() {
    return dialog(dlg::kRunoffOutflowRow, "",
                  {
                      column(ControlKind::IntegerField, kStatic, "Route", GridColumnKind::Integer, 6),
                      column(ControlKind::RealField, kStatic, "Percentage Flow", GridColumnKind::Real, 10, false),
                  });
}

// A year table page: the year and value of a pair with "Add" and "Delete"
// in a group, the table below.
kit::DialogResource yearTable(int id, std::string caption, std::string group, std::string valueLabel, int table,
                              int rowTemplate) {
    // Paved and Afforestation share the ids of the year, the value, "Add" and "Delete"; only the
    // page id, the table id and the row template differ, so a handler must know which page it
    // serves. The group ends at 5 + 48 = 53, and the buttons at 32 + 14 = 46 stay inside it. Each
    // string is moved from once, so none is read after it has been given away.
    return dialog(id, std::move(caption),
                  {
                      placed(control(ControlKind::GroupBox, kStatic, std::move(group)), 5, 5, 280, 48),
                      placed(control(ControlKind::Label, kStatic, "Year"), 12, 18, 70, 10),
                      placed(control(ControlKind::SpinField, rp::kYear), 90, 16, 50, 12),
                      placed(control(ControlKind::Label, kStatic, std::move(valueLabel)), 12, 34, 70, 10),
                      placed(control(ControlKind::RealField, rp::kValue), 90, 32, 50, 12),
                      placed(control(ControlKind::PushButton, rp::kAdd, "Add"), 150, 32, 40, 14),
                      placed(control(ControlKind::PushButton, rp::kDelete, "Delete"), 200, 32, 40, 14),
                      control(ControlKind::Grid, table),
                  },
                  extraData({.grids = gridEntry(table, 2, 100, rowTemplate)}));
}

// The year and one value make up the 2 columns that yearTable() states in its grid entry.
kit::DialogResource yearRow(int id, std::string valueHeading) {
    return dialog(id, "",
                  {
                      column(ControlKind::IntegerField, kStatic, "Year", GridColumnKind::Integer, 6),
                      column(ControlKind::RealField, kStatic, std::move(valueHeading), GridColumnKind::Real, 18),
                  });
}

}  // namespace

void addRunoffDialogs(kit::Resources& r) {
    // Each yearTable() needs a yearRow() with the id passed as its last argument, and the value
    // label and the column heading are meant to read alike, such as "Paved / Total Area" in both.
    // The ids in the tab list must be those the page builders use, since the editor finds its
    // pages by id.
    addDialogs(r, {
                      moduleEditor(dlg::kRunoffEditor, "Runoff Module Parameters", dlg::module_editor::kRunoffTab,
                                   {{dlg::kRunoffGeneral, "General"},
                                    {dlg::kRunoffClimate, "Climate"},
                                    {dlg::kRunoffCalibration, "Calibration"},
                                    {dlg::kRunoffOutflow, "Outflow"},
                                    {dlg::kRunoffPaved, "Paved"},
                                    {dlg::kRunoffAfforestation, "Afforestation"}}),
                      general(),
                      climate(),
                      calibration(),
                      outflow(),
                      outflowRow(),
                      yearTable(dlg::kRunoffPaved, "Paved", "Paved area as proportion of catchment area",
                                "Paved / Total Area", rp::kPavedTable, dlg::kRunoffPavedRow),
                      yearRow(dlg::kRunoffPavedRow, "Paved / Total Area"),
                      yearTable(dlg::kRunoffAfforestation, "Afforestation", "Afforested area",
                                "Area (km\xB2)", rp::kAfforestationTable, dlg::kRunoffAfforestationRow),
                      yearRow(dlg::kRunoffAfforestationRow, "Area (km\xB2)"),
                  });
}

}  // namespace qavo::resources
