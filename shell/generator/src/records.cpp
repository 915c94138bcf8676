// The list of rain-gauge files: the Nimbra Module Pointer Array, with the
// operations of the module family pattern, and adding a file to it.

#include <algorithm>
#include <new>

#include "generator/generator.h"
#include "services/message.h"
#include "services/services.h"
#include "services/text.h"
#include "catalogue/ids.h"

namespace qavo {

namespace {

// The status an allocation failure reports.
constexpr int kAllocationFailed = 1;
constexpr int kLargestHandle = 9999;

}  // namespace

RainfileGenerator::RainfileGenerator(Services& svc) : svc_(svc) {}

RainfileGenerator::~RainfileGenerator() = default;

const RainfileGenerator::Record* RainfileGenerator::at(int position) const {
    if (position < 1 || position > allocated()) return nullptr;
    return slots_[static_cast<std::size_t>(position - 1)].get();
}

RainfileGenerator::Record* RainfileGenerator::record(int position) {
    if (position < 1 || position > allocated()) return nullptr;
    return slots_[static_cast<std::size_t>(position - 1)].get();
}

int RainfileGenerator::NM_GetHandle(int position) const {
    if (allocated() == 0 || position < 1 || position > n_) return 0;
    return at(position)->handle;
}

int RainfileGenerator::NM_INIT(int position) {
    Record* r = record(position);
    if (r == nullptr) return 0;
    r->handle = -1;
    r->fileName.clear();
    return 1;
}

int RainfileGenerator::NM_NewSlot() {
    auto& flags = svc_.sg.flags();
    Messages& es = svc_.es;
    if (flags.systemOk == 0) return 0;
    if (n_ < allocated()) return ++n_;

    // Full: room for three slots more, then three spare records.
    try {
        slots_.reserve(static_cast<std::size_t>(n_) + 3);
    } catch (const std::bad_alloc&) {
        es.ES_OutOfMem(svc_.lg.text(txt::kGenPointerArray), kAllocationFailed);
        flags.systemOk = 0;
        return 0;
    }
    for (int k = 0; k < 3 && flags.systemOk != 0; ++k) {
        try {
            slots_.push_back(std::make_unique<Record>());
        } catch (const std::bad_alloc&) {
            es.ES_OutOfMem(svc_.lg.text(txt::kGenRecordName), kAllocationFailed);
            flags.systemOk = 0;
            break;
        }
        if (NM_INIT(allocated()) != 1) {
            Message(es).clear().text(txt::kGenInitFailed).show(txt::kInitialisationError);
        }
    }
    if (flags.systemOk == 0) return 0;
    return ++n_;
}

int RainfileGenerator::NM_Find(int handle) const {
    for (int k = allocated(); k >= 1; --k) {
        if (at(k)->handle == handle) return k;
    }
    return 0;
}

int RainfileGenerator::NM_NewHandle() const {
    int largest = 0;
    for (int k = 1; k <= n_; ++k) largest = std::max(largest, at(k)->handle);
    if (largest < kLargestHandle) return largest + 1;
    for (int h = 1;; ++h) {
        bool taken = false;
        for (int k = 1; k <= n_ && !taken; ++k) taken = at(k)->handle == h;
        if (!taken) return h;
    }
}

int RainfileGenerator::NM_Delete(int handle) {
    if (allocated() == 0) return 0;
    const int position = NM_Find(handle);
    if (position == 0) return 0;
    slots_.erase(slots_.begin() + (position - 1));
    // A spare record (handle -1) lies beyond n; a record in use counts down.
    if (position <= n_) --n_;
    svc_.sg.flags().systemOk = 1;
    if (n_ == 0 && slots_.empty()) {
        slots_.clear();
        slots_.shrink_to_fit();
    }
    return 1;
}

int RainfileGenerator::NM_DeleteAll() {
    bool failed = false;
    while (allocated() > 0) {
        if (NM_Delete(at(allocated())->handle) != 1) {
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
    for (int k = 1; k <= n_; ++k) {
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
    int position = n_ > 0 && at(n_)->handle == -1 ? n_ : NM_NewSlot();
    if (position == 0) return 0;
    Record* r = record(position);
    r->handle = NM_NewHandle();
    r->fileName = name;
    return 1;
}

}  // namespace qavo
