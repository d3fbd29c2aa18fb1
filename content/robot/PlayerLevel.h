#pragma once
#include "content/robot/PlayerHud.h"
#include "engine/core/MathUtil.h"

namespace engine {
class Camera;
class Engine;
class FollowCamera;
class Transform;
} // namespace engine

class PlayerCreator;

namespace content {

class RobotContent;
struct UiContent;

/// The robot's part of a level scene: the pool parents of its two weapons, the aiming reticle, the follow
/// camera (unless the scene brings one), the in-play interface pieces and the PlayerCreator that builds the
/// robot from the saved loadout and skin when the scene's creation steps run.
///
/// Call it while the level scene is being built and before the level's manager is made: the robot must exist
/// when the enemies first look for the tag "Player".
struct PlayerLevel {
    /// What the scene decides.
    struct Options {
        /// Where the robot starts (the centre of its ball, so half a unit above the floor).
        engine::Vec3 startPosition{0.0f, 0.5f, 0.0f};
        /// Parent of the robot, or null for the top of the scene.
        engine::Transform* parent = nullptr;
        /// Interface object to put the health bar and controls under, or null for a canvas of their own.
        engine::Transform* interfaceParent = nullptr;
        /// The scene's follow camera, or null to make a camera here.
        engine::FollowCamera* camera = nullptr;
        /// The interface's theme and layouts the health bar and controls are built from. [required]
        const UiContent* ui = nullptr;
    };

    /// The assembly; its robot() exists once the scene's creation steps have run.
    PlayerCreator* creator = nullptr;
    /// The camera made here, or null when the scene brought one.
    engine::Camera* camera = nullptr;
    /// The follow camera the robot is handed to.
    engine::FollowCamera* followCamera = nullptr;
    /// The aiming reticle.
    engine::Transform* reticle = nullptr;
    /// Pool parents of the left and right weapon's projectiles.
    engine::Transform* leftBulletPool = nullptr;
    engine::Transform* rightBulletPool = nullptr;
    /// The in-play interface pieces.
    PlayerHud hud;

    /// Adds the robot's part of a level to the scene being built.
    static PlayerLevel Add(engine::Engine& world, const RobotContent& robot, const Options& options);
};

/// The same as PlayerLevel::Add, under the name the level builders call.
PlayerLevel AddPlayerToLevel(engine::Engine& world, const RobotContent& robot, const PlayerLevel::Options& options);

} // namespace content
