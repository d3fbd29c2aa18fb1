#pragma once
#include "content/menu/MenuContext.h"

namespace engine {
class Camera;
class GameObject;
} // namespace engine
class PlayerMM;

namespace content {

/// The 3D half of the main menu: a camera, a light, a glowing turntable and the menu robot on it, turning
/// slowly and showing the previewed weapons and skin. Without the robot's content only the camera is made.
struct MenuStage {
    engine::Camera* camera = nullptr;
    /// The display robot, or null.
    engine::GameObject* robot = nullptr;
    /// The menu robot's preview (on the robot), or null.
    PlayerMM* player = nullptr;

    /// Builds the stage into the scene being built.
    static MenuStage Build(MenuContext& context);
};

} // namespace content
