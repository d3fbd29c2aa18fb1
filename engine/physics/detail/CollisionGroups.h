#pragma once

namespace engine::detail {

/// Broadphase groups: static colliders only meet bodies (and their triggers); bodies meet everything.
constexpr int GROUP_STATIC = 1;
constexpr int GROUP_BODY = 2;
constexpr int MASK_STATIC = GROUP_BODY;
constexpr int MASK_BODY = GROUP_STATIC | GROUP_BODY;

/// What a Bullet object's user pointer points at (kept in its userIndex2): a ColliderSlot or a BodySlot.
constexpr int KIND_COLLIDER = 1;
constexpr int KIND_BODY = 2;

} // namespace engine::detail
