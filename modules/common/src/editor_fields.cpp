/*
 * Puts values into the controls of a dialog and works out which numbers a fixed-width field of a
 * module file can hold. Each put function first asks the control what it holds and sets it only on
 * a difference, so an unchanged control gets no set call. fits() writes the value as Fortran would
 * and looks at the characters that result, while fieldRange() calculates the same limits as
 * numbers. allowedRange() narrows those by a caller's own limits, and boundText() turns one bound
 * into text for a message.
 */
#include "modules/editor_fields.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/dialog_model.h"
#include "services/fortran.h"

namespace qavo::editor {

void putText(kit::Dialog& d, kit::Ctl c, std::string_view value) {
    if (d.getText(c) != value) d.setText(c, value);
}

void putInt(kit::Dialog& d, kit::Ctl c, int value) {
    if (d.getText(c) != std::to_string(value)) d.setInt(c, value);
}

void putReal(kit::Dialog& d, kit::Ctl c, float value, int decimals) {
    if (d.getText(c) != kit::formatRealField(value, 0, decimals)) d.setReal(c, value, 0, decimals);
}

void putCheck(kit::Dialog& d, kit::Ctl c, bool on) {
    if (d.getCheck(c) != on) d.setCheck(c, on);
}

void putState(kit::Dialog& d, kit::Ctl c, kit::FieldState state) {
    if (d.getState(c) != state) d.setState(c, state);
}

void putRows(kit::Dialog& d, kit::Ctl grid, int rows) {
    if (d.getGridRows(grid) != rows) d.setGridRows(grid, rows);
}

void putCell(kit::Dialog& d, kit::Ctl grid, int column, int row, std::string_view value) {
    if (d.getCell(grid, column, row) != value) d.setCell(grid, column, row, value);
}

void putCellInt(kit::Dialog& d, kit::Ctl grid, int column, int row, int value) {
    if (d.getCell(grid, column, row) != std::to_string(value)) d.setCellInt(grid, column, row, value);
}

void putCellReal(kit::Dialog& d, kit::Ctl grid, int column, int row, float value, int width, int decimals) {
    if (d.getCell(grid, column, row) != kit::formatRealField(value, width, decimals)) {
        d.setCellReal(grid, column, row, value, width, decimals);
    }
}

void putOptions(kit::Dialog& d, kit::Ctl c, const std::vector<std::string>& options, int selection) {
    // The selection is compared after the options are in place, so one that the new list displaced
    // is put back.
    if (d.getOptions(c) != options) d.setOptions(c, options);
    if (d.getSelection(c) != selection) d.setSelection(c, selection);
}

// ---------------------------------------------------------------- module file fields

namespace {

// Fortran fills a field with asterisks when the value does not fit, so a character outside this
// set shows that the width was too small.
bool readable(const std::string& s) { return s.find_first_not_of("0123456789.-+ ") == std::string::npos; }

}  // namespace

bool fits(float value, FileField field) {
    if (!std::isfinite(value)) return false;
    if (field.decimals < 0) {
        const double t = std::trunc(static_cast<double>(value));
        // Keeps the cast to long long in range; NaN and infinity were turned away above.
        if (std::fabs(t) > 1e15) return false;
        return readable(fortran::I(static_cast<long long>(t), field.width));
    }
    return readable(fortran::F(value, field.width, field.decimals));
}

ValueRange fieldRange(FileField field) {
    if (field.decimals < 0) {
        // Width 5 gives -9999 to 99999: the sign costs a negative value one digit.
        return ValueRange{-(std::pow(10.0, field.width - 1) - 1.0), std::pow(10.0, field.width) - 1.0};
    }
    const double step = std::pow(10.0, -field.decimals);
    // The digits before the point: the width less the point and the
    // decimals, and less the sign for a negative value; the leading zero is
    // dropped when there is no room for it.
    auto largest = [&](int digits) {
        if (digits >= 1) return std::pow(10.0, digits) - step;
        if (digits == 0 && field.decimals > 0) return 1.0 - step;
        return 0.0;
    };
    // Width 6 with 2 decimals leaves 3 digits before the point, so the maximum is 999.99; the sign
    // leaves a negative value 2 digits, so the minimum is -99.99.
    return ValueRange{-largest(field.width - 2 - field.decimals), largest(field.width - 1 - field.decimals)};
}

ValueRange allowedRange(FileField field, std::optional<ValueRange> limits) {
    ValueRange r = fieldRange(field);
    if (limits) {
        r.minimum = std::max(r.minimum, limits->minimum);
        r.maximum = std::min(r.maximum, limits->maximum);
    }
    return r;
}

std::string boundText(double bound, FileField field) {
    std::string s = fortran::F(bound, 0, std::max(field.decimals, 0));
    if (field.decimals <= 0 && !s.empty() && s.back() == '.') s.pop_back();
    // F0.d drops the leading zero: 0.5 shows as 0.5, -0.5 as -0.5.
    if (!s.empty() && s.front() == '.') s.insert(s.begin(), '0');
    if (s.size() >= 2 && s[0] == '-' && s[1] == '.') s.insert(s.begin() + 1, '0');
    if (s.empty()) s = "0";
    return s;
}

}  // namespace qavo::editor
