// The Plot > Hardcopy Options items: Save and Load Plot Options, Devices and
// Driver Options, which the kit's hardcopy output serves, and the one check
// mark of the Drivers submenu.

#include "resources/ids/main_window.h"
#include "services/fixed_text.h"
#include "shell/application.h"

namespace qavo {

namespace {

constexpr const char* kOptionsFilter = "Hardcopy Options File |*.opt|All files |*.*|";
constexpr const char* kSaveTitle = "Save Hardcopy Options File";
constexpr const char* kLoadTitle = "Load Hardcopy Options File";

}  // namespace

void Application::markDriver() {
    driver_ = kit_.hardcopy().driver();
    // The item of a driver chosen before loses its mark, wherever the
    // choice was made (the Drivers submenu, the devices dialog, an options
    // file).
    if (markedDriver_ != 0 && markedDriver_ != driver_) kit_.setMenuChecked(cmd::kDriverBase + markedDriver_, false);
    kit_.setMenuChecked(cmd::kDriverBase + driver_, true);
    markedDriver_ = driver_;
}

void Application::savePlotOptions() {
    const FixedText kept = optionsFile_;
    std::string name = optionsFile_.trimmed();
    if (kit_.selectSaveFile(kOptionsFilter, name, kSaveTitle)) {
        optionsFile_.assign(name);
        // A failed write is the kit's to report.
        kit_.hardcopy().saveOptions(optionsFile_.trimmed());
    } else {
        optionsFile_ = kept;
    }
}

void Application::loadPlotOptions() {
    const FixedText kept = optionsFile_;
    std::string name = optionsFile_.trimmed();
    if (kit_.selectOpenFile(kOptionsFilter, name, kLoadTitle)) {
        optionsFile_.assign(name);
        kit_.hardcopy().loadOptions(optionsFile_.trimmed());
        markDriver();
    } else {
        optionsFile_ = kept;
    }
}

void Application::connectPlotOptions() {
    commands_.connect(Handler::SavePlotOptions, [this](const Command&, int&) { savePlotOptions(); });
    commands_.connect(Handler::LoadPlotOptions, [this](const Command&, int&) { loadPlotOptions(); });
    commands_.connect(Handler::Devices, [this](const Command&, int&) {
        kit_.hardcopy().devicesDialog();
        markDriver();
    });
    commands_.connect(Handler::DriverOptions, [this](const Command&, int&) {
        kit_.hardcopy().optionsDialog(kit::plotUnitOf(plotUnit_));
    });
}

}  // namespace qavo
