/*
 * Hooks BlockPool into Bullet's global allocation functions; the function-local static makes the
 * lambda run once, even when several threads call Install together.
 */
#include "engine/physics/detail/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include "engine/core/BlockPool.h"

namespace engine::detail {
namespace {

void* Allocate(std::size_t size) { return BlockPool::Allocate(size); }
void Free(void* block) { BlockPool::Free(block); }

} // namespace

void BulletAllocator::Install() {
    static const bool installed = [] {
        btAlignedAllocSetCustom(&Allocate, &Free);
        return true;
    }();
    (void)installed;
}

} // namespace engine::detail
