// Ids of the dialog of the route statistics.
#pragma once

#include <array>

namespace qavo {

namespace dlg {
inline constexpr int kRouteStatistics = 141;  // "Route Statistics"
}  // namespace dlg

namespace dlg::route_statistics {
inline constexpr int kRoute = 1076;      // the route number combo box, 5 characters each
inline constexpr int kPrevious = 1057;   // "<<"
inline constexpr int kNext = 1058;       // ">>"
inline constexpr int kStation = 1134;    // "Associated Gauging Station Number", read-only
inline constexpr int kYearStart = 1136;  // "Statistics Year Start"
inline constexpr int kYearEnd = 1137;    // "Year End"
// The five statistics shown, in this order: MAR, mean of logs, standard
// deviation, standard deviation of logs, seasonal index.
inline constexpr std::array<int, 5> kObserved{1107, 1108, 1109, 1110, 1111};
inline constexpr std::array<int, 5> kSimulated{1112, 1113, 1114, 1115, 1116};
// The six rows of fixed actions, each an action and its parameter list.
inline constexpr std::array<int, 6> kActions{1118, 1119, 1120, 1121, 1122, 1142};
inline constexpr std::array<int, 6> kParameters{1124, 1125, 1126, 1127, 1128, 1143};
// "Suggested action(s) to improve calibration": eight lines.
inline constexpr std::array<int, 8> kSuggestions{1129, 1130, 1131, 1132, 1144, 1145, 1146, 1147};
inline constexpr int kMeanings = 1148;  // the meanings of the calibration parameters
inline constexpr int kCalculate = 1106;
inline constexpr int kEditRunoff = 1140;
inline constexpr int kSave = 1141;
inline constexpr int kClose = 1;
inline constexpr int kCloseBox = 2;  // the close box of the dialog
}  // namespace dlg::route_statistics

}  // namespace qavo
