// The simulation driver: the files of a run, the progress dialog, the
// runoff modules for the whole period, the months, the Summary File and the
// supply failure summaries.

#include "network/driver.h"

#include <memory>
#include <string>

#include "catalogue/ids.h"
#include "network/network.h"
#include "resources/ids/run_dialogs.h"
#include "services/fortran.h"
#include "services/message.h"
#include "services/services.h"
#include "services/text.h"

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

int SimulationDriver::SY_Calculate() {
    Messages& es = svc_.es;
    SystemGlobals& sg = svc_.sg;
    SystemGlobals::Flags& flags = sg.flags();

    flags.overwriteAll = 0;

    if (net_.list.moduleCount() == 0) {
        Message(es).clear().text(txt::kNoModules).show(txt::kSimulationFailed).clear();
        return 0;
    }

    Run run;

    // The Simulation Error Report, with the network's line that is no error.
    run.reportName = sg.SG_GetErrorFile().trimmed();
    if (run.reportName.empty()) run.reportName = sg.SG_GetOutDir().trimmed() + kReportFile;
    if (svc_.er.ES_OpenEF(run.reportName) == 0) return 0;
    sg.SG_SetErrorFile(run.reportName);
    Message(es).clear().gap(10).value(kNetworkLine).value(sg.SG_GetNetName().trimmed());
    svc_.er.ES_WriteEF(0);
    es.ES_Clear();

    if (net_.list.summaryCount() > 0) openSummaryFile(run);

    std::unique_ptr<kit::Dialog> progress = svc_.kit.loadDialog(dlg::kSimulationProgress);
    if (progress) progress->show(kit::DialogMode::SemiModeless);

    computeRunoff(run, progress.get());

    const int periods = sg.SG_GetNPeriods();
    for (int p = 1; p <= periods; ++p) stepMonth(run, p, periods, progress.get());

    progress.reset();

    // A report line that could not be written closed the report (and was
    // told): the report of this run is incomplete, so the run does not count.
    bool reportLost = flags.errorReportOpen != 1;
    if (!reportLost) {
        if (ModuleFamilyOps* cr = net_.family(ModuleCode::CR)) cr->WriteSErr();
        if (ModuleFamilyOps* rv = net_.family(ModuleCode::RV)) rv->WriteSErr();
        reportLost = flags.errorReportOpen != 1;
        if (!reportLost) svc_.er.ES_CloseEF();
    }
    closeFiles(run);

    flags.overwriteAll = 0;
    es.ES_TakeKitError(kKitErrorName);
    if (run.summaryFailed || reportLost) return 0;
    return run.status >= 1 ? 1 : 0;
}

void SimulationDriver::openSummaryFile(Run& run) {
    SystemGlobals& sg = svc_.sg;
    run.summaryName = sg.SG_GetSummaryFile().trimmed();
    if (run.summaryName.empty())
        run.summaryName = sg.SG_GetOutDir().trimmed() + sg.SG_GetNetName().trimmed() + kSummarySuffix;
    int status = 1;
    svc_.files.CHECKO(unit::kSummaryFile, run.summaryName, status, &sg.flags().overwriteAll,
                      svc_.lg.text(txt::kSummaryLabel));
    if (status == 0) {
        sg.SG_SetSummaryFile(run.summaryName);
        run.summaryOpened = true;
        run.summaryOn = true;
    } else {
        sg.SG_SetSummaryFile("");
    }
}

void SimulationDriver::computeRunoff(Run& run, kit::Dialog* progress) {
    ModuleFamilyOps* runoff = net_.family(ModuleCode::RU);
    const int n = net_.list.moduleCount();
    for (int i = 1; i <= n && run.status >= 1; ++i) {
        const NetworkRecord* r = net_.list.module(i);
        if (r == nullptr || !r->is(ModuleCode::RU) || r->flag != "Y" || runoff == nullptr) continue;
        run.status = runoff->CalculateWholePeriod(r->number, progress);
    }
}

void SimulationDriver::stepMonth(Run& run, int period, int periods, kit::Dialog* progress) {
    int go = run.status;
    run.stepped += 1.0f;

    // Once a month the kit is asked whether anything waits: nothing, and the
    // progress moves on; Stop, and the computing ends; anything else is
    // dropped.
    const kit::Event event = svc_.kit.pollEvent();
    if (event.type == kit::EventType::None) {
        if (progress != nullptr) {
            const float percent = 100.0f * run.stepped / static_cast<float>(periods);
            progress->setProgress(dlg::progress::kMonthsBar, static_cast<int>(percent));
            progress->setText(dlg::progress::kPercent, trimmedText(fortran::F(percent, 6, 2) + "%"));
        }
    } else if (event.type == kit::EventType::PushButton && event.dialog == dlg::kSimulationProgress) {
        go = 0;
    }

    if (go >= 1) {
        const int n = net_.list.moduleCount();
        for (int i = 1; i <= n && go >= 1; ++i) {
            const NetworkRecord* r = net_.list.module(i);
            if (r == nullptr || r->flag != "Y") continue;
            if (!r->is(ModuleCode::CR) && !r->is(ModuleCode::RR) && !r->is(ModuleCode::RV)) continue;
            if (ModuleFamilyOps* family = net_.family(r->code)) go = family->Calculate(r->number, period);
        }
        // That month's summary lines are written even when a module has
        // just failed in it.
        if (run.summaryOn && svc_.sg.SG_GetMonth(period) == kSeptember) writeSummaryBlock(run, period);
    }
    run.status = go;
}

void SimulationDriver::writeSummaryBlock(Run& run, int period) {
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
            run.summaryOn = false;
            break;
        }
    }
    // The writers of the route and reservoir lines leave a failed write to
    // the file's error state and a closed unit behind without a word: the
    // block counts as written only when its unit is still open and all of it
    // reached the system.
    file = units.file(unit::kSummaryFile);
    if (!written || file == nullptr || !file->flush()) summaryBroken(run);
}

void SimulationDriver::closeFiles(Run& run) {
    if (!run.summaryOpened) return;
    Units& units = svc_.units;
    if (units.isOpen(unit::kSummaryFile) && !units.close(unit::kSummaryFile) && !run.summaryFailed)
        summaryBroken(run);
}

void SimulationDriver::summaryBroken(Run& run) {
    run.summaryOn = false;
    if (run.summaryFailed) return;
    run.summaryFailed = true;
    Messages& es = svc_.es;
    Message(es)
        .clear()
        .value(kSummaryWriteFailed)
        .brk()
        .value(run.summaryName)
        .brk()
        .value(kNoFurtherLines)
        .show(txt::kOutputFileError)
        .clear();
}

}  // namespace qavo
