/*
 * Prepares the robot's shared assets once and turns them into three templates, each holding a
 * function that fills a root object. The constructor works in dependency order: skins, the
 * material that shows them, the robot model checked for its nodes, then the controller and the
 * weapons, which are given that material. The template functions capture pointers and copies of
 * locals, not the RobotContent itself. The playable robot, the display copy and the weapons all
 * get one material, so a skin or emission change on it is shared.
 */
#include "content/robot/RobotContent.h"

#include <algorithm>
#include <cmath>

#include "content/robot/RobotAnimation.h"
#include "content/robot/RobotSounds.h"
#include "content/robot/RobotSkins.h"
#include "content/models/ModelFiles.h"
#include "content/models/ModelLoader.h"
#include "content/weapons/ModelKit.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "content/visuals/VisualKit.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/AssetStore.h"
#include "engine/render/Material.h"
#include "engine/render/Model.h"
#include "engine/render/Texture.h"
#include "engine/ui/Gradient.h"
#include "game/player/Player.h"
#include "game/player/PlayerCreator.h"
#include "game/player/PlayerHealth.h"

namespace content {
namespace {

using engine::Vec3;
using engine::Vec4;

// The material slot of the robot's model (and of the chambers' housings) drawn with the skinned material.
constexpr const char* ROBOT_MATERIAL = "Robot";

// The nodes the game finds in the robot's model: the body collider's object, the bones its poses move and the
// body the weapon chambers are mounted on.
void RequireRobotNodes(const engine::Model& model) {
    // Checked right after loading, so a model without these nodes fails here and not during play.
    // RobotAnimation names both legs by the same paths, so a renamed bone has to change in both
    // places.
    ModelLoader::Require(model, {"Ball", "Ball/Armature/B_Root", "Ball/Armature/B_Root/B_Body",
                                 "Ball/Armature/B_Root/B_Leg_L", "Ball/Armature/B_Root/B_Leg_R"});
    // The skinned material is matched to the model by this slot name; without the slot the skin
    // would have nowhere to show.
    ModelLoader::RequireMaterial(model, ROBOT_MATERIAL);
}

// Passes the tuning's keys on in their given order, turning each from time first to colour first.
engine::Gradient HealthGradient(const RobotTuning& t) {
    std::vector<engine::Gradient::ColorKey> keys;
    for (const RobotTuning::GradientKey& k : t.healthGradient) keys.push_back({k.colour, k.time});
    return engine::Gradient(std::move(keys), {{1.0f, 0.0f}});
}

} // namespace

std::unique_ptr<RobotContent> RobotContent::Load(engine::AssetStore& assets, const std::filesystem::path& dataDir,
                                                 const SkinTable& skins) {
    // Both tables are read while the arguments are evaluated, so a malformed one throws before the
    // constructor puts anything into assets.
    return std::make_unique<RobotContent>(assets, RobotTuning::FromFile(dataDir / "robot.json"),
                                          WeaponTuning::FromFile(dataDir / "weapons.json"), skins,
                                          ModelFiles::Folder(dataDir));
}

RobotContent::RobotContent(engine::AssetStore& assets, const RobotTuning& robot, const WeaponTuning& weapons,
                           const SkinTable& skins, const std::filesystem::path& modelDir)
    : tuning_(robot) {
    // Comes before the material, which takes the first skin below; front() is valid there because
    // Build returns COUNT textures however short the table is.
    skins_ = RobotSkins::Build(assets, skins);

    material_ = &assets.CreateMaterial("Robot");
    material_->BindMainTexture(PlayerCreator::SKIN_TEXTURE_PROPERTY);
    material_->SetTexture(PlayerCreator::SKIN_TEXTURE_PROPERTY, skins_.front());
    // PlayerHealth is given this same property name and default level in the robot template, so
    // binding and flashes must keep using one name.
    material_->BindEmission(robot.emissionPropertyName);
    material_->SetFloat(robot.emissionPropertyName, robot.defaultEmission);
    material_->SetColor(engine::Material::EMISSION_COLOR, Vec4(1.0f, 0.35f, 0.25f, 1.0f));

    const engine::Model& model = ModelLoader::Load(assets, modelDir / ModelFiles::ROBOT);
    RequireRobotNodes(model);
    // Held as a pointer because a [=] lambda that used the reference would copy the whole model.
    const engine::Model* robotModel = &model;
    const std::vector<engine::Material*> looks = model.MaterialsWith(ROBOT_MATERIAL, material_);

    controller_ = RobotAnimation::Build();
    weapons_ = std::make_unique<WeaponTemplates>(assets, weapons, material_, modelDir);

    // Using the members inside a [=] lambda would capture this; the locals give it its own share
    // of the controller, copy of the tuning and material pointer.
    const std::shared_ptr<const engine::AnimatorController> controller = controller_;
    const RobotTuning t = robot;
    const VisualKit visuals(assets);
    engine::Material* material = material_;
    robot_ = {"Robot", true, [=](engine::GameObject& root) {
                  root.SetTag("Player");
                  auto& body = root.AddComponent<engine::Rigidbody>();
                  body.SetMass(t.mass);
                  body.SetDrag(t.drag);
                  body.SetAngularDrag(t.angularDrag);
                  body.SetMaxAngularVelocity(t.maxAngularVelocity);
                  auto& animator = root.AddComponent<engine::Animator>(controller);

                  // The body tag and collider go on the model's own object, while the rigid body
                  // and the game components sit on the root above it.
                  engine::GameObject& ball = *robotModel->Instantiate(root, looks);
                  ball.SetTag("Player Body");
                  auto& shell = ball.AddComponent<engine::SphereCollider>(0.5f);
                  shell.SetFriction(t.friction);
                  visuals.AddPlayerBlobShadow(root);

                  // Slightly wider and lower than the ball, so it meets the floor first on the way down.
                  engine::GameObject& jump = ModelKit::Node(root, "Jump Trigger");
                  // Relative to the ball's centre it reaches down to -0.08 - 0.55 = -0.63, where
                  // the ball ends at -0.5, so it leads by 0.13.
                  auto& trigger = jump.AddComponent<engine::SphereCollider>(0.55f, Vec3(0.0f, -0.08f, 0.0f));
                  trigger.SetIsTrigger(true);
                  trigger.SetEnabled(false);

                  auto& player = root.AddComponent<Player>();
                  player.animator = &animator;
                  player.normalMoveSpeed = t.normalMoveSpeed;
                  player.ballMoveSpeed = t.ballMoveSpeed;
                  player.jumpForce = t.jumpForce;
                  player.jumpCollider = &trigger;
                  player.reticleDistance = t.reticleDistance;
                  player.gravity = t.gravity;

                  auto& health = root.AddComponent<PlayerHealth>();
                  // Filled by position as melee, bullet, missile: 10, 8 and 25 with the default
                  // tuning.
                  health.damageData = {t.zombieMelee, t.zombieBullet, t.zombieMissile};
                  health.healthGradient = HealthGradient(t);
                  health.playerMaterial = material;
                  health.emissionPropertyName = t.emissionPropertyName;
                  health.defaultEmission = t.defaultEmission;
                  health.flashEmission = t.flashEmission;
                  health.flashTime = t.flashTime;
                  root.AddComponent<RobotSounds>();
              }};

    // Takes the same controller and material list as the playable robot, so it shows the same
    // skin.
    display_ = {"Display Robot", true, [=](engine::GameObject& root) {
                    root.AddComponent<engine::Animator>(controller);
                    robotModel->Instantiate(root, looks);
                }};

    const engine::Model& reticle = ModelLoader::Load(assets, modelDir / ModelFiles::RETICLE);
    const engine::Model* reticleModel = &reticle;
    // The reticle keeps its model's own materials, so changing the robot's skin leaves it alone.
    const std::vector<engine::Material*> reticleLooks = reticle.Materials();
    reticle_ = {"Reticle", true, [reticleModel, reticleLooks](engine::GameObject& root) {
                    reticleModel->Instantiate(root, reticleLooks);
                }};
}

} // namespace content
