#include "engine/core/Routine.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Size classes for coroutine frames. Frames larger than the biggest class come from the heap (and count as
// growth, so the allocation test notices).
constexpr std::array<std::size_t, 7> kClasses = {128, 256, 512, 1024, 2048, 4096, 8192};
constexpr int kChunk = 32;

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::array<FreeBlock*, kClasses.size()> free{};
    std::atomic<int> growth{0};
};

// Routines run on the main thread only; the pool needs no lock.
Pool& GetPool() {
    static Pool pool;
    return pool;
}

int ClassOf(std::size_t size) {
    for (std::size_t i = 0; i < kClasses.size(); ++i)
        if (size <= kClasses[i]) return static_cast<int>(i);
    return -1;
}

void Grow(int cls, int count) {
    Pool& p = GetPool();
    const std::size_t block = kClasses[static_cast<std::size_t>(cls)];
    // Chunks are never returned: the pool only holds what peak play needed.
    auto* mem = static_cast<unsigned char*>(std::malloc(block * static_cast<std::size_t>(count)));
    if (!mem) throw std::bad_alloc();
    for (int i = 0; i < count; ++i) {
        auto* b = reinterpret_cast<FreeBlock*>(mem + block * static_cast<std::size_t>(i));
        b->next = p.free[static_cast<std::size_t>(cls)];
        p.free[static_cast<std::size_t>(cls)] = b;
    }
    p.growth.fetch_add(1);
}

} // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
    const int cls = ClassOf(size);
    Pool& p = GetPool();
    if (cls < 0) {
        p.growth.fetch_add(1);
        return ::operator new(size);
    }
    auto& head = p.free[static_cast<std::size_t>(cls)];
    if (!head) Grow(cls, kChunk);
    FreeBlock* b = head;
    head = b->next;
    return b;
}

void RoutineFramePool::Free(void* ptr, std::size_t size) noexcept {
    if (!ptr) return;
    const int cls = ClassOf(size);
    if (cls < 0) {
        ::operator delete(ptr);
        return;
    }
    auto* b = static_cast<FreeBlock*>(ptr);
    auto& head = GetPool().free[static_cast<std::size_t>(cls)];
    b->next = head;
    head = b;
}

void RoutineFramePool::Reserve(std::size_t size, int count) {
    const int cls = ClassOf(size);
    if (cls < 0 || count <= 0) return;
    int have = 0;
    for (FreeBlock* b = GetPool().free[static_cast<std::size_t>(cls)]; b && have < count; b = b->next) ++have;
    if (have < count) Grow(cls, count - have);
}

int RoutineFramePool::growthCount() { return GetPool().growth.load(); }

void* Routine::promise_type::operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept { RoutineFramePool::Free(p, size); }

std::suspend_always Routine::promise_type::await_transform(WaitFrames w) {
    Engine& e = Engine::Current();
    waitKind = WaitKind::Frames;
    resumeFrame = e.frameCount() + (w.frames < 1 ? 1 : w.frames);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    Engine& e = Engine::Current();
    waitKind = WaitKind::GameTime;
    resumeTime = e.time() + static_cast<double>(w.seconds);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
    Engine& e = Engine::Current();
    waitKind = WaitKind::RealTime;
    resumeTime = e.realtimeSinceStartup() + static_cast<double>(w.seconds);
    return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

} // namespace engine
