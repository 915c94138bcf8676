// The record memory: blocks of one size side by side in the order taken,
// blocks given back handed out again before new memory, emptied slabs given
// back, large blocks from the heap, and several threads at once; records
// derived from MadeSideBySide made there, also when deleted through their
// base.

#include "services/record_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace qavo {
namespace {

std::uintptr_t address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

TEST(RecordMemoryTest, BlocksOfOneSizeLieSideBySideInTheOrderTaken) {
    RecordMemory memory;
    // 168 bytes are cut as blocks of 176; a slab holds 372 of them.
    std::vector<void*> blocks;
    for (int i = 0; i < 1000; ++i) blocks.push_back(memory.take(168));
    std::size_t sideBySide = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(address(blocks[i]) % 16, 0u) << i;
        std::memset(blocks[i], static_cast<int>(i & 0xff), 168);
        if (i > 0 && address(blocks[i]) == address(blocks[i - 1]) + 176) ++sideBySide;
    }
    // Only the first block of a new slab follows no other.
    EXPECT_EQ(sideBySide, blocks.size() - 3);
    EXPECT_EQ(memory.slabsHeld(), 3u);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto* bytes = static_cast<const unsigned char*>(blocks[i]);
        for (int k = 0; k < 168; ++k) ASSERT_EQ(bytes[k], i & 0xff) << i << " " << k;
    }
    for (void* b : blocks) memory.give(b, 168);
    // The slab being cut from stays, empty.
    EXPECT_EQ(memory.slabsHeld(), 1u);
}

TEST(RecordMemoryTest, BlocksGivenBackAreHandedOutBeforeNewMemory) {
    RecordMemory memory;
    constexpr std::size_t kSize = 96;
    const std::size_t perSlab = (RecordMemory::kSlabBytes - 64) / kSize;
    std::vector<void*> first;
    for (std::size_t i = 0; i < perSlab; ++i) first.push_back(memory.take(kSize));
    ASSERT_EQ(memory.slabsHeld(), 1u);
    void* second = memory.take(kSize);  // a slab of its own
    ASSERT_EQ(memory.slabsHeld(), 2u);

    // The block given back last is the next one handed out.
    memory.give(second, kSize);
    EXPECT_EQ(memory.take(kSize), second);

    // A block of the full slab comes back: once the slab being cut from is
    // full, that block is handed out before a third slab is made.
    memory.give(first[10], kSize);
    std::vector<void*> more;
    for (std::size_t i = 1; i < perSlab; ++i) more.push_back(memory.take(kSize));
    EXPECT_EQ(memory.slabsHeld(), 2u);
    EXPECT_EQ(memory.take(kSize), first[10]);
    EXPECT_EQ(memory.slabsHeld(), 2u);
    EXPECT_NE(memory.take(kSize), nullptr);
    EXPECT_EQ(memory.slabsHeld(), 3u);

    // A slab of which every block came back goes back.
    for (void* b : first) memory.give(b, kSize);
    EXPECT_EQ(memory.slabsHeld(), 2u);
}

TEST(RecordMemoryTest, SizesKeepToTheirOwnSlabsAndLargeBlocksComeFromTheHeap) {
    RecordMemory memory;
    void* a = memory.take(100);
    void* b = memory.take(120);  // another block size: another slab
    void* c = memory.take(112);  // rounded up as 100 is: beside it
    EXPECT_EQ(memory.slabsHeld(), 2u);
    EXPECT_EQ(address(c), address(a) + 112);
    void* none = memory.take(0);
    EXPECT_NE(none, nullptr);
    EXPECT_EQ(memory.slabsHeld(), 3u);

    void* large = memory.take(RecordMemory::kLargest + 1);
    std::memset(large, 0x5a, RecordMemory::kLargest + 1);
    void* largest = memory.take(RecordMemory::kLargest);
    EXPECT_EQ(memory.slabsHeld(), 4u);
    memory.give(large, RecordMemory::kLargest + 1);
    memory.give(largest, RecordMemory::kLargest);
    memory.give(none, 0);
    memory.give(nullptr, 100);
    for (void* p : {a, b, c}) memory.give(p, p == b ? 120 : 100);
    EXPECT_EQ(memory.slabsHeld(), 4u);  // each size keeps the slab it cuts from
}

TEST(RecordMemoryTest, ThreadsTakeAndGiveBackAtOnce) {
    RecordMemory memory;
    constexpr int kThreads = 4;
    std::vector<std::thread> threads;
    std::vector<int> faults(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&memory, &faults, t] {
            std::mt19937 random(static_cast<unsigned>(t + 1));
            struct Held {
                unsigned char* block;
                std::size_t size;
            };
            std::vector<Held> held;
            for (int step = 0; step < 20000; ++step) {
                if (held.empty() || random() % 3 != 0) {
                    const std::size_t size = 16 + random() % 400;
                    auto* block = static_cast<unsigned char*>(memory.take(size));
                    std::memset(block, t + 1, size);
                    held.push_back({block, size});
                } else {
                    const std::size_t k = random() % held.size();
                    for (std::size_t i = 0; i < held[k].size; ++i) {
                        if (held[k].block[i] != t + 1) ++faults[static_cast<std::size_t>(t)];
                    }
                    memory.give(held[k].block, held[k].size);
                    held[k] = held.back();
                    held.pop_back();
                }
            }
            for (const Held& h : held) memory.give(h.block, h.size);
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(faults, std::vector<int>(kThreads, 0));
    // At most the slab each size cuts from is left.
    EXPECT_LE(memory.slabsHeld(), 416u / RecordMemory::kGranule);
}

struct Base : MadeSideBySide {
    virtual ~Base() = default;
    int number = 0;
};
struct Derived : Base {
    char data[300] = {};
};

TEST(RecordMemoryTest, RecordsMadeSideBySideAreMadeThere) {
#if defined(QAVO_RECORDS_ON_HEAP)
    GTEST_SKIP() << "under AddressSanitizer records come from the heap";
#else
    std::vector<std::unique_ptr<Base>> made;
    for (int i = 0; i < 3; ++i) made.push_back(std::make_unique<Derived>());
    // Made one after another, in blocks of 320.
    EXPECT_EQ(address(made[1].get()), address(made[0].get()) + 320);
    EXPECT_EQ(address(made[2].get()), address(made[1].get()) + 320);
    // Deleted through the base, the block goes back as one of the derived
    // type's size, and the next such record takes it.
    const std::uintptr_t gone = address(made[1].get());
    made[1].reset();
    EXPECT_EQ(address(std::make_unique<Derived>().get()), gone);
#endif
}

}  // namespace
}  // namespace qavo
