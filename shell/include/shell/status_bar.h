// The parts of the main window's status bar.
#pragma once

namespace qavo::status {

inline constexpr int kParts = 3;
inline constexpr int kNetwork = 1;  // "Network: " and the open network's name
inline constexpr int kMessage = 2;  // what the program is doing, "Ready" when idle

}  // namespace qavo::status
