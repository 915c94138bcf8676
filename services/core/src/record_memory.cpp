// Memory for the records of the networks: slabs of blocks of one size.

#include "services/record_memory.h"

#include <cstdint>
#include <cstdlib>
#include <new>

namespace qavo {

// A slab begins with this header; its blocks follow from the next cache
// line on. Blocks given back are chained through their first bytes.
struct RecordMemory::Slab {
    Slab* allPrev = nullptr;  // every slab held
    Slab* allNext = nullptr;
    Slab* prev = nullptr;  // the slabs of the class with room, but for its current one
    Slab* next = nullptr;
    void* given = nullptr;  // the block given back last
    char* cut = nullptr;    // the first block never handed out
    std::size_t live = 0;   // blocks handed out and not given back
    std::uint32_t classIndex = 0;
    bool listed = false;

    bool hasRoom(std::size_t blockSize) const {
        const char* end = reinterpret_cast<const char*>(this) + kSlabBytes;
        return given != nullptr || static_cast<std::size_t>(end - cut) >= blockSize;
    }
};

namespace {

// The blocks of a slab begin on the cache line after its header.
constexpr std::size_t kLine = 64;

constexpr std::size_t blockSizeOf(std::size_t classIndex) { return (classIndex + 1) * RecordMemory::kGranule; }

}  // namespace

RecordMemory::~RecordMemory() {
    while (all_ != nullptr) release(*all_);
}

RecordMemory::Slab& RecordMemory::newSlab(std::size_t classIndex) {
    static_assert(sizeof(Slab) <= kLine);
    void* memory = std::aligned_alloc(kSlabBytes, kSlabBytes);
    if (memory == nullptr) throw std::bad_alloc();
    Slab* slab = ::new (memory) Slab;
    slab->classIndex = static_cast<std::uint32_t>(classIndex);
    slab->cut = static_cast<char*>(memory) + kLine;
    slab->allNext = all_;
    if (all_ != nullptr) all_->allPrev = slab;
    all_ = slab;
    ++slabs_;
    return *slab;
}

void RecordMemory::release(Slab& slab) {
    if (slab.allPrev != nullptr) slab.allPrev->allNext = slab.allNext;
    if (slab.allNext != nullptr) slab.allNext->allPrev = slab.allPrev;
    if (all_ == &slab) all_ = slab.allNext;
    --slabs_;
    slab.~Slab();
    std::free(&slab);
}

void RecordMemory::list(SizeClass& c, Slab& slab) {
    slab.prev = nullptr;
    slab.next = c.roomy;
    if (c.roomy != nullptr) c.roomy->prev = &slab;
    c.roomy = &slab;
    slab.listed = true;
}

void RecordMemory::unlist(SizeClass& c, Slab& slab) {
    if (slab.prev != nullptr) slab.prev->next = slab.next;
    if (slab.next != nullptr) slab.next->prev = slab.prev;
    if (c.roomy == &slab) c.roomy = slab.next;
    slab.prev = slab.next = nullptr;
    slab.listed = false;
}

void* RecordMemory::take(std::size_t size) {
    if (size == 0) size = 1;
    if (size > kLargest) return ::operator new(size);
    const std::size_t index = (size - 1) / kGranule;
    const std::size_t blockSize = blockSizeOf(index);
    std::lock_guard<std::mutex> lock(mutex_);
    SizeClass& c = classes_[index];
    if (c.current == nullptr || !c.current->hasRoom(blockSize)) {
        // The current slab is full: it is listed again once a block of it
        // comes back.
        if (c.roomy != nullptr) {
            Slab& next = *c.roomy;
            unlist(c, next);
            c.current = &next;
        } else {
            c.current = &newSlab(index);
        }
    }
    Slab& slab = *c.current;
    void* block = nullptr;
    if (slab.given != nullptr) {
        block = slab.given;
        slab.given = *static_cast<void**>(block);
    } else {
        block = slab.cut;
        slab.cut += blockSize;
    }
    ++slab.live;
    return block;
}

void RecordMemory::give(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    if (size == 0) size = 1;
    if (size > kLargest) {
        ::operator delete(block);
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // A slab lies at an address that is a multiple of its size.
    auto* slab = reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) & ~(kSlabBytes - 1));
    SizeClass& c = classes_[slab->classIndex];
    *static_cast<void**>(block) = slab->given;
    slab->given = block;
    --slab->live;
    if (slab == c.current) return;
    if (slab->live == 0) {
        if (slab->listed) unlist(c, *slab);
        release(*slab);
    } else if (!slab->listed) {
        list(c, *slab);
    }
}

std::size_t RecordMemory::slabsHeld() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return slabs_;
}

RecordMemory& RecordMemory::shared() {
    alignas(RecordMemory) static unsigned char storage[sizeof(RecordMemory)];
    static RecordMemory* const memory = ::new (storage) RecordMemory();
    return *memory;
}

#if defined(QAVO_RECORDS_ON_HEAP)
void* recordBlock(std::size_t size) { return ::operator new(size); }
void freeRecordBlock(void* block, std::size_t /*size*/) noexcept { ::operator delete(block); }
#else
void* recordBlock(std::size_t size) { return RecordMemory::shared().take(size); }
void freeRecordBlock(void* block, std::size_t size) noexcept { RecordMemory::shared().give(block, size); }
#endif

}  // namespace qavo
