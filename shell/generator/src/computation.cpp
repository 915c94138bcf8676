/*
 * Turns a station's section and position into coordinates, and averages the yearly rainfall of
 * many stations into percentages of their M.A.P. Placing goes through bandOf into the band table,
 * and a section outside the bands yields no place. Averaging is a separate path over station
 * blocks already read; it produces one row for each year and adds a summary only when every year
 * of a non-empty period has a station.
 */
#include "generator/computation.h"

#include <algorithm>
#include <cmath>

namespace qavo::rain {

namespace {

// Rows must stay in ascending order of first section, because bandOf stops at the first larger
// one. The last row only closes band 26: no section is placed in it.
constexpr std::array<Band, 27> kBands = {{
    {1, 19.0f, -34.5f},   {4, 18.0f, -34.0f},   {20, 18.0f, -33.5f},  {39, 17.5f, -33.0f},
    {60, 17.5f, -32.5f},  {83, 18.0f, -32.0f},  {106, 18.0f, -31.5f}, {130, 17.5f, -31.0f},
    {156, 17.0f, -30.5f}, {184, 17.0f, -30.0f}, {212, 16.5f, -29.5f}, {242, 16.5f, -29.0f},
    {273, 16.0f, -28.5f}, {306, 15.5f, -28.0f}, {341, 15.0f, -27.5f}, {377, 15.0f, -27.0f},
    {413, 15.0f, -26.5f}, {449, 14.5f, -26.0f}, {486, 14.5f, -25.5f}, {523, 14.5f, -25.0f},
    {562, 14.5f, -24.5f}, {604, 14.0f, -24.0f}, {647, 14.0f, -23.5f}, {691, 14.0f, -23.0f},
    {734, 14.0f, -22.5f}, {778, 14.0f, -22.0f}, {822, 13.5f, -21.5f},
}};

// The integer part of a real, its fraction dropped toward zero, held within
// the integers.
int integerPart(float value) {
    // The negated test also catches NaN. Such values give 0, because casting them to int would be
    // undefined.
    if (!(std::fabs(value) < 2.0e9f)) return 0;
    return static_cast<int>(value);
}

// The square root of a variance; 0 where rounding made it negative.
float rootOf(float variance) { return variance > 0.0f ? std::sqrt(variance) : 0.0f; }

}  // namespace

std::span<const Band> sectionBands() { return kBands; }

// Section 5 passes the rows starting at 1 and 4 and stops at 20, index 2, which is band 2 counted
// from 1. Sections below 1 stop at index 0, and those from 822 up run off the end; both give 0.
int bandOf(int section) {
    for (std::size_t row = 0; row < kBands.size(); ++row) {
        if (kBands[row].firstSection > section) return static_cast<int>(row);  // the row before, 1-based
    }
    return 0;
}

std::optional<StationPlace> placeStation(int section, int position) {
    const int r = bandOf(section);
    if (r < 1) return std::nullopt;
    const Band& band = kBands[static_cast<std::size_t>(r - 1)];
    StationPlace p;
    p.latitude = band.latitude;
    p.longitude = band.longitude + 0.5f * static_cast<float>(section - band.firstSection);
    // Positions run south in columns of 30, the columns eastward: 31 gives a = 60 / 30 = 2 and b =
    // 31 - 30 = 1.
    p.a = (position + 29) / 30;
    p.b = position - 30 * (p.a - 1);
    const float minute = 1.0f / 60.0f;
    p.stationLatitude = p.latitude - static_cast<float>(p.b) * minute;
    p.stationLongitude = p.longitude + static_cast<float>(p.a) * minute;
    // The 0.1 keeps a value that rounding left just below a whole number from losing a unit: 34.5
    // gives 34 degrees, then 60 * 0.5 + 0.1 gives 30 minutes before b is added.
    p.latitudeDegrees = integerPart(-p.latitude + 0.1f);
    p.longitudeDegrees = integerPart(p.longitude + 0.1f);
    p.latitudeMinutes = integerPart(60.0f * (-p.latitude - static_cast<float>(p.latitudeDegrees)) + 0.1f) + p.b;
    p.longitudeMinutes = integerPart(60.0f * (p.longitude - static_cast<float>(p.longitudeDegrees)) + 0.1f) + p.a;
    return p;
}

void Extent::add(const StationPlace& place) {
    minLongitude = std::min(minLongitude, place.longitude);
    minLatitude = std::min(minLatitude, place.latitude - 0.5f);
    maxLongitude = std::max(maxLongitude, place.longitude + 0.5f);
    maxLatitude = std::max(maxLatitude, place.latitude);
}

int mapMillimetres(float map) { return integerPart(0.1f * map + 0.5f); }

Averaging averageStations(std::span<const StationBlock> blocks, int startYear, int endYear) {
    Averaging out;
    const int years = std::max(endYear - startYear + 1, 0);
    const auto y = static_cast<std::size_t>(years);
    std::vector<std::array<float, 12>> sums(y, std::array<float, 12>{});
    std::vector<float>& counts = out.stationCounts;
    counts.assign(y, 0.0f);

    for (const StationBlock& block : blocks) {
        if (!(block.map > 0.0f)) continue;
        const float factor = 1.0f / block.map;
        // Widened before subtracting, so that extreme years in a header cannot overflow; a last
        // year before the first gives 0 lines.
        const long long lines = std::max<long long>(0LL, static_cast<long long>(block.lastYear) - block.firstYear + 1);
        const long long held = std::min<long long>(lines, static_cast<long long>(block.years.size()));
        for (long long j = 1; j <= held; ++j) {
            const long long k = block.firstYear + j - 1 - startYear + 1;
            if (k < 1 || k > years) continue;
            const auto at = static_cast<std::size_t>(k - 1);
            counts[at] += 1.0f;
            const auto& values = block.years[static_cast<std::size_t>(j - 1)];
            for (std::size_t m = 0; m < 12; ++m) sums[at][m] += factor * values[m];
        }
    }

    std::array<float, 12> monthSum{};
    std::array<float, 12> monthSquares{};
    float annualSquares = 0.0f;
    for (std::size_t k = 0; k < y; ++k) {
        const int year = startYear + static_cast<int>(k);
        const int stations = integerPart(counts[k]);
        // The counts were filled for the whole period beforehand, so they stay complete although
        // the table stops here. Rows already made are kept and no summary is set.
        if (stations == 0) {
            out.yearWithoutStations = year;
            return out;
        }
        YearRow row;
        row.year = year;
        row.stations = stations;
        const float share = 1.0f / counts[k];
        float total = 0.0f;
        for (std::size_t m = 0; m < 12; ++m) {
            const float p = share * sums[k][m] * 100.0f;
            row.percent[m] = p;
            monthSum[m] += p;
            monthSquares[m] += p * p;
            total += p;
        }
        row.total = total;
        annualSquares += total * total;
        out.rows.push_back(row);
    }
    if (y == 0) return out;

    Summary s;
    const float inverse = 1.0f / static_cast<float>(years);
    float a = 0.0f;
    for (std::size_t m = 0; m < 12; ++m) {
        s.mean[m] = monthSum[m] * inverse;
        // The mean of the squares less the square of the mean, taken over the number of years and
        // not over one less.
        s.stdDev[m] = rootOf(monthSquares[m] * inverse - s.mean[m] * s.mean[m]);
        a += s.mean[m];
    }
    s.annualMean = a;
    s.annualStdDev = rootOf(inverse * annualSquares - a * a);
    const float share = a != 0.0f ? 1.0f / a : 0.0f;
    for (std::size_t m = 0; m < 12; ++m) s.adjusted[m] = 100.0f * s.mean[m] * share;
    out.summary = s;
    return out;
}

}  // namespace qavo::rain
