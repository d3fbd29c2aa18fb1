/*
 * Hands out memory blocks by size class, keeping returned ones in a singly linked free list per
 * class. Allocate writes the class into a header before the payload, and Free reads it there to
 * find the right list, so callers need not pass a size. One mutex guards the lists and their
 * counts, while the heap counter is atomic and is read without the lock.
 */
#include "engine/core/BlockPool.h"

#include <array>
#include <atomic>
#include <mutex>
#include <new>

namespace engine {
namespace {

// Every block starts with a header holding its size class, which keeps the payload aligned.
constexpr std::size_t HEADER = BlockPool::ALIGNMENT;
// Classes grow by half steps from 16 bytes (16, 24, 32, 48, ...) up to about 12 MB; larger blocks go to the heap
// and back.
constexpr std::size_t CLASS_COUNT = 40;
constexpr std::uint32_t LARGE = 0xFFFFFFFFu;

// Lies over the start of a block while it is free, header included; Allocate writes the header
// anew when the block goes out.
struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex mutex;
    std::array<FreeBlock*, CLASS_COUNT> heads{};
    std::array<int, CLASS_COUNT> free{};
    std::atomic<std::int64_t> heapBlocks{0};
};

Pool& ThePool() {
    // Built by placement new in static storage, so no destructor is registered for the pool and
    // Free keeps working during static destruction.
    alignas(Pool) static unsigned char storage[sizeof(Pool)];
    static Pool* pool = new (storage) Pool();
    return *pool;
}

std::size_t ClassSize(std::size_t index) {
    // Index 4 gives 16 << 2 = 64 bytes, and index 5 gives 64 + 32 = 96.
    const std::size_t base = std::size_t{16} << (index / 2);
    return (index % 2) ? base + base / 2 : base;
}

std::uint32_t ClassFor(std::size_t size) {
    // Takes the first class that is large enough: 100 bytes get class 6, which holds 128.
    for (std::size_t i = 0; i < CLASS_COUNT; ++i)
        if (ClassSize(i) >= size) return static_cast<std::uint32_t>(i);
    return LARGE;
}

unsigned char* TakeFromHeap(Pool& pool, std::size_t payload) {
    auto* raw = static_cast<unsigned char*>(::operator new(HEADER + payload));
    pool.heapBlocks.fetch_add(1, std::memory_order_relaxed);
    return raw;
}

} // namespace

void* BlockPool::Allocate(std::size_t bytes) {
    Pool& pool = ThePool();
    const std::uint32_t cls = ClassFor(bytes);
    unsigned char* raw = nullptr;
    if (cls != LARGE) {
        std::lock_guard<std::mutex> lock(pool.mutex);
        if (FreeBlock* b = pool.heads[cls]) {
            pool.heads[cls] = b->next;
            --pool.free[cls];
            raw = reinterpret_cast<unsigned char*>(b);
        }
    }
    // Takes the full class size, not just the bytes asked for, so the block can later serve any
    // request of its class. The lock is already released here.
    if (!raw) raw = TakeFromHeap(pool, cls != LARGE ? ClassSize(cls) : bytes);
    *reinterpret_cast<std::uint32_t*>(raw) = cls;
    return raw + HEADER;
}

void BlockPool::Free(void* block) noexcept {
    if (!block) return;
    unsigned char* raw = static_cast<unsigned char*>(block) - HEADER;
    const std::uint32_t cls = *reinterpret_cast<std::uint32_t*>(raw);
    if (cls == LARGE) {
        ::operator delete(raw);
        return;
    }
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> lock(pool.mutex);
    auto* b = reinterpret_cast<FreeBlock*>(raw);
    b->next = pool.heads[cls];
    pool.heads[cls] = b;
    ++pool.free[cls];
}

void BlockPool::Reserve(std::size_t bytes, int count) {
    const std::uint32_t cls = ClassFor(bytes);
    if (cls == LARGE) return;
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> lock(pool.mutex);
    // The count goes up only after a block is linked in, so it still matches the list if the heap
    // throws.
    for (; pool.free[cls] < count; ++pool.free[cls]) {
        auto* b = reinterpret_cast<FreeBlock*>(TakeFromHeap(pool, ClassSize(cls)));
        b->next = pool.heads[cls];
        pool.heads[cls] = b;
    }
}

void BlockPool::ReserveRange(std::size_t fromBytes, std::size_t toBytes, int count) {
    const std::uint32_t last = ClassFor(toBytes);
    // From 64 to 1024 bytes this walks classes 4 to 12, and each gets its own stock of count
    // blocks.
    for (std::uint32_t cls = ClassFor(fromBytes); cls <= last && cls != LARGE; ++cls) Reserve(ClassSize(cls), count);
}

std::int64_t BlockPool::heapBlocks() { return ThePool().heapBlocks.load(std::memory_order_relaxed); }

} // namespace engine
