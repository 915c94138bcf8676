// The resources of QAVO2000, built once and kept for the whole run.
#pragma once

#include <string>

#include "kit/resources.h"

namespace qavo {

const kit::Resources& qavoResources();

// The ids of the resources are in the headers "resources/ids/<group>.h".

// Each group of dialogs is added by its own source file.
namespace resources {
void addMainWindow(kit::Resources& r);       // menu, popup ids, toolbars, tooltips, icons, About
void addServicesDialogs(kit::Resources& r);  // file checks (105, 135) and the other shared dialogs
void addStationDialogs(kit::Resources& r);   // gauging station list and editor (138, 139, 140, 134)
void addRouteDialogs(kit::Resources& r);     // route list (110) and editor (128), route flow files (130)
void addRainfileDialogs(kit::Resources& r);  // rainfile list (108, 109), rainfile generator (180, 181)
void addRunDialogs(kit::Resources& r);       // simulation progress (129)
void addModuleDialogs(kit::Resources& r);    // module lists (133/142, 106/107, 168/172, 144/145), month rows (163)
void addNetworkDialogs(kit::Resources& r);   // network header (103), Import (104), network editor (123, 122, 120, 131)
void addReservoirDialogs(kit::Resources& r); // Save Reservoir Storages (161), the reservoir module editor (151 with its pages)
void addStatisticsDialogs(kit::Resources& r); // Route Statistics (141)
void addRunoffDialogs(kit::Resources& r);    // the runoff module editor (143 with its pages)
void addChannelDialogs(kit::Resources& r);   // the channel module editor (112 with its pages)
void addIrrigationDialogs(kit::Resources& r);  // the irrigation module editor (160 with its pages)
void addPlotDialogs(kit::Resources& r);      // Plot (174)
void addElementDialogs(kit::Resources& r);   // adding, deleting and printing elements (101, 124, 125, 126, 178)

// The extra data text of a dialog without entries: the eight section headers.
std::string emptyExtraData();
}  // namespace resources

}  // namespace qavo
