// The list of rain-gauge files: the Nimbra Module Pointer Array (a record
// store), with the operations of the module family pattern, and adding a
// file to it.

#include "generator/generator.h"
#include "services/message.h"
#include "services/services.h"
#include "services/text.h"
#include "catalogue/ids.h"

namespace qavo {

namespace {

// The status an allocation failure reports.
constexpr int kAllocationFailed = 1;

// The last match is found; spare records hold -1; an erased record counted
// as in use when it stood within 1..n; a new handle follows the largest in
// use while that is below 9999, else it is the smallest handle free.
constexpr StoreRules kListRules{FindRule::Last, NextNumberRule{9999, 0}, -1, EraseRule::ByPosition};

}  // namespace

RainfileGenerator::RainfileGenerator(Services& svc)
    : svc_(svc),
      store_(kListRules, svc.sg.flags().systemOk,
             {.make = {},
              .initialise =
                  [this](int position) {
                      if (NM_INIT(position) != 1) {
                          Message(svc_.es).clear().text(txt::kGenInitFailed).show(txt::kInitialisationError);
                      }
                  },
              .outOfMemory =
                  [this](Shortage what) {
                      svc_.es.ES_OutOfMem(
                          svc_.lg.text(what == Shortage::Record ? txt::kGenRecordName : txt::kGenPointerArray),
                          kAllocationFailed);
                  }}) {}

RainfileGenerator::~RainfileGenerator() = default;

const RainfileGenerator::Record* RainfileGenerator::at(int position) const { return store_.at(position); }

RainfileGenerator::Record* RainfileGenerator::record(int position) { return store_.at(position); }

int RainfileGenerator::NM_GetHandle(int position) const {
    if (allocated() == 0 || position < 1 || position > NM_GetCount()) return 0;
    return at(position)->number;
}

int RainfileGenerator::NM_INIT(int position) {
    Record* r = record(position);
    if (r == nullptr) return 0;
    r->number = -1;
    r->fileName.clear();
    return 1;
}

int RainfileGenerator::NM_NewSlot() { return store_.take(); }

int RainfileGenerator::NM_Find(int handle) const { return store_.find(handle); }

int RainfileGenerator::NM_NewHandle() const { return store_.nextNumber(); }

int RainfileGenerator::NM_Delete(int handle) {
    if (allocated() == 0) return 0;
    const int position = NM_Find(handle);
    if (position == 0) return 0;
    store_.erase(position);
    svc_.sg.flags().systemOk = 1;
    return 1;
}

int RainfileGenerator::NM_DeleteAll() {
    bool failed = false;
    while (allocated() > 0) {
        if (NM_Delete(at(allocated())->number) != 1) {
            failed = true;
            break;  // a delete by the handle of position m always finds it; never loop for ever
        }
    }
    if (!failed) return 1;
    Message(svc_.es).clear().text(txt::kGenNotAllDeleted).inform(txt::kGenDeleteAllTitle).clear();
    return 0;
}

int RainfileGenerator::NM_AddFile(std::string_view fileName) {
    const FixedText name(100, fileName);
    if (svc_.files.EXISTS(name.view()) == 0) {
        Message(svc_.es)
            .clear()
            .text(txt::kGenTheFile)
            .brk()
            .value(name.trimmed())
            .brk()
            .text(txt::kGenDoesNotExist)
            .brk()
            .text(txt::kGenUseTheButton)
            .show(txt::kInputError)
            .clear();
        return 0;
    }

    int match = 0;
    for (int k = 1; k <= NM_GetCount(); ++k) {
        if (COMPARE(at(k)->fileName.view(), name.view(), 0) == 1) match = k;
    }
    if (match > 0) {
        Message(svc_.es)
            .clear()
            .text(txt::kGenTheFile)
            .value(at(match)->fileName.trimmed())
            .brk()
            .text(txt::kGenAlreadyListed)
            .show(txt::kModuleInputError)
            .clear();
        return 0;
    }

    if (svc_.sg.flags().systemOk == 0) return 0;
    const int position = store_.lastInUseIsFree() ? NM_GetCount() : NM_NewSlot();
    if (position == 0) return 0;
    Record* r = record(position);
    r->number = NM_NewHandle();
    r->fileName = name;
    return 1;
}

}  // namespace qavo
