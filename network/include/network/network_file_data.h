// A network file as read, before anything of it is applied: the two passes
// of the reader as plain data. The reader reads the file twice, counting
// lines afresh each time: the first pass takes the header (the lines up to
// the period, the module and station lines passed over whole), the second
// the contents (every line in free format). Neither touches the network or
// shows anything; NetworkFile::SY_Read applies what they found, in file
// order, and tells the user.
//
// A pass that meets a line it cannot read stops there: what it read before
// stays in its result, and `errorLine` names the line the message names (the
// line that failed, or the line after the last one for an end of file).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qavo {

namespace fortran {
class ListReader;
}

namespace netfile {

// Widths of the names in a network file.
inline constexpr std::size_t kFolderWidth = 100;    // data and result folder as read
inline constexpr std::size_t kFileNameWidth = 100;  // observed-flows file
inline constexpr std::size_t kStationNameWidth = 20;

// The first pass: each item is there once its lines were read.
struct Header {
    std::optional<std::string> name;          // line 1: its first 3 characters, left-adjusted
    int version = 0;                          // the file version found in line 1
    std::optional<std::string> dataFolder;    // line 2: up to 100 characters, left-adjusted
    std::optional<std::string> resultFolder;  // line 3: the same
    // Lines 4 and 5 (with the extra line after an option letter Y or D),
    // the module count and lines, the station count and lines: passed over.
    struct Period {
        int startYear = 0;
        int endYear = 0;
    };
    std::optional<Period> period;
    std::optional<int> errorLine;
};

// The second pass, in file order.
struct ModuleLine {
    std::string code;  // two letters, upper case
    int number = 0;
    int line = 0;      // the line it stands on
};
struct StationLines {
    int route = 0;
    std::string name;  // blank in files of version 0
    std::string file;  // as written: relative to the data folder or not
};
struct RouteLine {
    int route = 0;
    int up = 0;    // positions in the module list (version 0: module numbers)
    int down = 0;
};
struct SummaryLine {
    std::string code;  // as read, upper-cased
    int number = 0;
};
struct Contents {
    // Module lines shorter than 3 characters, or whose number part holds
    // anything but digits, are passed over without a trace.
    std::vector<ModuleLine> modules;
    std::vector<StationLines> stations;
    std::vector<RouteLine> routes;
    std::vector<SummaryLine> summary;
    std::optional<int> errorLine;
};

// The first pass over a file read from its start.
Header readHeader(fortran::ListReader& in);
// The second pass over a file read from its start; the version decides
// whether station lines carry a name.
Contents readContents(fortran::ListReader& in, int version);

// The file version in a header line: what follows the network name (found
// without regard to case; the whole text when it does not occur) in the
// first 7 characters, every character that is not a digit taken as a blank;
// 0 unless that is one number.
int fileVersion(const std::string& headerLine, const std::string& name);

}  // namespace netfile

}  // namespace qavo
