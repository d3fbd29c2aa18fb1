#pragma once
#include <string_view>
#include <vector>

#include "engine/core/MathUtil.h"

namespace engine {

class GameObject;

/// Placement of a scene object: local position, rotation and scale relative to the parent, and the hierarchy.
///
/// Conventions: Y up, +Z forward, +X right. World placement is computed from the parents on demand.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    /// The object this transform places.
    GameObject& gameObject() const { return *owner_; }

    /// Position relative to the parent.
    const Vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p) { localPosition_ = p; ++version_; }
    /// Rotation relative to the parent.
    const Quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q) { localRotation_ = q; ++version_; }
    /// Scale relative to the parent.
    const Vec3& localScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s) { localScale_ = s; ++version_; }
    /// Local rotation as Euler angles in degrees.
    Vec3 localEulerAngles() const { return Math::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(Math::Euler(e)); }

    /// World position.
    Vec3 position() const;
    void SetPosition(const Vec3& p);
    /// World rotation.
    Quat rotation() const;
    void SetRotation(const Quat& q);
    /// World rotation as Euler angles in degrees.
    Vec3 eulerAngles() const { return Math::EulerAngles(rotation()); }
    void SetEulerAngles(const Vec3& e) { SetRotation(Math::Euler(e)); }
    /// Sets world position and rotation together.
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    /// Product of the scales up the hierarchy (ignores rotation shear).
    Vec3 lossyScale() const;

    /// World +Z, +Y and +X of this transform.
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    /// Turns the transform so that forward points along dir (world).
    void SetForward(const Vec3& dir);

    /// Local-to-parent and local-to-world matrices.
    Mat4 localMatrix() const;
    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    /// Point and direction conversions between local and world space.
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const;
    Vec3 InverseTransformDirection(const Vec3& d) const;

    /// Moves by delta in world space (or local space when local is true).
    void Translate(const Vec3& delta, bool local = false);
    /// Rotates by Euler angles in degrees, in local space (or world space when world is true).
    void Rotate(const Vec3& eulerDegrees, bool world = false);
    /// Turns forward towards a world point.
    void LookAt(const Vec3& worldPoint, const Vec3& worldUp = Vec3(0, 1, 0));

    /// The parent, or null for a root.
    Transform* parent() const { return parent_; }
    /// The top of this hierarchy.
    Transform& root();
    /// Re-parents; when worldPositionStays the world placement is kept, else the local values are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    /// Children in order.
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    /// Finds a descendant by a relative path of child names, "A/B/C"; null when absent.
    Transform* Find(std::string_view path) const;
    /// Position among the parent's children.
    int GetSiblingIndex() const;
    /// True when this is other or below it.
    bool IsChildOf(const Transform& other) const;
    /// Incremented whenever the local placement changes (physics uses it to notice teleports).
    unsigned version() const { return version_; }

private:
    friend class GameObject;
    friend class Engine;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    unsigned version_ = 0;
};

} // namespace engine
