#include "network/monthly_table.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "services/fortran.h"
#include "services/globals.h"
#include "services/units.h"

namespace qavo {

namespace {

// A year's line, (4X,I4,12F8.2,2F10.2), and the AVERAGE line,
// (1X,'AVERAGE',12F8.2,2F10.2): fields of fixed width, so every line has
// the same length and the fields are written in place.
constexpr std::size_t kLead = 8;  // "    1850" or " AVERAGE"
constexpr std::size_t kMonthWidth = 8;
constexpr std::size_t kTotalWidth = 10;
constexpr std::size_t kLine = kLead + 12 * kMonthWidth + 2 * kTotalWidth + 1;

// The twelve values, their total and mean into the line from `at` on, its
// LF included; answers the end of the line.
char* fillValues(char* at, const std::array<float, 12>& values, float total, float mean) {
    fortran::FillF({at, 12 * kMonthWidth}, kMonthWidth, 2, values);
    at += 12 * kMonthWidth;
    const std::array<float, 2> totals{total, mean};
    fortran::FillF({at, 2 * kTotalWidth}, kTotalWidth, 2, totals);
    at += 2 * kTotalWidth;
    *at++ = '\n';
    return at;
}

template <class Value>
int writeTable(UnitFile& file, int startYear, int endYear, const Value& value) {
    std::array<float, 12> monthSums{};
    float totalSum = 0.0f;
    int years = 0;
    int negatives = 0;
    int period = 0;
    const int lines = std::clamp(endYear - startYear + 1, 0, kMaxPeriods / 12);
    // The whole table in one buffer, handed to the file in one write.
    std::string text(static_cast<std::size_t>(lines) * kLine + 3 + kLine, ' ');
    char* at = text.data();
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
        fortran::FillI({at + 4, 4}, year);  // after the blanks of 4X
        at = fillValues(at + kLead, values, total, total / 12.0f);
    }
    std::array<float, 12> means{};
    for (std::size_t m = 0; m < 12; ++m) means[m] = years > 0 ? monthSums[m] / static_cast<float>(years) : -1.0f;
    const float meanTotal = years > 0 ? totalSum / static_cast<float>(years) : -1.0f;
    const float meanMonth = years > 0 ? totalSum / static_cast<float>(12 * years) : -1.0f;
    at += 2;  // the line of two blanks
    *at++ = '\n';
    std::memcpy(at, " AVERAGE", kLead);
    at = fillValues(at + kLead, means, meanTotal, meanMonth);
    text.resize(static_cast<std::size_t>(at - text.data()));
    file.write(text);
    return negatives;
}

}  // namespace

int writeMonthlyTable(UnitFile& file, int startYear, int endYear, const std::function<float(int period)>& value) {
    return writeTable(file, startYear, endYear, value);
}

int writeMonthlyTable(UnitFile& file, int startYear, int endYear, std::span<const float> values) {
    return writeTable(file, startYear, endYear, [values](int period) {
        const auto at = static_cast<std::size_t>(period - 1);
        return at < values.size() ? values[at] : 0.0f;
    });
}

}  // namespace qavo
