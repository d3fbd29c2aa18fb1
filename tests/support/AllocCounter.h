#pragma once
#include <cstdint>

namespace voltrun {

/// Counts calls to the global operator new while counting is on. Link `voltrun_alloc_counter` into the program.
class AllocCounter {
public:
    /// Starts counting from zero.
    static void Start();
    /// Stops counting and returns how many allocations happened since Start.
    static std::int64_t Stop();
    /// Allocations counted so far (while on).
    static std::int64_t count();
};

} // namespace voltrun
