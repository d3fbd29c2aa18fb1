#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace engine {

class Transform;

/// Keeps its object (usually the one with the Camera) at an offset from a follow target and turned towards a
/// look-at target, both smoothed over time. Runs in the late step, after everything has moved.
///
/// A target whose object is destroyed is dropped (the camera stays where it is). Changing a target moves the
/// camera straight to its new place on the next step.
class FollowCamera : public Component {
public:
    /// The transform whose position is followed, or null.
    Transform* follow() const { return follow_; }
    void SetFollow(Transform* target);
    /// The transform looked at, or null (the rotation is then left alone).
    Transform* lookAt() const { return lookAt_; }
    void SetLookAt(Transform* target);

    /// Offset from the follow target in world axes, in units.
    const Vec3& followOffset() const { return offset_; }
    void SetFollowOffset(const Vec3& o) { offset_ = o; }
    /// Seconds of game time for the position to cover about 63 % of the remaining way; 0 follows exactly. [>= 0]
    float positionDamping() const { return positionDamping_; }
    void SetPositionDamping(float s) { positionDamping_ = s < 0.0f ? 0.0f : s; }
    /// The same for the rotation towards the look-at target. [>= 0]
    float rotationDamping() const { return rotationDamping_; }
    void SetRotationDamping(float s) { rotationDamping_ = s < 0.0f ? 0.0f : s; }

    /// Puts the camera at its goal placement at once.
    void Snap();

    void OnLateStep() override;

private:
    bool Alive(Transform*& target, std::uint64_t id) const;
    void Advance(float dt);

    Transform* follow_ = nullptr;
    Transform* lookAt_ = nullptr;
    std::uint64_t followId_ = 0;
    std::uint64_t lookAtId_ = 0;
    Vec3 offset_{0.0f, 12.0f, -8.0f};
    float positionDamping_ = 0.15f;
    float rotationDamping_ = 0.1f;
    bool snapPending_ = false;
};

} // namespace engine
