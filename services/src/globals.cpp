// The System Globals and the Time Period arithmetic.

#include "services/globals.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "catalogue/ids.h"
#include "services/catalogue.h"
#include "services/message.h"
#include "services/messages.h"
#include "services/text.h"

namespace qavo {

namespace {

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
        Message(messages_)
            .clear()
            .text(txt::kCanNotRunFrom)
            .number(start)
            .text(txt::kPeriodTo)
            .number(end)
            .str(".")
            .show(txt::kInputError)
            .clear();
        return 0;
    }

    const int years = end - start + 1;
    if (years > kMaxYears) {
        Message(messages_)
            .clear()
            .text(txt::kMaximumPeriodIs)
            .number(kMaxYears)
            .text(txt::kYearsSpecifiedAre)
            .number(years)
            .text(txt::kYearsDot)
            .brk()
            .text(txt::kReduceYears)
            .show(txt::kInputError)
            .clear();
        return 0;
    }

    target = year;
    return 1;
}

// ---------------------------------------------------------------- folders

int SystemGlobals::SG_SetInDir(std::string_view folder) { return setDir(inDir_, folder, txt::kTheDataFolder); }

int SystemGlobals::SG_SetOutDir(std::string_view folder) { return setDir(outDir_, folder, txt::kTheResultFolder); }

int SystemGlobals::setDir(FixedText& target, std::string_view folder, int labelId) {
    const std::string f = withSlashes(trimBoth(folder));

    auto refuse = [&](std::string_view reason, bool fromCatalogue, int reasonId) {
        Message m(messages_);
        m.clear().text(labelId).value(f);
        if (fromCatalogue) {
            m.text(reasonId);
        } else {
            m.value(reason);
        }
        m.show(txt::kInputError).clear();
        return 0;
    };

    if (DirExists(f) == 0) return refuse({}, true, txt::kFolderDoesNotExist);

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
        Message(messages_).clear().text(txt::kBlankNetName).show(txt::kInputError).clear();
        return 0;
    }

    if (!netName_.blank()) {
        if (COMPARE(name, netName_.view(), 1) == 1) return 1;
        Message(messages_)
            .clear()
            .text(txt::kTheNetworkName)
            .value(netName_.trimmed())
            .text(txt::kCanNoLongerChange)
            .brk()
            .text(txt::kCloseNetworkFirst)
            .show(txt::kInputError)
            .clear();
        return 0;
    }

    const std::string_view used = name.substr(0, n);
    if (!std::all_of(used.begin(), used.end(), isLetterOrDigit)) {
        Message(messages_).clear().text(txt::kIllegalNetName).value(used).show(txt::kInputError).clear();
        return 0;
    }

    netName_.assign(name.substr(0, std::min(n, kNameWidth)));
    UPCASE(netName_);
    return 1;
}

// ---------------------------------------------------------------- report names

int SystemGlobals::SG_SetErrorFile(std::string_view name) {
    return setFileName(errorFile_, name, txt::kSetErrorFileTitle);
}

int SystemGlobals::SG_SetSummaryFile(std::string_view name) {
    return setFileName(summaryFile_, name, txt::kSetSummaryFileTitle);
}

int SystemGlobals::setFileName(FixedText& target, std::string_view name, int titleId) {
    const std::size_t n = TRIMLEN(name);
    if (n > kFileNameWidth) {
        Message(messages_)
            .clear()
            .text(txt::kErrorTheFileName)
            .value(name.substr(0, n))
            .text(txt::kIsTooLong)
            .show(titleId)
            .clear();
        return 0;
    }
    target.assign(name.substr(0, n));
    return 1;
}

// ---------------------------------------------------------------- Time Periods

int SystemGlobals::monthRefused(int period) {
    Message(messages_)
        .clear()
        .text(txt::kFunctionGetMonth)
        .text(txt::kIllegalPeriodMonth)
        .number(period)
        .show(txt::kProgrammingError)
        .clear();
    return 0;
}

int SystemGlobals::yearRefused(int period) {
    Message(messages_)
        .clear()
        .text(txt::kFunctionGetYear)
        .text(txt::kIllegalPeriodYear)
        .number(period)
        .show(txt::kProgrammingError)
        .clear();
    return startYear_;
}

int SystemGlobals::SG_GetNPeriods() const { return (endYear_ - startYear_ + 1) * 12; }

int SystemGlobals::SG_GetPeriod(int year, int month) {
    auto report = [&](int reasonId, int value, int titleId, int result) {
        Message(messages_)
            .clear()
            .text(txt::kErrorGettingPeriod)
            .brk()
            .text(reasonId)
            .number(value)
            .show(titleId)
            .clear();
        return result;
    };

    if (year < startYear_) return report(txt::kYearBeforeStart, year, txt::kInputError, 1);
    if (year > endYear_) return report(txt::kYearAfterEnd, year, txt::kInputError, SG_GetNPeriods());
    if (month < 1 || month > 12) return report(txt::kInvalidMonth, month, txt::kProgrammingError, 0);
    return month + 12 * (year - startYear_);
}

}  // namespace qavo
