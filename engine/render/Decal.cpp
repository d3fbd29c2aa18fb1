#include "engine/render/Decal.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"

namespace engine {

Mat4 Decal::GroundMatrix() const {
    const Transform& t = transform();
    // Only the heading survives: the decal lies flat whatever the object's pitch and roll.
    Vec3 fwd = t.forward();
    fwd.y = 0.0f;
    if (glm::dot(fwd, fwd) < 1e-8f) {
        // Looking straight up or down: the object's up axis gives the heading instead.
        fwd = t.up();
        fwd.y = 0.0f;
    }
    const float yaw = glm::dot(fwd, fwd) < 1e-8f ? 0.0f : std::atan2(fwd.x, fwd.z);
    const Vec3 scale = t.lossyScale();
    Mat4 m = glm::translate(Mat4(1.0f), t.position() + Vec3(0.0f, lift_, 0.0f));
    // Left-handed yaw about +Y turns +Z towards +X.
    m = m * glm::mat4_cast(Math::AngleAxis(yaw * Math::RAD2DEG, Vec3(0.0f, 1.0f, 0.0f)));
    return glm::scale(m, Vec3(size_.x * scale.x, 1.0f, size_.y * scale.z));
}

} // namespace engine
