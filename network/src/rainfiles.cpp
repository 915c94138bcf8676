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

// The last match is found; free records hold 0; an erased record counted as
// in use when it stood within 1..C; a new number follows the largest in use
// while that is below 10000, else it is the first number free.
constexpr StoreRules kRainfileRules{FindRule::Last, NextNumberRule{10000, 0}, 0, EraseRule::ByPosition};

}  // namespace

// The store does the searching, numbering and allocation by kRainfileRules, and calls back here to
// reset a record or report a shortage. The callbacks hold this object's address, so it must stay
// where it was built for as long as the store is used.
Rainfiles::Rainfiles(Services& svc, NetworkModel& net)
    : svc_(svc),
      net_(net),
      store_(kRainfileRules, svc.sg.flags().systemOk,
             {.make = {},
              .initialise =
                  [this](int position) {
                      // A failure is only reported; the callback has no way to tell the store
                      // about it.
                      if (RG_INIT(position) != 1) {
                          Message(svc_.es)
                              .clear()
                              .text(txt::kRainfileInitFailed)
                              .number(position)
                              .show(txt::kProgrammingError)
                              .clear();
                      }
                  },
              .outOfMemory =
                  [this](Shortage what) {
                      svc_.es.ES_OutOfMem(
                          svc_.lg.text(what == Shortage::Record ? txt::kRainfileRecord : txt::kRainfilePointerArray),
                          kAllocationFailed);
                      svc_.es.ES_Clear();
                  }}) {}

const Rainfiles::Record* Rainfiles::at(int position) const { return store_.at(position); }

Rainfiles::Record* Rainfiles::record(int position) { return store_.at(position); }

void Rainfiles::statusText(int id) { svc_.kit.setStatusText(2, svc_.lg.text(id)); }

// ---------------------------------------------------------------- the pointer array

int Rainfiles::RG_INIT(int position) {
    // Assigning a fresh Record also drops the old number, users and values, so nothing of an
    // earlier rainfile is left at the position.
    Record* r = record(position);
    if (r == nullptr) return 0;
    *r = Record{};
    return 1;
}

// Answers a position, not a rainfile number; RG_Read takes 0 as no space and gives the record its
// file name and number itself.
int Rainfiles::RG_New() { return store_.take(); }

int Rainfiles::RG_Find(int number) const { return store_.find(number); }

int Rainfiles::RG_NextNumber() const { return store_.nextNumber(); }

// Erases whatever the number of users; RG_Release is the way that respects sharing.
void Rainfiles::freeAt(int position) { store_.erase(position); }

int Rainfiles::RG_Release(int number) {
    const int position = RG_Find(number);
    if (position == 0) return 0;
    Record* r = record(position);
    // With 3 users a release leaves 2 and the record stays; with 1 or 0 the record itself goes.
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
        // RG_Release works by number, not by position, so its answer alone does not prove that
        // position s changed. A record with 3 users passes this test three times: 3 to 2, 2 to 1,
        // then erased.
        const bool progressed = allocated() < s || (at(s) != nullptr && at(s)->users < users);
        if (done == 0 || !progressed) {
            failed = true;
            freeAt(s);
        }
    }
    if (!failed) return 1;
    Message(svc_.es).clear().text(txt::kRainfileNotAllDeleted).show(txt::kProgrammingError).clear();
    return 0;
}

// ---------------------------------------------------------------- values

float Rainfiles::RG_GetValue(int number, int period) {
    // A number below 1, an unknown number and a period out of range all leave this value in place.
    // It has to lie below the -999 tested further down for them to be reported.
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
            // Periods count months from 1 at the start year: with a start in 1920, period 25 is
            // values[24], the first month of 1922.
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
    // The value is returned even after a message, so a caller has to expect kNoValue.
    return answer;
}

int Rainfiles::RG_SetCheckMAP(int number, float map) {
    // Free records hold the number 0, so a number below 1 is never searched for: it could match a
    // free record.
    const int position = number >= 1 ? RG_Find(number) : 0;
    if (position == 0 || map <= 0.001f) return 0;
    Record& r = *record(position);
    // The user is asked only when the change touches other modules: at least two users, an earlier
    // value, and a difference above 1. A change from 650 to 650.8 is stored without a question,
    // one from 650 to 652 is not.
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
        // The question was composed in the error string, which is cleared whatever the answer. Any
        // answer but 1 keeps the old value and returns 0.
        const int answer = es.ES_AskYN(svc_.lg.text(txt::kChangeMapTitle), "N");
        es.ES_Clear();
        if (answer != 1) return 0;
    }
    r.checkMap = map;
    return 1;
}

// An unknown number brings a message and 0, which RG_SetCheckMAP counts as no value.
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
    // An unknown number gives a blank name of the usual width, without a message.
    if (position == 0) return FixedText(100);
    return at(position)->fileName;
}

FixedText Rainfiles::RG_GetName(int number) const {
    const int position = number >= 1 ? RG_Find(number) : 0;
    if (position == 0) return FixedText(20);
    return at(position)->name;
}

}  // namespace qavo
