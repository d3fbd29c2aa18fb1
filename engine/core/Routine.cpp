/*
 * Turns each co_await on a wait type into a wait kind and a due frame or time stored in the
 * promise, then suspends, leaving whoever holds the handle to compare and resume. Awaiting needs a
 * current Engine, whose clocks supply the starting point.
 */
#include "engine/core/Routine.h"

#include "engine/core/BlockPool.h"
#include "engine/core/Engine.h"

namespace engine {

void* Routine::promise_type::operator new(std::size_t size) { return BlockPool::Allocate(size); }
void Routine::promise_type::operator delete(void* p, std::size_t) noexcept { BlockPool::Free(p); }

std::suspend_always Routine::promise_type::await_transform(WaitFrames w) {
    Engine& e = Engine::Current();
    waitKind = WaitKind::Frames;
    // Waits at least one frame: at frame 100, a wait of 0 or -5 is due at 101.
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
        // The frame already owned must be destroyed before its handle is overwritten, or it would
        // leak.
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    // Null after a move or Release, so a frame handed on is not destroyed twice.
    if (handle_) handle_.destroy();
}

} // namespace engine
