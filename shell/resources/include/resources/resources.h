// The resources of QAVO2000, built once and kept for the whole run.
#pragma once

#include <array>
#include <string>

#include "kit/resources.h"

namespace qavo {

const kit::Resources& qavoResources();

// Resource ids the program refers to by name.
namespace resource_id {
constexpr int kMainMenu = 30001;
// The toolbar strips in page order: page 1 is the first entry.
constexpr std::array<int, 6> kToolbarStrips{30101, 30102, 30103, 20075, 30105, 30106};
// The program icon has the lowest icon id.
constexpr int kProgramIcon = 1;
constexpr int kAboutPictureIcon = 1189;
constexpr int kUpIcon = 1057;
constexpr int kDownIcon = 1058;
constexpr int kAboutDialog = 102;
constexpr int kCreditsDialog = 166;
}  // namespace resource_id

// Each group of dialogs is added by its own source file.
namespace resources {
void addMainWindow(kit::Resources& r);       // menu, popup ids, toolbars, tooltips, icons, About
void addServicesDialogs(kit::Resources& r);  // file checks (105, 135) and the other shared dialogs
void addStationDialogs(kit::Resources& r);   // gauging station list and editor (138, 139, 140, 134)
void addRouteDialogs(kit::Resources& r);     // route flow files (130)
void addRainfileDialogs(kit::Resources& r);  // rainfile list (108, 109), rainfile generator (180, 181)
void addRunDialogs(kit::Resources& r);       // simulation progress (129)
void addModuleDialogs(kit::Resources& r);    // module lists (133/142, 106/107, 168/172, 144/145)
void addNetworkDialogs(kit::Resources& r);   // network header (103) and Import (104)
void addReservoirDialogs(kit::Resources& r); // Save Reservoir Storages (161)

// The extra data text of a dialog without entries: the eight section headers.
std::string emptyExtraData();
}  // namespace resources

}  // namespace qavo
