// Yearly files and tables of QAVO90: the input-file table of rainfall
// files (FILEIN, FVAL, FSTOR), the reader of files of one line per year
// (STAFIN) and the interpolation in yearly tables (YRINTP).
#pragma once

#include <string>
#include <string_view>

#include "dos/session.h"

namespace qavo::dos {

// What STAFIN stores a file into.
namespace storage {
constexpr int kObserved = 1;   // the observed flows of one route, with their flags
constexpr int kRoute = 2;      // a route's monthly flows
constexpr int kReservoir = 3;  // a reservoir's own copy of its spillage route's flows
constexpr int kRainfall = 4;   // a rainfall file of the input-file table
}  // namespace storage

// Line layouts of STAFIN.
namespace layout {
constexpr int kFlows = 0;     // 4 blanks, year in 4, 1 blank, 12 values in 7 columns each with a flag
constexpr int kPlain = 1;     // 4 blanks, year in 4, 12 values in 6 columns
constexpr int kRainfall = 2;  // 5 blanks, year in 3 (1900 added), 12 values in 6 columns
}  // namespace layout

// The years found in an observed-flows file.
struct YearRange {
    int first = 0;
    int last = 0;
};

// The number of the rainfall file of that name, registering and reading it
// when it is new.
int FILEIN(Session& s, const std::string& name, int fileLayout);
// The value of a registered file for a month of the run.
float FVAL(Session& s, int file, int month);
void FSTOR(Session& s, int file, int month, float value);

// Reads a file of one line per year of the run into the storage of the
// kind (the route, reservoir or file index). With a range slot missing
// years are stored as zeros and the years found are recorded; without one
// they stop the program.
void STAFIN(Session& s, int kind, int index, const std::string& file, int fileLayout, YearRange* range);

// The value of a yearly table at a year: mode 0 linear, 1 geometric (linear
// when a value is 0). Warnings name the file and are followed by CONTQ.
float YRINTP(Session& s, const float* years, const float* values, int count, int mode, float year,
             std::string_view file);

}  // namespace qavo::dos
