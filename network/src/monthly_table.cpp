#include "network/monthly_table.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "services/fortran.h"
#include "services/globals.h"
#include "services/units.h"

namespace qavo {

int writeMonthlyTable(UnitFile& file, int startYear, int endYear, const std::function<float(int period)>& value) {
    static const fortran::Format yearLine("(4X,I4,12F8.2,2F10.2)");
    static const fortran::Format averageLine("(1X,'AVERAGE',12F8.2,2F10.2)");

    std::array<float, 12> monthSums{};
    float totalSum = 0.0f;
    int years = 0;
    int negatives = 0;
    int period = 0;
    // The whole table in one buffer, handed to the file in one write.
    std::string text;
    text.reserve(static_cast<std::size_t>(std::max(0, endYear - startYear + 1) + 3) * 128);
    std::vector<fortran::Value> items;  // the items of a year's line, made once
    items.reserve(15);
    for (int year = startYear; year <= endYear && period + 12 <= kMaxPeriods; ++year) {
        std::array<float, 12> values{};
        float total = 0.0f;
        for (std::size_t m = 0; m < 12; ++m) {
            ++period;
            values[m] = value(period);
            if (values[m] < -0.0001f) ++negatives;
            total += values[m];
            monthSums[m] += values[m];
        }
        totalSum += total;
        ++years;
        items.clear();
        items.emplace_back(static_cast<long long>(year));
        for (float v : values) items.emplace_back(static_cast<double>(v));
        items.emplace_back(static_cast<double>(total));
        items.emplace_back(static_cast<double>(total / 12.0f));
        yearLine.append(text, items);
        text += '\n';
    }
    std::array<float, 12> means{};
    for (std::size_t m = 0; m < 12; ++m) means[m] = years > 0 ? monthSums[m] / static_cast<float>(years) : -1.0f;
    const float meanTotal = years > 0 ? totalSum / static_cast<float>(years) : -1.0f;
    const float meanMonth = years > 0 ? totalSum / static_cast<float>(12 * years) : -1.0f;
    text += "  \n";
    averageLine.appendTo(text, means, meanTotal, meanMonth);
    text += '\n';
    file.write(text);
    return negatives;
}

}  // namespace qavo
