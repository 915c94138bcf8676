#include "resources/resources.h"

namespace qavo::resources {

void addStationDialogs(kit::Resources&) {}

}  // namespace qavo::resources
