#pragma once
#include <cstddef>

#include "engine/core/BlockPool.h"

namespace engine {

/// A standard allocator over the BlockPool, for containers and shared objects that are made and dropped in play.
template <class T>
class PoolAllocator {
  public:
    using value_type = T;
    static_assert(alignof(T) <= BlockPool::ALIGNMENT, "the block pool does not align this type");

    PoolAllocator() noexcept = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    /// Room for n objects of T.
    T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Allocate(n * sizeof(T))); }
    /// Gives back room from allocate.
    void deallocate(T* p, std::size_t) noexcept { BlockPool::Free(p); }

    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

} // namespace engine
