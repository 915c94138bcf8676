// The enabled and greyed states of the menu items and toolbar buttons,
// computed from whether a network is open, whether the last run recorded a
// Simulation Error Report and a Summary File, and whether results are present.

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
    {40002, R::Grey, R::Enable},  // New Network
    {40003, R::Grey, R::Enable},  // Open Network
    {40020, R::Enable, R::Grey},  // Close Network
    {40004, R::Enable, R::Grey},  // popup Save
    {40005, R::Enable, R::Grey},  // popup Add New
    {40026, R::Enable, R::Grey},  // popup Import
    {40010, R::Enable, R::Enable},  // popup Edit
    {40024, R::Enable, R::Enable},  // popup View
    {40011, R::Enable, R::Grey},  // popup Run
    {40043, R::Enable, R::Grey},  // popup Delete
    // Add New
    {40013, R::Enable, R::Grey},
    {40014, R::Enable, R::Grey},
    {40033, R::Enable, R::Grey},
    {40032, R::Enable, R::Grey},
    {40036, R::Enable, R::Grey},
    {40055, R::Enable, R::Grey},
    // Import
    {40015, R::Enable, R::Grey},
    {40019, R::Enable, R::Grey},
    {40034, R::Enable, R::Grey},
    {40035, R::Enable, R::Grey},
    // Edit
    {40016, R::Enable, R::Grey},
    {40017, R::Enable, R::Grey},
    {40018, R::Enable, R::Grey},
    {40022, R::Enable, R::Grey},
    {40021, R::Enable, R::Grey},
    {40023, R::Enable, R::Grey},
    {40057, R::Enable, R::Grey},
    {40095, R::Enable, R::Enable},  // Edit > Any File
    // View
    {40042, R::Enable, R::Grey},
    {40027, R::Enable, R::Grey},
    {40028, R::Enable, R::Grey},
    {40030, R::Enable, R::Grey},
    {40029, R::Enable, R::Grey},
    {40031, R::Enable, R::Grey},
    {40054, R::Enable, R::Grey},
    // Run > Simulation
    {40053, R::Enable, R::Grey},
    // Delete
    {40044, R::Enable, R::Grey},
    {40045, R::Enable, R::Grey},
    {40049, R::Enable, R::Grey},
    {40048, R::Enable, R::Grey},
    {40050, R::Enable, R::Grey},
    {40056, R::Enable, R::Grey},
    // Print
    {40086, R::Enable, R::Grey},
    {40087, R::Enable, R::Grey},
    {40088, R::Enable, R::Grey},
    {40090, R::Enable, R::Grey},
    {40089, R::Enable, R::Grey},
    // The reports of the last run
    {40058, R::EnableIfErrorReport, R::Grey},  // View > Simulation Errors
    {40075, R::EnableIfErrorReport, R::Keep},  // Print > Simulation Errors
    {40064, R::EnableIfSummary, R::Grey},      // View > Summary File
    {40094, R::EnableIfSummary, R::Keep},      // Print > Summary
    // The results
    {40012, R::EnableIfResults, R::Grey},  // popup Plot
    {40065, R::EnableIfResults, R::Grey},  // Save > Statistics
    {40068, R::EnableIfResults, R::Keep},  // Save > Reservoir storages
    {40069, R::EnableIfResults, R::Grey},  // View > Statistics
    {40025, R::EnableIfResults, R::Keep},  // Print > Statistics
    {40067, R::Keep, R::Enable},           // View > Any File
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
