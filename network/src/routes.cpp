// The Route Records: the pointer array, route numbers, lookup by number and
// in number order, the two ends of a route, its gauging station and the
// short texts that lists and messages show for a route.

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <new>

#include "catalogue/ids.h"
#include "network/network.h"
#include "services/message.h"
#include "services/text.h"

namespace qavo {

namespace {

// The highest route number. Numbers index the block of supplied flows directly, so blockMade
// reserves kMaxRoute + 1 rows, 0 to 9999, and as many processed marks. A larger limit enlarges
// both.
constexpr int kMaxRoute = 9999;

// A code of nothing but blanks counts as no code. With module number -1 it asks setEndAt to clear
// an end.
bool blankCode(const std::string& code) { return trimmedText(code).empty(); }

// Changes a to z and leaves other characters as they are, whatever the locale.
std::string upper(std::string s) {
    for (char& ch : s) {
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    }
    return s;
}

// The code of a module or of the zero module, as a route end may hold it.
std::optional<ModuleCode> endCode(const std::string& code) {
    // The zero module is tested for next to the module kinds. Another code that the parser may
    // know is turned down here, and setEndAt then reports it as illegal.
    const std::optional<ModuleCode> c = parseModuleCode(code);
    if (c && (isModuleKind(*c) || *c == ModuleCode::ZM)) return c;
    return std::nullopt;
}

// The module text of an end: the code directly followed by the number.
std::string moduleText(ModuleCode code, int number) {
    // A free end gives an empty text, so messages and lists show nothing for it.
    if (code == ModuleCode::None) return {};
    // A number below 0 is printed as 0, so -1 does not put a minus sign behind the code.
    return std::string(codeText(code)) + std::to_string(std::max(number, 0));
}

}  // namespace

// ---------------------------------------------------------------- message helpers

std::string Routes::text(int id) const { return svc_.lg.text(id); }
void Routes::clear() { svc_.es.ES_Clear(); }

// Begins a message with the route's number and a line break, and leaves it open. The caller goes
// on with its own texts and shows it, so it must not clear the message first. A position outside
// the array leaves the number out.
void Routes::RT_MsgRouteNr(int position) {
    Message m(svc_.es);
    m.clear().text(txt::kRouteNumberLabel);
    if (position >= 1 && position <= allocated()) m.number(at(position).number);
    m.brk();
}

// ---------------------------------------------------------------- the pointer array

namespace {

// The last match is found; an erased record counted as in use unless its
// number was -1; a new route number follows the largest below 9999, else
// fills the first gap, and there is none past 9999.
constexpr StoreRules kRouteRules{FindRule::Last, NextNumberRule{kMaxRoute, kMaxRoute + 1}, -1, EraseRule::ByNumber};

}  // namespace

// The store does the array work and calls back for what is particular to routes: filling a new
// record and reporting a shortage of memory. The callbacks hold this object's address, so the
// object must stay where it is as long as the store may call them.
Routes::Routes(Services& svc, NetworkModel& net)
    : svc_(svc),
      net_(net),
      store_(kRouteRules, svc.sg.flags().systemOk,
             {.make = {},
              .initialise =
                  [this](int position) {
                      // RT_Init gives 0 for a position outside the array or when the block of
                      // flows could not be made.
                      if (RT_Init(position) == 0) {
                          Message(svc_.es).clear().text(txt::kRouteInitFailed).show(txt::kRouteWarning).clear();
                      }
                  },
              .outOfMemory =
                  [this](Shortage what) {
                      svc_.es.ES_OutOfMem(text(what == Shortage::Record ? txt::kRouteRecord : txt::kRoutePointerArray),
                                          1);
                  }}) {}

// The span owns no memory. Use it at once and fetch it again after routes were added, removed or
// renumbered.
std::span<const int> Routes::sortedNumbers() const { return store_.numbersAscending(kMaxRoute); }

// The pointer leads into the store, and null means there is no such route. Setting an end or
// deleting a route can remove the record, so look it up again after such a call.
RouteRecord* Routes::find(int route) {
    const int p = RT_Find(route);
    return p > 0 ? &at(p) : nullptr;
}

// The lookup for const methods, with the same null result for an unknown number.
const RouteRecord* Routes::record(int route) const {
    const int p = RT_Find(route);
    return p > 0 ? &at(p) : nullptr;
}

// ---------------------------------------------------------------- records

bool Routes::blockMade() {
    // The block is made at the first need and kept until releaseBlock. A failed attempt leaves
    // block_ empty, so the next call tries again from the start.
    if (!block_) {
        // Zeroed memory straight from the system: a row takes memory only
        // once something is written into it. A run reads and writes the
        // month of every route in turn, a row apart each: in large pages the
        // addresses of the whole block stay known to the processor.
        const std::size_t bytes = static_cast<std::size_t>(kMaxRoute + 1) * kMaxPeriods * sizeof(float);
        // The marks come before the mapping: if they cannot be had, there is no mapping yet to
        // give back. The assignment also sets each mark to 0.
        try {
            processed_.assign(static_cast<std::size_t>(kMaxRoute + 1), 0);
        } catch (const std::bad_alloc&) {
            return false;
        }
        // One row of kMaxPeriods floats for each number from 0 to 9999. Anonymous pages read as
        // zero, which is 0.0f in a float.
        void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // mmap reports failure with MAP_FAILED and not with a null pointer, so a null test would
        // let a bad address through.
        if (p == MAP_FAILED) return false;
        ::madvise(p, bytes, MADV_HUGEPAGE);  // a hint: without it the pages stay small
        // The deleter keeps the byte count, because munmap needs the length as well as the
        // address.
        block_ = std::unique_ptr<float, FreeBlock>(static_cast<float*>(p), FreeBlock(bytes));
    }
    return block_ != nullptr;
}

// The memory came from mmap, so it must go back through munmap with its full length and not
// through delete.
void Routes::FreeBlock::operator()(float* p) const {
    if (p != nullptr) ::munmap(p, bytes);
}

// Pointers handed out by suppliedOf and series are dead after this call. The swap with an empty
// vector gives the marks' memory back, where clear() would keep the capacity.
void Routes::releaseBlock() {
    block_.reset();
    std::vector<std::uint8_t>().swap(processed_);
}

float* Routes::suppliedOf(int route) {
    // Every route record was made with the block (RT_Init).
    if (!blockMade()) throw std::bad_alloc();
    // Rows lie kMaxPeriods floats apart, so row 3 begins at element 3 * kMaxPeriods. The pointer
    // is good for kMaxPeriods values.
    return block_.get() + rowOf(route) * kMaxPeriods;
}

// A row belongs to a route number and not to a record. It has to be emptied when a number is
// taken, or the new route would start with the flows and the processed mark of the number's last
// holder.
void Routes::clearRow(int route) {
    float* row = suppliedOf(route);
    std::fill(row, row + kMaxPeriods, 0.0f);
    processedOf(route) = 0;
}

// Gives a record its number together with an empty row. Setting r.number directly would skip the
// clearing.
void Routes::takeNumber(RouteRecord& r, int route) {
    clearRow(route);
    r.number = route;
}

// Gathers what a run needs of one route. For an unknown number just the number and the null record
// are set here, so test the record before using the other members. The pointers lead into the
// block and end with it.
RouteSeries Routes::series(int route) {
    RouteSeries s;
    s.route = route;
    s.record = find(route);
    if (s.record != nullptr) {
        s.supplied = suppliedOf(route);
        s.processed = &processedOf(route);
        s.kind = givenKind(*s.record);
    }
    return s;
}

// Puts a record into its empty state. The position and the block are checked before a field is
// touched, so a result of 0 leaves the record unchanged.
int Routes::RT_Init(int position) {
    if (position < 1 || position > allocated()) return 0;
    if (!blockMade()) return 0;
    RouteRecord& r = at(position);
    // This uses the number the record still holds, so it must come before the number is set to -1.
    clearRow(r.number);
    // -1 stands for no number, the same value that kRouteRules names for a record not in use.
    r.number = -1;
    r.fileName.clear();
    // Number -1 with code None is a free end. RT_CanDelete tests for exactly this pair at both
    // ends, so the two fields must be set together.
    r.upNumber = -1;
    r.upCode = ModuleCode::None;
    r.upChanged = 0;
    r.dnNumber = -1;
    r.dnCode = ModuleCode::None;
    r.dnChanged = 0;
    r.fileFlows = 0;
    r.irrigation = 0;
    r.station = 0;
    r.monthly = 0;
    r.abstractions.fill(0.0f);
    r.demands.reset();
    return 1;
}

int Routes::RT_New() { return store_.take(); }

// Gives the position, counted from 1, or 0 when there is no such route. Positions shift when a
// record is erased, so keep the route number and not the position across a deletion.
int Routes::RT_Find(int route) const { return store_.find(route); }

int Routes::RT_Exists(int route) const { return RT_Find(route) > 0 ? 1 : 0; }

int Routes::RT_GetCount() const { return count(); }

int Routes::RT_NextNumber() const { return store_.nextNumber(); }

// ---------------------------------------------------------------- the ends

int Routes::RT_SetNUP(int route, int module, std::string_view code) { return setEnd(true, route, module, code); }
int Routes::RT_SetNDN(int route, int module, std::string_view code) { return setEnd(false, route, module, code); }

// Gives 1 when the end stands as asked and 0 when the request was refused. With either result the
// route is deleted if both its ends are free and holdEndless_ is off: clearing the last end gives
// 1 and removes the record. Callers must look the route up again.
int Routes::setEnd(bool upstream, int route, int module, std::string_view code) {
    int result = 0;
    const int position = RT_Find(route);
    if (position == 0) {
        Message(svc_.es)
            .clear()
            .text(upstream ? txt::kUpstreamError : txt::kDownstreamError)
            .brk()
            .text(txt::kRouteNumberLabel)
            .number(route)
            .text(txt::kRouteNotCreated)
            .show(txt::kRouteProgrammingError)
            .clear();
    } else {
        result = setEndAt(upstream, position, module, moduleCodeField(code));
    }
    // A route exists only while at least one end is attached.
    if (!holdEndless_ && RT_CanDelete(route) == 1) RT_Delete(route);
    return result;
}

// A free end takes a module, a zero module end may be replaced by a numbered module, and a
// numbered module stays until the end is cleared with a blank code and -1. The result is 1 for
// done or nothing to do, 0 for refused.
int Routes::setEndAt(bool upstream, int position, int module, const std::string& code) {
    RouteRecord& r = at(position);
    // The end to be set is held by reference, so assignments reach the record. The other end is
    // copied, as it is just compared with.
    int& number = upstream ? r.upNumber : r.dnNumber;
    ModuleCode& current = upstream ? r.upCode : r.dnCode;
    const int otherNumber = upstream ? r.dnNumber : r.upNumber;
    const ModuleCode otherCode = upstream ? r.dnCode : r.upCode;
    const int errorId = upstream ? txt::kUpstreamError : txt::kDownstreamError;

    // Setting an end to what it already holds succeeds without a message. This must come first,
    // since a numbered module would otherwise run into the conflict report at the end.
    if (codeText(current) == code && number == module) return 1;

    // An end is cleared by the pair of blank code and -1. A blank code with another number brings
    // up the rule and then goes through the code test below.
    if (blankCode(code)) {
        if (module == -1) {
            number = -1;
            current = ModuleCode::None;
            return 1;
        }
        Message(svc_.es).clear().text(txt::kClearRule).show(txt::kRouteProgrammingError).clear();
    }

    // Small letters are accepted: rv is looked up as RV.
    const std::string text = upper(code);
    const std::optional<ModuleCode> known = endCode(text);
    if (!known) {
        RT_MsgRouteNr(position);
        Message(svc_.es)
            .text(errorId)
            .brk()
            .text(txt::kRouteIllegalCode)
            .value(text)
            .show(txt::kRouteProgrammingError)
            .clear();
        return 0;
    }

    const ModuleCode c = *known;
    // The same module may not stand at both ends. Code and number must both agree for a conflict:
    // RV 3 above and RR 3 below is allowed, RV 3 at both ends is not. The test runs for module
    // numbers from 1 up, so the zero module may stand at both ends.
    auto bothEnds = [&]() {
        if (otherNumber != module || otherCode != c) return false;
        RT_MsgRouteNr(position);
        Message(svc_.es)
            .text(errorId)
            .brk()
            .text(txt::kBothEnds1)
            .brk()
            .text(txt::kBothEnds2)
            .value(moduleText(c, module))
            .brk()
            .text(txt::kBothEnds3)
            .show(txt::kConflict)
            .clear();
        return true;
    };

    // The end is free. A number below 1 is accepted with the zero module code alone; other codes
    // need a number from 1 up and must pass the test of both ends.
    if (current == ModuleCode::None) {
        if (module < 1) {
            if (c != ModuleCode::ZM) {
                Message(svc_.es).clear().text(txt::kSetRule).show(txt::kRouteProgrammingError).clear();
                return 0;
            }
        } else if (bothEnds()) {
            return 0;
        }
        number = module;
        current = c;
        // Attaching the free downstream end decides the irrigation mark: 1 for an RR module, 0 for
        // another. RT_Check and the route editor read the mark.
        if (!upstream) r.irrigation = (c == ModuleCode::RR) ? 1 : 0;
        return 1;
    }

    // The zero module gives way to a numbered module. With a number below 1 the end stays as it is
    // and the result is still 1.
    if (current == ModuleCode::ZM) {
        if (module >= 1) {
            if (bothEnds()) return 0;
            number = module;
            current = c;
        }
        return 1;
    }

    // A numbered module already holds the end. It is not overwritten: the message names it, and
    // the caller has to clear the end first.
    RT_MsgRouteNr(position);
    Message(svc_.es)
        .text(errorId)
        .brk()
        .text(upstream ? txt::kOutflowDefined : txt::kInflowDefined)
        .value(moduleText(current, number))
        .show(txt::kConflict)
        .clear();
    return 0;
}

// Both end texts come from here. An unknown route brings up the caller's message and gives a blank
// text, so the result can be used without a test.
FixedText Routes::endText(int route, bool upstream, int errorId) {
    FixedText result(8);
    const RouteRecord* r = find(route);
    if (r == nullptr) {
        Message(svc_.es).clear().text(errorId);
        svc_.es.showInformation(text(txt::kProgrammingError));
        clear();
        return result;
    }
    result.assign(upstream ? moduleText(r->upCode, r->upNumber) : moduleText(r->dnCode, r->dnNumber));
    return result;
}

FixedText Routes::RT_GetNUPString(int route) { return endText(route, true, txt::kBadUpString); }
FixedText Routes::RT_GetNDNString(int route) { return endText(route, false, txt::kBadDownString); }

FixedText Routes::RT_GetFromToString(int k) {
    FixedText line(48);
    // A rank out of range gives a blank line without a message. The test also keeps RT_GetSortedRI
    // from reporting it.
    if (k < 1 || k > count()) return line;
    const int route = RT_GetSortedNr(k);
    if (RT_Exists(route) == 0) return line;
    FixedText number(8);
    NTOA(svc_.es, route, number);
    CONCAT(svc_.es, line, number.view(), 0);
    // The last argument and the length of the text so far add up to 8, so the bracket has the same
    // place in each line: a number of 2 digits gives 6, one of 4 digits gives 4.
    CONCAT(svc_.es, line, "(", 8 - static_cast<int>(line.trimmedLength()));
    CONCAT(svc_.es, line, text(txt::kFromLabel), 1);
    CONCAT(svc_.es, line, RT_GetNUPString(route).view(), 2);
    CONCAT(svc_.es, line, text(txt::kToLabel), 2);
    CONCAT(svc_.es, line, RT_GetNDNString(route).view(), 2);
    CONCAT(svc_.es, line, ")", 1);
    return line;
}

// ---------------------------------------------------------------- number order

int Routes::RT_GetSortedRI(int k) const {
    // k is a rank in number order, counted from 1. A bad rank is reported and gives -1, not 0, so
    // callers test for a result above 0.
    if (k < 1 || k > count()) {
        Message(svc_.es)
            .clear()
            .text(txt::kSortedError)
            .glue()
            .text(txt::kInvalidIndex)
            .number(k)
            .show(txt::kProgrammingError)
            .clear();
        return -1;
    }
    const std::span<const int> numbers = sortedNumbers();
    // The list of numbers and count() are separate results, so the rank is checked against the
    // list too before it serves as an index.
    if (k > static_cast<int>(numbers.size())) return -1;
    // Ranks start at 1 and the list at 0. With routes 4, 7 and 12, rank 2 reads element 1, number
    // 7, and gives the position of that record.
    return RT_Find(numbers[static_cast<std::size_t>(k - 1)]);
}

// Tests the rank itself, so a bad one gives 0 quietly instead of the message of RT_GetSortedRI.
int Routes::RT_GetSortedNr(int k) const {
    if (k < 1 || k > count()) return 0;
    const int position = RT_GetSortedRI(k);
    return position > 0 ? at(position).number : 0;
}

// The reverse of RT_GetSortedRI: from a position to the rank in number order. A failed test falls
// through to the message and gives 0.
int Routes::RT_GetSEN(int position) const {
    if (position >= 1 && position <= allocated()) {
        const int number = at(position).number;
        // If two records held the same number, the lookup would find one of them, and the other
        // position would get no rank.
        if (RT_Find(number) == position) {
            const std::span<const int> numbers = sortedNumbers();
            // The list ascends, so a binary search will do. It stops at the first number not below
            // the one sought, hence the test for equality. With 4, 7 and 12, number 12 is at
            // offset 2 and has rank 3.
            const auto it = std::lower_bound(numbers.begin(), numbers.end(), number);
            if (it != numbers.end() && *it == number) {
                const int k = static_cast<int>(it - numbers.begin()) + 1;
                if (k <= count()) return k;
            }
        }
    }
    Message(svc_.es)
        .clear()
        .str("Error in function RT_GetSEN:")
        .str("Record not found with nr of")
        .number(position)
        .show("RT_GetSEN")
        .clear();
    return 0;
}

// ---------------------------------------------------------------- stations

int Routes::RT_AddStation(int route, std::string_view fileName) {
    const int position = RT_Find(route);
    if (position == 0) {
        Message(svc_.es)
            .clear()
            .text(txt::kStationTheRoute)
            .number(route)
            .text(txt::kStationRouteDoesNotExist)
            .show(txt::kAddStationTitle)
            .clear();
        return 0;
    }
    // A route holds one gauging station. This is tested before the file is read, so a refused
    // second station leaves nothing behind.
    if (at(position).station != 0) {
        const int s = at(position).station;
        RT_MsgRouteNr(position);
        Message(svc_.es)
            .text(txt::kOneStation)
            .brk()
            .text(txt::kRouteGaugingStation)
            .number(s)
            .value("(" + net_.ob.OB_GetName(s).trimmed() + ")")
            .text(txt::kAlreadyOnRoute)
            .number(route)
            .str(".")
            .show(txt::kAddStationTitle)
            .clear();
        return 0;
    }
    const int station = net_.ob.OB_Read(route, fileName);
    // The station's reading may have changed the array; look the route up again.
    RouteRecord* r = find(route);
    if (r == nullptr) return 0;
    // A result below 0 is stored as 0, which means no station.
    r->station = std::max(station, 0);
    return r->station >= 1 ? 1 : 0;
}

int Routes::RT_DelStation(int route) {
    RouteRecord* r = find(route);
    if (r == nullptr) {
        Message(svc_.es)
            .clear()
            .text(txt::kStationTheRoute)
            .number(route)
            .text(txt::kStationRouteDoesNotExist)
            .show(txt::kDelStationTitle)
            .clear();
        return 0;
    }
    if (r->station == 0) return 0;
    // The station number stays in the record unless the deletion succeeded, so a station that
    // still exists keeps its link to the route.
    if (net_.ob.OB_Delete(r->station) <= 0) return 0;
    r->station = 0;
    return 1;
}

// Gives 0 both for a route without a station and for an unknown route, without a message.
int Routes::RT_GetStation(int route) const {
    const RouteRecord* r = record(route);
    return r != nullptr && r->station >= 1 ? r->station : 0;
}

FixedText Routes::RT_GetFileName(int route) const {
    const RouteRecord* r = record(route);
    // An unknown route gives a blank name, so callers need no test of their own.
    return r != nullptr ? r->fileName : FixedText(100);
}

// ---------------------------------------------------------------- node-changed marks

int Routes::RT_FNChanged(int route, int end) {
    // End 0 is upstream and 1 is downstream. Another value is reported and ends in the 0 at the
    // bottom.
    if (end != 0 && end != 1) {
        Message(svc_.es).clear().text(txt::kInvalidEnd).show(txt::kRouteProgrammingError).clear();
    }
    const RouteRecord* r = find(route);
    if (r == nullptr) return 0;
    if (end == 0) return r->upChanged;
    if (end == 1) return r->dnChanged;
    return 0;
}

// Takes back the mark that setNodeChanged sets. The result tells whether a mark was reset, not
// whether it had been set.
int Routes::RT_FNSaved(int route, int end) {
    if (end != 0 && end != 1) {
        Message(svc_.es).clear().text(txt::kInvalidEnd).show(txt::kRouteProgrammingError).clear();
    }
    RouteRecord* r = find(route);
    if (r == nullptr) return 0;
    if (end == 0) {
        r->upChanged = 0;
        return 1;
    }
    if (end == 1) {
        r->dnChanged = 0;
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------- deletion

int Routes::RT_CanDelete(int route) {
    const RouteRecord* r = find(route);
    if (r == nullptr) {
        Message(svc_.es)
            .clear()
            .text(txt::kCanDeleteError)
            .brk()
            .text(txt::kTheRoute)
            .number(route)
            .text(txt::kRouteDoesNotExist)
            .show(txt::kProgrammingError)
            .clear();
        return 0;
    }
    // A zero module end has a code and so keeps the route, which is why RT_DeleteAll clears those
    // ends first.
    return (r->upNumber == -1 && r->dnNumber == -1 && r->upCode == ModuleCode::None && r->dnCode == ModuleCode::None)
               ? 1
               : 0;
}

// Refuses while an end is attached and names both ends. Otherwise the station goes first, then the
// record.
int Routes::RT_Delete(int route) {
    if (allocated() == 0) return 0;
    const int position = RT_Find(route);
    if (position == 0) return 0;
    if (RT_CanDelete(route) == 0) {
        const RouteRecord& r = at(position);
        Message(svc_.es)
            .clear()
            .text(txt::kRouteNumberLabel)
            .number(route)
            .text(txt::kCanNotDelete)
            .brk()
            .text(txt::kUpstreamIs)
            .value(moduleText(r.upCode, r.upNumber))
            .brk()
            .text(txt::kDownstreamIs)
            .value(moduleText(r.dnCode, r.dnNumber))
            .show(txt::kCanNotDeleteTitle)
            .clear();
        return 0;
    }
    // The station must go while the route can still be found, because RT_DelStation looks the
    // record up by number.
    if (at(position).station != 0) RT_DelStation(route);
    // The station's deletion leaves the array as it was; the position holds.
    const int p = RT_Find(route);
    if (p == 0) return 0;
    store_.erase(p);
    // The flows go with the last record. RT_Init makes the block again when the next route is
    // created.
    if (store_.held() == 0) releaseBlock();
    // Each completed deletion sets the flag again. RT_EDIT_GS does nothing while it is 0.
    svc_.sg.flags().systemOk = 1;
    return 1;
}

int Routes::RT_DeleteAll() {
    // Clear the ends at the zero module; a route with no end left goes at once
    // and the next one moves up into its position.
    int s = 1;
    // The position advances when no end was cleared. With the zero module at both ends, the first
    // pass clears the upstream end and the second the downstream end. After a set call the
    // reference r may be stale, so it is fetched anew in each pass.
    while (s <= allocated()) {
        const RouteRecord& r = at(s);
        int cleared = 0;
        if (r.upCode == ModuleCode::ZM) {
            cleared = RT_SetNUP(r.number, -1, ModuleCode::None);
        } else if (r.dnCode == ModuleCode::ZM) {
            cleared = RT_SetNDN(r.number, -1, ModuleCode::None);
        }
        if (cleared != 1) ++s;
    }
    bool failed = false;
    // Going from the last position to the first, an erased record does not shift those still to be
    // visited. A failure is reported and the loop goes on with the rest.
    for (int v = allocated(); v >= 1; --v) {
        // The array may have become shorter than v during the loop.
        if (v > allocated()) continue;
        if (RT_Delete(at(v).number) != 1) {
            failed = true;
            RT_MsgRouteNr(v);
            Message(svc_.es).text(txt::kRouteNotDeleted).show(txt::kErrorTitle).clear();
        }
    }
    if (failed) {
        Message(svc_.es).clear().text(txt::kRouteNotAllDeleted).show(txt::kErrorTitle).clear();
        return 0;
    }
    return 1;
}

// ---------------------------------------------------------------- for the route dialogs

int Routes::setNodeChanged(int route, int end) {
    // An unknown route or another end than 0 and 1 gives 0 without a message.
    RouteRecord* r = find(route);
    if (r == nullptr || (end != 0 && end != 1)) return 0;
    (end == 0 ? r->upChanged : r->dnChanged) = 1;
    return 1;
}

int Routes::clearFileName(int route) {
    RouteRecord* r = find(route);
    if (r == nullptr) return 0;
    r->fileName.clear();
    return 1;
}

int Routes::setMonthlyFlag(int route, int flag) {
    RouteRecord* r = find(route);
    if (r == nullptr) return 0;
    // Stored as 0 or 1, because readers compare the flag with 1.
    r->monthly = flag != 0 ? 1 : 0;
    return 1;
}

// Month 1 is element 0; the editor counts from October, so that is October's value. The monthly
// flag is not touched and has to be set separately.
int Routes::setAbstraction(int route, int month, float value) {
    RouteRecord* r = find(route);
    if (r == nullptr || month < 1 || month > 12) return 0;
    r->abstractions[static_cast<std::size_t>(month - 1)] = value;
    return 1;
}

}  // namespace qavo
