// The resources of QAVO2000, built once and kept for the whole run.
#pragma once

#include "kit/resources.h"

namespace qavo {

const kit::Resources& qavoResources();

// Each group of dialogs is added by its own source file.
namespace resources {
void addMainWindow(kit::Resources& r);       // menu, popup ids, toolbars, tooltips, icons, About
void addServicesDialogs(kit::Resources& r);  // file checks (105, 135) and the other shared dialogs
}  // namespace resources

}  // namespace qavo
