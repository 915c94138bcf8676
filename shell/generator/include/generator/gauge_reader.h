// Reading a rain-gauge file (Weather bureau rainfall file, *.mp): station
// blocks of a header line and one year line for every year from the
// header's first to its last year.
//
//   header: columns 1-5 section, 6-10 position within the section, 11-15
//           first year, 16-20 last year (integers), 21-28 the station's
//           M.A.P. (a real, in the unit of the monthly values)
//   year:   columns 1-9 not read, 10-13 the year (an integer, read but not
//           used), 14-73 the 12 monthly values October to September (reals
//           of 5 columns)
//
// A real without a decimal point is a whole number and a blank field reads
// as 0. The j-th year line of a block counts as the year first + j - 1,
// whatever year it holds. Blank lines where a header is expected are passed
// over, so that a file may end with empty lines.
//
// The reader works on lines handed to it and keeps nothing of the file: any
// input ends in a block, the end of the file or a fault that names the line.
#pragma once

#include <functional>
#include <string>

#include "generator/computation.h"
#include "services/fortran_read.h"

namespace qavo::rain {

enum class GaugeFault {
    None,
    Header,      // a header line that cannot be read
    NoBand,      // a header whose section lies outside 1 to 821
    NoMap,       // a header whose M.A.P. is not above 0
    YearLine,    // a year line that cannot be read
    EndInBlock,  // the file ends before the last year line of a block
};

struct GaugeError {
    GaugeFault fault = GaugeFault::None;
    int line = 0;  // the line of the fault; for EndInBlock the last line of the file
    // For Header and YearLine: what was wrong with the line.
    fortran::ReadError read;
    // For EndInBlock: the year whose line is missing.
    int missingYear = 0;
};

class GaugeReader {
public:
    // Gives the next line without its line end; false at the end of the file.
    using LineSource = std::function<bool(std::string& line)>;

    explicit GaugeReader(LineSource source) : source_(std::move(source)) {}

    enum class Status { Header, End, Fault };

    // Reads the next header line into the block (its year lines cleared):
    // Header, End at the end of the file, or Fault.
    Status readHeader(StationBlock& block);
    // Reads the year lines of the block whose header was just read: true, or
    // false with the fault.
    bool readYears(StationBlock& block);

    const GaugeError& error() const { return error_; }
    // The line last read (1 = the first line of the file).
    int line() const { return line_; }

private:
    bool next(std::string& text);

    LineSource source_;
    GaugeError error_;
    int line_ = 0;
};

}  // namespace qavo::rain
