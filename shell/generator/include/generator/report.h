// The two files a generation writes, as text: the rainfile (one line per
// year of the period: the rainfile code in columns 1-6, the year in 7-11 and
// the 12 monthly values in percent of M.A.P., 7 columns with 2 decimals from
// column 12) and the Result Output file (the stations used, the yearly
// percentages with the number of stations, and the AVERAGE, ADJUSTED and
// STD.DEV. lines). A value too wide for its field is written as asterisks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "generator/computation.h"

namespace qavo::rain {

// The station line of the report for a block placed at `place`.
std::string stationLine(const StationBlock& block, const StationPlace& place);
// The rainfile line of a year.
std::string rainfileLine(std::string_view code, const YearRow& row);

struct GeneratedText {
    std::string report;
    std::string rainfile;
};

// Both files, every line ended by LF. `heading` is the text of the report's
// first line before the code; `code` the rainfile code (6 characters);
// `stationLines` the station lines in the order read. When a year of the
// period had no station the report ends there with "NO RECORDS IN YEAR", and
// the rainfile holds the years before it.
GeneratedText composeFiles(std::string_view heading, std::string_view code,
                           const std::vector<std::string>& stationLines, const Averaging& averaging);

}  // namespace qavo::rain
