/*
 * Derives matrices, points and rays from the object's transform, the field of view, the clip
 * planes and the pixel size. No matrix is cached, so a change to any of these shows in the next
 * call. The screen functions only scale by the pixel size and leave the geometry to the viewport
 * functions. The main-camera lookup is separate and scans the registered cameras.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SystemInfo.h"

namespace engine {

// The lower bound of 1 keeps aspect() from dividing by zero before SetPixelSize() is first called.
Camera::Camera()
    : pixelWidth_(std::max(1, SystemInfo::Current().screenWidth)),
      pixelHeight_(std::max(1, SystemInfo::Current().screenHeight)) {}

void Camera::SetFieldOfView(float degrees) {
    // std::clamp would let NaN through into the projection, so non-finite values leave the old
    // angle in place.
    if (std::isfinite(degrees)) fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    // Written as negated comparisons so that NaN fails them too. Both planes change or neither
    // does; equal planes would make the projection divide by zero.
    if (!(nearPlane > 0.0f) || !(farPlane > nearPlane) || !std::isfinite(farPlane)) return;
    near_ = nearPlane;
    far_ = farPlane;
}

void Camera::SetPixelSize(int width, int height) {
    pixelWidth_ = std::max(1, width);
    pixelHeight_ = std::max(1, height);
}

Vec3 Camera::forward() const { return transform().forward(); }
Vec3 Camera::up() const { return transform().up(); }
Vec3 Camera::right() const { return transform().right(); }

Mat4 Camera::worldToCameraMatrix() const {
    // The inverse of the camera's placement without its scale.
    const Transform& t = transform();
    // Leaving scale out keeps view-space z in world units, which the point conversions return as
    // distance.
    const Mat4 placement = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(placement);
}

Mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(fieldOfView_ * Math::DEG2RAD, aspect(), near_, far_);
}

Mat4 Camera::viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    // The view-space point is kept because its z is the plain distance to return, whereas clip z
    // is non-linear.
    const Vec3 view = Vec3(worldToCameraMatrix() * Vec4(world, 1.0f));
    const Vec4 clip = projectionMatrix() * Vec4(view, 1.0f);
    // w is the view depth; a point in the camera plane has no projection, keep it finite.
    const float w = std::fabs(clip.w) < 1e-7f ? (clip.w < 0.0f ? -1e-7f : 1e-7f) : clip.w;
    // Dividing by w gives -1..1, which is mapped to 0..1. Behind the camera w is negative, so x
    // and y come out mirrored and z has to be checked first.
    return Vec3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 v = WorldToViewportPoint(world);
    return Vec3(v.x * static_cast<float>(pixelWidth_), v.y * static_cast<float>(pixelHeight_), v.z);
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    // Direction through the viewport point in view space, scaled so that its depth is viewport.z.
    const float tanHalf = std::tan(fieldOfView_ * Math::DEG2RAD * 0.5f);
    // Undoes the projection. With a 60 degree field tanHalf is about 0.577, so viewport y = 1 at
    // depth 10 lies about 5.77 units above the view axis.
    const Vec3 dir((viewport.x * 2.0f - 1.0f) * tanHalf * aspect(), (viewport.y * 2.0f - 1.0f) * tanHalf, 1.0f);
    const Transform& t = transform();
    return t.position() + t.rotation() * (dir * viewport.z);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    return ViewportToWorldPoint(Vec3(screen.x / static_cast<float>(pixelWidth_),
                                     screen.y / static_cast<float>(pixelHeight_), screen.z));
}

Ray Camera::ViewportPointToRay(const Vec2& viewport) const {
    // The ray starts on the near plane, not at the camera's position.
    const Vec3 origin = ViewportToWorldPoint(Vec3(viewport, near_));
    // One unit deeper than the origin, so the difference is about one unit long or more and can be
    // normalised.
    const Vec3 far = ViewportToWorldPoint(Vec3(viewport, 1.0f + near_));
    return Ray{origin, glm::normalize(far - origin)};
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    return ViewportPointToRay(
        Vec2(screen.x / static_cast<float>(pixelWidth_), screen.y / static_cast<float>(pixelHeight_)));
}

Camera* Camera::main() {
    Engine* world = Engine::CurrentOrNull();
    return world ? MainOf(*world) : nullptr;
}

Camera* Camera::MainOf(const Engine& world) {
    Camera* tagged = nullptr;
    Camera* any = nullptr;
    for (Camera* c : All()) {
        if (&c->engine() != &world || !c->isActiveAndEnabled()) continue;
        const auto id = c->gameObject().instanceId();
        // The lowest id wins whatever order the cameras are listed in. With ids 7 untagged, 9 and
        // 12 tagged, any ends as 7, tagged as 9, and 9 is returned.
        if (!any || id < any->gameObject().instanceId()) any = c;
        if (c->gameObject().CompareTag("MainCamera") && (!tagged || id < tagged->gameObject().instanceId()))
            tagged = c;
    }
    return tagged ? tagged : any;
}

} // namespace engine
