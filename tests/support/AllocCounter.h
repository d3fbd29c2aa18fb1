#pragma once
#include <cstdint>

namespace voltrun {

/// Counts heap allocations while counting is on: every call of the global operator new and every call of the C
/// heap (malloc, calloc, realloc, aligned_alloc, posix_memalign, memalign), which is how the C libraries under the
/// engine (Detour, SDL, the C runtime itself) allocate. Link `voltrun_alloc_counter` into the program.
class AllocCounter {
public:
    /// Starts counting from zero.
    static void Start();
    /// Stops counting and returns how many allocations happened since Start.
    static std::int64_t Stop();
    /// Allocations counted so far (while on).
    static std::int64_t count();
    /// Of those, the ones made through operator new (the C++ code's own; the rest came from the C heap directly, as a
    /// graphics driver's do). Under the address sanitizer every allocation is counted as a C heap one.
    static std::int64_t newCount();
};

} // namespace voltrun
