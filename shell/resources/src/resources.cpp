/*
 * Gathers the dialogs and main window of the program into one resource object, which is filled by
 * the add functions on the first call and shared by reference from then on.
 */
#include "resources/resources.h"

namespace qavo {

const kit::Resources& qavoResources() {
    // The lambda lets the object be const once filled; C++ runs this initialisation once, even
    // with several threads calling.
    static const kit::Resources all = [] {
        kit::Resources r;
        resources::addMainWindow(r);
        resources::addServicesDialogs(r);
        resources::addStationDialogs(r);
        resources::addRouteDialogs(r);
        resources::addRainfileDialogs(r);
        resources::addRunDialogs(r);
        resources::addModuleDialogs(r);
        resources::addNetworkDialogs(r);
        resources::addReservoirDialogs(r);
        resources::addStatisticsDialogs(r);
        resources::addRunoffDialogs(r);
        resources::addChannelDialogs(r);
        resources::addIrrigationDialogs(r);
        resources::addPlotDialogs(r);
        resources::addElementDialogs(r);
        return r;
    }();
    return all;
}

}  // namespace qavo
