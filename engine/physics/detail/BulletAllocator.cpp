#include "engine/physics/detail/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <atomic>
#include <mutex>
#include <new>

namespace engine::detail {
namespace {

// Every block starts with a 16-byte header holding its size class, which keeps the payload 16-byte aligned.
constexpr std::size_t HEADER = 16;
constexpr std::size_t CLASS_COUNT = 40;
constexpr std::uint32_t LARGE = 0xFFFFFFFFu;

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex mutex;
    std::array<FreeBlock*, CLASS_COUNT> heads{};
    std::array<int, CLASS_COUNT> made{};
    std::array<int, CLASS_COUNT> free{};
    std::atomic<std::int64_t> heapBlocks{0};
};

// Never destroyed: Bullet may free blocks from static destructors after main returns.
Pool& ThePool() {
    alignas(Pool) static unsigned char storage[sizeof(Pool)];
    static Pool* pool = new (storage) Pool();
    return *pool;
}

// Classes grow by half steps from 16 bytes: 16, 24, 32, 48, 64, 96, ... up to about 12 MB.
std::size_t ClassSize(std::size_t index) {
    const std::size_t base = std::size_t{16} << (index / 2);
    return (index % 2) ? base + base / 2 : base;
}

std::uint32_t ClassFor(std::size_t size) {
    for (std::size_t i = 0; i < CLASS_COUNT; ++i)
        if (ClassSize(i) >= size) return static_cast<std::uint32_t>(i);
    return LARGE;
}

void* Allocate(std::size_t size) {
    Pool& pool = ThePool();
    const std::uint32_t cls = ClassFor(size);
    unsigned char* raw = nullptr;
    if (cls != LARGE) {
        std::lock_guard<std::mutex> lock(pool.mutex);
        if (FreeBlock* b = pool.heads[cls]) {
            pool.heads[cls] = b->next;
            --pool.free[cls];
            raw = reinterpret_cast<unsigned char*>(b);
        }
    }
    if (!raw) {
        const std::size_t bytes = HEADER + (cls != LARGE ? ClassSize(cls) : size);
        raw = static_cast<unsigned char*>(::operator new(bytes));
        pool.heapBlocks.fetch_add(1, std::memory_order_relaxed);
        if (cls != LARGE) {
            std::lock_guard<std::mutex> lock(pool.mutex);
            ++pool.made[cls];
        }
    }
    *reinterpret_cast<std::uint32_t*>(raw) = cls;
    return raw + HEADER;
}

void Free(void* p) {
    if (!p) return;
    unsigned char* raw = static_cast<unsigned char*>(p) - HEADER;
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

} // namespace

void BulletAllocator::Install() {
    static const bool installed = [] {
        ThePool();
        btAlignedAllocSetCustom(&Allocate, &Free);
        return true;
    }();
    (void)installed;
}

void BulletAllocator::Reserve(std::size_t bytes, int count) {
    const std::uint32_t cls = ClassFor(bytes);
    if (cls == LARGE) return;
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> lock(pool.mutex);
    for (; pool.free[cls] < count; ++pool.free[cls], ++pool.made[cls]) {
        auto* b = static_cast<FreeBlock*>(::operator new(HEADER + ClassSize(cls)));
        pool.heapBlocks.fetch_add(1, std::memory_order_relaxed);
        b->next = pool.heads[cls];
        pool.heads[cls] = b;
    }
}

void BulletAllocator::ReserveRange(std::size_t fromBytes, std::size_t toBytes, int count) {
    const std::uint32_t last = ClassFor(toBytes);
    for (std::uint32_t cls = ClassFor(fromBytes); cls <= last && cls != LARGE; ++cls) Reserve(ClassSize(cls), count);
}

std::int64_t BulletAllocator::heapBlocks() { return ThePool().heapBlocks.load(std::memory_order_relaxed); }

} // namespace engine::detail
