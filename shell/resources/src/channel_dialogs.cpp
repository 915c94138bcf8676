// The channel module editor "Channel Module Parameters" (112) with its pages
// General (116), Inflows (113), Outflows (114) and Wetlands (115), and the
// row templates of their grids: the route grids (117, 118) and the month
// grid (119). The inflow page and its template are the reservoir editor's
// too.

#include "builders.h"
#include "resources/ids/channel_dialogs.h"
#include "resources/resources.h"
#include "route_pages.h"

namespace qavo::resources {

namespace {

using kit::ControlKind;
using kit::GridColumnKind;
namespace cp = dlg::channel_page;
namespace rg = dlg::route_grid;

// Each control with a run-time value has an id of its own, while the captions share kStatic and so
// cannot be told apart by id. The module name is the one field here with a length entry, of 20;
// the file name and the two route counts get no entry from this page.
kit::DialogResource general() {
    return dialog(dlg::kChannelGeneral, "General",
                  {
                      control(ControlKind::Label, kStatic, "Module Name"),
                      control(ControlKind::TextField, cp::kName),
                      control(ControlKind::Label, kStatic, "Module file name"),
                      control(ControlKind::TextField, cp::kFile),
                      control(ControlKind::Label, kStatic, "Number of inflow routes"),
                      control(ControlKind::IntegerField, cp::kInflowCount),
                      control(ControlKind::Label, kStatic, "Number of outflow routes"),
                      control(ControlKind::IntegerField, cp::kOutflowCount),
                      control(ControlKind::CheckBox, cp::kWetlands, "Module has associated wetlands"),
                  },
                  extraData({.lengths = lengthEntry(cp::kName, 20)}));
}

// The 3 in the grid entry must agree with the three columns of routeRow(), which
// addChannelDialogs() registers under kChannelOutflowRow; the 100 is the row count. A column added
// to the template needs the 3 raised with it, and inflowPage() as well, since its template comes
// from the same function.
kit::DialogResource outflows() {
    return dialog(dlg::kChannelOutflows, "Outflows",
                  {
                      control(ControlKind::Grid, rg::kOutflows),
                      control(ControlKind::Label, kStatic, "Primary outflow route"),
                      control(ControlKind::ComboBox, cp::kPrimary),
                  },
                  extraData({.grids = gridEntry(rg::kOutflows, 3, 100, dlg::kChannelOutflowRow)}));
}

kit::DialogResource wetlands() {
    // The range entries of several controls are joined into one string, so each pass appends to it
    // and the finished string goes to extraData() below. The four fields share the bounds 0 and
    // kLargestReal; M.A.P. is not in the list and gets no range entry.
    std::string ranges;
    for (int id : {cp::kBedLoss, cp::kStorage, cp::kArea, cp::kRecharge}) ranges += realRangeEntry(id, "0", kLargestReal);
    // \xB2 and \xB3 are the single Windows-1252 bytes for the superscripts 2 and 3. A hex escape
    // takes in every hex digit after it, so a text going on with a digit or a letter from a to f
    // would have to be split into two literals. In the month grid's entry 12 stands for the months
    // and 2 for the rows, one for each of the two titles.
    return dialog(dlg::kChannelWetlands, "Wetlands",
                  {
                      control(ControlKind::Label, kStatic, "Rainfile:"),
                      control(ControlKind::TextField, cp::kRainfile),
                      control(ControlKind::PushButton, cp::kBrowse, "..."),
                      control(ControlKind::Label, kStatic, "M.A.P. (mm)"),
                      control(ControlKind::RealField, cp::kMap),
                      control(ControlKind::Label, kStatic, "Bed loss"),
                      control(ControlKind::RealField, cp::kBedLoss),
                      control(ControlKind::Label, kStatic, "Wetland storage"),
                      control(ControlKind::RealField, cp::kStorage),
                      control(ControlKind::Label, kStatic, "Area (km\xB2)"),
                      control(ControlKind::RealField, cp::kArea),
                      control(ControlKind::Label, kStatic, "Recharge coefficient"),
                      control(ControlKind::RealField, cp::kRecharge),
                      control(ControlKind::Label, kStatic, "Bed loss and storage are in Million m\xB3"),
                      control(ControlKind::Label, kStatic, "/month"),
                      control(ControlKind::Grid, cp::kMonths),
                  },
                  extraData({.ranges = ranges,
                             .grids = gridEntry(cp::kMonths, 12, 2, dlg::kChannelMonthRow, 75,
                                                {"Evaporation (mm)", "Pan Factor"}),
                             .lengths = lengthEntry(cp::kRainfile, 256)}));
}

}  // namespace

// A route grid's row template: the route, the letter of its given flows and
// its defined-flows file, all shown only.
kit::DialogResource routeRow(int id) {
    // The id is a parameter because two grids use this layout: the inflow grid through kInflowRow
    // and the outflow grid through kChannelOutflowRow. The columns carry kStatic instead of ids,
    // so only their order tells them apart.
    return dialog(id, "",
                  {
                      column(ControlKind::IntegerField, kStatic, "Route", GridColumnKind::Integer, 6),
                      column(ControlKind::TextField, kStatic, "Defined", GridColumnKind::Text, 7),
                      column(ControlKind::TextField, kStatic, "File Name", GridColumnKind::Text, 30),
                  });
}

// The inflow page of the channel and reservoir editors.
kit::DialogResource inflowPage() {
    // Unlike the pages above, this function stands outside the unnamed namespace, so that other
    // source files can link to it. Its grid entry names kInflowRow, which has to be registered too
    // for the grid to have its row template.
    return dialog(dlg::kInflowPage, "Inflows", {control(ControlKind::Grid, rg::kInflows)},
                  extraData({.grids = gridEntry(rg::kInflows, 3, 100, dlg::kInflowRow)}));
}

// Eight dialogs are registered: the editor, its four pages and the three row templates. The editor
// and the grids refer to the others by id only, so a page or template left out of this list would
// still compile. A page's title stands both in its tab entry here and in its own dialog() call,
// and the two have to be changed together.
void addChannelDialogs(kit::Resources& r) {
    addDialogs(r, {
                      moduleEditor(dlg::kChannelEditor, "Channel Module Parameters", dlg::module_editor::kChannelTab,
                                   {{dlg::kChannelGeneral, "General"},
                                    {dlg::kInflowPage, "Inflows"},
                                    {dlg::kChannelOutflows, "Outflows"},
                                    {dlg::kChannelWetlands, "Wetlands"}}),
                      general(),
                      inflowPage(),
                      routeRow(dlg::kInflowRow),
                      outflows(),
                      routeRow(dlg::kChannelOutflowRow),
                      wetlands(),
                      monthRow(dlg::kChannelMonthRow),
                  });
}

}  // namespace qavo::resources
