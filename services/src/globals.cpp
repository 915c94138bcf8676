// The System Globals and the Time Period arithmetic.

#include "services/globals.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "services/catalogue.h"
#include "services/messages.h"
#include "services/text.h"

namespace qavo {

namespace {

// Catalogue texts of this module.
constexpr int kProgrammingErrorTitle = 1;   // "Programming Error"
constexpr int kInputErrorTitle = 2;         // "Input Error"
constexpr int kMaximumPeriodIs = 1100;      // "The maximum period of simulation is"
constexpr int kYearsSpecifiedAre = 1101;    // "years. Specified are"
constexpr int kReduceYears = 1102;          // "Reduce the number of years."
constexpr int kCanNotRunFrom = 1103;        // "A Simulation can not run from"
constexpr int kTo = 1104;                   // "to"
constexpr int kYearsDot = 1105;             // "years."
constexpr int kTheDataFolder = 1106;        // "The data folder"
constexpr int kDoesNotExist = 1107;         // "does not exist."
constexpr int kTheResultFolder = 1108;      // "The result folder"
constexpr int kTheNetworkName = 1109;       // "The network name"
constexpr int kCanNoLongerChange = 1110;    // "can no longer be changed."
constexpr int kCloseNetworkFirst = 1111;    // "Close the network first, then start again to use a different name."
constexpr int kIllegalNetName = 1112;       // "Illegal Network name:"
constexpr int kBlankNetName = 1113;         // "Illegal blank Network name."
constexpr int kErrorTheFileName = 1114;     // "Error: the file name"
constexpr int kIsTooLong = 1115;            // "is too long."
constexpr int kSetErrorFileTitle = 1116;    // "Set Error File Name"
constexpr int kSetSummaryFileTitle = 1117;  // "Set Summary File Name"
constexpr int kErrorGettingPeriod = 1118;   // "Error getting the time period"
constexpr int kInvalidMonth = 1119;         // "Invalid month number:"
constexpr int kYearAfterEnd = 1120;         // "Year larger than the end of the simulation range:"
constexpr int kYearBeforeStart = 1121;      // "Year before the start of the simulation range:"
constexpr int kFunctionGetMonth = 1122;     // "Function SG_GetMonth:"
constexpr int kIllegalPeriodMonth = 1123;   // "Illegal time period"
constexpr int kFunctionGetYear = 1124;      // "Function SG_GetYear:"
constexpr int kIllegalPeriodYear = 1125;    // "Illegal time period"

// A folder longer than its field is refused rather than stored cut.
constexpr const char* kFolderTooLong = "is too long (at most 87 characters).";

constexpr int kFirstAllowedYear = 1801;
constexpr std::size_t kFolderWidth = 87;
constexpr std::size_t kNameWidth = 3;
constexpr std::size_t kFileNameWidth = 100;

// The text from its first to its last non-blank character.
std::string_view trimBoth(std::string_view s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

// A folder as the program keeps it: a '\' typed by the user is a '/'.
std::string withSlashes(std::string_view s) {
    std::string out(s);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

bool isLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

SystemGlobals::SystemGlobals(Messages& messages, Catalogue& catalogue)
    : messages_(messages), catalogue_(catalogue) {}

int SystemGlobals::SG_Init() {
    startYear_ = -1;
    endYear_ = -1;
    inDir_.clear();
    outDir_.clear();
    netName_.clear();
    errorFile_.clear();
    summaryFile_.clear();
    const int systemOk = flags_.systemOk;
    flags_ = Flags{};
    flags_.systemOk = systemOk;
    return 1;
}

// ---------------------------------------------------------------- years

int SystemGlobals::SG_SetStartYear(int year) { return setYear(startYear_, year, true); }

int SystemGlobals::SG_SetEndYear(int year) { return setYear(endYear_, year, false); }

int SystemGlobals::setYear(int& target, int year, bool isStart) {
    if (year < kFirstAllowedYear) return 0;

    const int other = isStart ? endYear_ : startYear_;
    if (other <= 0) {
        target = year;
        return 1;
    }

    const int start = isStart ? year : startYear_;
    const int end = isStart ? endYear_ : year;
    if (start >= end) {
        messages_.ES_Clear();
        messages_.ES_AddText(kCanNotRunFrom, 0);
        messages_.ES_AddInteger(start, 1);
        messages_.ES_AddText(kTo, 1);
        messages_.ES_AddInteger(end, 1);
        messages_.ES_AddString(".", 0);
        messages_.ES_Show(catalogue_.text(kInputErrorTitle));
        messages_.ES_Clear();
        return 0;
    }

    const int years = end - start + 1;
    if (years > kMaxYears) {
        messages_.ES_Clear();
        messages_.ES_AddText(kMaximumPeriodIs, 0);
        messages_.ES_AddInteger(kMaxYears, 1);
        messages_.ES_AddText(kYearsSpecifiedAre, 1);
        messages_.ES_AddInteger(years, 1);
        messages_.ES_AddText(kYearsDot, 1);
        messages_.ES_AddBreak();
        messages_.ES_AddText(kReduceYears, 0);
        messages_.ES_Show(catalogue_.text(kInputErrorTitle));
        messages_.ES_Clear();
        return 0;
    }

    target = year;
    return 1;
}

// ---------------------------------------------------------------- folders

int SystemGlobals::SG_SetInDir(std::string_view folder) { return setDir(inDir_, folder, kTheDataFolder); }

int SystemGlobals::SG_SetOutDir(std::string_view folder) { return setDir(outDir_, folder, kTheResultFolder); }

int SystemGlobals::setDir(FixedText& target, std::string_view folder, int labelId) {
    const std::string f = withSlashes(trimBoth(folder));

    auto refuse = [&](std::string_view reason, bool fromCatalogue, int reasonId) {
        messages_.ES_Clear();
        messages_.ES_AddText(labelId, 0);
        messages_.ES_AddString(f, 1);
        if (fromCatalogue) {
            messages_.ES_AddText(reasonId, 1);
        } else {
            messages_.ES_AddString(reason, 1);
        }
        messages_.ES_Show(catalogue_.text(kInputErrorTitle));
        messages_.ES_Clear();
        return 0;
    };

    if (DirExists(f) == 0) return refuse({}, true, kDoesNotExist);

    // The folder is kept with its closing '/' in a field of 87 characters; one
    // that does not fit is refused, since a cut folder names another place.
    const std::size_t needed = f.size() + (f.back() == '/' ? 0 : 1);
    if (needed > kFolderWidth) return refuse(kFolderTooLong, false, 0);

    target.assign(f);
    ADDSLASH(target);
    return 1;
}

int SystemGlobals::DirExists(std::string_view folder) const {
    const std::string f = withSlashes(trimBoth(folder));
    if (f.empty()) return 0;
    if (f == "/") return 1;
    std::error_code ec;
    return std::filesystem::is_directory(std::filesystem::path(f), ec) ? 1 : 0;
}

// ---------------------------------------------------------------- network name

int SystemGlobals::SG_SetNetName(std::string_view name) {
    const std::size_t n = TRIMLEN(name);
    if (n == 0) {
        messages_.ES_Clear();
        messages_.ES_AddText(kBlankNetName, 0);
        messages_.ES_Show(catalogue_.text(kInputErrorTitle));
        messages_.ES_Clear();
        return 0;
    }

    if (!netName_.blank()) {
        if (COMPARE(name, netName_.view(), 1) == 1) return 1;
        messages_.ES_Clear();
        messages_.ES_AddText(kTheNetworkName, 0);
        messages_.ES_AddString(netName_.trimmed(), 1);
        messages_.ES_AddText(kCanNoLongerChange, 1);
        messages_.ES_AddBreak();
        messages_.ES_AddText(kCloseNetworkFirst, 0);
        messages_.ES_Show(catalogue_.text(kInputErrorTitle));
        messages_.ES_Clear();
        return 0;
    }

    const std::string_view used = name.substr(0, n);
    if (!std::all_of(used.begin(), used.end(), isLetterOrDigit)) {
        messages_.ES_Clear();
        messages_.ES_AddText(kIllegalNetName, 0);
        messages_.ES_AddString(used, 1);
        messages_.ES_Show(catalogue_.text(kInputErrorTitle));
        messages_.ES_Clear();
        return 0;
    }

    netName_.assign(name.substr(0, std::min(n, kNameWidth)));
    UPCASE(netName_);
    return 1;
}

// ---------------------------------------------------------------- report names

int SystemGlobals::SG_SetErrorFile(std::string_view name) {
    return setFileName(errorFile_, name, kSetErrorFileTitle);
}

int SystemGlobals::SG_SetSummaryFile(std::string_view name) {
    return setFileName(summaryFile_, name, kSetSummaryFileTitle);
}

int SystemGlobals::setFileName(FixedText& target, std::string_view name, int titleId) {
    const std::size_t n = TRIMLEN(name);
    if (n > kFileNameWidth) {
        messages_.ES_Clear();
        messages_.ES_AddText(kErrorTheFileName, 0);
        messages_.ES_AddString(name.substr(0, n), 1);
        messages_.ES_AddText(kIsTooLong, 1);
        messages_.ES_Show(catalogue_.text(titleId));
        messages_.ES_Clear();
        return 0;
    }
    target.assign(name.substr(0, n));
    return 1;
}

// ---------------------------------------------------------------- Time Periods

int SystemGlobals::SG_GetMonth(int period) {
    if (period >= 1 && period <= kMaxPeriods) return (period - 1) % 12 + 1;
    messages_.ES_Clear();
    messages_.ES_AddText(kFunctionGetMonth, 0);
    messages_.ES_AddText(kIllegalPeriodMonth, 1);
    messages_.ES_AddInteger(period, 1);
    messages_.ES_Show(catalogue_.text(kProgrammingErrorTitle));
    messages_.ES_Clear();
    return 0;
}

int SystemGlobals::SG_GetYear(int period) {
    if (period >= 1 && period <= kMaxPeriods) return startYear_ + (period - 1) / 12;
    messages_.ES_Clear();
    messages_.ES_AddText(kFunctionGetYear, 0);
    messages_.ES_AddText(kIllegalPeriodYear, 1);
    messages_.ES_AddInteger(period, 1);
    messages_.ES_Show(catalogue_.text(kProgrammingErrorTitle));
    messages_.ES_Clear();
    return startYear_;
}

int SystemGlobals::SG_GetNPeriods() const { return (endYear_ - startYear_ + 1) * 12; }

int SystemGlobals::SG_GetPeriod(int year, int month) {
    auto report = [&](int reasonId, int value, int titleId, int result) {
        messages_.ES_Clear();
        messages_.ES_AddText(kErrorGettingPeriod, 0);
        messages_.ES_AddBreak();
        messages_.ES_AddText(reasonId, 0);
        messages_.ES_AddInteger(value, 1);
        messages_.ES_Show(catalogue_.text(titleId));
        messages_.ES_Clear();
        return result;
    };

    if (year < startYear_) return report(kYearBeforeStart, year, kInputErrorTitle, 1);
    if (year > endYear_) return report(kYearAfterEnd, year, kInputErrorTitle, SG_GetNPeriods());
    if (month < 1 || month > 12) return report(kInvalidMonth, month, kProgrammingErrorTitle, 0);
    return month + 12 * (year - startYear_);
}

}  // namespace qavo
