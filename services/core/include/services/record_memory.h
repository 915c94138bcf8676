// Memory for the records of the networks: records of one size side by side,
// in the order they are made.
//
// The heap hands out blocks wherever a block of that size was last given
// back, so that the records of a network read in one go lie scattered among
// everything else read with them, and every walk over the routes or the
// modules of a large network waits for memory at each record. Here records
// are cut from slabs of 64 KB, one size of block per slab: those made one
// after another lie one after another, and a walk in the order they were
// made runs through memory as the processor expects. Blocks given back are
// handed out again before new memory is taken; a slab of which every block
// came back goes back to the heap (but for the one being cut from).
//
// A record type takes its memory from here by deriving from MadeSideBySide,
// and so do the types derived from it (each block is of the size of the
// record made).
// Blocks above 1 KB come from the heap. Under AddressSanitizer every record
// comes from the heap, so that each one stays watched on its own.
#pragma once

#include <cstddef>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#define QAVO_RECORDS_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QAVO_RECORDS_ON_HEAP 1
#endif
#endif

namespace qavo {

class RecordMemory {
public:
    static constexpr std::size_t kGranule = 16;          // block sizes are rounded up to this
    static constexpr std::size_t kLargest = 1024;        // larger blocks come from the heap
    static constexpr std::size_t kSlabBytes = 64 * 1024;  // a slab, at an address of its size

    RecordMemory() = default;
    // Gives every slab back; blocks not given back are lost with it.
    ~RecordMemory();
    RecordMemory(const RecordMemory&) = delete;
    RecordMemory& operator=(const RecordMemory&) = delete;

    // A block of at least `size` bytes, aligned to 16; std::bad_alloc when
    // there is no memory for it. Thread-safe.
    void* take(std::size_t size);
    // Gives back a block taken with the same size. Thread-safe.
    void give(void* block, std::size_t size) noexcept;

    // The slabs held now (for the tests).
    std::size_t slabsHeld() const;

    // The memory every record type shares; never destroyed, since records
    // may outlive the program's other static objects.
    static RecordMemory& shared();

private:
    struct Slab;
    struct SizeClass {
        Slab* current = nullptr;  // the slab blocks are cut from
        Slab* roomy = nullptr;    // other slabs with blocks given back, a list
    };

    Slab& newSlab(std::size_t classIndex);
    void release(Slab& slab);
    static void list(SizeClass& c, Slab& slab);
    static void unlist(SizeClass& c, Slab& slab);

    mutable std::mutex mutex_;
    SizeClass classes_[kLargest / kGranule];
    Slab* all_ = nullptr;  // every slab held, a list
    std::size_t slabs_ = 0;
};

// The memory of one record: from the shared record memory, or the heap
// under AddressSanitizer (QAVO_RECORDS_ON_HEAP).
void* recordBlock(std::size_t size);
void freeRecordBlock(void* block, std::size_t size) noexcept;

// The base of a record type made in the record memory.
struct MadeSideBySide {
    static void* operator new(std::size_t size) { return recordBlock(size); }
    static void operator delete(void* block, std::size_t size) noexcept { freeRecordBlock(block, size); }
};

}  // namespace qavo
