// The Network Pointer Array and the Summary Pointer Array: records, counts,
// growth by three, finders, deletion and the text form of an entry.

#include "network/module_list.h"

#include <algorithm>
#include <new>

#include "catalogue/ids.h"
#include "network/network.h"
#include "services/message.h"
#include "services/module_code.h"
#include "services/text.h"

namespace qavo {

namespace {

// The upper bound for module and summary numbers. SY_SplitModString tests the same bound as 10000
// and importChosen as 9999, so the places must change together.
constexpr int kMaxNumber = 9999;
constexpr int kAllocationFailed = 1;  // the status reported for a failed allocation

// Zero and negative values all become "0", so a free record's -1 never shows a minus sign.
// Messages about illegal numbers use std::to_string instead, to show the value that was really
// passed.
std::string decimal(int value) { return value > 0 ? std::to_string(value) : std::string("0"); }

// A text can parse as a code without being a module kind; both tests must hold.
bool isModuleCode(const std::string& c) {
    const std::optional<ModuleCode> code = parseModuleCode(c);
    return code && isModuleKind(*code);
}

}  // namespace

// Brings a code to exactly two characters: "R" becomes "R ", "RUN" becomes "RU" and an empty text
// two blanks. The finders compare codes for plain equality, so stored and sought codes must both
// pass through here.
std::string moduleCodeField(std::string_view code) {
    std::string c(code.substr(0, std::min<std::size_t>(2, code.size())));
    c.resize(2, ' ');
    return c;
}

// ---------------------------------------------------------------- the arrays

namespace {

// The rules of both arrays: the first match is found; free records hold -1;
// an erased record counted as in use when it stood within 1..n.
constexpr StoreRules kListRules{FindRule::First, NextNumberRule{}, -1, EraseRule::ByPosition};

}  // namespace

// Builds the callbacks through which a record store reports back to this list. They capture this,
// so the list must stay at its address while the stores live; the texts are captured by value
// because the constructor passes temporaries.
template <class R>
typename RecordStore<R>::Owner ModuleList::owner(const ArrayTexts& texts, int (ModuleList::*init)(int)) {
    return {.make = {},
            .initialise =
                [this, texts, init](int index) {
                    if ((this->*init)(index) <= 0) {
                        Message(svc_.es).clear().text(texts.initFailed).show(txt::kMajorError);
                    }
                },
            .outOfMemory =
                [this, texts](Shortage what) {
                    // The shortage may concern a single record or the array of records, and the
                    // message names whichever it was.
                    svc_.es.ES_OutOfMem(svc_.lg.text(what == Shortage::Record ? texts.recordName : texts.arrayName),
                                        kAllocationFailed);
                }};
}

// Both stores follow the same rules and differ only in their message texts and in the method that
// initialises a new record.
ModuleList::ModuleList(Services& svc, NetworkModel& net)
    : svc_(svc),
      net_(net),
      modules_(kListRules, svc.sg.flags().systemOk,
               owner<NetworkRecord>({txt::kNetworkArray, txt::kNetworkRecord, txt::kInitMRFailed},
                                    &ModuleList::SY_InitMR)),
      summary_(kListRules, svc.sg.flags().systemOk,
               owner<SummaryRecord>({txt::kSummaryArray, txt::kSummaryRecord, txt::kInitSEFailed},
                                    &ModuleList::SY_InitSE)) {}

// Both deletions end here, so a removal cannot miss the changed mark. The index must come from a
// finder that succeeded.
template <class R>
void ModuleList::removeAt(RecordStore<R>& store, int index) {
    store.erase(index);
    net_.state.changed = 1;
}

// ---------------------------------------------------------------- modules

int ModuleList::SY_NewMR() { return modules_.take(); }

// Puts the default values into a record. An index without a record answers 0, which the store's
// initialise callback turns into a major error message.
int ModuleList::SY_InitMR(int index) {
    NetworkRecord* r = modules_.at(index);
    if (r == nullptr) return 0;
    *r = NetworkRecord{};
    return 1;
}

// Takes a new record and fills it. Neither the code nor the number is checked, and an existing
// pair is not looked for; with duplicates, SY_FindMR finds the first.
int ModuleList::SY_AddMR(std::string_view code, int number) {
    const int index = SY_NewMR();
    if (index <= 0) {
        Messages& es = svc_.es;
        Message(es)
            .clear()
            .text(txt::kModuleRecordFor)
            .value(moduleCodeField(code) + decimal(number))
            .text(txt::kCouldNotBeAdded)
            .show(txt::kAddMRTitle)
            .clear();
        return 0;
    }
    NetworkRecord& r = *modules_.at(index);
    r.code = moduleCodeField(code);
    r.number = number;
    // The editor shows "Y" as a ticked row, so new modules start ticked.
    r.flag = "Y";
    net_.state.changed = 1;
    return 1;
}

// Answers the index of the first match, or 0 when there is none. The code is normalised once,
// before the search, and not for each record.
int ModuleList::SY_FindMR(std::string_view code, int number) const {
    const std::string c = moduleCodeField(code);
    return modules_.find(number, [&](const NetworkRecord& r) { return r.code == c; });
}

// Accepts a module code with a number from 1 to 9999, or two blanks with -1, the pair that names a
// free record. Other arguments are reported and answer 0 before the list is searched.
int ModuleList::SY_DeleteMR(std::string_view code, int number) {
    Messages& es = svc_.es;
    const std::string c = moduleCodeField(code);
    const bool known = isModuleCode(c);
    auto show = [&] {
        es.ES_Show(svc_.lg.text(txt::kProgrammingError));
        es.ES_Clear();
    };
    auto start = [&] { Message(es).clear().text(txt::kFunctionDeleteMR).brk(); };
    if (!known && !(c == "  " && number == -1)) {
        start();
        Message(es).text(txt::kIllegalNetworkCode).value("\"" + c + "\"").text(txt::kWasPassed);
        show();
        return 0;
    }
    if (known && (number < 1 || number > kMaxNumber)) {
        start();
        Message(es).text(txt::kIllegalNumber).value("\"" + std::to_string(number) + "\"").text(txt::kWasPassed);
        show();
        return 0;
    }
    const int index = SY_FindMR(c, number);
    if (index == 0) {
        // A search for a free record may well find none, so that case answers 0 without a message.
        if (number != -1) {
            start();
            Message(es).text(txt::kTheRecordFor).value("\"" + c + decimal(number) + "\"").text(txt::kRecordWasNotFound);
            show();
        }
        return 0;
    }
    removeAt(modules_, index);
    return 1;
}

// Empties both lists through the checked deletions, so a record with an illegal code or number
// stays behind and is reported. Both loops run from the last index down, so closing the gap after
// a deletion cannot shift the records below it.
int ModuleList::SY_DeleteAll() {
    auto information = [&](int id) { Message(svc_.es).clear().text(id).inform("SY_DeleteAll").clear(); };

    bool modulesFailed = false;
    for (int i = modulesHeld(); i >= 1; --i) {
        const NetworkRecord* r = module(i);
        if (r == nullptr) continue;  // earlier failures left fewer records behind
        // Copied first, so that the code and number handed over do not depend on the record the
        // call erases.
        const NetworkRecord copy = *r;
        if (SY_DeleteMR(copy.code, copy.number) <= 0) modulesFailed = true;
    }
    if (modulesFailed) information(txt::kNotAllModules);

    bool summaryFailed = false;
    for (int i = summaryHeld(); i >= 1; --i) {
        const SummaryRecord* r = summary(i);
        if (r == nullptr) continue;
        const SummaryRecord copy = *r;
        if (SY_DeleteSE(copy.code, copy.number) <= 0) summaryFailed = true;
    }
    if (summaryFailed) information(txt::kNotAllSummary);

    return (modulesFailed && summaryFailed) ? 0 : 1;
}

// Joins code and number without padding: "RU" and 12 give "RU12". The longest regular text, two
// letters and four digits, fits the eight characters. The editor compares its grid rows with this
// form, so a change here affects SY_Edit too.
FixedText ModuleList::SY_GetModString(int index) const {
    FixedText text(8);
    if (const NetworkRecord* r = modules_.at(index)) text.assign(r->code + decimal(r->number));
    return text;
}

const NetworkRecord* ModuleList::module(int index) const { return modules_.at(index); }

// Overwrites an entry in place without checking the code or number, and leaves the changed mark to
// the caller. An index outside 1..inUse answers 0.
int ModuleList::setModule(int index, std::string_view code, int number, std::string_view flag) {
    if (index < 1 || index > modules_.inUse()) return 0;
    NetworkRecord& r = *modules_.at(index);
    r.code = moduleCodeField(code);
    r.number = number;
    // The flag is kept as exactly one character: longer texts are cut and an empty one becomes a
    // blank.
    r.flag = std::string(flag.substr(0, std::min<std::size_t>(1, flag.size())));
    if (r.flag.empty()) r.flag = " ";
    return 1;
}

// ---------------------------------------------------------------- splitting module texts

void ModuleList::splitFailed(std::string_view adjusted, const std::string& code, const std::string& rest, int number,
                             std::size_t length, bool information) {
    // Shows each stage of the split, so the reader can see whether the code or the number failed.
    // The length is that of the text as passed, before adjustment.
    Messages& es = svc_.es;
    Message(es)
        .clear()
        .text(txt::kTheCode)
        .value(adjusted)
        .text(txt::kNotSplit)
        .brk()
        .text(txt::kCodeBecame)
        .value(code)
        .brk()
        .text(txt::kTempWas)
        .value(rest)
        .brk()
        .text(txt::kNumberBecame)
        .number(number)
        .brk()
        .text(txt::kLenOfCombo)
        .number(static_cast<int>(length));
    // Summary texts are reported as information, module texts through ES_Show.
    if (information) {
        es.showInformation("SY_SplitModString");
    } else {
        es.ES_Show("SY_SplitModString");
    }
    es.ES_Clear();
}

namespace {

// The common part of the two splits: the code from the first two characters
// of the left-adjusted text, the number from the rest (digits only after the
// trailing blanks; a blank rest is 0).
struct Split {
    std::string adjusted;
    std::string code;
    std::string rest;
    // Starts at -1, the value free records hold, until the conversion supplies another.
    int number = -1;
    // Tells whether the rest converted to a number; the callers must test it before they judge the
    // number.
    bool digits = false;
};

Split splitText(std::string_view text) {
    Split s;
    // At least two characters long, so the code always has its two places and substr(2) cannot
    // start past the end: "R" gives the code "R " and an empty rest. A text such as "  RU12"
    // splits into "RU" and 12.
    FixedText copy(std::max<std::size_t>(text.size(), 2), text);
    LEFTADJ(copy);
    s.adjusted = copy.trimmed();
    s.code = std::string(copy.view().substr(0, 2));
    s.rest = std::string(copy.view().substr(2));
    while (!s.rest.empty() && s.rest.back() == ' ') s.rest.pop_back();
    int ok = 0;
    ATON(s.rest, s.number, ok);
    s.digits = ok != 0;
    return s;
}

}  // namespace

// Fills the outputs even when the split fails, so callers must look at ok first. The code is
// overwritten before the text is read; the text must not be a view of that same string.
void ModuleList::SY_SplitModString(std::string_view text, std::string& code, int& number, int& ok) {
    code = "  ";
    number = -1;
    ok = 1;
    const Split s = splitText(text);
    code = s.code;
    const std::optional<ModuleCode> parsed = parseModuleCode(code);
    // Codes that parse but name no entry of the module list are refused here; RT belongs to the
    // summary list and is accepted by SY_SplitSEString.
    if (!parsed || *parsed == ModuleCode::None || *parsed == ModuleCode::RT || *parsed == ModuleCode::RQ) ok = 0;
    number = s.number;
    if (!s.digits) ok = 0;
    // ZM alone may carry a number below 1. A blank rest counts as 0, so "ZM" passes as ZM 0 while
    // "RU" fails.
    if (s.digits && number < 1 && parsed != ModuleCode::ZM) ok = 0;
    if (s.digits && number >= 10000) ok = 0;
    if (ok == 0) splitFailed(s.adjusted, code, s.rest, number, text.size(), false);
}

// ---------------------------------------------------------------- summary elements

int ModuleList::SY_NewSE() { return summary_.take(); }

int ModuleList::SY_InitSE(int index) {
    SummaryRecord* r = summary_.at(index);
    if (r == nullptr) return 0;
    *r = SummaryRecord{};
    return 1;
}

// Works like SY_AddMR, again without checking the pair or looking for a duplicate.
int ModuleList::SY_AddSE(std::string_view code, int number) {
    const int index = SY_NewSE();
    if (index <= 0) {
        Messages& es = svc_.es;
        Message(es)
            .clear()
            .text(txt::kSummaryRecordFor)
            .number(number)
            .text(txt::kSummaryNotAdded)
            .show(txt::kAddSETitle)
            .clear();
        return 0;
    }
    SummaryRecord& r = *summary_.at(index);
    r.number = number;
    r.code = moduleCodeField(code);
    net_.state.changed = 1;
    return 1;
}

int ModuleList::SY_FindSE(std::string_view code, int number) const {
    const std::string c = moduleCodeField(code);
    return summary_.find(number, [&](const SummaryRecord& r) { return r.code == c; });
}

int ModuleList::SY_DeleteSE(std::string_view code, int number) {
    Messages& es = svc_.es;
    // A blank line may be numbered 0 (the network file and the editor take
    // BL0), so it must be deletable too, or the network could not close.
    const bool blankLineZero = number == 0 && trimmedText(code) == SummaryRecord::kBlankLine;
    // Only the number is checked, unlike in SY_DeleteMR; an unknown code simply ends as a record
    // that was not found. The number -1 passes as the mark of a free record.
    if (number != -1 && !blankLineZero && (number < 1 || number > kMaxNumber)) {
        Message(es)
            .clear()
            .text(txt::kFunctionDeleteSE)
            .brk()
            .text(txt::kIllegalSummaryNumber)
            .value("\"" + std::to_string(number) + "\"")
            .text(txt::kWasPassed)
            .show(txt::kProgrammingError)
            .clear();
        return 0;
    }
    const int index = SY_FindSE(code, number);
    if (index == 0) {
        if (number != -1) {
            Message(es)
                .clear()
                .text(txt::kFunctionDeleteES)
                .brk()
                .text(txt::kSummaryRecordForRoute)
                .number(number)
                .text(txt::kRecordWasNotFound)
                .show(txt::kProgrammingError)
                .clear();
        }
        return 0;
    }
    removeAt(summary_, index);
    return 1;
}

FixedText ModuleList::SY_GetSEString(int index) const {
    FixedText text(8);
    if (const SummaryRecord* r = summary_.at(index)) text.assign(r->code + decimal(r->number));
    return text;
}

void ModuleList::SY_SplitSEString(std::string_view text, std::string& code, int& number, int& ok) {
    code = "  ";
    number = -1;
    ok = 1;
    const Split s = splitText(text);
    code = s.code;
    // A summary element is a route, a reservoir or a blank line; other module codes are refused
    // even though SY_SplitModString accepts them.
    if (code != codeText(ModuleCode::RT) && code != codeText(ModuleCode::RV) && code != SummaryRecord::kBlankLine)
        ok = 0;
    number = s.number;
    // There is no lower bound here, because BL0 must split: a blank line may be numbered 0.
    if (!s.digits || number > kMaxNumber) ok = 0;
    if (ok == 0) splitFailed(s.adjusted, code, s.rest, number, text.size(), true);
}

const SummaryRecord* ModuleList::summary(int index) const { return summary_.at(index); }

// Replaces the element at an existing position. The editor uses it to store a new order by
// rewriting each record from its grid row.
int ModuleList::setSummary(int index, std::string_view code, int number) {
    if (index < 1 || index > summary_.inUse()) return 0;
    SummaryRecord& r = *summary_.at(index);
    r.code = moduleCodeField(code);
    r.number = number;
    return 1;
}

}  // namespace qavo
