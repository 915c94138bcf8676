// The network editor (SY_Edit): dialog 123 "Edit the Network" with its pages
// for the folders and years, the module sequence with the ticks of the
// modules computed in a run, and the summary elements.
#pragma once

#include <optional>

namespace qavo {

struct Services;
struct NetworkModel;

class NetworkEditor {
public:
    NetworkEditor(Services& svc, NetworkModel& net) : svc_(svc), net_(net) {}
    NetworkEditor(const NetworkEditor&) = delete;
    NetworkEditor& operator=(const NetworkEditor&) = delete;

    // Runs the editor until OK or Cancel; a page selector above 1 opens it on
    // the "Module Sequence" page. 1 when the position or the tick of a module
    // changed, else 0.
    int SY_Edit(std::optional<int> pageSelector = std::nullopt);

private:
    Services& svc_;
    NetworkModel& net_;
};

}  // namespace qavo
