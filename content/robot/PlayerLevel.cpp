/*
 * Assembles what a level needs around the robot and hands it all to a PlayerCreator, which builds
 * the robot later. Add makes the bullet pools and the reticle, takes the scene's follow camera or
 * makes one, then builds the interface pieces. The creator comes last because its settings point
 * at those earlier results. The returned struct gives the caller the same pointers.
 */
#include "content/robot/PlayerLevel.h"

#include <stdexcept>

#include "content/robot/RobotContent.h"
#include "content/ui/UiContent.h"
#include "content/ui/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "game/player/PlayerCreator.h"

namespace content {

PlayerLevel PlayerLevel::Add(engine::Engine& world, const RobotContent& robot, const Options& options) {
    PlayerLevel level;
    const RobotTuning& tuning = robot.tuning();

    level.leftBulletPool = &world.CreateObject("Left Bullet Pool").transform();
    level.rightBulletPool = &world.CreateObject("Right Bullet Pool").transform();
    // The reticle takes x and z from the start position but a fixed height: a start of (0, 0.5, 0)
    // puts it at (0, 0.05, 0), unrotated.
    level.reticle = &world
                         .Instantiate(robot.reticleTemplate(),
                                      engine::Vec3(options.startPosition.x, 0.05f, options.startPosition.z),
                                      engine::Quat(1.0f, 0.0f, 0.0f, 0.0f))
                         .transform();

    // When the scene brings a camera, level.camera stays null and its position and field of view
    // are not touched here.
    level.followCamera = options.camera;
    if (!level.followCamera) {
        engine::GameObject& cameraObject = world.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        // The camera starts at its follow offset from the robot's start, and is moved before it is
        // turned because LookAt aims from where it stands.
        cameraObject.transform().SetPosition(options.startPosition + tuning.cameraOffset);
        cameraObject.transform().LookAt(options.startPosition);
        level.camera = &cameraObject.AddComponent<engine::Camera>();
        level.camera->SetFieldOfView(tuning.cameraFieldOfView);
        level.followCamera = &cameraObject.AddComponent<engine::FollowCamera>();
    }
    // Applied to a camera brought by the scene as well, so the robot's tuning replaces the offset
    // and damping it had.
    level.followCamera->SetFollowOffset(tuning.cameraOffset);
    level.followCamera->SetPositionDamping(tuning.cameraPositionDamping);
    level.followCamera->SetRotationDamping(tuning.cameraRotationDamping);

    if (!options.ui) throw std::invalid_argument("PlayerLevel::Add needs the interface's layouts (Options::ui)");
    const UiContent& ui = *options.ui;
    // Must precede the creator's template, whose callback copies pointers out of level.hud.
    level.hud = PlayerHud::Build(world, options.interfaceParent, UiKit(ui.theme, ui.layouts, UiArt::Of(world)));

    // Built as a template so that its settings are in place before its creation step runs, inside a scene
    // build or not.
    PlayerCreator* creator = nullptr;
    // The callback captures this function's locals by reference, so the template must not be kept
    // or instantiated after Add returns.
    const engine::Template creatorTemplate{"Player Creator", true, [&](engine::GameObject& root) {
                                               creator = &root.AddComponent<PlayerCreator>();
                                               creator->parentTransform = options.parent;
                                               // The robot template and the material are passed by
                                               // address and must live as long as the creator uses
                                               // them.
                                               creator->playerPrefab = &robot.robotTemplate();
                                               creator->startPosition = options.startPosition;
                                               creator->playerMaterial = &robot.robotMaterial();
                                               creator->playerTextures = robot.skinTextures();
                                               creator->reticleTransform = level.reticle;
                                               creator->mobileControls = level.hud.mobileControls;
                                               creator->toggleBallButton = level.hud.toggleBallButton;
                                               creator->jumpButton = level.hud.jumpButton;
                                               creator->healthBarImage = level.hud.healthBar;
                                               creator->healthText = level.hud.healthText;
                                               creator->weaponsInfos = robot.WeaponInfos();
                                               creator->leftBulletPool = level.leftBulletPool;
                                               creator->rightBulletPool = level.rightBulletPool;
                                               creator->camera = level.followCamera;
                                           }};
    // Instantiating runs the callback, which sets the local creator pointer; read any earlier, it
    // would still be null.
    world.Instantiate(creatorTemplate);
    level.creator = creator;

    return level;
}

// A plain forward, so options.ui is required here too and leaving it null throws the same
// exception.
PlayerLevel AddPlayerToLevel(engine::Engine& world, const RobotContent& robot, const PlayerLevel::Options& options) {
    return PlayerLevel::Add(world, robot, options);
}

} // namespace content
