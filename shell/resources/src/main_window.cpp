// The main window's resources: menu 30001 with its popup ids, the six toolbar
// strips, the tooltips, the icons, and the About and credits dialogs.

#include <stdexcept>

#include "builders.h"
#include "pictograms.h"
#include "resources/resources.h"

namespace qavo::resources {

namespace {

using kit::MenuItem;

kit::Menu mainMenu() {
    const auto item = [](int id, const char* text, bool greyed = false) { return MenuItem::item(id, text, greyed); };
    const auto popup = [](const char* text, std::vector<MenuItem> children, bool greyed = false) {
        return MenuItem::popup(text, std::move(children), greyed);
    };
    const auto separator = [] { return MenuItem::separator(); };
    constexpr bool greyed = true;

    kit::Menu menu;
    menu.id = resource_id::kMainMenu;
    menu.bar = {
        popup("&File",
              {
                  item(40002, "&New Network"),
                  item(40003, "&Open Network"),
                  separator(),
                  popup("&Add New",
                        {
                            item(40013, "&Runoff Module"),
                            item(40014, "&Channel Module"),
                            item(40032, "&Irrigation Module"),
                            item(40033, "R&eservoir Module"),
                            item(40036, "R&oute"),
                            item(40055, "&Gauging station"),
                        },
                        greyed),
                  popup("&Import",
                        {
                            item(40015, "&Runoff Module"),
                            item(40019, "&Channel Module"),
                            item(40034, "&Irrigation Module"),
                            item(40035, "R&eservoir Module"),
                        },
                        greyed),
                  separator(),
                  item(40083, "C&reate Rainfile"),
                  separator(),
                  popup("&Delete",
                        {
                            item(40044, "&Runoff Module"),
                            item(40045, "&Channel Module"),
                            item(40048, "&Irrigation Module"),
                            item(40049, "R&eservoir Module"),
                            item(40050, "R&oute"),
                            item(40056, "&Gauging Station"),
                        },
                        greyed),
                  separator(),
                  popup("&Save",
                        {
                            item(40061, "&Network"),
                            item(40062, "&Route Flows"),
                            item(40068, "R&eservoir storages"),
                            item(40065, "&Statistics"),
                        },
                        greyed),
                  item(40020, "&Close Network", greyed),
                  separator(),
                  popup("&Print",
                        {
                            item(40086, "&Network", greyed),
                            item(40087, "&Runoff Module", greyed),
                            item(40088, "&Channel Module", greyed),
                            item(40089, "&Irrigation Module", greyed),
                            item(40090, "R&eservoir Module", greyed),
                            separator(),
                            item(40075, "&Simulation Errors"),
                            item(40094, "S&ummary"),
                            item(40025, "S&tatistics", greyed),
                            item(40070, "&Any file"),
                        }),
                  item(40007, "E&xit QAVO2000"),
              }),
        popup("&Edit",
              {
                  item(40016, "&Network", greyed),
                  item(40017, "&Runoff Modules", greyed),
                  item(40018, "&Channel Modules", greyed),
                  item(40021, "&Irrigation Modules", greyed),
                  item(40022, "R&eservoir Modules", greyed),
                  item(40023, "R&outes", greyed),
                  item(40057, "&Gauging Stations", greyed),
                  separator(),
                  item(40095, "&Any File"),
              }),
        popup("&View",
              {
                  item(40027, "&Runoff Modules"),
                  item(40028, "&Channel Modules"),
                  item(40029, "&Irrigation Modules"),
                  item(40030, "&Reservoir Modules"),
                  item(40042, "R&ainfiles"),
                  item(40031, "R&outes"),
                  item(40054, "&Gauging Stations"),
                  separator(),
                  item(40069, "S&tatistics"),
                  separator(),
                  item(40058, "&Simulation Errors"),
                  item(40064, "S&ummary File"),
                  item(40067, "&Any File"),
              },
              greyed),
        popup("&Run",
              {
                  item(40052, "&Module Check"),
                  item(40051, "&Connectivity Check"),
                  item(40053, "&Simulation"),
              },
              greyed),
        popup("&Plot",
              {
                  popup("&Hardcopy Options",
                        {
                            item(40081, "&Save Plot Options"),
                            item(40079, "&Load Plot Options"),
                            item(40084, "D&evices"),
                            popup("&Drivers",
                                  {
                                      item(42001, "&HP-GL"),
                                      item(42002, "&PostScript"),
                                      item(42003, "&Acorn Draw format"),
                                      item(42004, "HP PCL/&Epson/IBM"),
                                      item(42005, "&Tek 4014/DEC LN03+"),
                                      item(42006, "&BMP/PCX bit image"),
                                      item(42007, "&Lotus PIC format"),
                                      item(42008, "AutoCAD &DXF format"),
                                      item(42009, "&CGM format"),
                                      item(42010, "&Windows Print Manager"),
                                      item(42011, "Windows &Metafile"),
                                      item(42012, "HP-GL/&2"),
                                  }),
                            item(40073, "Driver &Options"),
                            popup("&Units",
                                  {
                                      item(41000, "&Points"),
                                      item(41001, "&Inches"),
                                      item(41002, "&Centimeters"),
                                      item(41003, "&Milimeters"),
                                      item(41004, "C&ontrol Panel"),
                                  }),
                        }),
                  item(40071, "&Plot"),
              }),
        popup("&Help", {item(40009, "&About")}),
    };
    return menu;
}

// The ids of the popups, by their path of 1-based positions from the menu bar.
std::vector<unsigned char> popupTable() {
    return kit::encodePopupTable({
        {40001, {1}},
        {40005, {1, 4}},
        {40026, {1, 5}},
        {40043, {1, 9}},
        {40004, {1, 11}},
        {40006, {1, 14}},
        {40010, {2}},
        {40024, {3}},
        {40011, {4}},
        {40012, {5}},
        {40066, {5, 1}},
        {40082, {5, 1, 4}},
        {40077, {5, 1, 6}},
        {40008, {6}},
    });
}

// The module buttons of one toolbar page.
struct Page {
    int strip;
    ModuleKind kind;
    int add, import, remove, edit, view;
};

constexpr Page kPages[6] = {
    {30101, ModuleKind::Channel, 40014, 40019, 40045, 40018, 40028},
    {30102, ModuleKind::Runoff, 40013, 40015, 40044, 40017, 40027},
    {30103, ModuleKind::Route, 40036, 40116, 40050, 40023, 40031},
    {20075, ModuleKind::Reservoir, 40033, 40035, 40049, 40022, 40030},
    {30105, ModuleKind::Irrigation, 40032, 40034, 40048, 40021, 40029},
    {30106, ModuleKind::GaugingStation, 40055, 40119, 40056, 40057, 40054},
};

kit::ToolbarStrip toolbarStrip(const Page& p) {
    struct Button { int id; Canvas picture; };
    const std::vector<Button> buttons = {
        {40007, exitButton()},
        {40002, newButton()},
        {40003, openButton()},
        {40004, saveButton()},
        {40020, closeButton()},
        {0, Canvas(0, 0)},
        {40060, nextPageButton()},
        {p.add, moduleButton(p.kind, ModuleAction::Add)},
        {p.import, moduleButton(p.kind, ModuleAction::Import)},
        {p.remove, moduleButton(p.kind, ModuleAction::Delete)},
        {p.edit, moduleButton(p.kind, ModuleAction::Edit)},
        {p.view, moduleButton(p.kind, ModuleAction::View)},
        {40059, previousPageButton()},
        {0, Canvas(0, 0)},
        {40053, runButton()},
        {40009, aboutButton()},
    };
    int pictures = 0;
    for (const Button& b : buttons)
        if (b.id != 0) ++pictures;

    kit::ToolbarStrip strip;
    strip.id = p.strip;
    Canvas bitmap(16 * pictures, 16);
    int x = 0;
    for (const Button& b : buttons) {
        strip.buttons.push_back(b.id);
        if (b.id == 0) continue;
        bitmap.draw(b.picture, x, 0);
        x += 16;
    }
    strip.bitmap = bitmap.image();
    return strip;
}

const std::map<int, std::string>& tooltips() {
    static const std::map<int, std::string> texts = {
        {40002, "New Network"},
        {40003, "Open Existing Network"},
        {40004, "Save Network"},
        {40007, "Exit QAVO 2000"},
        {40009, "Program Information"},
        {40013, "Add new Runoff Module(s)"},
        {40014, "Add new Channel Module(s)"},
        {40015, "Import Runoff Module(s)"},
        {40017, "Edit Runoff Module properties"},
        {40018, "Edit Channel Module properties"},
        {40019, "Import Channel Module(s)"},
        {40020, "Close the current Network"},
        {40021, "Edit Irrigation Module properties"},
        {40022, "Edit Reservoir Module properties"},
        {40023, "Edit Route(s)"},
        {40027, "View Runoff Modules"},
        {40028, "View Channels in Network"},
        {40029, "View Irrigation Modules in Network"},
        {40030, "View Reservoirs in Network"},
        {40031, "View Routes in Network"},
        {40032, "Add new Irrigation Module(s)"},
        {40033, "Add new Reservoir Module(s)"},
        {40034, "Import Irrigation Module(s)"},
        {40035, "Import Reservoir Module(s)"},
        {40036, "Add new Route(s)"},
        {40044, "Delete Runoff Module(s)"},
        {40045, "Delete Channel Module(s)"},
        {40048, "Delete Irrigation Module(s)"},
        {40049, "Delete Reservoir Module(s)"},
        {40050, "Delete Route(s)"},
        {40053, "Run Simulation"},
        {40054, "View Gauging Stations in Network"},
        {40055, "Add new Gauging Station(s)"},
        {40056, "Delete Gauging Station(s)"},
        {40057, "Edit Gauging Station properties"},
        {40059, "More Modules"},
        {40060, "More Modules"},
    };
    return texts;
}

kit::DialogResource aboutDialog() {
    using K = kit::ControlKind;
    kit::DialogResource d = dialog(
        resource_id::kAboutDialog, "About QAVO 2000",
        {
            placed(control(K::PictureButton, 1189, std::to_string(resource_id::kAboutPictureIcon)), 8, 8, 28, 28),
            placed(control(K::CentredLabel, 1001), 44, 18, 152, 10),
            placed(control(K::Label, 1048, "QAVO 2000 is based on the DOS program QAVO 90"), 8, 46, 188, 9),
            placed(control(K::Label, 1055, "was extensively redesigned and rewritten for Windows"), 8, 56, 188, 9),
            placed(control(K::Label, 1068, "by the team that built the original program."), 8, 66, 188, 9),
            placed(control(K::Label, 1054, "Both programs simulate the monthly water"), 8, 80, 188, 9),
            placed(control(K::Label, 1005, "resources of river catchments built from runoff,"), 8, 90, 188, 9),
            placed(control(K::Label, 1006, "channel reach, irrigation and reservoir modules,"), 8, 100, 188, 9),
            placed(control(K::Label, 1007, "and help to calibrate them against observed flows."), 8, 110, 188, 9),
            placed(control(K::CentredLabel, 1008, "Press the picture to meet the development team."), 8, 128, 188, 9),
            placed(control(K::DefaultButton, 1, "OK"), 77, 150, 50, 14),
        });
    d.width = 204;
    d.height = 172;
    return d;
}

kit::DialogResource creditsDialog() {
    using K = kit::ControlKind;
    const std::pair<int, const char*> lines[] = {
        {1003, "Project leader - hydrology and model design"},
        {1006, "Hydrologist - runoff model and calibration"},
        {1007, "Engineer - channel, irrigation and reservoir models"},
        {1008, "Programmer - network model and files"},
        {1048, "Programmer - Windows user interface and graphs"},
        {1054, "Analyst - statistics and rainfile generator"},
        {1068, "Tester - data sets and user guide"},
    };
    std::vector<kit::Control> controls;
    int y = 6;
    for (const auto& [id, text] : lines) {
        controls.push_back(placed(control(K::Label, id, text), 8, y, 198, 9));
        y += 10;
    }
    controls.push_back(placed(control(K::DefaultButton, 1, "OK"), 82, 80, 50, 14));
    kit::DialogResource d = dialog(resource_id::kCreditsDialog, "The QAVO 2000 Development Team", std::move(controls));
    d.width = 214;
    d.height = 100;
    return d;
}

}  // namespace

void addMainWindow(kit::Resources& r) {
    r.title = "QAVO 2000";
    r.menu = mainMenu();
    r.popupTable = popupTable();
    if (!kit::applyPopupTable(r.menu, r.popupTable))
        throw std::logic_error("menu 30001: a popup path of the popup id table leads to no popup");

    r.toolbars.clear();
    for (const Page& p : kPages) r.toolbars.push_back(toolbarStrip(p));
    for (const auto& [id, text] : tooltips()) r.strings[id] = text;

    r.icons[resource_id::kProgramIcon] = programIcon().image();
    r.icons[resource_id::kAboutPictureIcon] = teamIcon().image();
    r.icons[resource_id::kUpIcon] = upIcon().image();
    r.icons[resource_id::kDownIcon] = downIcon().image();

    addDialogs(r, {aboutDialog(), creditsDialog()});
}

}  // namespace qavo::resources
