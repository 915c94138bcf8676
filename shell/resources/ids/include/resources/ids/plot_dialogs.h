// Ids of the Plot dialog.
#pragma once

namespace qavo {

namespace dlg {
inline constexpr int kPlot = 174;  // "Plot"
}  // namespace dlg

namespace dlg::plot {
// The graph types, radio buttons in the order of their type numbers 1-8.
inline constexpr int kGraphTypes = 1059;  // their group box
inline constexpr int kMonthlyHydrograph = 1190;
inline constexpr int kYearlyHydrograph = 1191;
inline constexpr int kMeanMonthlyFlows = 1192;
inline constexpr int kGrossYield = 1194;
inline constexpr int kScatterDiagram = 1193;
inline constexpr int kHistogram = 1195;
inline constexpr int kCumulativeFrequency = 1196;
inline constexpr int kReservoirPlot = 1197;
// The line styles of the simulated series, radio buttons for types 0-6.
inline constexpr int kLineStyles = 1201;  // their group box
inline constexpr int kSolidLine = 1202;
inline constexpr int kDottedLine = 1203;
inline constexpr int kDashedLine = 1204;
inline constexpr int kDotDashLine = 1205;
inline constexpr int kDotDotDashLine = 1206;
inline constexpr int kLongShortDashes = 1207;
inline constexpr int kShortDashes = 1208;
inline constexpr int kProportional = 1209;  // check box "Use Proportional font for labels"
inline constexpr int kRouteLabel = 1006;
inline constexpr int kRoutes = 1076;        // drop-down list of the routes
inline constexpr int kReservoirLabel = 1007;
inline constexpr int kReservoirs = 1100;    // drop-down list of the reservoirs
inline constexpr int kFromLabel = 1008;
inline constexpr int kStartYear = 1136;     // integer spin
inline constexpr int kToLabel = 1005;
inline constexpr int kEndYear = 1137;       // integer spin
// The devices, push buttons; Screen is the default button.
inline constexpr int kScreen = 1200;
inline constexpr int kHardcopy = 1198;
inline constexpr int kClipboard = 1210;
inline constexpr int kFile = 1199;
inline constexpr int kCancel = 2;
}  // namespace dlg::plot

}  // namespace qavo
