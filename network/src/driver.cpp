// The simulation driver: the files of a run, the runoff modules for the
// whole period, the months, the Summary File and the supply failure
// summaries.

#include "network/driver.h"

#include <algorithm>
#include <string>

#include "catalogue/ids.h"
#include "network/network.h"
#include "services/fortran.h"
#include "services/message.h"
#include "services/services.h"
#include "services/text.h"
#include "services/worker_pool.h"

namespace qavo {

namespace {

// Texts of the driver itself.
constexpr const char* kReportFile = "QAVO2000.ERR";
constexpr const char* kSummarySuffix = "RUN.SUM";
constexpr const char* kNetworkLine = "Network:";
constexpr const char* kKitErrorName = "Function SY_Calculate:";
constexpr const char* kSummaryWriteFailed = "An error occurred while writing the Summary File";
constexpr const char* kNoFurtherLines = "No further lines are written to it.";

constexpr int kSeptember = 12;

}  // namespace

SimulationDriver::SimulationDriver(Services& svc, NetworkModel& net, RunCallbacks callbacks)
    : svc_(svc), net_(net), callbacks_(std::move(callbacks)) {}

SimulationDriver::~SimulationDriver() = default;

int SimulationDriver::SY_Calculate() {
    if (!begin()) return 0;
    computeRunoff();
    while (step()) {
    }
    return end();
}

bool SimulationDriver::begin() {
    Messages& es = svc_.es;
    SystemGlobals& sg = svc_.sg;

    run_ = Run{};
    period_ = 0;
    periods_ = 0;
    sg.flags().overwriteAll = 0;

    if (net_.list.moduleCount() == 0) {
        Message(es).clear().text(txt::kNoModules).show(txt::kSimulationFailed).clear();
        return false;
    }

    // The Simulation Error Report, with the network's line that is no error.
    run_.reportName = sg.SG_GetErrorFile().trimmed();
    if (run_.reportName.empty()) run_.reportName = sg.SG_GetOutDir().trimmed() + kReportFile;
    if (svc_.er.ES_OpenEF(run_.reportName) == 0) return false;
    sg.SG_SetErrorFile(run_.reportName);
    Message(es).clear().gap(10).value(kNetworkLine).value(sg.SG_GetNetName().trimmed());
    svc_.er.ES_WriteEF(0);
    es.ES_Clear();

    if (net_.list.summaryCount() > 0) openSummaryFile();
    periods_ = std::max(sg.SG_GetNPeriods(), 0);
    prepareMonths();
    return true;
}

void SimulationDriver::prepareMonths() {
    months_.clear();
    const int n = net_.list.moduleCount();
    months_.reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        const NetworkRecord* r = net_.list.module(i);
        if (r == nullptr || r->flag != "Y") continue;
        if (!r->is(ModuleCode::CR) && !r->is(ModuleCode::RR) && !r->is(ModuleCode::RV)) continue;
        ModuleFamilyOps* family = net_.family(r->code);
        if (family == nullptr) continue;
        months_.push_back({family, r->number, family->prepareMonths(r->number)});
    }
}

void SimulationDriver::openSummaryFile() {
    SystemGlobals& sg = svc_.sg;
    run_.summaryName = sg.SG_GetSummaryFile().trimmed();
    if (run_.summaryName.empty())
        run_.summaryName = sg.SG_GetOutDir().trimmed() + sg.SG_GetNetName().trimmed() + kSummarySuffix;
    int status = 1;
    svc_.files.CHECKO(unit::kSummaryFile, run_.summaryName, status, &sg.flags().overwriteAll,
                      svc_.lg.text(txt::kSummaryLabel));
    if (status == 0) {
        sg.SG_SetSummaryFile(run_.summaryName);
        run_.summaryOpened = true;
        run_.summaryOn = true;
    } else {
        sg.SG_SetSummaryFile("");
    }
}

void SimulationDriver::computeRunoff() {
    ModuleFamilyOps* runoff = net_.family(ModuleCode::RU);
    if (runoff == nullptr || run_.status < 1) return;
    std::vector<int> modules;
    const int n = net_.list.moduleCount();
    for (int i = 1; i <= n; ++i) {
        const NetworkRecord* r = net_.list.module(i);
        if (r != nullptr && r->is(ModuleCode::RU) && r->flag == "Y") modules.push_back(r->number);
    }

    // The modules up to the first that cannot be made ready (no such
    // module: its computation stops the run) are computed apart; the rest,
    // if the run gets that far, one after the other.
    std::vector<std::unique_ptr<WholePeriodModule>> apart;
    apart.reserve(modules.size());
    for (int number : modules) {
        std::unique_ptr<WholePeriodModule> ready = runoff->prepareWholePeriod(number);
        if (!ready) break;
        apart.push_back(std::move(ready));
    }
    WorkerPool pool(threads_);
    const bool together = pool.threads() > 1 && apart.size() > 1;
    if (together) pool.run(static_cast<int>(apart.size()), [&apart](int i) { apart[static_cast<std::size_t>(i)]->compute(); });

    for (std::size_t i = 0; i < modules.size() && run_.status >= 1; ++i) {
        if (i < apart.size()) {
            if (together) {
                pool.wait(static_cast<int>(i));
            } else {
                apart[i]->compute();
            }
            run_.status = apart[i]->finish(callbacks_.runoffProgress);
            apart[i].reset();
        } else {
            run_.status = runoff->CalculateWholePeriod(modules[i], callbacks_.runoffProgress);
        }
    }
    pool.stop();
}

bool SimulationDriver::step() {
    if (period_ >= periods_) return false;
    const int period = ++period_;
    int go = run_.status;
    run_.stepped += 1.0f;

    // Once a month, before it is computed: a stop ends the computing; the
    // months still go by.
    if (callbacks_.stopRequested && callbacks_.stopRequested()) go = 0;
    if (callbacks_.monthsStepped) callbacks_.monthsStepped(100.0f * run_.stepped / static_cast<float>(periods_));

    if (go >= 1) {
        computeMonth(period, go);
        // That month's summary lines are written even when a module has
        // just failed in it.
        if (run_.summaryOn && svc_.sg.SG_GetMonth(period) == kSeptember) writeSummaryBlock(period);
    }
    run_.status = go;
    return true;
}

void SimulationDriver::computeMonth(int period, int& go) {
    // The modules a few places ahead are asked to fetch their month while
    // this one is computed, and the ones further ahead themselves.
    constexpr std::size_t kAhead = 4;
    const std::size_t n = months_.size();
    for (std::size_t i = 0; i < n && go >= 1; ++i) {
        if (i + 2 * kAhead < n) __builtin_prefetch(months_[i + 2 * kAhead].prepared.get());
        if (i + kAhead < n && months_[i + kAhead].prepared) months_[i + kAhead].prepared->prefetch(period);
        MonthlyEntry& m = months_[i];
        go = m.prepared ? m.prepared->calculate(period) : m.family->Calculate(m.number, period);
    }
}

int SimulationDriver::end() {
    Messages& es = svc_.es;
    SystemGlobals::Flags& flags = svc_.sg.flags();

    // A report line that could not be written closed the report (and was
    // told): the report of this run is incomplete, so the run does not count.
    bool reportLost = flags.errorReportOpen != 1;
    if (!reportLost) {
        if (ModuleFamilyOps* cr = net_.family(ModuleCode::CR)) cr->WriteSErr();
        if (ModuleFamilyOps* rv = net_.family(ModuleCode::RV)) rv->WriteSErr();
        reportLost = flags.errorReportOpen != 1;
        if (!reportLost) svc_.er.ES_CloseEF();
    }
    closeFiles();

    flags.overwriteAll = 0;
    es.ES_TakeKitError(kKitErrorName);
    if (run_.summaryFailed || reportLost) return 0;
    return run_.status >= 1 ? 1 : 0;
}

void SimulationDriver::writeSummaryBlock(int period) {
    Units& units = svc_.units;
    UnitFile* file = units.file(unit::kSummaryFile);
    bool written = file != nullptr &&
                   file->writeLine("**** " + fortran::I(svc_.sg.SG_GetYear(period), 4) + " ****");
    const int n = net_.list.summaryCount();
    for (int i = 1; i <= n && written; ++i) {
        const SummaryRecord* se = net_.list.summary(i);
        if (se == nullptr) continue;
        int result = 1;
        if (se->is(ModuleCode::RT)) {
            result = net_.rt.RT_WriteSE(unit::kSummaryFile, se->number, period);
        } else if (se->is(ModuleCode::RV)) {
            if (ModuleFamilyOps* rv = net_.family(ModuleCode::RV))
                result = rv->WriteSE(unit::kSummaryFile, se->number, period);
        } else if (se->blankLine()) {
            file = units.file(unit::kSummaryFile);
            written = file != nullptr && file->writeLine(" ");
        }
        if (result != 1) {
            run_.summaryOn = false;
            break;
        }
    }
    // The writers of the route and reservoir lines leave a failed write to
    // the file's error state and a closed unit behind without a word: the
    // block counts as written only when its unit is still open and all of it
    // reached the system.
    file = units.file(unit::kSummaryFile);
    if (!written || file == nullptr || !file->flush()) summaryBroken();
}

void SimulationDriver::closeFiles() {
    if (!run_.summaryOpened) return;
    Units& units = svc_.units;
    if (units.isOpen(unit::kSummaryFile) && !units.close(unit::kSummaryFile) && !run_.summaryFailed)
        summaryBroken();
}

void SimulationDriver::summaryBroken() {
    run_.summaryOn = false;
    if (run_.summaryFailed) return;
    run_.summaryFailed = true;
    Messages& es = svc_.es;
    Message(es)
        .clear()
        .value(kSummaryWriteFailed)
        .brk()
        .value(run_.summaryName)
        .brk()
        .value(kNoFurtherLines)
        .show(txt::kOutputFileError)
        .clear();
}

}  // namespace qavo
