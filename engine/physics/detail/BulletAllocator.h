#pragma once

namespace engine::detail {

/// Routes every Bullet allocation through the engine's BlockPool, so that what Bullet frees during play (proxies,
/// contact arrays, collision algorithms beyond its own pools) is reused instead of going back to the heap.
/// Stock the pool ahead of play with BlockPool::Reserve / ReserveRange.
///
/// Installed once per process, before the first Bullet object exists; never uninstalled (blocks may outlive every
/// physics world and are returned to the pool at any time).
class BulletAllocator {
  public:
    /// Installs the allocator; later calls do nothing.
    static void Install();
};

} // namespace engine::detail
