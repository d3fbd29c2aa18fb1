#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>

namespace engine {

class Component;

/// Waits the given number of frames (1 resumes at the next frame's routine step).
struct WaitFrames {
    int frames = 1;
};
/// Waits seconds of game time: frozen while the time scale is 0.
struct WaitSeconds {
    float seconds = 0.0f;
};
/// Waits seconds of real (unscaled) time.
struct WaitRealSeconds {
    float seconds = 0.0f;
};

/// Identifies a running routine so that it can be stopped; zero means none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// A timed routine: a C++20 coroutine owned by a component and resumed by the engine's frame loop.
///
/// Write one as a member returning `engine::Routine` that uses `co_await engine::WaitSeconds{1.5f}` and
/// friends, and start it with `Component::StartRoutine(Foo())`. Its first step runs at once inside
/// StartRoutine. Frames come from the engine's BlockPool, so starting routines during play does not reach the
/// general heap.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    /// What the routine is waiting for.
    enum class WaitKind : std::uint8_t { None, Frames, GameTime, RealTime };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        std::int64_t resumeFrame = 0;
        double resumeTime = 0.0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        std::suspend_always await_transform(WaitFrames w);
        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitRealSeconds w);

        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Gives up ownership of the coroutine frame (the engine takes it).
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_ = nullptr;
};

} // namespace engine
