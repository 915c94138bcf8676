// The enabled and greyed states of the menu items and toolbar buttons,
// computed from whether a network is open, whether the last run recorded a
// Simulation Error Report and a Summary File, and whether results are present.

#include "resources/ids/main_window.h"
#include "shell/application.h"

namespace qavo {

namespace {

enum class Rule {
    Enable,
    Grey,
    Keep,                 // left as it is
    EnableIfErrorReport,  // enabled when the report name is not blank, else left as it is
    EnableIfSummary,      // enabled when the Summary File name is not blank, else left as it is
    EnableIfResults,      // enabled when results are present, greyed otherwise
};

struct MenuRule {
    int id;
    Rule networkOpen;
    Rule noNetwork;
};

using R = Rule;

// Items and popups absent from the table are never changed here.
constexpr MenuRule kRules[] = {
    {cmd::kNewNetwork, R::Grey, R::Enable},    // New Network
    {cmd::kOpenNetwork, R::Grey, R::Enable},   // Open Network
    {cmd::kCloseNetwork, R::Enable, R::Grey},  // Close Network
    {popup::kSave, R::Enable, R::Grey},        // popup Save
    {popup::kAddNew, R::Enable, R::Grey},      // popup Add New
    {popup::kImport, R::Enable, R::Grey},      // popup Import
    {popup::kEdit, R::Enable, R::Enable},      // popup Edit
    {popup::kView, R::Enable, R::Enable},      // popup View
    {popup::kRun, R::Enable, R::Grey},         // popup Run
    {popup::kDelete, R::Enable, R::Grey},      // popup Delete
    // Add New
    {cmd::kAddRunoff, R::Enable, R::Grey},
    {cmd::kAddChannel, R::Enable, R::Grey},
    {cmd::kAddReservoir, R::Enable, R::Grey},
    {cmd::kAddIrrigation, R::Enable, R::Grey},
    {cmd::kAddRoute, R::Enable, R::Grey},
    {cmd::kAddStation, R::Enable, R::Grey},
    // Import
    {cmd::kImportRunoff, R::Enable, R::Grey},
    {cmd::kImportChannel, R::Enable, R::Grey},
    {cmd::kImportIrrigation, R::Enable, R::Grey},
    {cmd::kImportReservoir, R::Enable, R::Grey},
    // Edit
    {cmd::kEditNetwork, R::Enable, R::Grey},
    {cmd::kEditRunoff, R::Enable, R::Grey},
    {cmd::kEditChannel, R::Enable, R::Grey},
    {cmd::kEditReservoir, R::Enable, R::Grey},
    {cmd::kEditIrrigation, R::Enable, R::Grey},
    {cmd::kEditRoutes, R::Enable, R::Grey},
    {cmd::kEditStations, R::Enable, R::Grey},
    {cmd::kEditAnyFile, R::Enable, R::Enable},  // Edit > Any File
    // View
    {cmd::kViewRainfiles, R::Enable, R::Grey},
    {cmd::kViewRunoff, R::Enable, R::Grey},
    {cmd::kViewChannel, R::Enable, R::Grey},
    {cmd::kViewReservoir, R::Enable, R::Grey},
    {cmd::kViewIrrigation, R::Enable, R::Grey},
    {cmd::kViewRoutes, R::Enable, R::Grey},
    {cmd::kViewStations, R::Enable, R::Grey},
    // Run > Simulation
    {cmd::kRunSimulation, R::Enable, R::Grey},
    // Delete
    {cmd::kDeleteRunoff, R::Enable, R::Grey},
    {cmd::kDeleteChannel, R::Enable, R::Grey},
    {cmd::kDeleteReservoir, R::Enable, R::Grey},
    {cmd::kDeleteIrrigation, R::Enable, R::Grey},
    {cmd::kDeleteRoute, R::Enable, R::Grey},
    {cmd::kDeleteStation, R::Enable, R::Grey},
    // Print
    {cmd::kPrintNetwork, R::Enable, R::Grey},
    {cmd::kPrintRunoff, R::Enable, R::Grey},
    {cmd::kPrintChannel, R::Enable, R::Grey},
    {cmd::kPrintReservoir, R::Enable, R::Grey},
    {cmd::kPrintIrrigation, R::Enable, R::Grey},
    // The reports of the last run
    {cmd::kViewErrors, R::EnableIfErrorReport, R::Grey},   // View > Simulation Errors
    {cmd::kPrintErrors, R::EnableIfErrorReport, R::Keep},  // Print > Simulation Errors
    {cmd::kViewSummary, R::EnableIfSummary, R::Grey},      // View > Summary File
    {cmd::kPrintSummary, R::EnableIfSummary, R::Keep},     // Print > Summary
    // The results
    {popup::kPlot, R::EnableIfResults, R::Grey},           // popup Plot
    {cmd::kSaveStatistics, R::EnableIfResults, R::Grey},   // Save > Statistics
    {cmd::kSaveStorages, R::EnableIfResults, R::Keep},     // Save > Reservoir storages
    {cmd::kViewStatistics, R::EnableIfResults, R::Grey},   // View > Statistics
    {cmd::kPrintStatistics, R::EnableIfResults, R::Keep},  // Print > Statistics
    {cmd::kViewAnyFile, R::Keep, R::Enable},               // View > Any File
};

}  // namespace

void Application::MN_SetMenuStates() {
    const SystemGlobals& sg = svc_.sg;
    const bool networkOpen = !sg.SG_GetNetName().blank();
    // Graph windows never outlive the results they show: closing, creating
    // or opening a network, a failed run and every change that clears the
    // results close them.
    if (sg.flags().results == 0) graphs_.closeAll();
    for (const MenuRule& r : kRules) {
        switch (networkOpen ? r.networkOpen : r.noNetwork) {
        case Rule::Enable:
            kit_.setMenuEnabled(r.id, true);
            break;
        case Rule::Grey:
            kit_.setMenuEnabled(r.id, false);
            break;
        case Rule::Keep:
            break;
        case Rule::EnableIfErrorReport:
            if (!sg.SG_GetErrorFile().blank()) kit_.setMenuEnabled(r.id, true);
            break;
        case Rule::EnableIfSummary:
            if (!sg.SG_GetSummaryFile().blank()) kit_.setMenuEnabled(r.id, true);
            break;
        case Rule::EnableIfResults:
            kit_.setMenuEnabled(r.id, sg.flags().results != 0);
            break;
        }
    }
}

}  // namespace qavo
