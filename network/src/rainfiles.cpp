// Rainfile Records and their pointer array, release, values and the check
// M.A.P.

#include <cmath>
#include <new>
#include <string>

#include "catalogue/ids.h"
#include "network/network.h"
#include "network/rainfiles.h"
#include "services/message.h"
#include "services/services.h"
#include "services/text.h"

namespace qavo {

namespace {

// The status an allocation failure reports.
constexpr int kAllocationFailed = 1;

}  // namespace

const Rainfiles::Record* Rainfiles::at(int position) const {
    if (position < 1 || position > allocated()) return nullptr;
    return slots_[static_cast<std::size_t>(position - 1)].get();
}

Rainfiles::Record* Rainfiles::record(int position) {
    if (position < 1 || position > allocated()) return nullptr;
    return slots_[static_cast<std::size_t>(position - 1)].get();
}

void Rainfiles::statusText(int id) { svc_.kit.setStatusText(2, svc_.lg.text(id)); }

// ---------------------------------------------------------------- the pointer array

int Rainfiles::RG_INIT(int position) {
    Record* r = record(position);
    if (r == nullptr) return 0;
    *r = Record{};
    return 1;
}

int Rainfiles::RG_New() {
    auto& flags = svc_.sg.flags();
    if (flags.systemOk == 0) return 0;
    if (c_ < allocated()) return ++c_;

    // Full: room for three handles more, then three fresh records.
    try {
        slots_.reserve(static_cast<std::size_t>(c_) + 3);
    } catch (const std::bad_alloc&) {
        svc_.es.ES_OutOfMem(svc_.lg.text(txt::kRainfilePointerArray), kAllocationFailed);
        flags.systemOk = 0;
        svc_.es.ES_Clear();
        return 0;
    }
    for (int k = 0; k < 3; ++k) {
        try {
            slots_.push_back(std::make_unique<Record>());
        } catch (const std::bad_alloc&) {
            svc_.es.ES_OutOfMem(svc_.lg.text(txt::kRainfileRecord), kAllocationFailed);
            flags.systemOk = 0;
            svc_.es.ES_Clear();
            return 0;
        }
        if (RG_INIT(allocated()) != 1) {
            Message(svc_.es)
                .clear()
                .text(txt::kRainfileInitFailed)
                .number(allocated())
                .show(txt::kProgrammingError)
                .clear();
        }
    }
    return ++c_;
}

int Rainfiles::RG_Find(int number) const {
    // The last match wins: search from the end.
    for (int k = allocated(); k >= 1; --k) {
        const Record* r = at(k);
        if (r != nullptr && r->number == number) return k;
    }
    return 0;
}

int Rainfiles::RG_NextNumber() const {
    int largest = 0;
    for (int k = 1; k <= c_; ++k) {
        const Record* r = at(k);
        if (r != nullptr && r->number > largest) largest = r->number;
    }
    if (largest < 10000) return largest + 1;
    for (int n = 1;; ++n) {
        bool taken = false;
        for (int k = 1; k <= c_ && !taken; ++k) {
            const Record* r = at(k);
            taken = r != nullptr && r->number == n;
        }
        if (!taken) return n;
    }
}

void Rainfiles::freeAt(int position) {
    if (position < 1 || position > allocated()) return;
    slots_.erase(slots_.begin() + (position - 1));
    if (position <= c_) --c_;
    if (c_ == 0 && slots_.empty()) {
        // The array itself goes.
        std::vector<std::unique_ptr<Record>>().swap(slots_);
    }
}

int Rainfiles::RG_Release(int number) {
    const int position = RG_Find(number);
    if (position == 0) return 0;
    Record* r = record(position);
    if (r->users >= 2) {
        --r->users;
        return 1;
    }
    freeAt(position);
    return 1;
}

int Rainfiles::RG_DeleteAll() {
    // The record at position S, again and again: a shared rainfile gives up
    // one user per turn. A release that fails, or that changes nothing,
    // drops the record all the same, so that the loop always ends.
    bool failed = false;
    while (allocated() > 0) {
        const int s = allocated();
        const Record* r = at(s);
        const int users = r != nullptr ? r->users : 0;
        const int done = r != nullptr ? RG_Release(r->number) : 0;
        const bool progressed = allocated() < s || (at(s) != nullptr && at(s)->users < users);
        if (done == 0 || !progressed) {
            failed = true;
            freeAt(s);
        }
    }
    c_ = 0;
    if (!failed) return 1;
    Message(svc_.es).clear().text(txt::kRainfileNotAllDeleted).show(txt::kProgrammingError).clear();
    return 0;
}

// ---------------------------------------------------------------- values

float Rainfiles::RG_GetValue(int number, int period) {
    float answer = kNoValue;
    int position = 0;
    auto& es = svc_.es;
    if (number >= 1) {
        position = RG_Find(number);
        if (position == 0) {
            Message(es)
                .clear()
                .text(txt::kRainfileRecordNotFound)
                .brk()
                .text(txt::kToRetrieveData)
                .show(txt::kProgrammingError)
                .clear();
        } else if (period >= 1 && period <= kPeriods) {
            answer = at(position)->values[static_cast<std::size_t>(period - 1)];
        }
    }
    if (answer < -999.0f) {
        Message(es)
            .clear()
            .text(txt::kFunctionGetValue)
            .brk()
            .text(txt::kRainfileValueError)
            .number(number)
            .text(txt::kForTimePeriod)
            .number(period)
            .str(".")
            .brk()
            .text(position != 0 ? txt::kOutsideTimeRange : txt::kRainfileRecordNotFound)
            .show(txt::kProgrammingError)
            .clear();
    }
    return answer;
}

int Rainfiles::RG_SetCheckMAP(int number, float map) {
    const int position = number >= 1 ? RG_Find(number) : 0;
    if (position == 0 || map <= 0.001f) return 0;
    Record& r = *record(position);
    if (r.users >= 2 && r.checkMap > 0.001f && std::fabs(map - r.checkMap) > 1.0f) {
        auto& es = svc_.es;
        Message(es)
            .clear()
            .text(txt::kMapDifferent)
            .value(r.name.view())
            .text(txt::kDifferentFromBefore)
            .brk()
            .text(txt::kPreviousValue)
            .number(static_cast<int>(r.checkMap))
            .gap(3)
            .text(txt::kNewValue)
            .number(static_cast<int>(map))
            .brk()
            .text(txt::kAffectChecks)
            .number(r.users)
            .text(txt::kRainfileModules)
            .brk()
            .text(txt::kChangeQuestion);
        const int answer = es.ES_AskYN(svc_.lg.text(txt::kChangeMapTitle), "N");
        es.ES_Clear();
        if (answer != 1) return 0;
    }
    r.checkMap = map;
    return 1;
}

float Rainfiles::RG_GetCheckMAP(int number) {
    const int position = number >= 1 ? RG_Find(number) : 0;
    if (position != 0) return at(position)->checkMap;
    auto& es = svc_.es;
    Message(es)
        .clear()
        .text(txt::kWithTheNumber)
        .number(number)
        .text(txt::kCouldNotBeFound)
        .show(txt::kProgrammingError)
        .clear();
    return 0.0f;
}

FixedText Rainfiles::RG_GetFileName(int number) const {
    const int position = number >= 1 ? RG_Find(number) : 0;
    if (position == 0) return FixedText(100);
    return at(position)->fileName;
}

FixedText Rainfiles::RG_GetName(int number) const {
    const int position = number >= 1 ? RG_Find(number) : 0;
    if (position == 0) return FixedText(20);
    return at(position)->name;
}

}  // namespace qavo
