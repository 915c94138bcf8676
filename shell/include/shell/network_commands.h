// The commands that open, create, close and save a network: File > New
// Network (MN_NewNetwork), Open Network (MN_OpenNetwork), Close Network
// (MN_CloseNetwork) and the File > Save items (MN_Save), with the status
// texts they show and the menu states they recompute.
#pragma once

#include <functional>
#include <string_view>

namespace qavo {

class Application;
struct Services;
struct NetworkModel;
struct Families;

class NetworkCommands {
public:
    // `setMenuStates` recomputes the menu states of the main window.
    NetworkCommands(Services& svc, NetworkModel& net, Families& families, std::function<void()> setMenuStates)
        : svc_(svc), net_(net), families_(families), setMenuStates_(std::move(setMenuStates)) {}

    void MN_NewNetwork();
    void MN_OpenNetwork();
    void MN_CloseNetwork();
    // Kind 1 the network file and the module files, 2 the route flows, 3 the
    // statistics of every gauged route, 4 the reservoir storages, 5 the
    // statistics of every gauged route printed.
    void MN_Save(int kind);
    // The statistics of every gauged route (print 1: printed) for kinds 3
    // and 5; 1 when a route was reported.
    void attachStatistics(std::function<int(int print)> allRoutes) { allRoutes_ = std::move(allRoutes); }

    // Status-bar part 1 for the open network: "Network: " and its name, or
    // "Network: None".
    void showNetwork();

    // Connects the four commands to the application's command table.
    static void connect(Application& app);

private:
    Services& svc_;
    NetworkModel& net_;
    Families& families_;
    std::function<void()> setMenuStates_;
    std::function<int(int print)> allRoutes_;
};

}  // namespace qavo
