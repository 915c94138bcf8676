// The main window's resources: menu 30001 with its popup ids, the six toolbar
// strips, the tooltips, the icons, and the About and credits dialogs.

#include <stdexcept>

#include "builders.h"
#include "pictograms.h"
#include "resources/ids/main_window.h"
#include "resources/resources.h"

namespace qavo::resources {

namespace {

using kit::MenuItem;

// The popups get no ids here, only texts. popupTable() names them by their position, so the order
// of the entries in this function, separators included, is tied to the paths there, and the two
// must be changed together.
kit::Menu mainMenu() {
    // These short helpers keep the tree below readable. An entry is enabled unless the last
    // argument says otherwise.
    const auto item = [](int id, const char* text, bool greyed = false) { return MenuItem::item(id, text, greyed); };
    const auto popup = [](const char* text, std::vector<MenuItem> children, bool greyed = false) {
        // The children come in by value and are moved on, which spares a second copy of a whole
        // subtree at each level of nesting.
        return MenuItem::popup(text, std::move(children), greyed);
    };
    const auto separator = [] { return MenuItem::separator(); };
    // This gives the bare flag a name at the end of a call. The lambda parameters of the same name
    // above are separate from it and default to false.
    constexpr bool greyed = true;

    kit::Menu menu;
    // The variable has the same name as the namespace, but a name before :: is looked up among
    // namespaces and types only, so menu::kMain still means the constant.
    menu.id = menu::kMain;
    // The greyed flags describe the state with no network open: New and Open are enabled, Close is
    // not. Where nothing in a popup can be used yet, the popup itself is greyed and its items are
    // left alone, as with Add New and Run. Print and Edit stay open because some of their items,
    // such as Any file, need no network, so there the others are greyed one by one. An & marks the
    // next character as the access key.
    menu.bar = {
        popup("&File",
              {
                  item(cmd::kNewNetwork, "&New Network"),
                  item(cmd::kOpenNetwork, "&Open Network"),
                  separator(),
                  popup("&Add New",
                        {
                            item(cmd::kAddRunoff, "&Runoff Module"),
                            item(cmd::kAddChannel, "&Channel Module"),
                            item(cmd::kAddIrrigation, "&Irrigation Module"),
                            item(cmd::kAddReservoir, "R&eservoir Module"),
                            item(cmd::kAddRoute, "R&oute"),
                            item(cmd::kAddStation, "&Gauging station"),
                        },
                        greyed),
                  popup("&Import",
                        {
                            item(cmd::kImportRunoff, "&Runoff Module"),
                            item(cmd::kImportChannel, "&Channel Module"),
                            item(cmd::kImportIrrigation, "&Irrigation Module"),
                            item(cmd::kImportReservoir, "R&eservoir Module"),
                        },
                        greyed),
                  separator(),
                  item(cmd::kCreateRainfile, "C&reate Rainfile"),
                  separator(),
                  popup("&Delete",
                        {
                            item(cmd::kDeleteRunoff, "&Runoff Module"),
                            item(cmd::kDeleteChannel, "&Channel Module"),
                            item(cmd::kDeleteIrrigation, "&Irrigation Module"),
                            item(cmd::kDeleteReservoir, "R&eservoir Module"),
                            item(cmd::kDeleteRoute, "R&oute"),
                            item(cmd::kDeleteStation, "&Gauging Station"),
                        },
                        greyed),
                  separator(),
                  popup("&Save",
                        {
                            item(cmd::kSaveNetwork, "&Network"),
                            item(cmd::kSaveRouteFlows, "&Route Flows"),
                            item(cmd::kSaveStorages, "R&eservoir storages"),
                            item(cmd::kSaveStatistics, "&Statistics"),
                        },
                        greyed),
                  item(cmd::kCloseNetwork, "&Close Network", greyed),
                  separator(),
                  popup("&Print",
                        {
                            item(cmd::kPrintNetwork, "&Network", greyed),
                            item(cmd::kPrintRunoff, "&Runoff Module", greyed),
                            item(cmd::kPrintChannel, "&Channel Module", greyed),
                            item(cmd::kPrintIrrigation, "&Irrigation Module", greyed),
                            item(cmd::kPrintReservoir, "R&eservoir Module", greyed),
                            separator(),
                            item(cmd::kPrintErrors, "&Simulation Errors"),
                            item(cmd::kPrintSummary, "S&ummary"),
                            item(cmd::kPrintStatistics, "S&tatistics", greyed),
                            item(cmd::kPrintAnyFile, "&Any file"),
                        }),
                  item(cmd::kExit, "E&xit QAVO2000"),
              }),
        popup("&Edit",
              {
                  item(cmd::kEditNetwork, "&Network", greyed),
                  item(cmd::kEditRunoff, "&Runoff Modules", greyed),
                  item(cmd::kEditChannel, "&Channel Modules", greyed),
                  item(cmd::kEditIrrigation, "&Irrigation Modules", greyed),
                  item(cmd::kEditReservoir, "R&eservoir Modules", greyed),
                  item(cmd::kEditRoutes, "R&outes", greyed),
                  item(cmd::kEditStations, "&Gauging Stations", greyed),
                  separator(),
                  item(cmd::kEditAnyFile, "&Any File"),
              }),
        popup("&View",
              {
                  item(cmd::kViewRunoff, "&Runoff Modules"),
                  item(cmd::kViewChannel, "&Channel Modules"),
                  item(cmd::kViewIrrigation, "&Irrigation Modules"),
                  item(cmd::kViewReservoir, "&Reservoir Modules"),
                  item(cmd::kViewRainfiles, "R&ainfiles"),
                  item(cmd::kViewRoutes, "R&outes"),
                  item(cmd::kViewStations, "&Gauging Stations"),
                  separator(),
                  item(cmd::kViewStatistics, "S&tatistics"),
                  separator(),
                  item(cmd::kViewErrors, "&Simulation Errors"),
                  item(cmd::kViewSummary, "S&ummary File"),
                  item(cmd::kViewAnyFile, "&Any File"),
              },
              greyed),
        popup("&Run",
              {
                  item(cmd::kModuleCheck, "&Module Check"),
                  item(cmd::kConnectivityCheck, "&Connectivity Check"),
                  item(cmd::kRunSimulation, "&Simulation"),
              },
              greyed),
        popup("&Plot",
              {
                  popup("&Hardcopy Options",
                        {
                            item(cmd::kSavePlotOptions, "&Save Plot Options"),
                            item(cmd::kLoadPlotOptions, "&Load Plot Options"),
                            item(cmd::kDevices, "D&evices"),
                            popup("&Drivers",
                                  {
                                      item(cmd::kDriverHpgl, "&HP-GL"),
                                      item(cmd::kDriverPostScript, "&PostScript"),
                                      item(cmd::kDriverAcornDraw, "&Acorn Draw format"),
                                      item(cmd::kDriverPcl, "HP PCL/&Epson/IBM"),
                                      item(cmd::kDriverTek, "&Tek 4014/DEC LN03+"),
                                      item(cmd::kDriverBitImage, "&BMP/PCX bit image"),
                                      item(cmd::kDriverLotusPic, "&Lotus PIC format"),
                                      item(cmd::kDriverDxf, "AutoCAD &DXF format"),
                                      item(cmd::kDriverCgm, "&CGM format"),
                                      item(cmd::kDriverPrintManager, "&Windows Print Manager"),
                                      item(cmd::kDriverMetafile, "Windows &Metafile"),
                                      item(cmd::kDriverHpgl2, "HP-GL/&2"),
                                  }),
                            item(cmd::kDriverOptions, "Driver &Options"),
                            popup("&Units",
                                  {
                                      item(cmd::kUnitPoints, "&Points"),
                                      item(cmd::kUnitInches, "&Inches"),
                                      item(cmd::kUnitCentimeters, "&Centimeters"),
                                      item(cmd::kUnitMillimeters, "&Milimeters"),
                                      item(cmd::kUnitControlPanel, "C&ontrol Panel"),
                                  }),
                        }),
                  item(cmd::kPlot, "&Plot"),
              }),
        popup("&Help", {item(cmd::kAbout, "&About")}),
    };
    return menu;
}

// The ids of the popups, by their path of 1-based positions from the menu bar.
std::vector<unsigned char> popupTable() {
    // Separators count as positions. In File the entries run New, Open, separator, Add New, so Add
    // New is {1, 4}; Print comes 14th and is {1, 14}. Units is the sixth entry of the first entry
    // of Plot, hence {5, 1, 6}. An entry inserted above a popup shifts the last number of its path
    // and of those after it. Swapping two popups, say Add New and Import, leaves both paths valid
    // but trades their ids, which the check in addMainWindow() cannot notice.
    return kit::encodePopupTable({
        {popup::kFile, {1}},
        {popup::kAddNew, {1, 4}},
        {popup::kImport, {1, 5}},
        {popup::kDelete, {1, 9}},
        {popup::kSave, {1, 11}},
        {popup::kPrint, {1, 14}},
        {popup::kEdit, {2}},
        {popup::kView, {3}},
        {popup::kRun, {4}},
        {popup::kPlot, {5}},
        {popup::kHardcopyOptions, {5, 1}},
        {popup::kDrivers, {5, 1, 4}},
        {popup::kUnits, {5, 1, 6}},
        {popup::kHelp, {6}},
    });
}

// The module buttons of one toolbar page.
struct Page {
    // The id under which the finished strip is stored, copied to ToolbarStrip::id.
    int strip;
    // Selects the set of pictures that moduleButton() draws; the command ids below do not
    // influence the picture.
    ModuleKind kind;
    // The commands sent by the five module buttons, in their order on the strip. "remove" holds
    // the delete command, since delete is a keyword and cannot name a member.
    int add, import, remove, edit, view;
};

// The values are matched to the members of Page by position: strip, kind, add, import, remove,
// edit, view. The last five are all int, so two commands in the wrong order compile without
// complaint and put a command under the wrong picture. The order of the rows is the order of the
// strips in Resources::toolbars.
constexpr Page kPages[6] = {
    {toolbar::kChannelPage, ModuleKind::Channel, cmd::kAddChannel, cmd::kImportChannel, cmd::kDeleteChannel,
     cmd::kEditChannel, cmd::kViewChannel},
    {toolbar::kRunoffPage, ModuleKind::Runoff, cmd::kAddRunoff, cmd::kImportRunoff, cmd::kDeleteRunoff,
     cmd::kEditRunoff, cmd::kViewRunoff},
    {toolbar::kRoutePage, ModuleKind::Route, cmd::kAddRoute, cmd::kImportRoute, cmd::kDeleteRoute, cmd::kEditRoutes,
     cmd::kViewRoutes},
    {toolbar::kReservoirPage, ModuleKind::Reservoir, cmd::kAddReservoir, cmd::kImportReservoir, cmd::kDeleteReservoir,
     cmd::kEditReservoir, cmd::kViewReservoir},
    {toolbar::kIrrigationPage, ModuleKind::Irrigation, cmd::kAddIrrigation, cmd::kImportIrrigation,
     cmd::kDeleteIrrigation, cmd::kEditIrrigation, cmd::kViewIrrigation},
    {toolbar::kStationPage, ModuleKind::GaugingStation, cmd::kAddStation, cmd::kImportStation, cmd::kDeleteStation,
     cmd::kEditStations, cmd::kViewStations},
};

// Each strip is complete in itself: the nine general buttons are repeated on every page, and only
// the five in the middle come from p. The result holds the button ids, separators among them, and
// one wide bitmap in which the pictures lie side by side without gaps for the separators.
kit::ToolbarStrip toolbarStrip(const Page& p) {
    // An id of 0 marks a separator. Its picture is an empty canvas that is never drawn and is
    // there only to fill the member.
    struct Button { int id; Canvas picture; };
    // The order here is the order on the toolbar from left to right. Save carries the id of the
    // Save popup instead of a command, and tooltips() uses the same id for its text; the two must
    // stay equal for the button to keep its tooltip.
    const std::vector<Button> buttons = {
        {cmd::kExit, exitButton()},
        {cmd::kNewNetwork, newButton()},
        {cmd::kOpenNetwork, openButton()},
        {popup::kSave, saveButton()},
        {cmd::kCloseNetwork, closeButton()},
        {0, Canvas(0, 0)},
        {cmd::kNextPage, nextPageButton()},
        {p.add, moduleButton(p.kind, ModuleAction::Add)},
        {p.import, moduleButton(p.kind, ModuleAction::Import)},
        {p.remove, moduleButton(p.kind, ModuleAction::Delete)},
        {p.edit, moduleButton(p.kind, ModuleAction::Edit)},
        {p.view, moduleButton(p.kind, ModuleAction::View)},
        {cmd::kPreviousPage, previousPageButton()},
        {0, Canvas(0, 0)},
        {cmd::kRunSimulation, runButton()},
        {cmd::kAbout, aboutButton()},
    };
    // The pictures have to be counted before anything is drawn, because a Canvas gets its size in
    // the constructor and offers no way to grow. Of the 16 entries two are separators, which
    // leaves 14.
    int pictures = 0;
    for (const Button& b : buttons)
        if (b.id != 0) ++pictures;

    kit::ToolbarStrip strip;
    strip.id = p.strip;
    // With 14 pictures the bitmap is 224 pixels wide and 16 high. Each picture is expected to be
    // 16 by 16: a wider one would spill into its neighbour's cell, and the part of a higher one
    // below the edge would be lost.
    Canvas bitmap(16 * pictures, 16);
    int x = 0;
    for (const Button& b : buttons) {
        // The id is stored before the separator test, so the list of buttons keeps the zeros while
        // the bitmap skips them. The two are therefore not indexed alike: Next Page is the seventh
        // entry but the sixth picture, drawn at x = 80.
        strip.buttons.push_back(b.id);
        if (b.id == 0) continue;
        bitmap.draw(b.picture, x, 0);
        // Only reached for entries with a picture. Moving on for a separator as well would leave
        // an empty cell and give every later button the picture of the one before it.
        x += 16;
    }
    strip.bitmap = bitmap.image();
    return strip;
}

// The map is built on the first call and lives until the program ends, so the reference stays
// valid. The keys are the ids that toolbarStrip() puts on its buttons, and addMainWindow() copies
// the texts into the string table under the same ids. Of two entries with the same id only one
// would be kept, without any error, so a new one should be checked against the list.
const std::map<int, std::string>& tooltips() {
    static const std::map<int, std::string> texts = {
        {cmd::kNewNetwork, "New Network"},
        {cmd::kOpenNetwork, "Open Existing Network"},
        {popup::kSave, "Save Network"},
        {cmd::kExit, "Exit QAVO 2000"},
        {cmd::kAbout, "Program Information"},
        {cmd::kAddRunoff, "Add new Runoff Module(s)"},
        {cmd::kAddChannel, "Add new Channel Module(s)"},
        {cmd::kImportRunoff, "Import Runoff Module(s)"},
        {cmd::kEditRunoff, "Edit Runoff Module properties"},
        {cmd::kEditChannel, "Edit Channel Module properties"},
        {cmd::kImportChannel, "Import Channel Module(s)"},
        {cmd::kCloseNetwork, "Close the current Network"},
        {cmd::kEditIrrigation, "Edit Irrigation Module properties"},
        {cmd::kEditReservoir, "Edit Reservoir Module properties"},
        {cmd::kEditRoutes, "Edit Route(s)"},
        {cmd::kViewRunoff, "View Runoff Modules"},
        {cmd::kViewChannel, "View Channels in Network"},
        {cmd::kViewIrrigation, "View Irrigation Modules in Network"},
        {cmd::kViewReservoir, "View Reservoirs in Network"},
        {cmd::kViewRoutes, "View Routes in Network"},
        {cmd::kAddIrrigation, "Add new Irrigation Module(s)"},
        {cmd::kAddReservoir, "Add new Reservoir Module(s)"},
        {cmd::kImportIrrigation, "Import Irrigation Module(s)"},
        {cmd::kImportReservoir, "Import Reservoir Module(s)"},
        {cmd::kAddRoute, "Add new Route(s)"},
        {cmd::kDeleteRunoff, "Delete Runoff Module(s)"},
        {cmd::kDeleteChannel, "Delete Channel Module(s)"},
        {cmd::kDeleteIrrigation, "Delete Irrigation Module(s)"},
        {cmd::kDeleteReservoir, "Delete Reservoir Module(s)"},
        {cmd::kDeleteRoute, "Delete Route(s)"},
        {cmd::kRunSimulation, "Run Simulation"},
        {cmd::kViewStations, "View Gauging Stations in Network"},
        {cmd::kAddStation, "Add new Gauging Station(s)"},
        {cmd::kDeleteStation, "Delete Gauging Station(s)"},
        {cmd::kEditStations, "Edit Gauging Station properties"},
        {cmd::kPreviousPage, "More Modules"},
        {cmd::kNextPage, "More Modules"},
    };
    return texts;
}

// All controls are placed by hand. The running text is cut into captions 9 high, 10 apart within a
// paragraph, each with its own id; a changed sentence may have to be divided anew to fit the width
// of 188. The version line has no text here, only its id and place.
kit::DialogResource aboutDialog() {
    using K = kit::ControlKind;
    // The picture button's text is not a caption but the number of its icon written out as digits.
    // It must name an entry of Resources::icons, which addMainWindow() supplies under the same
    // constant.
    kit::DialogResource d = dialog(
        dlg::kAbout, "About QAVO 2000",
        {
            placed(control(K::PictureButton, dlg::about::kPicture, std::to_string(icon::kAboutPicture)), 8, 8, 28, 28),
            placed(control(K::CentredLabel, dlg::about::kVersion), 44, 18, 152, 10),
            placed(control(K::Label, dlg::about::kBasedOn, "QAVO 2000 is based on the DOS program QAVO 90"), 8, 46, 188,
                   9),
            placed(control(K::Label, dlg::about::kRedesigned, "was extensively redesigned and rewritten for Windows"),
                   8, 56, 188, 9),
            placed(control(K::Label, dlg::about::kTeam, "by the team that built the original program."), 8, 66, 188, 9),
            placed(control(K::Label, dlg::about::kSimulates, "Both programs simulate the monthly water"), 8, 80, 188,
                   9),
            placed(control(K::Label, dlg::about::kResources, "resources of river catchments built from runoff,"), 8, 90,
                   188, 9),
            placed(control(K::Label, dlg::about::kModules, "channel reach, irrigation and reservoir modules,"), 8, 100,
                   188, 9),
            placed(control(K::Label, dlg::about::kCalibrate, "and help to calibrate them against observed flows."), 8,
                   110, 188, 9),
            placed(
                control(K::CentredLabel, dlg::about::kPressPicture, "Press the picture to meet the development team."),
                8, 128, 188, 9),
            placed(control(K::DefaultButton, dlg::about::kOk, "OK"), 77, 150, 50, 14),
        });
    // The size follows from the placed controls: 8 + 188 + 8 gives the width of 204, and the OK
    // button's lower edge at 150 + 14, with a margin of 8, the height of 172. The button at x = 77
    // is 50 wide and so lies in the middle. Moving a control means working these out again.
    d.width = 204;
    d.height = 172;
    return d;
}

// The seven role lines are placed by a loop, but the button and the size of the dialog are fixed
// numbers that fit just this many lines.
kit::DialogResource creditsDialog() {
    using K = kit::ControlKind;
    // The order of this array is the order on the screen; each line keeps its own id wherever it
    // stands.
    const std::pair<int, const char*> lines[] = {
        {dlg::credits::kLeader, "Project leader - hydrology and model design"},
        {dlg::credits::kHydrologist, "Hydrologist - runoff model and calibration"},
        {dlg::credits::kEngineer, "Engineer - channel, irrigation and reservoir models"},
        {dlg::credits::kProgrammer, "Programmer - network model and files"},
        {dlg::credits::kInterface, "Programmer - Windows user interface and graphs"},
        {dlg::credits::kAnalyst, "Analyst - statistics and rainfile generator"},
        {dlg::credits::kTester, "Tester - data sets and user guide"},
    };
    std::vector<kit::Control> controls;
    // The lines start at y = 6, 16 and so on up to 66, and the last one ends at 75, just above the
    // button at 80. An eighth line would run from 76 to 85 into the button, so the button and the
    // height would have to move down by 10.
    int y = 6;
    for (const auto& [id, text] : lines) {
        controls.push_back(placed(control(K::Label, id, text), 8, y, 198, 9));
        y += 10;
    }
    // The button is added after the lines and so comes last in the control order. At x = 82 with a
    // width of 50 it is centred in the 214 units set below.
    controls.push_back(placed(control(K::DefaultButton, dlg::credits::kOk, "OK"), 82, 80, 50, 14));
    // The vector is handed over here and must not be used afterwards, so every control has to be
    // in it by now.
    kit::DialogResource d = dialog(dlg::kCredits, "The QAVO 2000 Development Team", std::move(controls));
    // Width 8 + 198 + 8 = 214; the height of 100 leaves 6 units under the button, which ends at
    // 94, the same as above the first line.
    d.width = 214;
    d.height = 100;
    return d;
}

}  // namespace

// The steps up to the popup check depend on each other: the menu must exist before the table is
// applied to it. The toolbars, strings, icons and dialogs after it do not depend on one another.
void addMainWindow(kit::Resources& r) {
    r.title = "QAVO 2000";
    r.menu = mainMenu();
    r.popupTable = popupTable();
    // The table is stored in its encoded form and also applied to the menu at once, so a path that
    // no longer fits mainMenu() shows up as soon as the resources are built. A logic_error is
    // thrown since only a mistake in the two functions can cause it, not any input. The title,
    // menu and table are already set in r at that point, so r is not to be used after the
    // exception.
    if (!kit::applyPopupTable(r.menu, r.popupTable))
        throw std::logic_error("menu 30001: a popup path of the popup id table leads to no popup");

    // Strips are appended, so the list is emptied first; otherwise a second call would add the six
    // again. The strings and icons below are assigned by key, which replaces an earlier entry with
    // the same id and leaves all others in place.
    r.toolbars.clear();
    for (const Page& p : kPages) r.toolbars.push_back(toolbarStrip(p));
    for (const auto& [id, text] : tooltips()) r.strings[id] = text;

    r.icons[icon::kProgram] = programIcon().image();
    // This is the icon whose number aboutDialog() writes into its picture button; both use the
    // same constant, so a new number needs no change in either place.
    r.icons[icon::kAboutPicture] = teamIcon().image();
    r.icons[icon::kUp] = upIcon().image();
    r.icons[icon::kDown] = downIcon().image();

    addDialogs(r, {aboutDialog(), creditsDialog()});
}

}  // namespace qavo::resources
