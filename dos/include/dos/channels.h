// The files of QAVO90 by channel number, through the unit table of the
// services. Output files are replacing files: the content goes to a
// temporary file beside the target, which takes the target's place (with
// its permission bits) only when the file is closed after every write
// succeeded, so that a failed write leaves the old file as it was.
//
// Input lines drop a CR before the LF, and a Ctrl-Z ends a file as it did
// on DOS.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "services/fortran_read.h"
#include "services/units.h"

namespace qavo::dos {

class Channels {
public:
    Channels() = default;
    Channels(const Channels&) = delete;
    Channels& operator=(const Channels&) = delete;
    ~Channels();

    // Whether a file of that name exists (case rule of the unit table).
    bool exists(std::string_view name) const;
    bool isOpen(int unit) const { return units_.isOpen(unit); }

    bool openRead(int unit, std::string_view name);
    // Opens an output file that replaces whatever has the name (a file
    // known under another case too) when it is closed; false when no file
    // can be made there (a folder of that name, a folder that refuses it).
    bool openWrite(int unit, std::string_view name);
    // Creates a file at once (the folder test's scratch file).
    bool createNow(int unit, std::string_view name);

    // The next line of an input file; false at its end or at a Ctrl-Z.
    bool readLine(int unit, std::string& line);
    // A list-directed reader over an input file (same line rules).
    fortran::ListReader reader(int unit);
    // Writes a line to an output file; a failure is remembered for the close.
    void writeLine(int unit, std::string_view text);

    // Closes the unit; for an output file the target is then replaced.
    // False when a write, the close or the replacing failed (the old file
    // is then kept).
    bool close(int unit);
    // The output file's target name.
    std::string target(int unit) const;
    // Closes every unit; the targets of the output files that could not be
    // written.
    std::vector<std::string> closeAll();

private:
    Units units_;
    std::map<int, std::string> targets_;  // the output units and their targets
    std::map<int, bool> ended_;  // input units that met a Ctrl-Z
};

}  // namespace qavo::dos
