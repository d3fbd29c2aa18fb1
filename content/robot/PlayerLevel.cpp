#include "content/robot/PlayerLevel.h"

#include "content/robot/RobotContent.h"
#include "engine/core/Engine.h"
#include "engine/input/InputModule.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "game/player/PlayerCreator.h"

namespace content {
namespace {

// Turns the cursor into a look direction: the ray through it meets the floor (y = 0) at a point, and the robot
// looks from where it stands towards that point. Objects are looked up by id on each call, so the function
// stays harmless after the level's scene is gone.
engine::InputModule::AimFunction GroundAim(engine::Engine& world, std::uint64_t cameraId, std::uint64_t creatorId) {
    return [&world, cameraId, creatorId](const engine::Vec2& screenPoint, engine::Vec3& lookDirection) {
        engine::GameObject* cameraObject = world.FindById(cameraId);
        engine::GameObject* creatorObject = world.FindById(creatorId);
        if (!cameraObject || !creatorObject) return false;
        auto* camera = cameraObject->GetComponent<engine::Camera>();
        auto* creator = creatorObject->GetComponent<PlayerCreator>();
        if (!camera || !creator || !creator->robot()) return false;
        const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
        if (ray.direction.y > -1e-4f) return false;
        const float distance = -ray.origin.y / ray.direction.y;
        const engine::Vec3 ground = ray.origin + ray.direction * distance;
        const engine::Vec3 robot = creator->robot()->transform().position();
        const engine::Vec3 flat(ground.x - robot.x, 0.0f, ground.z - robot.z);
        if (engine::Math::SqrMagnitude(flat) < 1e-4f) return false;
        lookDirection = engine::Math::Normalized(flat);
        return true;
    };
}

} // namespace

PlayerLevel PlayerLevel::Add(engine::Engine& world, const RobotContent& robot, const Options& options) {
    PlayerLevel level;
    const RobotTuning& tuning = robot.tuning();

    level.leftBulletPool = &world.CreateObject("Left Bullet Pool").transform();
    level.rightBulletPool = &world.CreateObject("Right Bullet Pool").transform();
    level.reticle = &world.Instantiate(robot.reticleTemplate(),
                                       engine::Vec3(options.startPosition.x, 0.05f, options.startPosition.z),
                                       engine::Quat(1.0f, 0.0f, 0.0f, 0.0f))
                         .transform();

    level.followCamera = options.camera;
    if (!level.followCamera) {
        engine::GameObject& cameraObject = world.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.transform().SetPosition(options.startPosition + tuning.cameraOffset);
        cameraObject.transform().LookAt(options.startPosition);
        level.camera = &cameraObject.AddComponent<engine::Camera>();
        level.camera->SetFieldOfView(tuning.cameraFieldOfView);
        level.followCamera = &cameraObject.AddComponent<engine::FollowCamera>();
    }
    level.followCamera->SetFollowOffset(tuning.cameraOffset);
    level.followCamera->SetPositionDamping(tuning.cameraPositionDamping);
    level.followCamera->SetRotationDamping(tuning.cameraRotationDamping);

    level.hud = PlayerHud::Build(world, options.interfaceParent, &robot.discTexture());

    // Built as a template so that its settings are in place before its creation step runs, inside a scene
    // build or not.
    PlayerCreator* creator = nullptr;
    const engine::Template creatorTemplate{"Player Creator", true, [&](engine::GameObject& root) {
        creator = &root.AddComponent<PlayerCreator>();
        creator->parentTransform = options.parent;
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
    engine::GameObject& creatorObject = world.Instantiate(creatorTemplate);
    level.creator = creator;

    if (auto* input = world.GetModule<engine::InputModule>()) {
        engine::GameObject& cameraObject = level.followCamera->gameObject();
        input->SetMouseAim(GroundAim(world, cameraObject.instanceId(), creatorObject.instanceId()));
    }
    return level;
}

PlayerLevel AddPlayerToLevel(engine::Engine& world, const RobotContent& robot, const PlayerLevel::Options& options) {
    return PlayerLevel::Add(world, robot, options);
}

} // namespace content
