#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

/// The process-wide pool of memory blocks in size classes, shared by everything that takes and gives back memory
/// in play: routine frames, the lists of static events (replaced on every subscribe), and Bullet's allocations. A
/// block given back goes to the free list of its class and is handed out again, never back to the heap, so the
/// heap is reached only when a class runs dry (when the peak grows); Reserve stocks a class ahead of play.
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
    /// Makes sure at least count blocks of the class that holds bytes are free (blocks given back count).
    static void Reserve(std::size_t bytes, int count);
    /// Reserve for every class from the one that holds fromBytes to the one that holds toBytes.
    static void ReserveRange(std::size_t fromBytes, std::size_t toBytes, int count);
    /// Blocks taken from the heap so far.
    static std::int64_t heapBlocks();
};

} // namespace engine
