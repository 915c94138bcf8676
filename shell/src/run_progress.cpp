// The progress dialog of a run and the monthly poll.

#include "shell/run_progress.h"

#include <string>

#include "kit/kit.h"
#include "resources/ids/run_dialogs.h"
#include "services/fortran.h"
#include "services/services.h"
#include "services/text.h"

namespace qavo {

RunProgress::~RunProgress() { close(); }

void RunProgress::show() {
    dialog_ = svc_.kit.loadDialog(dlg::kSimulationProgress);
    if (dialog_) dialog_->show(kit::DialogMode::SemiModeless);
}

void RunProgress::close() { dialog_.reset(); }

RunCallbacks RunProgress::callbacks() {
    return {
        .stopRequested = [this] { return stopRequested(); },
        .monthsStepped = [this](float percent) { monthsStepped(percent); },
        .runoffProgress = [this](int percent) { runoffProgress(percent); },
    };
}

bool RunProgress::stopRequested() {
    const kit::Event event = svc_.kit.pollEvent();
    nothingWaited_ = event.type == kit::EventType::None;
    return event.type == kit::EventType::PushButton && event.dialog == dlg::kSimulationProgress;
}

void RunProgress::monthsStepped(float percent) {
    // Shown only when the poll found nothing waiting.
    if (!nothingWaited_ || !dialog_) return;
    dialog_->setProgress(dlg::progress::kMonthsBar, static_cast<int>(percent));
    dialog_->setText(dlg::progress::kPercent, trimmedText(fortran::F(percent, 6, 2) + "%"));
}

void RunProgress::runoffProgress(int percent) {
    if (dialog_) dialog_->setProgress(dlg::progress::kRunoffBar, percent);
}

int runSimulation(Services& svc, NetworkModel& net) {
    RunProgress progress(svc);
    SimulationDriver driver(svc, net, progress.callbacks());
    if (!driver.begin()) return 0;
    progress.show();
    driver.computeRunoff();
    while (driver.step()) {
    }
    progress.close();
    return driver.end();
}

}  // namespace qavo
