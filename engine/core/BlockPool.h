#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

/// A process-wide pool of memory blocks in size classes. A block given back goes to the free list of its class
/// and is handed out again, never back to the heap, so that what is taken and given back in play (the lists of a
/// static event replaced on every subscribe) reaches the heap only when the peak grows.
///
/// Thread-safe. Never torn down: blocks may be given back by static destructors after main returns.
class BlockPool {
  public:
    /// Blocks of this alignment are handed out. [bytes]
    static constexpr std::size_t ALIGNMENT = 16;

    /// A block of at least bytes bytes; from the free list of its class when that has one.
    static void* Allocate(std::size_t bytes);
    /// Gives back a block from Allocate (null does nothing).
    static void Free(void* block) noexcept;
    /// Blocks taken from the heap so far.
    static std::int64_t heapBlocks();
};

} // namespace engine
