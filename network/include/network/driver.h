// The simulation driver (SY_Calculate): one run of the open network over the
// simulation period, with the Simulation Error Report, the Summary File and
// the progress dialog.
//
// The runoff modules flagged "Y" are computed for the whole period first;
// then each Time Period polls the kit once and computes the channel,
// irrigation and reservoir modules flagged "Y" in the order of the module
// list (nothing sorts them: a module whose inflow is not computed yet stops
// the run with its family's sequence error). After each September the
// year's block goes into the Summary File:
//
//   **** 1990 ****                                     year line
//    RT   7 Q   1.00   2.00 ...                         route line (12F7.2)
//                                                      blank line ("BL"): one blank
//    RV   3 Q  12.50  12.40 ...                         reservoir line (12F7.2)
//
// in the order of the summary elements. A press of Stop, or a module that
// fails, ends the computing; the remaining months are still stepped, polled
// and shown. At the end the channel and reservoir families write their
// supply failure summaries into the report, and both files are closed.
#pragma once

#include <string>

namespace kit {
class Dialog;
}

namespace qavo {

struct Services;
struct NetworkModel;

class SimulationDriver {
public:
    SimulationDriver(Services& svc, NetworkModel& net) : svc_(svc), net_(net) {}
    SimulationDriver(const SimulationDriver&) = delete;
    SimulationDriver& operator=(const SimulationDriver&) = delete;

    // One run. 1 when every month was computed and every file written; 0
    // when the network has no module, the report could not be opened, a
    // module failed, Stop was pressed, or the Summary File could not be
    // written in full.
    int SY_Calculate();

private:
    // What the driver keeps for the time of one run.
    struct Run {
        std::string reportName;
        std::string summaryName;
        bool summaryOpened = false;  // the Summary File was opened on its unit
        bool summaryOn = false;      // ... and lines are still to be written
        bool summaryFailed = false;  // a line could not be written
        int status = 1;              // 1 or more while the run goes on
        float stepped = 0.0f;        // months stepped, for the progress display
    };

    void openSummaryFile(Run& run);
    void computeRunoff(Run& run, kit::Dialog* progress);
    // One Time Period: poll, compute, summary lines.
    void stepMonth(Run& run, int period, int periods, kit::Dialog* progress);
    void writeSummaryBlock(Run& run, int period);
    void closeFiles(Run& run);
    // A Summary File line that cannot be written: told once, no further lines.
    void summaryBroken(Run& run);

    Services& svc_;
    NetworkModel& net_;
};

}  // namespace qavo
