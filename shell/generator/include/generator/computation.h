// The arithmetic of the rainfile generator, as plain computations over plain
// records: where a rain gauge lies (the Section Band Table and the position
// within a section), the extent of the stations, and the averaging of the
// monthly rainfall in percent of each station's M.A.P. over the stations that
// have data in each year of the period. Nothing here reads files or shows
// anything.
//
// All arithmetic is in 32-bit reals, in the order the generator has always
// used, so that the written figures do not move by one digit.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace qavo::rain {

// Years of the Station Frequency Table: a period may be longer, the plots
// show the first 150 years only.
constexpr int kFrequencyYears = 150;

// One row of the Section Band Table: band r begins with section F(r), lies at
// latitude L(r) (its northern edge, negative south of the equator) and begins
// at longitude G(r) (the western edge of its first section). Each further
// section of a band lies half a degree further east.
struct Band {
    int firstSection = 0;
    float longitude = 0.0f;
    float latitude = 0.0f;
};

// The 27 rows; rows 1 to 26 are bands, row 27 only ends band 26.
std::span<const Band> sectionBands();
// The band (1 to 26) of a section: the row before the first row whose first
// section is greater than the section; 0 for a section outside 1 to 821.
int bandOf(int section);

// Where a station lies: its section's north-west corner, the square of one
// minute within the section, the position given to its list entry and the
// degrees and minutes of its line in the report.
struct StationPlace {
    float latitude = 0.0f;   // of the section's northern edge
    float longitude = 0.0f;  // of the section's western edge
    int a = 0;               // minutes eastward from the corner, 1 to 30
    int b = 0;               // minutes southward from the corner, 1 to 30
    float stationLatitude = 0.0f;
    float stationLongitude = 0.0f;
    int latitudeDegrees = 0;  // south
    int latitudeMinutes = 0;  // not carried into the degrees: 60 is possible
    int longitudeDegrees = 0;
    int longitudeMinutes = 0;
};

// The place of a station by section and position (1 to 900 within the
// section: a = (p + 29) / 30, b = p - 30 (a - 1)); nullopt for a section
// without a band.
std::optional<StationPlace> placeStation(int section, int position);

// The smallest and largest longitude and latitude of the stations read,
// section bounds: a station counts with its whole section.
struct Extent {
    float minLongitude = 99.0f;
    float minLatitude = 99.0f;
    float maxLongitude = 0.0f;
    float maxLatitude = -99.0f;

    void add(const StationPlace& place);
};

// The M.A.P. in millimetres that the report shows for a M.A.P. in tenths.
int mapMillimetres(float map);

// A station block of a rain-gauge file: the header and the monthly values
// of its year lines, October to September, in tenths of a millimetre.
struct StationBlock {
    int section = 0;
    int position = 0;
    int firstYear = 0;
    int lastYear = 0;
    float map = 0.0f;  // tenths of a millimetre
    // One entry per year from the first year on, in line order; the years
    // written in the lines themselves are not used.
    std::vector<std::array<float, 12>> years;
};

// One year of the period: the number of stations with data in it and the
// average rainfall in percent of M.A.P.
struct YearRow {
    int year = 0;
    int stations = 0;
    std::array<float, 12> percent{};
    float total = 0.0f;
};

// The lines under the yearly table.
struct Summary {
    std::array<float, 12> mean{};
    float annualMean = 0.0f;  // the sum of the 12 means
    std::array<float, 12> adjusted{};
    std::array<float, 12> stdDev{};
    float annualStdDev = 0.0f;
};

struct Averaging {
    // The years of the period in order, up to the first year without any
    // station (that year excluded).
    std::vector<YearRow> rows;
    // The first year of the period without any station, when there is one.
    std::optional<int> yearWithoutStations;
    // The average, adjusted and standard-deviation lines; only when every
    // year of the period has a station.
    std::optional<Summary> summary;
    // The number of stations with data in each year of the whole period.
    std::vector<float> stationCounts;
};

// Averages the blocks over the period startYear to endYear (endYear not
// before startYear). Standard deviations are those of the population
// (divisor: the number of years). Where rounding makes a variance slightly
// negative, as it does for a month with the same percentage in every year,
// the standard deviation is 0; when the monthly means add up to 0 (no rain at
// all), the adjusted means are 0.
Averaging averageStations(std::span<const StationBlock> blocks, int startYear, int endYear);

}  // namespace qavo::rain
