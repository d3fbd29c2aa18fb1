#pragma once
#include <functional>
#include <string>

#include "engine/core/MathUtil.h"

namespace engine {

class GameObject;

/// A builder that makes an object tree with its components and their settings (a prefab).
///
/// Engine::Instantiate creates the root object named `name`, calls `build` on it to add children and
/// components, then runs the creation steps of every component and, when active, their enable steps (parents
/// first) before it returns. A template stored inactive (`active = false`) yields an inactive object whose
/// components have run only their creation steps.
struct Template {
    std::string name;
    bool active = true;
    std::function<void(GameObject& root)> build;
};

} // namespace engine
