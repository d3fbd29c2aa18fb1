#pragma once
#include <string>

#include "engine/core/MathUtil.h"

namespace engine {
class GameObject;
} // namespace engine

namespace content {

/// The helper content uses to hang the objects of its templates that are not part of a model (effect anchors,
/// trigger volumes, spawn points) below an object. What is seen comes from the models of data/models.
class ModelKit {
  public:
    /// An empty child of parent (a mount point, an effect's anchor) placed by local position and Euler angles.
    static engine::GameObject& Node(engine::GameObject& parent, std::string name,
                                    const engine::Vec3& position = engine::Vec3(0.0f),
                                    const engine::Vec3& eulerDegrees = engine::Vec3(0.0f));
};

} // namespace content
