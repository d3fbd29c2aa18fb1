/*
 * Loads the weapon models and wraps them, with the tuned numbers, in templates whose lambdas
 * assemble an object when one is made. The constructor loads the model files first, then fills the
 * bolts, grenade, blade, muzzle flash and chambers, using the helpers above it for particle
 * settings and shared recipes. Lambdas that need data capture it by value, because the
 * constructor's locals end with it. WeaponInfos ties chambers, projectiles and pool numbers
 * together with pointers to this object's members, so its records are valid only while this object
 * lives.
 */
#include "content/weapons/WeaponTemplates.h"

#include "content/visuals/VisualKit.h"

#include <string>

#include "content/models/ModelFiles.h"
#include "content/models/ModelLooks.h"
#include "content/weapons/ModelKit.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/AssetStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ParticleEffect.h"
#include "game/player/PlayerCreator.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/Grenade.h"
#include "game/weapons/SwordShootable.h"

namespace content {
namespace {

using engine::Vec3;
using engine::Vec4;

// The material slot of the chambers' housings, drawn with the robot's skinned material when there is one.
constexpr const char* HOUSING_MATERIAL = "Chamber Housing";

// The blade model is drawn for a blade of length 1 and width 1: its parts stretch to the tuned blade.
void StretchParts(engine::GameObject& root, const Vec3& factor) {
    // Only direct children of root change, so colliders on root keep their tuned size. With the
    // default blade the factor is (0.14, 0.14, 1.4): a part at z 0.5 moves to 0.7. The factor
    // multiplies what is there, so a second call would stretch the parts again.
    for (engine::Transform* part : root.transform().children()) {
        part->SetLocalPosition(part->localPosition() * factor);
        part->SetLocalScale(part->localScale() * factor);
    }
}

engine::ParticleEffect::Settings MuzzleSettings() {
    engine::ParticleEffect::Settings s;
    s.capacity = 16;
    s.duration = 0.05f;
    s.burst = 6;
    s.lifetime = {0.05f, 0.12f};
    s.speed = {2.0f, 5.0f};
    s.size = {0.08f, 0.16f};
    s.shape = engine::ParticleEffect::Shape::Cone;
    s.coneAngle = 20.0f;
    s.startColor = {1.0f, 0.95f, 0.5f, 1.0f};
    s.endColor = {1.0f, 0.5f, 0.1f, 0.0f};
    return s;
}

// The burst shifts toward blue as it fades: red and green halve, blue stays and alpha drops to 0,
// so the player's (0.5, 0.95, 1.0) ends as (0.25, 0.475, 1.0).
engine::ParticleEffect::Settings ImpactSettings(const Vec4& colour) {
    engine::ParticleEffect::Settings s;
    s.capacity = 24;
    s.duration = 0.05f;
    s.burst = 12;
    s.lifetime = {0.15f, 0.35f};
    s.speed = {2.0f, 6.0f};
    s.size = {0.05f, 0.12f};
    s.gravity = {0.0f, -6.0f, 0.0f};
    s.startColor = colour;
    s.endColor = {colour.r * 0.5f, colour.g * 0.5f, colour.b, 0.0f};
    return s;
}

engine::ParticleEffect::Settings ExplosionSettings(float radius) {
    engine::ParticleEffect::Settings s;
    s.capacity = 64;
    s.duration = 0.05f;
    s.burst = 48;
    // The grenade goes back to its pool half a second after the blast, taking its effect with it.
    s.lifetime = {0.2f, 0.45f};
    // Speed grows with the blast radius so that the burst follows the tuned volume: a radius of
    // 2.2 gives 3.3 to 7.7 units per second.
    s.speed = {radius * 1.5f, radius * 3.5f};
    s.size = {0.3f, 0.6f};
    s.endSize = 1.8f;
    s.drag = 0.6f;
    s.shape = engine::ParticleEffect::Shape::Hemisphere;
    s.radius = 0.3f;
    s.startColor = {1.0f, 0.75f, 0.3f, 1.0f};
    s.endColor = {0.4f, 0.1f, 0.0f, 0.0f};
    return s;
}

// Player and enemy bolts share this recipe and differ in tag, numbers, looks and impact colour.
// The tag is captured as a bare pointer, so its text must outlive the template, as the
// constructor's string literals do.
engine::Template BoltTemplate(const char* name, const char* tag, bool isPlayerShootable, float speed, float lifeTime,
                              float finishShotTime, float radius, const ModelLooks& looks) {
    return {name, true, [=](engine::GameObject& root) {
                root.SetTag(tag);
                root.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
                root.AddComponent<engine::SphereCollider>(radius).SetIsTrigger(true);
                looks.model->InstantiateOnto(root, looks.materials);
                auto& bullet = root.AddComponent<Shootables::Bullet>();
                bullet.isPlayerShootable = isPlayerShootable;
                bullet.lifeTime = lifeTime;
                bullet.bulletSpeed = speed;
                bullet.finishShotTime = finishShotTime;
                engine::GameObject& impact = ModelKit::Node(root, "Impact");
                bullet.impactParticleSystem = &impact.AddComponent<engine::ParticleEffect>(
                    ImpactSettings(isPlayerShootable ? Vec4(0.5f, 0.95f, 1.0f, 1.0f) : Vec4(1.0f, 0.35f, 0.2f, 1.0f)));
            }};
}

// One chamber: a housing on the robot's side and the weapon's barrel node with its spawn point, from the
// chamber's model; the grenade launcher's barrel is raised to the tuned launch pitch.
engine::Template Chamber(WeaponName weaponName, bool left, const ModelLooks& looks, const WeaponTuning& tuning) {
    // In WeaponName order and indexed without a range check, so weaponName must be 0 to 2, which
    // the constructor's loop guarantees.
    static const char* const names[3] = {"Blaster", "Grenade Launcher", "Lit Sabre"};
    const int index = static_cast<int>(weaponName);
    const std::string name = std::string(left ? "Left " : "Right ") + names[index] + " Chamber";
    const std::string side = left ? "Left" : "Right";
    const float pitch = tuning.grenade.launchPitch;
    return {name, true, [=](engine::GameObject& root) {
                // The model comes first, since the barrel is looked up among the nodes it creates,
                // on the left as B_Left_Barrell_Holder/B_Left_Barrells/Left Grenade Barrel. A
                // pitch of 30 replaces that node's angles with -30 about X; a model without the
                // node is left as it is.
                looks.model->Instantiate(root, looks.materials);
                if (weaponName == WeaponName::GrenadeLauncher)
                    if (engine::Transform* tube = root.transform().Find("B_" + side + "_Barrell_Holder/B_" + side +
                                                                        "_Barrells/" + side + " Grenade Barrel"))
                        tube->SetLocalEulerAngles(Vec3(-pitch, 0.0f, 0.0f));
            }};
}

} // namespace

WeaponTemplates::WeaponTemplates(engine::AssetStore& assets, const WeaponTuning& tuning,
                                 engine::Material* housingMaterial, const std::filesystem::path& modelDir)
    : tuning_(tuning) {
    const ModelLooks bolt = ModelLooks::Load(assets, modelDir / ModelFiles::BLASTER_BOLT);
    const ModelLooks enemyBolt = ModelLooks::Load(assets, modelDir / ModelFiles::ENEMY_BOLT);
    const ModelLooks grenadeLooks = ModelLooks::Load(assets, modelDir / ModelFiles::GRENADE);
    const ModelLooks bladeLooks = ModelLooks::Load(assets, modelDir / ModelFiles::SABRE_BLADE, {"Glow", "Core"});
    ModelLooks chambers[3][2];
    // Side 0 is left and side 1 is right, here and in chambers_; chamber() and WeaponInfos rely on
    // the same order.
    for (int w = 0; w < 3; ++w)
        for (int side = 0; side < 2; ++side) {
            // Without the robot's material the housings keep the model's own.
            chambers[w][side] = ModelLooks::Load(assets, modelDir / ModelFiles::Chamber(w, side == 0),
                                                 {PlayerCreator::SpawnPointPath(static_cast<WeaponName>(w), side == 0)},
                                                 HOUSING_MATERIAL, housingMaterial);
        }

    const WeaponTuning::BulletTuning& b = tuning.bullet;
    // With the default tuning this bolt covers 28 units in its 1 second; the enemy bolt below
    // flies at 14 for 2.5 seconds and so reaches 35.
    bullet_ = BoltTemplate("Blaster Bolt", "Bullet", true, b.speed, b.lifeTime, b.finishShotTime, b.radius, bolt);
    // Enemy bolts are slower and live longer, so the robot can see them coming across the arena.
    enemyBullet_ = BoltTemplate("Zombie Bolt", "Zombie Bullet", false, b.speed * 0.5f, b.lifeTime * 2.5f,
                                b.finishShotTime, b.radius, enemyBolt);

    const WeaponTuning::GrenadeTuning g = tuning.grenade;
    grenade_ = {"Grenade", true, [=](engine::GameObject& root) {
                    root.SetLayer(GRENADE_LAYER);
                    auto& body = root.AddComponent<engine::Rigidbody>();
                    body.SetMass(1.0f);
                    body.SetAngularDrag(0.5f);
                    // This solid sphere does the landing and bouncing at the tuned radius; with
                    // 0.14 the trigger added below reaches 0.28.
                    auto& shell = root.AddComponent<engine::SphereCollider>(g.radius);
                    shell.SetBounciness(0.2f);
                    // A wider trigger meets an enemy before the shell would bounce off it.
                    root.AddComponent<engine::SphereCollider>(g.radius * 2.0f).SetIsTrigger(true);
                    grenadeLooks.model->InstantiateOnto(root, grenadeLooks.materials);
                    auto& grenade = root.AddComponent<Shootables::Grenade>();
                    grenade.isPlayerShootable = true;
                    grenade.lifeTime = g.lifeTime;
                    grenade.shootForce = g.shootForce;
                    grenade.gravity = g.gravity;
                    // The blast volume is a separate child so that it can carry its own tag. It
                    // starts disabled, so the wide sphere overlaps nothing in flight, and the
                    // grenade gets the pointer through which it can be switched on.
                    engine::GameObject& range = ModelKit::Node(root, "Explosion Range");
                    range.SetTag("Grenade");
                    auto& volume = range.AddComponent<engine::SphereCollider>(g.blastRadius);
                    volume.SetIsTrigger(true);
                    volume.SetEnabled(false);
                    grenade.impactRangeCollider = &volume;
                    engine::GameObject& blast = ModelKit::Node(root, "Explosion");
                    grenade.explosionParticleSystem =
                        &blast.AddComponent<engine::ParticleEffect>(ExplosionSettings(g.blastRadius));
                }};

    const WeaponTuning::BladeTuning bl = tuning.blade;
    const VisualKit visuals(assets);
    blade_ = {"Light Sabre Blade", true, [=](engine::GameObject& root) {
                  root.SetTag("Light Sabre");
                  // Its own kinematic body keeps the blade's contacts to itself instead of the robot's.
                  root.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
                  // The box is centred half a length ahead of the root, so with a length of 1.4 it
                  // runs from z 0 to z 1.4.
                  root.AddComponent<engine::BoxCollider>(Vec3(bl.width, bl.width, bl.length),
                                                         Vec3(0.0f, 0.0f, bl.length * 0.5f))
                      .SetIsTrigger(true);
                  auto& shootable = root.AddComponent<Shootables::SwordShootable>();
                  shootable.isPlayerShootable = true;
                  shootable.lifeTime = 0.0f;
                  // Order matters: StretchParts works on the children already present, so the
                  // model comes before it. The trail comes after it, because it is given the real
                  // length and must not be stretched as well.
                  bladeLooks.model->Instantiate(root, bladeLooks.materials);
                  StretchParts(root, Vec3(bl.width, bl.width, bl.length));
                  visuals.AddSaberTrail(root, bl.length);
              }};

    muzzleFlash_ = {"Muzzle Flash", true,
                    [](engine::GameObject& root) { root.AddComponent<engine::ParticleEffect>(MuzzleSettings()); }};

    for (int w = 0; w < 3; ++w)
        for (int side = 0; side < 2; ++side)
            chambers_[w][side] = Chamber(static_cast<WeaponName>(w), side == 0, chambers[w][side], tuning);
}

const engine::Template& WeaponTemplates::chamber(WeaponName weaponName, bool left) const {
    int index = static_cast<int>(weaponName);
    // A value outside the three weapons falls back to the first one, so the caller still gets a
    // valid reference.
    if (index < 0 || index > 2) index = 0;
    return chambers_[index][left ? 0 : 1];
}

std::vector<Weapon::WeaponInfo> WeaponTemplates::WeaponInfos() const {
    std::vector<Weapon::WeaponInfo> infos(3);
    // Both arrays follow the order of WeaponName, like chambers_, so a new weapon needs its place
    // in each of them. With w = 1 and the default tuning the record gets grenade_, a pool of 6 and
    // a delay of 1.2 seconds.
    const engine::Template* projectiles[3] = {&bullet_, &grenade_, &blade_};
    const WeaponTuning::WeaponEntry entries[3] = {tuning_.blaster, tuning_.grenadeLauncher, tuning_.litSabre};
    for (int w = 0; w < 3; ++w) {
        Weapon::WeaponInfo& info = infos[static_cast<std::size_t>(w)];
        info.weaponName = static_cast<WeaponName>(w);
        info.type = info.weaponName == WeaponName::LitSabre ? Weapon::Type::Sword : Weapon::Type::Gun;
        info.leftGunChamber = &chambers_[w][0];
        info.rightGunChamber = &chambers_[w][1];
        info.shootablePrefab = projectiles[w];
        info.shootablePoolSize = entries[w].poolSize;
        info.fireDelay = entries[w].fireDelay;
        info.shotParticleSystem = info.type == Weapon::Type::Gun ? &muzzleFlash_ : nullptr;
    }
    return infos;
}

} // namespace content
