// The dialog of the route statistics: "Route Statistics" (141), where the
// user chooses a route and years, calculates the statistics of its observed
// and simulated flows and reads the calibration advice beside the meanings
// of the calibration parameters.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "builders.h"
#include "resources/resources.h"
#include "resources/ids/statistics_dialogs.h"

namespace qavo::resources {

namespace {

using kit::ControlKind;
namespace sd = dlg::route_statistics;

constexpr std::array<const char*, 5> kStatistics{"MAR", "Mean (log)", "Standard deviation", "Log standard deviation",
                                                 "Seasonal index"};

void addValues(std::vector<kit::Control>& c, const char* group, const std::array<int, 5>& ids) {
    c.push_back(control(ControlKind::GroupBox, 0, group));
    for (std::size_t k = 0; k < ids.size(); ++k) {
        c.push_back(control(ControlKind::Label, 0, kStatistics[k]));
        c.push_back(control(ControlKind::RealField, ids[k]));
    }
}

kit::DialogResource routeStatistics() {
    std::vector<kit::Control> c = {
        control(ControlKind::Label, 0, "Route"),
        control(ControlKind::ComboBox, sd::kRoute),
        control(ControlKind::PushButton, sd::kPrevious, "<<"),
        control(ControlKind::PushButton, sd::kNext, ">>"),
        control(ControlKind::Label, 0, "Associated Gauging Station Number"),
        control(ControlKind::IntegerField, sd::kStation),
        control(ControlKind::Label, 0, "Statistics Year Start"),
        control(ControlKind::SpinField, sd::kYearStart),
        control(ControlKind::Label, 0, "Year End"),
        control(ControlKind::SpinField, sd::kYearEnd),
    };
    addValues(c, "Observed", sd::kObserved);
    addValues(c, "Simulated", sd::kSimulated);
    // Each row: the action, and the parameters it applies to.
    c.push_back(control(ControlKind::GroupBox, 0, "Action / Parameters"));
    for (std::size_t k = 0; k < sd::kActions.size(); ++k) {
        c.push_back(control(ControlKind::Label, sd::kActions[k]));
        c.push_back(control(ControlKind::TextField, sd::kParameters[k]));
    }
    c.push_back(control(ControlKind::GroupBox, 0, "Suggested action(s) to improve calibration"));
    for (int id : sd::kSuggestions) c.push_back(control(ControlKind::Label, id));
    // Beneath the advice, the meanings of the parameters it names.
    c.push_back(control(ControlKind::ListBox, sd::kMeanings));
    c.push_back(control(ControlKind::DefaultButton, sd::kCalculate, "Calculate"));
    c.push_back(control(ControlKind::PushButton, sd::kEditRunoff, "Edit Runoff"));
    c.push_back(control(ControlKind::PushButton, sd::kSave, "Save"));
    c.push_back(control(ControlKind::PushButton, sd::kClose, "Close"));
    // The route texts take 5 characters, the parameter lists 16.
    std::string lengths = std::to_string(sd::kRoute) + " 5\r\n";
    for (int id : sd::kParameters) lengths += std::to_string(id) + " 16\r\n";
    std::string years;
    for (int id : {sd::kYearStart, sd::kYearEnd}) years += std::to_string(id) + " 1 9999\r\n";
    return dialog(dlg::kRouteStatistics, "Route Statistics", std::move(c),
                  extraData({.ranges = years, .lengths = lengths}));
}

}  // namespace

void addStatisticsDialogs(kit::Resources& r) { addDialogs(r, {routeStatistics()}); }

}  // namespace qavo::resources
