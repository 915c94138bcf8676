// The System Globals: the settings of the open network (simulation years,
// data and result folders, network name, the report names of the last run)
// and the run-state flags, with the Time Period arithmetic.
#pragma once

#include <string>
#include <string_view>

#include "services/fixed_text.h"

namespace qavo {

class Messages;
class Catalogue;

// A Time Period is the monthly step of a run, 1 to 1800, counted from
// October of the start year.
constexpr int kMaxPeriods = 1800;
constexpr int kMaxYears = 150;

class SystemGlobals {
public:
    SystemGlobals(Messages& messages, Catalogue& catalogue);

    int SG_Init();

    int SG_GetStartYear() const { return startYear_; }
    int SG_GetEndYear() const { return endYear_; }
    const FixedText& SG_GetInDir() const { return inDir_; }
    const FixedText& SG_GetOutDir() const { return outDir_; }
    const FixedText& SG_GetNetName() const { return netName_; }
    const FixedText& SG_GetErrorFile() const { return errorFile_; }
    const FixedText& SG_GetSummaryFile() const { return summaryFile_; }

    int SG_SetStartYear(int year);
    int SG_SetEndYear(int year);
    int SG_SetInDir(std::string_view folder);
    int SG_SetOutDir(std::string_view folder);
    int SG_SetNetName(std::string_view name);
    int SG_SetErrorFile(std::string_view name);
    int SG_SetSummaryFile(std::string_view name);

    int SG_GetMonth(int period) {
        if (period >= 1 && period <= kMaxPeriods) return (period - 1) % 12 + 1;
        return monthRefused(period);
    }
    int SG_GetYear(int period) {
        if (period >= 1 && period <= kMaxPeriods) return startYear_ + (period - 1) / 12;
        return yearRefused(period);
    }
    int SG_GetNPeriods() const;
    int SG_GetPeriod(int year, int month);

    int DirExists(std::string_view folder) const;

    // Run-state flags (0 or 1).
    struct Flags {
        int printerChosen = 0;
        int errorsWritten = 0;
        int errorReportOpen = 0;
        int overwriteAll = 0;
        int moduleCheck = 0;
        int connectivityCheck = 0;
        int results = 0;
        int systemOk = 1;  // not touched by SG_Init

        // Results present and both checks passed back to 0, as a change to
        // the modules or routes leaves them.
        void clearCheckFlags() {
            results = 0;
            moduleCheck = 0;
            connectivityCheck = 0;
        }
    };
    Flags& flags() { return flags_; }
    const Flags& flags() const { return flags_; }

private:
    int setYear(int& target, int year, bool isStart);
    int setDir(FixedText& target, std::string_view folder, int labelId);
    int setFileName(FixedText& target, std::string_view name, int titleId);
    // The message of a period outside 1..1800; what SG_GetMonth and
    // SG_GetYear then answer.
    int monthRefused(int period);
    int yearRefused(int period);

    Messages& messages_;
    Catalogue& catalogue_;
    int startYear_ = -1;
    int endYear_ = -1;
    FixedText inDir_{87};
    FixedText outDir_{87};
    FixedText netName_{3};
    FixedText errorFile_{100};
    FixedText summaryFile_{100};
    Flags flags_;
};

}  // namespace qavo
