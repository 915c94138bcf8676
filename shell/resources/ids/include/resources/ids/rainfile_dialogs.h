// Ids of the rainfile list and its row template.
#pragma once

namespace qavo {

namespace dlg {
inline constexpr int kRainfileList = 108;  // "Rainfiles"
inline constexpr int kRainfileRow = 109;   // the row template of the list's grid
}  // namespace dlg

namespace dlg::rainfile_list {
inline constexpr int kGrid = 1024;
inline constexpr int kOk = 1;
}  // namespace dlg::rainfile_list

namespace dlg::rainfile_row {
inline constexpr int kNumber = 1022;
inline constexpr int kName = 1023;
inline constexpr int kTimesUsed = 1025;
}  // namespace dlg::rainfile_row

}  // namespace qavo
