// The simulation driver: one run of the open network over the simulation
// period, with the Simulation Error Report and the Summary File.
//
// A run is four steps, which a caller takes from a plain loop:
//
//   SimulationDriver run(svc, net, callbacks);
//   if (run.begin()) {          // the report and the Summary File opened
//       run.computeRunoff();    // the runoff modules, whole period
//       while (run.step()) {}   // one Time Period a call
//       result = run.end();     // supply failure summaries, files closed
//   }
//
// The runoff modules flagged "Y" are computed for the whole period first;
// then each Time Period asks once whether a stop was requested and computes
// the channel, irrigation and reservoir modules flagged "Y" in the order of
// the module list (nothing sorts them: a module whose inflow is not computed
// yet stops the run with its family's sequence error).
//
// The runoff modules do not depend on each other: they are computed on
// several threads at once (one per core unless setThreads says otherwise),
// each into its own outflow routes, while their progress, messages and
// failures are taken in module-list order, as a computation one after the
// other gives them; the results are the same to the bit. The modules of the
// months are looked up once when the run begins (their records, routes and
// rainfiles), so that a month goes straight to the values. After each September
// the year's block goes into the Summary File:
//
//   **** 1990 ****                                     year line
//    RT   7 Q   1.00   2.00 ...                         route line (12F7.2)
//                                                      blank line ("BL"): one blank
//    RV   3 Q  12.50  12.40 ...                         reservoir line (12F7.2)
//
// in the order of the summary elements. A stop request, or a module that
// fails, ends the computing; the remaining months are still stepped and
// reported. At the end the channel and reservoir families write their supply
// failure summaries into the report, and both files are closed.
//
// The driver shows no progress itself and asks nobody whether to stop: the
// callbacks do that (the program's progress dialog and its Stop button live
// with the Run command). Without callbacks the run goes from start to end.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "network/module_families.h"
#include "services/globals.h"

namespace qavo {

struct Services;
struct NetworkModel;

// What a run tells while it goes and how it is stopped; any may be empty.
struct RunCallbacks {
    // Asked once a month, before the month is computed: true ends the
    // computing (the remaining months are still stepped).
    std::function<bool()> stopRequested;
    // After that question: the months stepped so far, in percent of all.
    std::function<void(float percent)> monthsStepped;
    // While a runoff module is computed for the whole period: the percentage
    // of its periods done, cut to a whole number.
    std::function<void(int percent)> runoffProgress;
};

class SimulationDriver {
public:
    SimulationDriver(Services& svc, NetworkModel& net, RunCallbacks callbacks = {});
    ~SimulationDriver();
    SimulationDriver(const SimulationDriver&) = delete;
    SimulationDriver& operator=(const SimulationDriver&) = delete;

    // The threads that compute the runoff modules; below 1 (the default)
    // one per core of the machine.
    void setThreads(int threads) { threads_ = threads; }

    // Opens the Simulation Error Report (with the network's line that is no
    // error) and, when summary elements exist, the Summary File. False when
    // the run cannot start (no module, the report not opened; told): there
    // is then nothing to step or end.
    bool begin();
    // Computes the runoff modules flagged "Y" for the whole period, until
    // one fails.
    void computeRunoff();
    // The next Time Period: the stop question, the monthly modules, the
    // summary block after a September. False when no period was left.
    bool step();
    // The supply failure summaries into the report, both files closed. 1
    // when every month was computed and every file written; 0 when a module
    // failed, a stop was requested, or the report or the Summary File could
    // not be written in full.
    int end();

    // One whole run, from a plain loop: begin, the runoff modules, every
    // month, end. 0 when the run could not begin.
    int SY_Calculate();

    // The Time Periods of the run, the last one stepped (0 before the
    // first), and whether modules are still computed (no failure, no stop).
    int periods() const { return periods_; }
    int period() const { return period_; }
    bool computing() const { return run_.status >= 1; }

private:
    // What the driver keeps for the time of one run.
    struct Run {
        std::string reportName;
        std::string summaryName;
        bool summaryOpened = false;  // the Summary File was opened on its unit
        bool summaryOn = false;      // ... and lines are still to be written
        bool summaryFailed = false;  // a line could not be written
        int status = 1;              // 1 or more while the run goes on
        float stepped = 0.0f;        // months stepped, for the progress
    };

    // A module of the months: its family and number, and the module made
    // ready for the run (nullptr: the family's Calculate computes it).
    struct MonthlyEntry {
        ModuleFamilyOps* family = nullptr;
        int number = 0;
        std::unique_ptr<MonthlyModule> prepared;
    };

    void openSummaryFile();
    // The modules of the months, in list order, looked up for the run.
    void prepareMonths();
    void computeMonth(int period, int& go);
    void writeSummaryBlock(int period);
    void closeFiles();
    // A Summary File line that cannot be written: told once, no further lines.
    void summaryBroken();

    // What a module of the months touches (MonthlyModule::touched), to be
    // fetched ahead: series by Time Period and plain memory.
    struct Ahead {
        std::array<const float*, 4> series{};
        std::array<const void*, 2> lines{};
    };

    Services& svc_;
    NetworkModel& net_;
    RunCallbacks callbacks_;
    Run run_;
    std::vector<MonthlyEntry> months_;
    std::vector<Ahead> ahead_;  // by entry of months_
    // The series of no route, that an Ahead's unused places name.
    std::array<float, kMaxPeriods> unused_{};
    int threads_ = 0;
    int periods_ = 0;
    int period_ = 0;
};

}  // namespace qavo
