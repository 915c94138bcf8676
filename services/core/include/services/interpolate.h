// Year tables: short tables of (year, value) points that give a module
// quantity over the years of a simulation, interpolated linearly or
// geometrically between the points, and sorted by year.
#pragma once

#include <span>
#include <string_view>

#include "services/text.h"

namespace qavo {

struct YearValue {
    int year = 0;
    float value = 0.0f;
};

constexpr int kLinear = 0;
constexpr int kGeometric = 1;

// The value for `year` from the first n rows of the table, by mode 0
// (linear) or 1 (geometric); 0.0 after an error, which is told in a box
// naming the module. The table must hold at least n rows.
float Interpolate(Prompter& ui, int n, std::span<const YearValue> table, int year, int mode,
                  std::string_view moduleName);

// Sorts the first n rows by year when the flag is 1; rows of equal years
// keep their order.
void SortYears(std::span<YearValue> table, int n, int flag);

}  // namespace qavo
