// Ids of the dialogs of the shared services: the missing input file and the
// output file check.
#pragma once

namespace qavo {

namespace dlg {
inline constexpr int kMissingInput = 105;  // "Input Error"
inline constexpr int kOutputCheck = 135;   // "Output File Check"
}  // namespace dlg

// Dialog 105: an input file that could not be found.
namespace dlg::missing_input {
inline constexpr int kLabel = 1018;  // what the file is
inline constexpr int kName = 1017;
inline constexpr int kNotFound = 1005;
inline constexpr int kBrowse = 1019;
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
}  // namespace dlg::missing_input

// Dialog 135: an output file that exists already.
namespace dlg::output_check {
inline constexpr int kProposed = 1105;
inline constexpr int kName = 1082;
inline constexpr int kExists = 1005;
inline constexpr int kChange = 1085;
inline constexpr int kOverwrite = 1;
inline constexpr int kOverwriteAll = 1086;
inline constexpr int kQuit = 2;
}  // namespace dlg::output_check

}  // namespace qavo
