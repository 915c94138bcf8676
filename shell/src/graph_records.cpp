/*
 * Keeps the graph records in one array whose first count_ entries are in use and whose remaining
 * entries are free, with handle -1. Positions count from 1, and 0 stands for not found or failed.
 * GR_Add refuses a handle it already holds, gets a position from GR_NewSlot and copies the request
 * there, while GR_Delete closes the gap, so later records move down by one. The shared systemOk
 * flag blocks additions after a memory failure until a deletion sets it again.
 */
#include "shell/graph_records.h"

#include <new>

#include "catalogue/ids.h"
#include "services/message.h"
#include "services/services.h"

namespace qavo {

namespace {

constexpr int kAllocationFailed = -1;

}  // namespace

const graphs::GraphRecord* GraphRecords::at(int position) const {
    if (position < 1 || position > allocated()) return nullptr;
    return &records_[static_cast<std::size_t>(position - 1)];
}

// GR_Find also searches the free records, so a hit beyond count_ is turned into null here.
const graphs::GraphRecord* GraphRecords::find(int handle) const {
    const int position = GR_Find(handle);
    return position > 0 && position <= count_ ? at(position) : nullptr;
}

int GraphRecords::GR_INIT(int position) {
    if (position < 1 || position > allocated()) return 0;
    graphs::GraphRecord& r = records_[static_cast<std::size_t>(position - 1)];
    // The line style is carried over the reset; every other field returns to its default, and the
    // handle then marks the record free.
    const int lineStyle = r.lineStyle;
    r = graphs::GraphRecord{};
    r.handle = -1;
    r.lineStyle = lineStyle;
    return 1;
}

int GraphRecords::GR_Find(int handle) const {
    for (int position = allocated(); position >= 1; --position) {
        if (records_[static_cast<std::size_t>(position - 1)].handle == handle) return position;
    }
    return 0;
}

int GraphRecords::GR_FindType(int graphType) const {
    for (int position = count_; position >= 1; --position) {
        const graphs::GraphRecord& r = records_[static_cast<std::size_t>(position - 1)];
        // The search runs from the last used record down and returns the handle, not the position.
        if (r.handle != -1 && r.graphType == graphType) return r.handle;
    }
    return 0;
}

int GraphRecords::GR_NewSlot() {
    SystemGlobals::Flags& flags = svc_.sg.flags();
    if (flags.systemOk == 0) return 0;
    if (count_ < allocated()) return ++count_;
    try {
        // Reserving first means a failure leaves the array unchanged, and the appends below do not
        // reallocate.
        records_.reserve(records_.size() + kGrowth);
    } catch (const std::bad_alloc&) {
        svc_.es.ES_OutOfMem(svc_.lg.text(txt::kGraphModulePointerArray), kAllocationFailed);
        flags.systemOk = 0;
        return 0;
    }
    for (int i = 0; i < kGrowth && flags.systemOk != 0; ++i) {
        records_.emplace_back();
        if (GR_INIT(allocated()) != 1) {
            Message(svc_.es).clear().text(txt::kGraphInitFailed).show(txt::kInitialisationError);
        }
    }
    if (flags.systemOk == 0) return 0;
    return ++count_;
}

int GraphRecords::GR_Add(const graphs::GraphRecord& request) {
    if (count_ > 0 && GR_Find(request.handle) > 0) {
        Message(svc_.es)
            .clear()
            .text(txt::kErrorInGraphModule)
            .brk()
            .text(txt::kHandleNumber)
            .number(request.handle)
            .brk()
            .text(txt::kAlreadyExists)
            .show(txt::kProgrammingError)
            .clear();
        return 0;
    }
    if (svc_.sg.flags().systemOk == 0) return 0;
    int position = 0;
    if (count_ > 0 && records_[static_cast<std::size_t>(count_ - 1)].handle == -1) {
        position = count_;
    } else {
        position = GR_NewSlot();
    }
    if (position < 1) return 0;
    records_[static_cast<std::size_t>(position - 1)] = request;
    return 1;
}

int GraphRecords::GR_Delete(int handle) {
    const int position = allocated() > 0 ? GR_Find(handle) : 0;
    if (position < 1) return 0;
    records_.erase(records_.begin() + (position - 1));
    // The used part and the array shrink together: with 10 records and 3 in use, deleting position
    // 2 leaves 9 and 2. Handle -1 matches a free record, so the count stays.
    if (handle != -1 && count_ > 0) --count_;
    svc_.sg.flags().systemOk = 1;
    // With no graph left the array goes, its free records with it.
    if (count_ == 0) {
        records_.clear();
        records_.shrink_to_fit();
    }
    return 1;
}

}  // namespace qavo
