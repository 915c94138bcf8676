// What the module editors share beside the editor frame: putting values into
// the fields of a page only where the shown value changes (so that a field
// the program leaves alone keeps what the user sees), and the fields of a
// module file, whose width and decimals decide which values the file can
// hold.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/kit.h"

namespace qavo::editor {

// ---------------------------------------------------------------- fields

void putText(kit::Dialog& d, kit::Ctl c, std::string_view value);
void putInt(kit::Dialog& d, kit::Ctl c, int value);
// A real with `decimals` decimals, as many characters as it needs.
void putReal(kit::Dialog& d, kit::Ctl c, float value, int decimals);
void putCheck(kit::Dialog& d, kit::Ctl c, bool on);
void putState(kit::Dialog& d, kit::Ctl c, kit::FieldState state);
void putRows(kit::Dialog& d, kit::Ctl grid, int rows);
void putCell(kit::Dialog& d, kit::Ctl grid, int column, int row, std::string_view value);
void putCellInt(kit::Dialog& d, kit::Ctl grid, int column, int row, int value);
void putCellReal(kit::Dialog& d, kit::Ctl grid, int column, int row, float value, int width, int decimals);
// The options of a list or combo box and its selection (0 none).
void putOptions(kit::Dialog& d, kit::Ctl c, const std::vector<std::string>& options, int selection);

// ---------------------------------------------------------------- module file fields

// A number as a module file holds it: written Fw.d (decimals 0 or more), or
// cut to a whole number towards zero and written Iw (decimals below 0).
struct FileField {
    int width = 0;
    int decimals = 0;
};
constexpr FileField fixed(int width, int decimals) { return FileField{width, decimals}; }
constexpr FileField whole(int width) { return FileField{width, -1}; }

struct ValueRange {
    double minimum = 0;
    double maximum = 0;
};

// True when the file field holds the value (no asterisks, a number).
bool fits(float value, FileField field);
// The smallest and the largest value the field shows.
ValueRange fieldRange(FileField field);
// The range in which a value must lie to be taken: the field's own, within
// `limits` when given.
ValueRange allowedRange(FileField field, std::optional<ValueRange> limits);
// A bound as the refusal message shows it: with the field's decimals (none
// for a whole number), without leading blanks.
std::string boundText(double bound, FileField field);

// Whether a typed number differs from the stored one by more than the
// tolerance its field is shown with.
inline bool differs(float typed, float stored, float tolerance) { return std::fabs(typed - stored) > tolerance; }

// A number that takes no negative value.
inline constexpr ValueRange kNotNegative{0.0, 3.4028e38};

// The climate of a channel reach, an irrigation block or a reservoir: the
// M.A.P., the monthly evaporation and the pan factors, shown and taken back
// alike by their three editors, and the fields of their module files.
namespace climate {
inline constexpr float kEvaporationTolerance = 0.5f;
inline constexpr float kPanTolerance = 0.001f;
inline constexpr int kMapDecimals = 2;
inline constexpr int kEvaporationDecimals = 0;
inline constexpr int kPanDecimals = 3;
inline constexpr FileField kMapField = fixed(7, 0);
inline constexpr FileField kEvaporationField = fixed(7, 2);
inline constexpr FileField kPanField = fixed(7, 4);
}  // namespace climate

}  // namespace qavo::editor
