// Year-table interpolation and sorting.

#include "services/interpolate.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "services/fortran.h"

namespace qavo {

namespace {

void tell(Prompter& ui, std::string_view moduleName, std::string_view problem) {
    std::string text = "Module:";
    const std::string_view name = moduleName.substr(0, static_cast<std::size_t>(TRIMLEN(moduleName)));
    // A name that is cut to nothing adds no blank after "Module:".
    if (!name.empty()) {
        text += ' ';
        text += name;
    }
    text += kLineBreak;
    text += problem;
    ui.Tell(text, "Interpolation Error");
}

}  // namespace

float Interpolate(Prompter& ui, int n, std::span<const YearValue> table, int year, int mode,
                  std::string_view moduleName) {
    // A count beyond the table throws, while unusable data below is reported to the user and gives
    // 0.
    if (n > static_cast<int>(table.size())) throw std::out_of_range("Interpolate: n exceeds the table");

    if (n < 2) {
        tell(ui, moduleName, "Can not interpolate with less than 2 years.");
        return 0.0f;
    }
    for (int i = 1; i < n; ++i) {
        // Strictly rising years are what the range test and the search rely on, and they keep the
        // divisor below from being zero.
        if (table[i].year <= table[i - 1].year) {
            tell(ui, moduleName, "Duplicate years or the years are in the wrong order.");
            return 0.0f;
        }
    }
    if (year < table[0].year || year > table[n - 1].year) {
        tell(ui, moduleName, "The required year " + fortran::I(year, 5) + " is outside the data range.");
        return 0.0f;
    }

    // Needs no bound on i, because the last year is known to be no less than the one sought.
    int i = 0;
    while (table[i].year < year) ++i;
    // The first year has no entry before it to serve as lo.
    if (i == 0) return table[0].value;

    const YearValue& lo = table[i - 1];
    const YearValue& hi = table[i];
    // The years come from module files: any two ints, so their differences
    // are taken wider than int.
    const float f = static_cast<float>(static_cast<long long>(year) - lo.year) /
                    static_cast<float>(static_cast<long long>(hi.year) - lo.year);
    // Between 10 in 2000 and 40 in 2010, the year 2005 has f = 0.5 and gives 25.
    const float linear = lo.value + (hi.value - lo.value) * f;

    switch (mode) {
        case kLinear:
            return linear;
        case kGeometric:
            // The logarithms need positive values; a zero or negative point
            // takes the linear value.
            if (lo.value <= 0.0f || hi.value <= 0.0f) return linear;
            // Growth at a constant rate: the same points give 10 times the square root of 4, which
            // is 20.
            return std::exp(std::log(lo.value) + f * std::log(hi.value / lo.value));
        default:
            return 0.0f;
    }
}

void SortYears(std::span<YearValue> table, int n, int flag) {
    // A flag other than 1 leaves the table as it is.
    if (flag != 1 || n < 2) return;
    if (n > static_cast<int>(table.size())) throw std::out_of_range("SortYears: n exceeds the table");
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (int i = 0; i + 1 < n; ++i) {
            // The strict comparison leaves equal years in their order and lets the loop end;
            // Interpolate later refuses such duplicates.
            if (table[i].year > table[i + 1].year) {
                std::swap(table[i], table[i + 1]);
                swapped = true;
            }
        }
    }
}

}  // namespace qavo
