#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace engine {
class Material;
class MeshRenderer;
class Transform;
} // namespace engine

namespace content {

/// Sees through a wall on the camera's side of the arena while the robot is close to it: the wall stands
/// between the camera and a robot hugging it, so it is drawn see-through until the robot moves away.
class NearWallFader : public engine::Component {
  public:
    /// The wall's drawing and its two looks (not owned).
    engine::MeshRenderer* wallRenderer = nullptr;
    engine::Material* solid = nullptr;
    engine::Material* seeThrough = nullptr;
    /// The wall's inner face: a point on it and the direction out of the arena through it (flat, unit).
    engine::Vec3 innerFace{0.0f};
    engine::Vec3 outward{1.0f, 0.0f, 0.0f};
    /// The robot nearer the inner face than this sees the wall through. [units]
    float fadeDistance = 2.0f;

    void OnLateStep() override;

  private:
    const engine::Transform* robot_ = nullptr;
    bool primed_ = false;
};

} // namespace content
