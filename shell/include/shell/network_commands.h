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
    // Kind 1 the network file and the module files, 2 the route flows, 4 the
    // reservoir storages; kinds 3 and 5 are the statistics' own.
    void MN_Save(int kind);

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
};

}  // namespace qavo
