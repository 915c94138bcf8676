#include "resources/resources.h"

namespace qavo {

const kit::Resources& qavoResources() {
    static const kit::Resources all = [] {
        kit::Resources r;
        resources::addMainWindow(r);
        resources::addServicesDialogs(r);
        return r;
    }();
    return all;
}

}  // namespace qavo
