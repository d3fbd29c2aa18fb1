#pragma once
#include <cstddef>
#include <cstdint>

namespace engine::detail {

/// Routes every Bullet allocation through size-class free lists, so that what Bullet frees during play (proxies,
/// contact arrays, collision algorithms beyond its own pools) is reused instead of going back to the heap.
///
/// Installed once per process, before the first Bullet object exists; never uninstalled (blocks may outlive every
/// physics world and are returned to the lists at any time).
class BulletAllocator {
  public:
    /// Installs the allocator; later calls do nothing.
    static void Install();
    /// Makes sure at least count blocks of the size class that holds bytes are free, so that the peak of play is
    /// met without going to the heap. Blocks given back count: a world made after another finds its blocks.
    static void Reserve(std::size_t bytes, int count);
    /// Reserve for every size class from the one that holds fromBytes to the one that holds toBytes.
    static void ReserveRange(std::size_t fromBytes, std::size_t toBytes, int count);
    /// Blocks taken from the system heap so far (a block is taken only when its free list is empty).
    static std::int64_t heapBlocks();
};

} // namespace engine::detail
