#include "resources/resources.h"

namespace qavo {

const kit::Resources& qavoResources() {
    static const kit::Resources all = [] {
        kit::Resources r;
        resources::addMainWindow(r);
        resources::addServicesDialogs(r);
        resources::addStationDialogs(r);
        resources::addRouteDialogs(r);
        resources::addRainfileDialogs(r);
        resources::addRunDialogs(r);
        return r;
    }();
    return all;
}

namespace resources {

std::string emptyExtraData() {
    return "[Checks]\r\n[Menus]\r\n[Tabs]\r\n[Ranges]\r\n[Trackbars]\r\n[Grids]\r\n[Colours]\r\n[Lengths]\r\n";
}

}  // namespace resources

}  // namespace qavo
