// The checks before a run and the reset (SY_): the connectivity check hands
// every route to the route family's check, the module check hands every
// module flagged "Y" to its family's check, and the reset has every family
// and the routes prepare their run-time values. What a route or a module
// must satisfy is the business of its family; these operations only walk
// the lists.
#pragma once

#include <optional>
#include <string_view>

namespace qavo {

struct Services;
struct NetworkModel;

class NetworkChecks {
public:
    NetworkChecks(Services& svc, NetworkModel& net) : svc_(svc), net_(net) {}
    NetworkChecks(const NetworkChecks&) = delete;
    NetworkChecks& operator=(const NetworkChecks&) = delete;

    // The report flag is "Y" unless exactly "N" is passed; with "Y" a check
    // that passed is reported too.

    // Every route, in the order of the Route Pointer Array; 1 when all passed.
    int SY_CheckRoutes(std::optional<std::string_view> report = std::nullopt);
    // Every module flagged "Y", in list order, each tested even after a
    // failure; 1 when all passed (so also when none is flagged "Y").
    int SY_CheckModules(std::optional<std::string_view> report = std::nullopt);
    // 0 when the network has no module; otherwise every family is reset
    // (runoff, channel, irrigation, reservoir), then the routes, and the
    // result is that of the routes' reset (1 ok).
    int SY_Reset();

private:
    Services& svc_;
    NetworkModel& net_;
};

}  // namespace qavo
