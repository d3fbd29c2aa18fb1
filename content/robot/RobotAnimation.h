#pragma once
#include <memory>

namespace engine {
class AnimatorController;
}

namespace content {

/// The robot's animation controller: a tucked-in ball (shell closed, legs drawn in), a standing battle form,
/// walking, the short unfold and fold between the two, the jump and the death. It reads the parameters the
/// robot's states set: "BallMode", "Walking", "InputX", "InputY", "IsJumping" and the trigger "Death".
class RobotAnimation {
  public:
    /// Path of the robot's shell from the robot's root, closed in ball form.
    static constexpr const char* SHELL_PATH = "Ball/Armature/B_Root/Shell";
    /// Paths of the legs from the robot's root.
    static constexpr const char* LEFT_LEG_PATH = "Ball/Armature/B_Root/B_Leg_L";
    static constexpr const char* RIGHT_LEG_PATH = "Ball/Armature/B_Root/B_Leg_R";

    /// A new controller; the default state is "Ball".
    static std::shared_ptr<const engine::AnimatorController> Build();
};

} // namespace content
