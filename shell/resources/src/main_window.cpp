#include "resources/resources.h"

namespace qavo::resources {

void addMainWindow(kit::Resources&) {}

}  // namespace qavo::resources
