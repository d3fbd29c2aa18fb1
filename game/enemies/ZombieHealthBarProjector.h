#pragma once
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"

/// The camera's world-to-viewport projection taken once per health-bar rebuild and applied to every bar, so
/// the camera's matrices are not rebuilt for each enemy. Gives the same results as
/// Camera::WorldToViewportPoint (z: the distance in front of the camera).
class ZombieHealthBarProjector {
  public:
    /// Takes the camera's current placement and lens.
    void Capture(const engine::Camera& camera) {
        worldToCamera = camera.worldToCameraMatrix();
        projection = camera.projectionMatrix();
    }
    /// A world point in viewport coordinates.
    engine::Vec3 ToViewport(const engine::Vec3& world) const {
        const engine::Vec3 view = engine::Vec3(worldToCamera * engine::Vec4(world, 1.0f));
        const engine::Vec4 clip = projection * engine::Vec4(view, 1.0f);
        // A point in the camera plane has no projection; keep it finite as the camera does.
        const float w = std::fabs(clip.w) < 1e-7f ? (clip.w < 0.0f ? -1e-7f : 1e-7f) : clip.w;
        return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
    }

  private:
    engine::Mat4 worldToCamera{1.0f};
    engine::Mat4 projection{1.0f};
};
