// The network element commands: adding and deleting modules, routes and
// gauging stations one at a time through small dialogs that stay open for
// the next element, with a count line refreshed after each.
//
// Modules are created and deleted by their families; these commands keep the
// module list in step and connect a new route to the modules at its two
// ends. A number is always read back from the first 7 characters of a list
// entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/module_code.h"

namespace qavo {

struct Services;
struct NetworkModel;
class ModuleFamilyOps;

class NetworkElements {
public:
    NetworkElements(Services& svc, NetworkModel& net) : svc_(svc), net_(net) {}
    NetworkElements(const NetworkElements&) = delete;
    NetworkElements& operator=(const NetworkElements&) = delete;

    // Dialog 124 for kind 1 runoff, 2 channel, 3 irrigation, 4 reservoir:
    // each OK creates an empty module of the number given, appends it to the
    // module list and opens the family's editor on it. 1 when at least one
    // module was added, else 0.
    int SY_AddEdit(int kind);
    // Dialog 126: each OK joins the chosen FROM and TO modules by a new
    // route and opens the route's editor (the runoff editor on its Outflow
    // page for a route from a runoff module). 1 when at least one route was
    // added, else 0.
    int SY_AddEditRoute();
    // Joins route `route` from the upstream to the downstream module: the
    // upstream module's outflow first, then the downstream module's inflow
    // (the outflow taken back when a new route failed there), the ends at
    // the zero module last. 1 or more when the route now joins the two.
    int SY_ChangeRoute(int route, ModuleCode upCode, int upNumber, ModuleCode downCode, int downNumber);
    // Dialog 125 for kinds 1-4 (modules) and 5 (routes): the number of
    // elements deleted; 0 when nothing was deleted, also when the list of
    // elements could not be completed. The summary elements of a route or
    // reservoir that went go with it.
    int SY_DelMod(int kind);
    // Dialog 101: the number of gauging stations added.
    int ES_AddObsPoint();
    // Dialog 125 for gauging stations: the number deleted.
    int SY_DelObsPoint();

    // The entry texts of the lists (without padding to their width).
    // A module of the list: the module text padded to 8 characters, "(",
    // the name, " )".
    std::string moduleEntry(ModuleCode code, int number) const;
    // A route: its number padded to 8 characters, "( From:  <up>  To:  <down> )".
    std::string routeEntry(int route);
    // A gauging station: its number padded to 8 characters, "(On Route <r>)(<name>)".
    std::string stationEntry(int station) const;

private:
    ModuleFamilyOps* familyOfKind(int kind) const;
    // The count line: "There is/are currently", the count (or "no"), the
    // kind name (with "s" unless the count is 1), "in Network"/"in network",
    // the network name and ".".
    std::string countLine(int isId, int areId, int count, bool noForZero, std::string_view kindName,
                          int inNetworkId) const;
    // The number in the first 7 characters of an entry; -1 when they hold none.
    static int entryNumber(std::string_view entry);
    // The modules of one kind as delete-list entries (numbers 1, 2, ...), or
    // the routes; false when the numbers ran past 9999 before `count` were found.
    bool deleteList(int kind, int count, std::vector<std::string>& entries);
    // Detaches one end of a route; true when done.
    bool detachEnd(int route, bool upstream);
    int deleteRoute(const std::string& entry, bool& deleted);
    void deleteFailed(std::string_view singular, std::string_view entry);
    // Deletes the summary elements of routes and reservoirs that no longer exist.
    void dropGoneSummaryElements();
    void openRouteEditor(int route, ModuleCode upCode, int upNumber);

    Services& svc_;
    NetworkModel& net_;
};

}  // namespace qavo
