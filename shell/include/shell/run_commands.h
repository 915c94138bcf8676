// The commands of the Run menu: Connectivity Check (ConCheck), Module Check
// (ModCheck) and Simulation (MN_RunSimulation), with the status texts they
// show, the check flags they keep and the report of a run.
#pragma once

#include <functional>
#include <string_view>

namespace qavo {

class Application;
struct Services;
struct NetworkModel;

class RunCommands {
public:
    // `setMenuStates` recomputes the menu states of the main window.
    RunCommands(Services& svc, NetworkModel& net, std::function<void()> setMenuStates)
        : svc_(svc), net_(net), setMenuStates_(std::move(setMenuStates)) {}

    // The route check of every route; "Y" (exactly) also reports the routes
    // that passed, "N" only the failures. Sets the connectivity check flag
    // when every route passed; any other argument is a programming error.
    void ConCheck(std::string_view flag);
    // The check of every module flagged "Y", the same way; sets the module
    // check flag when every module passed.
    void ModCheck(std::string_view flag);
    // Both checks, the reset and the run, with the report of the run; sets
    // results present on success.
    void MN_RunSimulation();

    // Connects the three commands to the application's command table.
    static void connect(Application& app);

private:
    // The twin frame of the two checks.
    struct CheckTexts;
    void check(std::string_view flag, const CheckTexts& texts);
    void status(int textId);

    Services& svc_;
    NetworkModel& net_;
    std::function<void()> setMenuStates_;
};

}  // namespace qavo
