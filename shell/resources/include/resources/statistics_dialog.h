// The "Route Statistics" dialog (141): its controls, shared by the resources,
// the statistics commands and their tests.
#pragma once

#include <array>

namespace qavo::stats_dialog {

constexpr int kDialog = 141;
constexpr int kRoute = 1076;      // combo box: the route numbers, 5 characters each
constexpr int kPrevious = 1057;   // "<<"
constexpr int kNext = 1058;       // ">>"
constexpr int kStation = 1134;    // "Associated Gauging Station Number", read-only
constexpr int kYearStart = 1136;  // "Statistics Year Start"
constexpr int kYearEnd = 1137;    // "Year End"

// The five statistics shown, in this order: MAR, mean of logs, standard
// deviation, standard deviation of logs, seasonal index.
constexpr std::array<int, 5> kObserved{1107, 1108, 1109, 1110, 1111};
constexpr std::array<int, 5> kSimulated{1112, 1113, 1114, 1115, 1116};
// The six rows of fixed actions, each an action and its parameter list.
constexpr std::array<int, 6> kActions{1118, 1119, 1120, 1121, 1122, 1142};
constexpr std::array<int, 6> kParameters{1124, 1125, 1126, 1127, 1128, 1143};
// "Suggested action(s) to improve calibration": eight lines.
constexpr std::array<int, 8> kSuggestions{1129, 1130, 1131, 1132, 1144, 1145, 1146, 1147};
// The meanings of the calibration parameters.
constexpr int kMeanings = 1148;

constexpr int kCalculate = 1106;
constexpr int kEditRunoff = 1140;
constexpr int kSave = 1141;
constexpr int kClose = 1;
constexpr int kCloseBox = 2;  // the close box of the dialog

}  // namespace qavo::stats_dialog
