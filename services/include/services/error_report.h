// The Simulation Error Report: the text file on unit 111 into which a run
// writes its water-balance problems and supply failures, one ErrorString per
// record, with the date and time of the run in its first line; and ES_WRITE,
// the plain writer of the ErrorString to any open unit.
#pragma once

#include <string>

#include "services/catalogue.h"
#include "services/clock.h"
#include "services/files.h"
#include "services/globals.h"
#include "services/messages.h"
#include "services/units.h"

namespace qavo {

class ErrorReport {
public:
    ErrorReport(Messages& messages, Catalogue& catalogue, SystemGlobals& globals, Files& files, Units& units,
                Clock& clock);

    // Opens the report and writes its first line; 1 opened, 0 not. The name
    // becomes the one actually used (the user may change it).
    int ES_OpenEF(std::string& name);
    // Writes the ErrorString as one line when the report is open; the line
    // counts as an error unless it is blank or the flag is 0.
    void ES_WriteEF(int countFlag = 1);
    // 1 closed, 0 it was not open.
    int ES_CloseEF();
    // Writes the ErrorString as one line to the unit; 1 written, 0 not.
    int ES_WRITE(int unit);

private:
    // The failed write of a report line: told, and the report closed.
    void writeFailed();

    Messages& messages_;
    Catalogue& catalogue_;
    SystemGlobals& globals_;
    Files& files_;
    Units& units_;
    Clock& clock_;
};

}  // namespace qavo
