#pragma once
#include <functional>

namespace engine {

/// Every static of the game (events, manager `instance` pointers, flags) registers a reset here so that a
/// new world, in particular each test, starts clean.
class StaticReset {
public:
    /// Registers fn to be called by ResetAll. Keep the returned registration alive as long as the static.
    explicit StaticReset(std::function<void()> fn);
    ~StaticReset();
    StaticReset(const StaticReset&) = delete;
    StaticReset& operator=(const StaticReset&) = delete;

    /// Runs every registered reset, in registration order.
    static void ResetAll();

private:
    std::function<void()> fn_;
};

} // namespace engine
