// The Simulation Error Report and the plain ErrorString writer.

#include "services/error_report.h"

namespace qavo {

namespace {

// Catalogue texts of this module.
constexpr int kProgrammingErrorTitle = 1;  // "Programming Error"
constexpr int kOutputFileErrorTitle = 9;   // "Output File Error"
constexpr int kFunctionOpenEF = 801;       // "Function: ES_OpenEF"
constexpr int kWasOpen = 802;              // "An error file was open when it should not have been."
constexpr int kReportLabel = 803;          // "The Simulation Error Report file:"
constexpr int kDateOfRun = 804;            // "Date of run:"
constexpr int kTime = 805;                 // "Time:"
constexpr int kZeroLengthName = 806;       // "Zero length file name passed."
constexpr int kFunctionCloseEF = 807;      // "Function: ES_CloseEF"
constexpr int kAlreadyClosed = 808;        // "The error file was already closed."
constexpr int kErrorWriting = 809;         // "An error occured during writing to the error file."
constexpr int kWillBeClosed = 810;         // "The error file will be closed."
constexpr int kWriteNotOpen = 811;         // "ES_WRITE: File not open."
constexpr int kWriteNotAllowed = 812;      // "ES_WRITE: Not allowed to write to the file."
constexpr int kWriteFailed = 813;          // "ES_WRITE: Write Failed."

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
void showTwoLines(Messages& messages, Catalogue& catalogue, int first, int second, int title) {
    messages.ES_Clear();
    messages.ES_AddText(first, 0);
    messages.ES_AddBreak();
    messages.ES_AddText(second, 0);
    messages.ES_Show(catalogue.text(title));
}

}  // namespace

ErrorReport::ErrorReport(Messages& messages, Catalogue& catalogue, SystemGlobals& globals, Files& files,
                         Units& units, Clock& clock)
    : messages_(messages), catalogue_(catalogue), globals_(globals), files_(files), units_(units), clock_(clock) {}

int ErrorReport::ES_OpenEF(std::string& name) {
    SystemGlobals::Flags& flags = globals_.flags();
    if (flags.errorReportOpen == 1) {
        showTwoLines(messages_, catalogue_, kFunctionOpenEF, kWasOpen, kProgrammingErrorTitle);
        return 0;
    }
    if (TRIMLEN(name) == 0) {
        showTwoLines(messages_, catalogue_, kFunctionOpenEF, kZeroLengthName, kProgrammingErrorTitle);
        return 0;
    }

    int status = 1;
    files_.CHECKO(unit::kErrorReport, name, status, &flags.overwriteAll, catalogue_.text(kReportLabel));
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
            messages_.ES_AddString("0", blanks);
            messages_.ES_AddInteger(value, 0);
        } else {
            messages_.ES_AddInteger(value, blanks);
        }
    };
    messages_.ES_Clear();
    messages_.ES_AddText(kDateOfRun, 10);
    messages_.ES_AddInteger(t.year, 1);
    messages_.ES_AddString("/", 0);
    two(t.month, 0);
    messages_.ES_AddString("/", 0);
    two(t.day, 0);
    messages_.ES_AddText(kTime, 10);
    two(t.hour, 1);
    messages_.ES_AddString(":", 0);
    two(t.minute, 0);
    messages_.ES_AddString(":", 0);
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
    showTwoLines(messages_, catalogue_, kErrorWriting, kWillBeClosed, kOutputFileErrorTitle);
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
        showTwoLines(messages_, catalogue_, kFunctionCloseEF, kAlreadyClosed, kProgrammingErrorTitle);
    }
    messages_.ES_Clear();
    return result;
}

int ErrorReport::ES_WRITE(int unitNumber) {
    UnitFile* file = units_.file(unitNumber);
    if (file == nullptr) {
        messages_.Tell(catalogue_.text(kWriteNotOpen), catalogue_.text(kProgrammingErrorTitle));
        return 0;
    }
    if (!file->writable()) {
        messages_.Tell(catalogue_.text(kWriteNotAllowed), catalogue_.text(kProgrammingErrorTitle));
        return 0;
    }
    if (!writeRecord(*file, messages_.errorString().trimmed())) {
        messages_.Tell(catalogue_.text(kWriteFailed), catalogue_.text(kProgrammingErrorTitle));
        return 0;
    }
    return 1;
}

}  // namespace qavo
