// The dialogs of the network life cycle: the network header (103), which the
// New command fills and a network file being read shows for confirmation,
// and the Import dialog (104) for a module file; and the network editor (123)
// with its pages "Global" (122), "Module Sequence" (120) and "Summary" (131).

#include "resources/ids/main_window.h"
#include "resources/ids/network_dialogs.h"
#include "builders.h"
#include "resources/resources.h"

namespace qavo::resources {

namespace {

using kit::ControlKind;
using kit::GridColumnKind;

// Name and folders get a length entry (3 and 256), the two years a range entry of 1850 to 2100;
// the starting texts 1920 and 1990 lie inside that range. The page built by globalPage repeats
// these fields, texts and limits under ids of its own, so a limit changed here must be changed
// there as well, or the same network would meet different bounds when created and when edited.
kit::DialogResource networkHeader() {
    return dialog(dlg::kNetworkHeader, "New Network",
                  {
                      control(ControlKind::Label, kStatic, "Network name"),
                      control(ControlKind::TextField, dlg::network_header::kName),
                      control(ControlKind::Label, kStatic, "Data folder"),
                      control(ControlKind::TextField, dlg::network_header::kDataFolder),
                      control(ControlKind::PushButton, dlg::network_header::kDataBrowse, "..."),
                      control(ControlKind::Label, kStatic, "Result folder"),
                      control(ControlKind::TextField, dlg::network_header::kResultFolder),
                      control(ControlKind::PushButton, dlg::network_header::kResultBrowse, "..."),
                      control(ControlKind::Label, kStatic, "Simulation Year Start"),
                      control(ControlKind::SpinField, dlg::network_header::kStartYear, "1920"),
                      control(ControlKind::Label, kStatic, "Simulation Year End"),
                      control(ControlKind::SpinField, dlg::network_header::kEndYear, "1990"),
                      control(ControlKind::DefaultButton, dlg::network_header::kOk, "OK"),
                      control(ControlKind::PushButton, dlg::network_header::kCancel, "Cancel"),
                  },
                  extraData({.ranges = rangeEntry(dlg::network_header::kStartYear, 1850, 2100) +
                                       rangeEntry(dlg::network_header::kEndYear, 1850, 2100),
                             .lengths = lengthEntry(dlg::network_header::kName, 3) +
                                        lengthEntry(dlg::network_header::kDataFolder, 256) +
                                        lengthEntry(dlg::network_header::kResultFolder, 256)}));
}

// The module number may run from 1 to 9999. Its spin field gets no starting text, unlike the years
// of networkHeader, so the number has to be filled in by the code that shows the dialog or by the
// user.
kit::DialogResource importModule() {
    return dialog(dlg::kImport, "Import",
                  {
                      control(ControlKind::Label, kStatic, "Module file"),
                      control(ControlKind::TextField, dlg::import_module::kFile),
                      control(ControlKind::PushButton, dlg::import_module::kBrowse, "..."),
                      control(ControlKind::Label, kStatic, "Module number"),
                      control(ControlKind::SpinField, dlg::import_module::kNumber),
                      control(ControlKind::DefaultButton, dlg::import_module::kOk, "OK"),
                      control(ControlKind::PushButton, dlg::import_module::kCancel, "Cancel"),
                  },
                  extraData({.ranges = rangeEntry(dlg::import_module::kNumber, 1, 9999),
                             .lengths = lengthEntry(dlg::import_module::kFile, 256)}));
}

// A grid whose columns are its own (no row template).
kit::Control gridOf(int id, std::vector<kit::GridColumn> columns) {
    // The columns travel inside the control itself. That is why the pages that use this helper
    // pass 0 as the row template in their grid entry, where the module and rainfile lists pass the
    // id of a row dialog.
    kit::Control c = control(ControlKind::Grid, id);
    c.columns = std::move(columns);
    return c;
}

// A button showing an icon.
kit::Control pictureButton(int id, int iconId) {
    // The icon id is handed over as decimal text in the place where other buttons have their
    // caption; an id of 7 would become "7". A picture button therefore has no caption of its own.
    return control(ControlKind::PictureButton, id, std::to_string(iconId));
}

// The up and down buttons with a white background.
std::string upDownColours() {
    // One string serves both pages with up and down buttons, sequencePage and summaryPage. Each
    // record ends with \r\n, the last one too. The numbers are literals and are not built from the
    // kUp and kDown constants, so renumbering those constants does not reach this text.
    return "1057 256 256 256 255 255 255\r\n1058 256 256 256 255 255 255\r\n";
}

// The frame holds just the tab control and the two closing buttons; the fields are on the pages,
// which the tab entry names by dialog id together with their titles. Each id listed here must
// belong to a page that addNetworkDialogs registers.
kit::DialogResource networkEditor() {
    return dialog(dlg::kNetworkEditor, "Edit the Network",
                  {
                      control(ControlKind::Tab, dlg::network_editor::kTab),
                      control(ControlKind::DefaultButton, dlg::network_editor::kOk, "OK"),
                      control(ControlKind::PushButton, dlg::network_editor::kCancel, "Cancel"),
                  },
                  extraData({.tabs = tabEntry(dlg::network_editor::kTab, dlg::kGlobalPage,
                                              {{dlg::kGlobalPage, "Global"},
                                               {dlg::kSequencePage, "Module Sequence"},
                                               {dlg::kSummaryPage, "Summary"}})}));
}

// The caption is empty since the title "Global" stands in the tab entry of networkEditor, and OK
// and Cancel belong to that frame, not to the page.
kit::DialogResource globalPage() {
    namespace g = dlg::global_page;
    // Range and length entries are joined with +, one entry for each field. A field added to the
    // page has no limit until an entry for its id is added to these strings.
    return dialog(dlg::kGlobalPage, "",
                  {
                      control(ControlKind::Label, kStatic, "Network name"),
                      control(ControlKind::TextField, g::kName),
                      control(ControlKind::Label, kStatic, "Data folder"),
                      control(ControlKind::TextField, g::kDataFolder),
                      control(ControlKind::PushButton, g::kDataBrowse, "..."),
                      control(ControlKind::Label, kStatic, "Result folder"),
                      control(ControlKind::TextField, g::kResultFolder),
                      control(ControlKind::PushButton, g::kResultBrowse, "..."),
                      control(ControlKind::Label, kStatic, "Simulation Year Start"),
                      control(ControlKind::SpinField, g::kStartYear, "1920"),
                      control(ControlKind::Label, kStatic, "Simulation Year End"),
                      control(ControlKind::SpinField, g::kEndYear, "1990"),
                  },
                  extraData({.ranges = rangeEntry(g::kStartYear, 1850, 2100) + rangeEntry(g::kEndYear, 1850, 2100),
                             .lengths = lengthEntry(g::kName, 3) + lengthEntry(g::kDataFolder, 256) +
                                        lengthEntry(g::kResultFolder, 256)}));
}

// The grid has its own two columns, "Module" and "Solve", and the 2 in the grid entry must follow
// that list. There is room for 3000 rows.
kit::DialogResource sequencePage() {
    namespace s = dlg::sequence_page;
    return dialog(dlg::kSequencePage, "",
                  {
                      gridOf(s::kGrid, {kit::GridColumn{"Module", GridColumnKind::Text, 10, true},
                                        kit::GridColumn{"Solve", GridColumnKind::CheckBox, 5, false}}),
                      pictureButton(s::kUp, icon::kUp),
                      pictureButton(s::kDown, icon::kDown),
                      control(ControlKind::Label, kStatic,
                              "To move a module, click on it and press either the up or down button."),
                      control(ControlKind::Label, kStatic, "Only modules with tick marks will be solved."),
                  },
                  extraData({.grids = gridEntry(s::kGrid, 2, 3000, 0), .colours = upDownColours()}));
}

// The alias s stands for summary_page here but for sequence_page in the function above, so
// s::kGrid, s::kUp and s::kDown are different constants although they read alike. The grid has a
// single column, hence the 1 in its entry.
kit::DialogResource summaryPage() {
    namespace s = dlg::summary_page;
    return dialog(dlg::kSummaryPage, "",
                  {
                      control(ControlKind::Label, kStatic, "Routes"),
                      control(ControlKind::ComboBox, s::kRoutes),
                      control(ControlKind::PushButton, s::kAddRoute, "Add"),
                      control(ControlKind::Label, kStatic, "Reservoirs"),
                      control(ControlKind::ComboBox, s::kReservoirs),
                      control(ControlKind::PushButton, s::kAddReservoir, "Add"),
                      control(ControlKind::PushButton, s::kBlankLine, "Blank line"),
                      gridOf(s::kGrid, {kit::GridColumn{"Summary Elements", GridColumnKind::Text, 16, true}}),
                      pictureButton(s::kUp, icon::kUp),
                      pictureButton(s::kDown, icon::kDown),
                      control(ControlKind::PushButton, s::kDelete, "Delete"),
                  },
                  extraData({.grids = gridEntry(s::kGrid, 1, 3000, 0), .colours = upDownColours()}));
}

}  // namespace

// The editor and its pages are separate dialogs linked by id alone. Leaving a page out of this
// list would still compile, but the tab entry would then name a dialog that is not registered
// here.
void addNetworkDialogs(kit::Resources& r) {
    addDialogs(r, {networkHeader(), importModule(), networkEditor(), globalPage(), sequencePage(), summaryPage()});
}

}  // namespace qavo::resources
