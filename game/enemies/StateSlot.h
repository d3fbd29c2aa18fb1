#pragma once
#include <optional>
#include <utility>

namespace States::Zombie {

/// Storage for one state of an enemy that is rebuilt on every enable without touching the heap.
///
/// An enemy makes a fresh state object each time it comes out of its pool, and its machine exits the previous
/// object only after the new one exists. The slot therefore keeps two objects and writes each new one over the
/// older of the two, so the one the machine is still running stays valid until it has been exited.
template <class S>
class StateSlot {
public:
    /// Builds a fresh state in place of the older one and returns it.
    template <class... A>
    S& Renew(A&&... args) {
        current_ ^= 1;
        return slots_[current_].emplace(std::forward<A>(args)...);
    }
    /// The state made last, or null before the first Renew.
    S* get() { return slots_[current_] ? &*slots_[current_] : nullptr; }
    const S* get() const { return slots_[current_] ? &*slots_[current_] : nullptr; }

private:
    std::optional<S> slots_[2];
    int current_ = 1;
};

} // namespace States::Zombie
