// The Plot dialog (174): the graph type, the line style of the simulated
// series, the label font, the route or reservoir, the years and the four
// plot devices.

#include "builders.h"
#include "resources/resources.h"

namespace qavo::resources {

namespace {

using kit::ControlKind;

kit::DialogResource plot() {
    return dialog(174, "Plot",
                  {
                      control(ControlKind::GroupBox, 1059, "Graph"),
                      control(ControlKind::RadioButton, 1190, "Monthly Hydrograph", true),
                      control(ControlKind::RadioButton, 1191, "Yearly Hydrograph"),
                      control(ControlKind::RadioButton, 1192, "Mean Monthly Flows"),
                      control(ControlKind::RadioButton, 1194, "Gross Yield"),
                      control(ControlKind::RadioButton, 1193, "Scatter Diagram"),
                      control(ControlKind::RadioButton, 1195, "Histogram of Monthly flows"),
                      control(ControlKind::RadioButton, 1196, "Cumulative Frequency"),
                      control(ControlKind::RadioButton, 1197, "Reservoir Plot"),
                      control(ControlKind::GroupBox, 1201, "Plot Simulated values as"),
                      control(ControlKind::RadioButton, 1202, "Solid line", true),
                      control(ControlKind::RadioButton, 1203, "Dotted line"),
                      control(ControlKind::RadioButton, 1204, "Dashed line"),
                      control(ControlKind::RadioButton, 1205, "Dot/Dash line"),
                      control(ControlKind::RadioButton, 1206, "Dot/dot/dash line"),
                      control(ControlKind::RadioButton, 1207, "Long/short dashes"),
                      control(ControlKind::RadioButton, 1208, "Short dashes"),
                      control(ControlKind::Label, 1006, "Route"),
                      control(ControlKind::ComboBox, 1076),
                      control(ControlKind::Label, 1007, "Reservoir"),
                      control(ControlKind::ComboBox, 1100),
                      control(ControlKind::Label, 1008, "From:"),
                      control(ControlKind::SpinField, 1136),
                      control(ControlKind::Label, 1005, "To:"),
                      control(ControlKind::SpinField, 1137),
                      control(ControlKind::CheckBox, 1209, "Use Proportional font for labels"),
                      control(ControlKind::DefaultButton, 1200, "Screen"),
                      control(ControlKind::PushButton, 1198, "Hardcopy"),
                      control(ControlKind::PushButton, 1210, "Clipboard"),
                      control(ControlKind::PushButton, 1199, "File"),
                      control(ControlKind::PushButton, 2, "Cancel"),
                  },
                  // The years reach 2100, the last a simulation can have.
                  extraData({.checks = "1190 1\r\n1202 1\r\n", .ranges = "1136 1800 2100\r\n1137 1800 2100\r\n"}));
}

}  // namespace

void addPlotDialogs(kit::Resources& r) { addDialogs(r, {plot()}); }

}  // namespace qavo::resources
