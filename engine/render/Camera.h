#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ray.h"
#include "engine/render/RegisteredComponent.h"

namespace engine {

/// A perspective camera looking along its object's forward (+Z) axis, Y up.
///
/// Viewport coordinates run from (0, 0) at the lower-left to (1, 1) at the upper-right of the view; screen
/// coordinates are the same in pixels. For a point, z is its distance in front of the camera along the
/// view direction (negative behind it). The pixel size follows the window: the renderer sets it each frame.
class Camera : public Component, public RegisteredComponent<Camera> {
public:
    Camera();

    /// Vertical field of view in degrees. [1, 179]
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    /// Distance of the near and far clipping planes in units. [0 < near < far]
    float nearClipPlane() const { return near_; }
    float farClipPlane() const { return far_; }
    void SetClipPlanes(float nearPlane, float farPlane);
    /// Colour the view is cleared to.
    const Vec4& backgroundColor() const { return background_; }
    void SetBackgroundColor(const Vec4& c) { background_ = c; }
    /// Size of the view in pixels. [>= 1]
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    void SetPixelSize(int width, int height);
    /// Width ÷ height.
    float aspect() const { return static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_); }

    /// The camera's world axes.
    Vec3 forward() const;
    Vec3 up() const;
    Vec3 right() const;

    /// World to view space (camera at the origin looking along +Z, left-handed).
    Mat4 worldToCameraMatrix() const;
    /// View space to OpenGL clip space.
    Mat4 projectionMatrix() const;
    /// projectionMatrix() × worldToCameraMatrix().
    Mat4 viewProjectionMatrix() const;

    /// World point to viewport coordinates (z: distance in front of the camera).
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    /// World point to screen pixels (z: distance in front of the camera).
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    /// Viewport point at distance z in front of the camera to world space.
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    /// Screen point (pixels) at distance z in front of the camera to world space.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    /// Ray from the camera through a viewport point (x, y).
    Ray ViewportPointToRay(const Vec2& viewport) const;
    /// Ray from the camera through a screen point in pixels.
    Ray ScreenPointToRay(const Vec2& screen) const;

    /// The current world's main camera: an enabled camera on an object tagged "MainCamera", else any enabled
    /// camera (the earliest made in either case); null when there is none.
    static Camera* main();
    /// The main camera of a given world.
    static Camera* MainOf(const Engine& world);

    void OnEnable() override { Register(this); }
    void OnDisable() override { Unregister(); }

private:
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    Vec4 background_{0.19f, 0.3f, 0.47f, 1.0f};
    int pixelWidth_;
    int pixelHeight_;
};

} // namespace engine
