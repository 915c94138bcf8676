// The Plot dialog (174): the graph type, the line style of the simulated
// series, the label font, the route or reservoir, the years and the four
// plot devices.

#include "builders.h"
#include "resources/ids/plot_dialogs.h"
#include "resources/resources.h"

namespace qavo::resources {

namespace {

using kit::ControlKind;
namespace plot = dlg::plot;

// There are two runs of radio buttons, eight graph types and seven line styles. The first button
// of each run, Monthly Hydrograph and Solid line, is the one that passes true, and the same two
// are checked at the start by the extra data. If another button is put first in a run, the flag
// has to move with it; if another choice should be the starting one, the check record has to
// change. The labels for route, reservoir and years have ids of their own instead of kStatic, so
// they can be addressed one by one.
kit::DialogResource plotDialog() {
    // The check records are put together by hand as "id 1" and a line end, where createRainfile
    // uses checkEntry; here only the checked buttons get a record. The year fields start without
    // text, and each range bounds its own field from 1800 to 2100, a lower start than the 1850 of
    // the network dialogs. Screen is the default button among the four devices.
    return dialog(dlg::kPlot, "Plot",
                  {
                      control(ControlKind::GroupBox, plot::kGraphTypes, "Graph"),
                      control(ControlKind::RadioButton, plot::kMonthlyHydrograph, "Monthly Hydrograph", true),
                      control(ControlKind::RadioButton, plot::kYearlyHydrograph, "Yearly Hydrograph"),
                      control(ControlKind::RadioButton, plot::kMeanMonthlyFlows, "Mean Monthly Flows"),
                      control(ControlKind::RadioButton, plot::kGrossYield, "Gross Yield"),
                      control(ControlKind::RadioButton, plot::kScatterDiagram, "Scatter Diagram"),
                      control(ControlKind::RadioButton, plot::kHistogram, "Histogram of Monthly flows"),
                      control(ControlKind::RadioButton, plot::kCumulativeFrequency, "Cumulative Frequency"),
                      control(ControlKind::RadioButton, plot::kReservoirPlot, "Reservoir Plot"),
                      control(ControlKind::GroupBox, plot::kLineStyles, "Plot Simulated values as"),
                      control(ControlKind::RadioButton, plot::kSolidLine, "Solid line", true),
                      control(ControlKind::RadioButton, plot::kDottedLine, "Dotted line"),
                      control(ControlKind::RadioButton, plot::kDashedLine, "Dashed line"),
                      control(ControlKind::RadioButton, plot::kDotDashLine, "Dot/Dash line"),
                      control(ControlKind::RadioButton, plot::kDotDotDashLine, "Dot/dot/dash line"),
                      control(ControlKind::RadioButton, plot::kLongShortDashes, "Long/short dashes"),
                      control(ControlKind::RadioButton, plot::kShortDashes, "Short dashes"),
                      control(ControlKind::Label, plot::kRouteLabel, "Route"),
                      control(ControlKind::ComboBox, plot::kRoutes),
                      control(ControlKind::Label, plot::kReservoirLabel, "Reservoir"),
                      control(ControlKind::ComboBox, plot::kReservoirs),
                      control(ControlKind::Label, plot::kFromLabel, "From:"),
                      control(ControlKind::SpinField, plot::kStartYear),
                      control(ControlKind::Label, plot::kToLabel, "To:"),
                      control(ControlKind::SpinField, plot::kEndYear),
                      control(ControlKind::CheckBox, plot::kProportional, "Use Proportional font for labels"),
                      control(ControlKind::DefaultButton, plot::kScreen, "Screen"),
                      control(ControlKind::PushButton, plot::kHardcopy, "Hardcopy"),
                      control(ControlKind::PushButton, plot::kClipboard, "Clipboard"),
                      control(ControlKind::PushButton, plot::kFile, "File"),
                      control(ControlKind::PushButton, plot::kCancel, "Cancel"),
                  },
                  // The years reach 2100, the last a simulation can have.
                  extraData({.checks = std::to_string(plot::kMonthlyHydrograph) + " 1\r\n" +
                                       std::to_string(plot::kSolidLine) + " 1\r\n",
                             .ranges = rangeEntry(plot::kStartYear, 1800, 2100) +
                                       rangeEntry(plot::kEndYear, 1800, 2100)}));
}

}  // namespace

// The dialog needs no row template or page, so this one entry registers everything the plot family
// has here.
void addPlotDialogs(kit::Resources& r) { addDialogs(r, {plotDialog()}); }

}  // namespace qavo::resources
