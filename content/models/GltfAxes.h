#pragma once
#include "engine/core/MathUtil.h"

namespace content {

/// glTF is right-handed with +Y up and a model's front towards +Z, so its right is -X; the engine is
/// left-handed with +Y up, +Z forward and +X right. Mirroring X maps one onto the other keeping up, front and
/// the model's own left and right; it turns the winding of every triangle, which readers and writers undo.
struct GltfAxes {
    /// A point or direction, either way.
    static engine::Vec3 Mirror(const engine::Vec3& v) { return engine::Vec3(-v.x, v.y, v.z); }
    /// A rotation, either way (the reflection of its axis).
    static engine::Quat Mirror(const engine::Quat& q) { return engine::Quat(q.w, q.x, -q.y, -q.z); }
};

} // namespace content
