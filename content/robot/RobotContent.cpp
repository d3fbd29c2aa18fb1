/*
 * Builds the player's robot from primitives and tuning values: first the shared textures,
 * materials, animation controller and weapons, then the templates for the playable robot, its
 * display copy and the reticle. The constructor's order matters, as later steps use the results of
 * earlier ones. The templates hold functions that build a hierarchy under a given root from copies
 * and pointers captured here. Both robots go through BuildModel and share one skin material, so a
 * change of skin or emission shows on both.
 */
#include "content/robot/RobotContent.h"

#include <algorithm>
#include <cmath>

#include "content/robot/RobotAnimation.h"
#include "content/robot/RobotSounds.h"
#include "content/robot/RobotSkins.h"
#include "content/weapons/ModelKit.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "content/visuals/VisualKit.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/AssetStore.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Gradient.h"
#include "game/player/Player.h"
#include "game/player/PlayerCreator.h"
#include "game/player/PlayerHealth.h"

namespace content {
namespace {

using engine::Vec3;
using engine::Vec4;

struct Looks {
    ModelKit kit;
    engine::Material* skin;
    engine::Material* joint;
    engine::Material* visor;
    engine::Material* eye;
};

// The model shared by the playable robot and its display copy; returns "Ball". The root is the ball's centre.
engine::GameObject& BuildModel(engine::GameObject& root, const Looks& l) {
    // The nesting Ball, Armature, B_Root spells out the paths used in RobotAnimation, so renaming
    // a node here cuts it off from its tracks.
    engine::GameObject& ball = ModelKit::Node(root, "Ball");
    engine::GameObject& armature = ModelKit::Node(ball, "Armature");
    engine::GameObject& bRoot = ModelKit::Node(armature, "B_Root");
    ModelKit::Part(bRoot, "Shell", l.kit.sphere(), l.skin, Vec3(0.0f));

    engine::GameObject& body = ModelKit::Node(bRoot, "B_Body");
    // The ball form's scale, equal to the default of Pose::body; the clips grow it to 1 in battle
    // form.
    body.transform().SetLocalScale(Vec3(0.72f));
    ModelKit::Part(body, "Core", l.kit.sphere(), l.skin, Vec3(0.0f), Vec3(0.64f));
    ModelKit::Part(body, "Visor", l.kit.cube(), l.visor, Vec3(0.0f, 0.08f, 0.27f), Vec3(0.38f, 0.14f, 0.1f));
    ModelKit::Part(body, "Eye", l.kit.sphere(), l.eye, Vec3(0.0f, 0.08f, 0.32f), Vec3(0.09f));
    ModelKit::Part(body, "Back Plate", l.kit.cube(), l.joint, Vec3(0.0f, 0.02f, -0.28f), Vec3(0.3f, 0.3f, 0.08f));
    ModelKit::Part(body, "Antenna", l.kit.cylinder(), l.joint, Vec3(0.08f, 0.36f, -0.06f), Vec3(0.03f, 0.18f, 0.03f));
    ModelKit::Part(body, "Antenna Tip", l.kit.sphere(), l.eye, Vec3(0.08f, 0.46f, -0.06f), Vec3(0.06f));

    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -0.15f : 0.15f;
        engine::GameObject& leg = ModelKit::Node(bRoot, side == 0 ? "B_Leg_L" : "B_Leg_R", Vec3(x, -0.05f, 0.0f));
        // Scaling the node shrinks all leg parts towards it. At 0.2 the foot's centre hangs 0.35 *
        // 0.2 = 0.07 below the node; at the battle scale of 1 and height of -0.12 it is 0.47 below
        // B_Root, just inside the ball collider's radius of 0.5.
        leg.transform().SetLocalScale(Vec3(0.2f));
        ModelKit::Part(leg, "Thigh", l.kit.cylinder(), l.joint, Vec3(0.0f, -0.17f, 0.0f), Vec3(0.1f, 0.3f, 0.1f));
        ModelKit::Part(leg, "Knee", l.kit.sphere(), l.skin, Vec3(0.0f, -0.04f, 0.0f), Vec3(0.13f));
        ModelKit::Part(leg, "Foot", l.kit.cube(), l.joint, Vec3(0.0f, -0.35f, 0.04f), Vec3(0.16f, 0.06f, 0.24f));
    }
    return ball;
}

engine::Gradient HealthGradient(const RobotTuning& t) {
    std::vector<engine::Gradient::ColorKey> keys;
    for (const RobotTuning::GradientKey& k : t.healthGradient) keys.push_back({k.colour, k.time});
    // One alpha key of 1 makes the gradient opaque throughout; the colour keys keep the order of
    // the tuning.
    return engine::Gradient(std::move(keys), {{1.0f, 0.0f}});
}

void DrawDisc(engine::Texture& texture) {
    // The width serves for both axes, so the texture has to be square.
    const int n = texture.width();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(n) * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(n) * 2.0f - 1.0f;
            // r is 0 in the centre and 1 at the edge. The alpha below reaches 1 at r = 1 - 4 / n,
            // so the fade is two pixels wide at any size: for n = 64 it runs from r = 0.9375 to 1.
            // The corners lie beyond 1 and clamp to clear.
            const float r = std::sqrt(dx * dx + dy * dy);
            // A soft edge keeps the disc round when it is drawn large.
            const float alpha = std::clamp((1.0f - r) * static_cast<float>(n) * 0.25f, 0.0f, 1.0f);
            texture.SetPixel(x, y, Vec4(1.0f, 1.0f, 1.0f, alpha));
        }
}

} // namespace

std::unique_ptr<RobotContent> RobotContent::Load(engine::AssetStore& assets, const std::filesystem::path& dataDir,
                                                 const SkinTable& skins) {
    // Both tables are read before the constructor runs, so a file that throws leaves nothing half
    // built in the store.
    return std::make_unique<RobotContent>(assets, RobotTuning::FromFile(dataDir / "robot.json"),
                                          WeaponTuning::FromFile(dataDir / "weapons.json"), skins);
}

RobotContent::RobotContent(engine::AssetStore& assets, const RobotTuning& robot, const WeaponTuning& weapons,
                           const SkinTable& skins)
    : tuning_(robot) {
    // Comes first because the material below takes skins_.front(). Build returns RobotSkins::COUNT
    // textures even for an empty table, so there is a first one.
    skins_ = RobotSkins::Build(assets, skins);

    material_ = &assets.CreateMaterial("Robot");
    material_->BindMainTexture(PlayerCreator::SKIN_TEXTURE_PROPERTY);
    material_->SetTexture(PlayerCreator::SKIN_TEXTURE_PROPERTY, skins_.front());
    // PlayerHealth gets the same property name and material further down; the names must agree for
    // its flash to reach this material.
    material_->BindEmission(robot.emissionPropertyName);
    material_->SetFloat(robot.emissionPropertyName, robot.defaultEmission);
    material_->SetColor(engine::Material::EMISSION_COLOR, Vec4(1.0f, 0.35f, 0.25f, 1.0f));

    disc_ = &assets.CreateTexture("Interface Disc", 64, 64);
    DrawDisc(*disc_);

    // The three null materials are filled in before the template functions copy looks; a copy
    // taken earlier would keep the nulls.
    Looks looks{ModelKit(assets), material_, nullptr, nullptr, nullptr};
    looks.joint = &assets.CreateMaterial("Robot Joint");
    looks.joint->SetMainColor(Vec4(0.16f, 0.17f, 0.2f, 1.0f));
    looks.visor = &assets.CreateMaterial("Robot Visor");
    looks.visor->SetMainColor(Vec4(0.05f, 0.07f, 0.1f, 1.0f));
    looks.eye = &assets.CreateMaterial("Robot Eye", engine::Material::Shader::Unlit);
    looks.eye->SetMainColor(Vec4(0.3f, 0.95f, 1.0f, 1.0f));

    controller_ = RobotAnimation::Build();
    weapons_ = std::make_unique<WeaponTemplates>(assets, weapons, material_);

    // Locals for the lambdas to copy: naming a member inside them would capture this instead of
    // the value. The copied shared pointer also keeps the controller alive as long as the
    // templates' functions.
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

                  engine::GameObject& ball = BuildModel(root, looks);
                  ball.SetTag("Player Body");
                  auto& shell = ball.AddComponent<engine::SphereCollider>(0.5f);
                  shell.SetFriction(t.friction);
                  visuals.AddPlayerBlobShadow(root);

                  // Slightly wider and lower than the ball, so it meets the floor first on the way down.
                  engine::GameObject& jump = ModelKit::Node(root, "Jump Trigger");
                  // Its lowest point is 0.08 + 0.55 = 0.63 below the root, against 0.5 for the
                  // ball, so it reaches 0.13 further down.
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
                  // The values go in by position: melee, bullet, missile.
                  health.damageData = {t.zombieMelee, t.zombieBullet, t.zombieMissile};
                  health.healthGradient = HealthGradient(t);
                  health.playerMaterial = material;
                  health.emissionPropertyName = t.emissionPropertyName;
                  health.defaultEmission = t.defaultEmission;
                  health.flashEmission = t.flashEmission;
                  health.flashTime = t.flashTime;
                  // Needs the Player added above, which it looks up on the same object in its
                  // first frame.
                  root.AddComponent<RobotSounds>();
              }};

    display_ = {"Display Robot", true, [=](engine::GameObject& root) {
                    // BallMode starts on, so the copy rests as a ball until the parameter is
                    // switched off.
                    root.AddComponent<engine::Animator>(controller);
                    BuildModel(root, looks);
                }};

    engine::Material& reticleMaterial =
        assets.CreateMaterial("Reticle", engine::Material::Shader::Unlit, engine::Material::Blend::Additive);
    reticleMaterial.SetMainColor(Vec4(1.0f, 0.3f, 0.2f, 0.9f));
    const ModelKit kit = looks.kit;
    // The capture refers to the Material itself, not to the local name, so the function stays
    // usable after the constructor ends for as long as the store keeps that material.
    reticle_ = {"Reticle", true, [kit, &reticleMaterial](engine::GameObject& root) {
                    ModelKit::Part(root, "Ring", kit.ring(), &reticleMaterial, Vec3(0.0f), Vec3(0.9f, 0.3f, 0.9f));
                    ModelKit::Part(root, "Dot", kit.sphere(), &reticleMaterial, Vec3(0.0f), Vec3(0.12f, 0.02f, 0.12f));
                }};
}

} // namespace content
