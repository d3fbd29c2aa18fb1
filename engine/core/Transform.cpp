/*
 * Stores only local placement and derives world values by walking the parent_ links up to the root
 * on each call. World setters convert their input into the parent's space and end in the local
 * setters, which raise version_. Moving a parent therefore moves its descendants without touching
 * their stored values or their version_. SetParent keeps parent_ and the children_ lists in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(const Vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
    Quat q = localRotation_;
    // Each ancestor multiplies from the left, giving root * ... * parent * local; quaternion
    // products do not commute, so the order matters.
    for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    return q;
}

void Transform::SetRotation(const Quat& q) {
    // Solves world = parent * local for local; normalizing keeps rounding errors from building up.
    SetLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    // Multiplies per axis: a local x scale of 2 under a parent with 3 gives 6.
    for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
    return s;
}

void Transform::SetForward(const Vec3& dir) { SetRotation(Math::LookRotation(dir, Vec3(0, 1, 0))); }

Mat4 Transform::localMatrix() const { return Math::TRS(localPosition_, localRotation_, localScale_); }

Mat4 Transform::localToWorldMatrix() const {
    Mat4 m = localMatrix();
    for (const Transform* t = parent_; t; t = t->parent_) m = t->localMatrix() * m;
    return m;
}

// Needs non-zero scales up to the root, as the matrix otherwise has no inverse;
// InverseTransformPoint and SetPosition under a parent rely on this.
Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1.0f)); }
Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocalMatrix() * Vec4(p, 1.0f)); }
// Uses rotation only, so position and scale have no effect and the length is kept. A local
// Translate by (0, 0, 1) thus moves one world unit along forward, even on a scaled object.
Vec3 Transform::TransformDirection(const Vec3& d) const { return rotation() * d; }
Vec3 Transform::InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

void Transform::Translate(const Vec3& delta, bool local) {
    if (local)
        SetPosition(position() + TransformDirection(delta));
    else
        SetPosition(position() + delta);
}

void Transform::Rotate(const Vec3& eulerDegrees, bool world) {
    const Quat r = Math::Euler(eulerDegrees);
    if (world)
        SetRotation(glm::normalize(r * rotation()));
    else
        SetLocalRotation(glm::normalize(localRotation_ * r));
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
    const Vec3 dir = worldPoint - position();
    // A squared length under 1e-12 means the point is within 1e-6 units, too close to give a
    // direction, so the rotation stays as it is.
    if (Math::SqrMagnitude(dir) < 1e-12f) return;
    SetRotation(Math::LookRotation(dir, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Refuse cycles: a transform cannot become a child of its own descendant.
    for (Transform* t = newParent; t; t = t->parent_)
        if (t == this) return;
    // Taken before the links change, because these getters follow parent_.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        // Divides out the new parent's scale: world 6 under a parent of 3 gives local 2. On an
        // axis where the parent's scale is 0, the world value is stored undivided.
        SetLocalScale(Vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                           ps.z != 0 ? worldScale.z / ps.z : worldScale.z));
    }
    // When local values are kept no setter has run, so this is what marks the move.
    ++version_;
    owner_->UpdateActiveInHierarchy();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Takes the first child with a matching name at each level and never backtracks: if two children
// are called A and only the second has B, "A/B" gives null. An empty path also gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->owner_->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// Starts at this transform itself, so t.IsChildOf(t) is true.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

} // namespace engine
