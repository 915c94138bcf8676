// The network editor (SY_Edit): dialog 123 "Edit the Network" with its pages
// "Global" (the folders and the years), "Module Sequence" (the modules in
// calculation order, each with the tick that has it computed in a run, and
// the buttons that move a module up or down) and "Summary" (the elements of
// the Summary File: routes and reservoirs added from their combo boxes,
// blank lines, moved up and down, deleted).
//
// The editor works on the module list and the summary elements directly: a
// new order is applied by rewriting the records in place from the grid rows.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kit {
class Dialog;
}

namespace qavo {

struct Services;
struct NetworkModel;

class NetworkEditor {
public:
    NetworkEditor(Services& svc, NetworkModel& net) : svc_(svc), net_(net) {}
    NetworkEditor(const NetworkEditor&) = delete;
    NetworkEditor& operator=(const NetworkEditor&) = delete;

    // The editor with its own event loop; a page selector above 1 opens it
    // on the "Module Sequence" page. 1 when the position or the tick of at
    // least one module changed, else 0. A changed order also sets the
    // network-changed flag and clears the results flag; changed folders or
    // years, and a changed module list, set the network-changed flag.
    int SY_Edit(std::optional<int> page = std::nullopt);

private:
    struct Session;
    void fillSequence(kit::Dialog& d);
    // The summary grid from the Summary Records (one empty row when none).
    void fillSummary(kit::Dialog& d);
    // The summary grid back into the Summary Records, row i into record i;
    // a row whose text does not split leaves its record as it is.
    void writeBack(kit::Dialog& d);
    // Moves the current row of a grid one place up (-1) or down (+1) within
    // its first `rows` rows.
    void move(kit::Dialog& d, int page, int grid, int rows, int step, Session& s);
    void addElement(kit::Dialog& d, int combo, const char* code);
    void addBlankLine(kit::Dialog& d);
    void deleteElement(kit::Dialog& d, const Session& s);
    // The OK: the settings of page 122, then the module rows; 1 when the
    // settings were accepted (the dialog closes).
    int takeOver(kit::Dialog& d, Session& s);
    void browseFolder(kit::Dialog& d, int field, int titleId);

    Services& svc_;
    NetworkModel& net_;
};

}  // namespace qavo
