// Ids of the main window's resources: the menu, its commands and popups, the
// toolbar strips, the icons, and the About and credits dialogs.
#pragma once

#include <array>

namespace qavo {

namespace menu {
inline constexpr int kMain = 30001;
}  // namespace menu

// The commands of the menu and the toolbar, by menu item.
namespace cmd {
// File
inline constexpr int kNewNetwork = 40002;
inline constexpr int kOpenNetwork = 40003;
// File > Add New
inline constexpr int kAddRunoff = 40013;
inline constexpr int kAddChannel = 40014;
inline constexpr int kAddIrrigation = 40032;
inline constexpr int kAddReservoir = 40033;
inline constexpr int kAddRoute = 40036;
inline constexpr int kAddStation = 40055;
// File > Import, and the Import buttons of the route and station toolbar pages
inline constexpr int kImportRunoff = 40015;
inline constexpr int kImportChannel = 40019;
inline constexpr int kImportIrrigation = 40034;
inline constexpr int kImportReservoir = 40035;
inline constexpr int kImportRoute = 40116;
inline constexpr int kImportStation = 40119;
// File
inline constexpr int kCreateRainfile = 40083;
// File > Delete
inline constexpr int kDeleteRunoff = 40044;
inline constexpr int kDeleteChannel = 40045;
inline constexpr int kDeleteIrrigation = 40048;
inline constexpr int kDeleteReservoir = 40049;
inline constexpr int kDeleteRoute = 40050;
inline constexpr int kDeleteStation = 40056;
// File > Save
inline constexpr int kSaveNetwork = 40061;
inline constexpr int kSaveRouteFlows = 40062;
inline constexpr int kSaveStorages = 40068;
inline constexpr int kSaveStatistics = 40065;
// File
inline constexpr int kCloseNetwork = 40020;
// File > Print
inline constexpr int kPrintNetwork = 40086;
inline constexpr int kPrintRunoff = 40087;
inline constexpr int kPrintChannel = 40088;
inline constexpr int kPrintIrrigation = 40089;
inline constexpr int kPrintReservoir = 40090;
inline constexpr int kPrintErrors = 40075;
inline constexpr int kPrintSummary = 40094;
inline constexpr int kPrintStatistics = 40025;
inline constexpr int kPrintAnyFile = 40070;
// File
inline constexpr int kExit = 40007;
// Edit
inline constexpr int kEditNetwork = 40016;
inline constexpr int kEditRunoff = 40017;
inline constexpr int kEditChannel = 40018;
inline constexpr int kEditIrrigation = 40021;
inline constexpr int kEditReservoir = 40022;
inline constexpr int kEditRoutes = 40023;
inline constexpr int kEditStations = 40057;
inline constexpr int kEditAnyFile = 40095;
// View
inline constexpr int kViewRunoff = 40027;
inline constexpr int kViewChannel = 40028;
inline constexpr int kViewIrrigation = 40029;
inline constexpr int kViewReservoir = 40030;
inline constexpr int kViewRainfiles = 40042;
inline constexpr int kViewRoutes = 40031;
inline constexpr int kViewStations = 40054;
inline constexpr int kViewStatistics = 40069;
inline constexpr int kViewErrors = 40058;
inline constexpr int kViewSummary = 40064;
inline constexpr int kViewAnyFile = 40067;
// Run
inline constexpr int kModuleCheck = 40052;
inline constexpr int kConnectivityCheck = 40051;
inline constexpr int kRunSimulation = 40053;
// Plot > Hardcopy Options
inline constexpr int kSavePlotOptions = 40081;
inline constexpr int kLoadPlotOptions = 40079;
inline constexpr int kDevices = 40084;
inline constexpr int kDriverOptions = 40073;
// Plot > Hardcopy Options > Drivers: driver k (1..12) is kDriverBase + k.
inline constexpr int kDriverBase = 42000;
inline constexpr int kDriverHpgl = 42001;
inline constexpr int kDriverPostScript = 42002;
inline constexpr int kDriverAcornDraw = 42003;
inline constexpr int kDriverPcl = 42004;
inline constexpr int kDriverTek = 42005;
inline constexpr int kDriverBitImage = 42006;
inline constexpr int kDriverLotusPic = 42007;
inline constexpr int kDriverDxf = 42008;
inline constexpr int kDriverCgm = 42009;
inline constexpr int kDriverPrintManager = 42010;
inline constexpr int kDriverMetafile = 42011;
inline constexpr int kDriverHpgl2 = 42012;
// Plot > Hardcopy Options > Units: unit k (0..4) is kUnitPoints + k.
inline constexpr int kUnitPoints = 41000;
inline constexpr int kUnitInches = 41001;
inline constexpr int kUnitCentimeters = 41002;
inline constexpr int kUnitMillimeters = 41003;
inline constexpr int kUnitControlPanel = 41004;
// Plot
inline constexpr int kPlot = 40071;
// Help
inline constexpr int kAbout = 40009;
// The toolbar's page buttons
inline constexpr int kPreviousPage = 40059;
inline constexpr int kNextPage = 40060;
}  // namespace cmd

// The popups of the menu (the Save popup's id is also the toolbar's Save button).
namespace popup {
inline constexpr int kFile = 40001;
inline constexpr int kAddNew = 40005;
inline constexpr int kImport = 40026;
inline constexpr int kDelete = 40043;
inline constexpr int kSave = 40004;
inline constexpr int kPrint = 40006;
inline constexpr int kEdit = 40010;
inline constexpr int kView = 40024;
inline constexpr int kRun = 40011;
inline constexpr int kPlot = 40012;
inline constexpr int kHardcopyOptions = 40066;
inline constexpr int kDrivers = 40082;
inline constexpr int kUnits = 40077;
inline constexpr int kHelp = 40008;
}  // namespace popup

// The toolbar strips, one per page of module buttons.
namespace toolbar {
inline constexpr int kChannelPage = 30101;
inline constexpr int kRunoffPage = 30102;
inline constexpr int kRoutePage = 30103;
inline constexpr int kReservoirPage = 20075;
inline constexpr int kIrrigationPage = 30105;
inline constexpr int kStationPage = 30106;
// The strips in page order: page 1 is the first entry.
inline constexpr std::array<int, 6> kStrips{kChannelPage,   kRunoffPage,     kRoutePage,
                                            kReservoirPage, kIrrigationPage, kStationPage};
}  // namespace toolbar

namespace icon {
inline constexpr int kProgram = 1;  // the program icon has the lowest icon id
inline constexpr int kAboutPicture = 1189;
inline constexpr int kUp = 1057;
inline constexpr int kDown = 1058;
}  // namespace icon

namespace dlg {
inline constexpr int kAbout = 102;
inline constexpr int kCredits = 166;
}  // namespace dlg

// Dialog 102, About QAVO 2000.
namespace dlg::about {
inline constexpr int kPicture = 1189;  // the picture button, showing icon::kAboutPicture
inline constexpr int kVersion = 1001;
inline constexpr int kBasedOn = 1048;
inline constexpr int kRedesigned = 1055;
inline constexpr int kTeam = 1068;
inline constexpr int kSimulates = 1054;
inline constexpr int kResources = 1005;
inline constexpr int kModules = 1006;
inline constexpr int kCalibrate = 1007;
inline constexpr int kPressPicture = 1008;
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;  // the box closed without its OK button
}  // namespace dlg::about

// Dialog 166, the development team behind the About picture.
namespace dlg::credits {
inline constexpr int kLeader = 1003;
inline constexpr int kHydrologist = 1006;
inline constexpr int kEngineer = 1007;
inline constexpr int kProgrammer = 1008;
inline constexpr int kInterface = 1048;
inline constexpr int kAnalyst = 1054;
inline constexpr int kTester = 1068;
inline constexpr int kOk = 1;
}  // namespace dlg::credits

}  // namespace qavo
