/*
 * Moves its object towards a follow target and turns it towards a look-at target in the late step.
 * Each setter stores a pointer with its object's id and requests a snap; Advance() checks that id
 * before it touches the pointer, then moves first and turns second.
 */
#include "engine/render/FollowCamera.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

void FollowCamera::SetFollow(Transform* target) {
    follow_ = target;
    followId_ = target ? target->gameObject().instanceId() : 0;
    snapPending_ = true;
}

void FollowCamera::SetLookAt(Transform* target) {
    lookAt_ = target;
    lookAtId_ = target ? target->gameObject().instanceId() : 0;
    snapPending_ = true;
}

bool FollowCamera::Alive(Transform*& target, std::uint64_t id) const {
    if (!target) return false;
    // The pointer is only trusted while the world still knows the object by its id (ids are never reused).
    GameObject* object = engine().FindById(id);
    // target refers to the member itself, so clearing it drops the target for good and later steps
    // return at the null check.
    if (!object || object->isDestroyed()) {
        target = nullptr;
        return false;
    }
    return true;
}

void FollowCamera::Snap() { Advance(-1.0f); }

void FollowCamera::OnLateStep() {
    if (snapPending_) {
        snapPending_ = false;
        Advance(-1.0f);
        return;
    }
    Advance(Time::deltaTime());
}

void FollowCamera::Advance(float dt) {
    Transform& self = transform();
    // Exponential smoothing: frame-rate independent, never overshoots. dt < 0 means "arrive now".
    auto blend = [dt](float damping) {
        // The zero case also avoids dividing by zero. With damping 0.15, one step of 0.15 s covers
        // about 63 %, and two of 0.075 s cover the same.
        if (dt < 0.0f || damping <= 0.0f) return 1.0f;
        return 1.0f - std::exp(-dt / damping);
    };
    if (Alive(follow_, followId_)) {
        const Vec3 goal = follow_->position() + offset_;
        self.SetPosition(glm::mix(self.position(), goal, blend(positionDamping_)));
    }
    if (Alive(lookAt_, lookAtId_)) {
        // Measured from the position just set above, so the aim matches this step's placement.
        const Vec3 toTarget = lookAt_->position() - self.position();
        // Within 0.0001 units there is no usable direction, so the rotation is kept.
        if (glm::dot(toTarget, toTarget) > 1e-8f) {
            const Quat goal = Math::LookRotation(toTarget);
            self.SetRotation(Math::Slerp(self.rotation(), goal, blend(rotationDamping_)));
        }
    }
}

} // namespace engine
