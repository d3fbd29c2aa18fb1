#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/BlockPool.h"

namespace {

// Stocked ahead, a class serves take-and-give-back cycles without the heap; its blocks are aligned and whole.
TEST(BlockPoolTest, AStockedClassServesWithoutTheHeapAlignedAndWhole) {
    for (std::size_t bytes : {std::size_t{1}, std::size_t{24}, std::size_t{100}, std::size_t{5000}}) {
        engine::BlockPool::Reserve(bytes, 8);
        const std::int64_t before = engine::BlockPool::heapBlocks();
        for (int round = 0; round < 50; ++round) {
            std::vector<void*> blocks;
            for (int i = 0; i < 8; ++i) {
                void* b = engine::BlockPool::Allocate(bytes);
                ASSERT_EQ(reinterpret_cast<std::uintptr_t>(b) % engine::BlockPool::ALIGNMENT, 0u) << bytes;
                std::memset(b, 0xAB, bytes); // the whole request is usable (ASan checks the bounds)
                blocks.push_back(b);
            }
            for (void* b : blocks) engine::BlockPool::Free(b);
        }
        EXPECT_EQ(engine::BlockPool::heapBlocks(), before) << bytes;
    }
}

// A block larger than the largest class comes from the heap and goes back to it; null is given back harmlessly.
TEST(BlockPoolTest, AnOversizedBlockGoesThroughTheHeap) {
    const std::size_t huge = std::size_t{64} << 20;
    const std::int64_t before = engine::BlockPool::heapBlocks();
    void* b = engine::BlockPool::Allocate(huge);
    ASSERT_NE(b, nullptr);
    static_cast<unsigned char*>(b)[huge - 1] = 1;
    EXPECT_EQ(engine::BlockPool::heapBlocks(), before + 1);
    engine::BlockPool::Free(b);
    engine::BlockPool::Free(nullptr);
}

} // namespace
