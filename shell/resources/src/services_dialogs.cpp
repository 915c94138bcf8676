#include "resources/resources.h"

namespace qavo::resources {

void addServicesDialogs(kit::Resources&) {}

}  // namespace qavo::resources
