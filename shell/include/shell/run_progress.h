// A simulation run as the program runs it: the simulation driver's steps
// with the progress dialog (129) shown throughout, and the kit polled once a
// month.
//
// Each month's poll comes before the month is computed: when nothing waits,
// the months bar (1093) and its percentage (1095) move on; a push button of
// the dialog (Stop) ends the computing, and the remaining months are still
// stepped, polled and shown; any other event is dropped. The runoff bar
// (1094) follows the runoff modules' whole-period computation.
#pragma once

#include <memory>

#include "network/driver.h"

namespace kit {
class Dialog;
}

namespace qavo {

struct Services;
struct NetworkModel;

class RunProgress {
public:
    explicit RunProgress(Services& svc) : svc_(svc) {}
    ~RunProgress();
    RunProgress(const RunProgress&) = delete;
    RunProgress& operator=(const RunProgress&) = delete;

    // Loads the dialog and shows it semi-modeless.
    void show();
    // Unloads the dialog.
    void close();

    // The callbacks that drive the dialog and poll the kit; they refer to
    // this object, which must outlive the run.
    RunCallbacks callbacks();

private:
    bool stopRequested();
    void monthsStepped(float percent);
    void runoffProgress(int percent);

    Services& svc_;
    std::unique_ptr<kit::Dialog> dialog_;
    bool nothingWaited_ = false;  // the last poll found no event
};

// One run of the open network with the progress dialog; the driver's
// result (1 only when the run completed).
int runSimulation(Services& svc, NetworkModel& net);

}  // namespace qavo
