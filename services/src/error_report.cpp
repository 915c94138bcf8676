// The Simulation Error Report and the plain ErrorString writer.

#include "services/error_report.h"
#include "catalogue/ids.h"
#include "services/message.h"

namespace qavo {

namespace {

// Writes a record: the text with each CR LF or lone CR inside it taken as a
// line end, then a line end; handed to the system at once, so that a failed
// write shows here.
bool writeRecord(UnitFile& file, std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out.push_back('\n');
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return file.writeLine(out) && file.flush();
}

// Shows the two catalogue texts, one a line, under the catalogue title; the
// ErrorString keeps them.
void showTwoLines(Messages& messages, int first, int second, int title) {
    Message(messages).clear().text(first).brk().text(second).show(title);
}

}  // namespace

ErrorReport::ErrorReport(Messages& messages, Catalogue& catalogue, SystemGlobals& globals, Files& files,
                         Units& units, Clock& clock)
    : messages_(messages), catalogue_(catalogue), globals_(globals), files_(files), units_(units), clock_(clock) {}

int ErrorReport::ES_OpenEF(std::string& name) {
    SystemGlobals::Flags& flags = globals_.flags();
    if (flags.errorReportOpen == 1) {
        showTwoLines(messages_, txt::kFunctionOpenEF, txt::kWasOpen, txt::kProgrammingError);
        return 0;
    }
    if (TRIMLEN(name) == 0) {
        showTwoLines(messages_, txt::kFunctionOpenEF, txt::kZeroLengthName, txt::kProgrammingError);
        return 0;
    }

    int status = 1;
    files_.CHECKO(unit::kErrorReport, name, status, &flags.overwriteAll, catalogue_.text(txt::kReportLabel));
    if (status != 0) {
        flags.errorsWritten = 0;
        flags.errorReportOpen = 0;
        return 0;
    }
    flags.errorReportOpen = 1;

    const Clock::DateTime t = clock_.now();
    // A value below 10 gets a "0" in front; the first of each group keeps
    // the blank before it.
    auto two = [&](int value, int blanks) {
        if (value < 10) {
            Message(messages_).gap(blanks).str("0").glue().number(value);
        } else {
            Message(messages_).gap(blanks).number(value);
        }
    };
    Message(messages_).clear().gap(10).text(txt::kDateOfRun).number(t.year).glue().str("/");
    two(t.month, 0);
    Message(messages_).str("/");
    two(t.day, 0);
    Message(messages_).gap(10).text(txt::kTimeLabel);
    two(t.hour, 1);
    Message(messages_).str(":");
    two(t.minute, 0);
    Message(messages_).str(":");
    two(t.second, 0);

    // The head line that cannot be written fails the open, as a later line
    // would close the report.
    UnitFile* file = units_.file(unit::kErrorReport);
    if (file == nullptr || !writeRecord(*file, messages_.errorString().trimmed())) {
        writeFailed();
        flags.errorsWritten = 0;
        return 0;
    }
    flags.errorsWritten = 0;
    messages_.ES_Clear();
    return 1;
}

void ErrorReport::ES_WriteEF(int countFlag) {
    SystemGlobals::Flags& flags = globals_.flags();
    if (flags.errorReportOpen != 1) return;
    UnitFile* file = units_.file(unit::kErrorReport);
    const std::string line = messages_.errorString().trimmed();
    if (file == nullptr || !writeRecord(*file, line)) {
        writeFailed();
        return;
    }
    if (!line.empty() && countFlag != 0) flags.errorsWritten = 1;
}

void ErrorReport::writeFailed() {
    showTwoLines(messages_, txt::kErrorWriting, txt::kWillBeClosed, txt::kOutputFileError);
    units_.close(unit::kErrorReport);
    globals_.flags().errorReportOpen = 0;
    messages_.ES_Clear();
}

int ErrorReport::ES_CloseEF() {
    SystemGlobals::Flags& flags = globals_.flags();
    int result = 0;
    if (flags.errorReportOpen == 1) {
        units_.close(unit::kErrorReport);
        flags.errorReportOpen = 0;
        result = 1;
    } else {
        showTwoLines(messages_, txt::kFunctionCloseEF, txt::kAlreadyClosed, txt::kProgrammingError);
    }
    messages_.ES_Clear();
    return result;
}

int ErrorReport::ES_WRITE(int unitNumber) {
    UnitFile* file = units_.file(unitNumber);
    if (file == nullptr) {
        messages_.Tell(catalogue_.text(txt::kWriteNotOpen), catalogue_.text(txt::kProgrammingError));
        return 0;
    }
    if (!file->writable()) {
        messages_.Tell(catalogue_.text(txt::kWriteNotAllowed), catalogue_.text(txt::kProgrammingError));
        return 0;
    }
    if (!writeRecord(*file, messages_.errorString().trimmed())) {
        messages_.Tell(catalogue_.text(txt::kWriteFailed), catalogue_.text(txt::kProgrammingError));
        return 0;
    }
    return 1;
}

}  // namespace qavo
