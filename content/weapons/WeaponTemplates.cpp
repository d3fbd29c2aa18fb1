/*
 * Builds the templates for the weapon models, their projectiles and effects, and hands them out as
 * records for the player assembly. The constructor first creates materials and meshes in the asset
 * store, then stores builder functions that capture pointers to them along with copies of the
 * tuning numbers. A builder fills in the root object it is given, so later changes to the tuning
 * do not reach it. The records point back into this object, which therefore has to outlive them.
 */
#include "content/weapons/WeaponTemplates.h"

#include "content/visuals/VisualKit.h"

#include <string>

#include "content/weapons/ModelKit.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/AssetStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Primitives.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/Grenade.h"
#include "game/weapons/SwordShootable.h"

namespace content {
namespace {

using engine::Vec3;
using engine::Vec4;

// Builders capture this struct by value. The copies stay usable after the constructor returns, as
// long as the materials they point at still exist.
struct Materials {
    engine::Material* housing;
    engine::Material* metal;
    engine::Material* olive;
    engine::Material* glow;
    engine::Material* bolt;
    engine::Material* enemyBolt;
    engine::Material* grenade;
    engine::Material* blade;
    engine::Material* bladeCore;
};

engine::Material& Lit(engine::AssetStore& assets, const char* name, const Vec4& colour) {
    engine::Material& m = assets.CreateMaterial(name);
    m.SetMainColor(colour);
    return m;
}

// Unlit, so the colour does not depend on the scene's lights. Additive blending adds the colour to
// what lies behind it; only the sabre's outer glow asks for it.
engine::Material& Glowing(engine::AssetStore& assets, const char* name, const Vec4& colour, bool additive) {
    engine::Material& m =
        assets.CreateMaterial(name, engine::Material::Shader::Unlit,
                              additive ? engine::Material::Blend::Additive : engine::Material::Blend::Opaque);
    m.SetMainColor(colour);
    return m;
}

// The end colour has zero alpha, so the flash fades out rather than vanishing. No particle lives
// beyond 0.12 seconds, well inside the blaster's default fire delay of 0.3.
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

// The fade halves red and green but keeps blue: the player's (0.5, 0.95, 1) ends at (0.25, 0.475,
// 1) with zero alpha. The longest particle life, 0.35 seconds, fits within the default
// finishShotTime of 0.5, after which the bolt returns to its pool.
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
    // Speed grows with the blast radius so that the effect matches the volume that does the
    // hitting. The default radius of 2.2 gives 3.3 to 7.7 units per second; before drag, the
    // fastest and longest-lived particle would travel about 3.5 units.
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

// Both the player's and the enemies' bolts come from this one recipe. The builder keeps tag as a
// bare pointer, so pass a string literal or other text that outlives the template, and likewise a
// mesh and material owned by the asset store.
engine::Template BoltTemplate(const char* name, const char* tag, bool isPlayerShootable, float speed, float lifeTime,
                              float finishShotTime, float radius, engine::Mesh* mesh, engine::Material* material) {
    return {name, true, [=](engine::GameObject& root) {
                root.SetTag(tag);
                root.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
                // The contact sphere is separate from the visible mesh: by default its radius is
                // 0.18, against 0.06 for the player's bolt, which makes hits more generous than
                // the model suggests.
                root.AddComponent<engine::SphereCollider>(radius).SetIsTrigger(true);
                root.AddComponent<engine::MeshRenderer>(mesh, material);
                auto& bullet = root.AddComponent<Shootables::Bullet>();
                bullet.isPlayerShootable = isPlayerShootable;
                bullet.lifeTime = lifeTime;
                bullet.bulletSpeed = speed;
                bullet.finishShotTime = finishShotTime;
                // The effect sits on a child at the bolt's centre, so it travels with the bolt and
                // is ready at the point of impact. The bullet's pointer stays valid because both
                // belong to the same object tree.
                engine::GameObject& impact = ModelKit::Node(root, "Impact");
                bullet.impactParticleSystem = &impact.AddComponent<engine::ParticleEffect>(
                    ImpactSettings(isPlayerShootable ? Vec4(0.5f, 0.95f, 1.0f, 1.0f) : Vec4(1.0f, 0.35f, 0.2f, 1.0f)));
            }};
}

// One chamber: a housing on the robot's side and the weapon's barrel node with its spawn point. Left and right
// mirror each other.
engine::Template Chamber(WeaponName weaponName, bool left, const ModelKit& kit, const Materials& m,
                         const WeaponTuning& tuning) {
    static const char* const names[3] = {"Blaster", "Grenade Launcher", "Lit Sabre"};
    // The enum value indexes names without a check, so it must lie in 0 to 2 and the names must
    // follow WeaponName order. The constructor's loop keeps to that range.
    const int index = static_cast<int>(weaponName);
    const std::string name = std::string(left ? "Left " : "Right ") + names[index] + " Chamber";
    const std::string side = left ? "Left" : "Right";
    const float x = left ? -0.42f : 0.42f;
    // Copied out so that the builder captures one float instead of depending on the caller's
    // tuning. Its capture by value also copies the kit and the materials behind their references.
    const float pitch = tuning.grenade.launchPitch;
    return {name, true, [=](engine::GameObject& root) {
                // The node names, including their spelling, form the path by which the assembly
                // finds the spawn point. Renaming or regrouping nodes here means changing that
                // lookup too.
                engine::GameObject& holder =
                    ModelKit::Node(root, "B_" + side + "_Barrell_Holder", Vec3(x, 0.02f, 0.0f));
                ModelKit::Part(holder, "Housing", kit.cube(), m.housing, Vec3(0.0f), Vec3(0.2f, 0.26f, 0.36f));
                engine::GameObject& barrels =
                    ModelKit::Node(holder, "B_" + side + "_Barrells", Vec3(0.0f, 0.0f, 0.12f));
                switch (weaponName) {
                case WeaponName::Blaster: {
                    // Offsets add up along the chain. The barrels are centred 0.12 + 0.1 + 0.12 =
                    // 0.34 ahead of the holder and are 0.42 long, so they run from 0.13 to 0.55;
                    // their rear ends sink into the housing, whose front face is at 0.18.
                    engine::GameObject& gun = ModelKit::Node(barrels, side + "_Barrells", Vec3(0.0f, 0.0f, 0.1f));
                    for (float y : {-0.05f, 0.05f})
                        ModelKit::Part(gun, y < 0.0f ? "Barrel Low" : "Barrel High", kit.cylinderZ(), m.metal,
                                       Vec3(0.0f, y, 0.12f), Vec3(0.07f, 0.07f, 0.42f));
                    ModelKit::Part(gun, "Muzzle", kit.cylinderZ(), m.glow, Vec3(0.0f, 0.0f, 0.33f),
                                   Vec3(0.16f, 0.16f, 0.03f));
                    // Lies midway between the two barrels and 0.6 ahead of the holder, just beyond
                    // the barrel ends at 0.55, so shots start clear of the model.
                    ModelKit::Node(gun, "Spawn Point", Vec3(0.0f, 0.0f, 0.38f));
                    break;
                }
                case WeaponName::GrenadeLauncher: {
                    // A negative turn about X raises +Z, hence the minus sign. The spawn point
                    // hangs below the tube and inherits the tilt: at the default 30 degrees its
                    // offset of 0.4 becomes about 0.2 up and 0.35 forward, and it faces along the
                    // barrel.
                    engine::GameObject& tube = ModelKit::Node(barrels, side + " Grenade Barrel",
                                                              Vec3(0.0f, 0.0f, 0.06f), Vec3(-pitch, 0.0f, 0.0f));
                    ModelKit::Part(tube, "Tube", kit.cylinderZ(), m.olive, Vec3(0.0f, 0.0f, 0.15f),
                                   Vec3(0.17f, 0.17f, 0.4f));
                    ModelKit::Part(tube, "Band", kit.cylinderZ(), m.glow, Vec3(0.0f, 0.0f, 0.3f),
                                   Vec3(0.19f, 0.19f, 0.04f));
                    ModelKit::Node(tube, "Spawn Point", Vec3(0.0f, 0.0f, 0.4f));
                    break;
                }
                case WeaponName::LitSabre: {
                    engine::GameObject& hilt = ModelKit::Node(barrels, side + "_Sabre_Barrel", Vec3(0.0f, 0.0f, 0.04f));
                    ModelKit::Part(hilt, "Emitter", kit.cylinderZ(), m.metal, Vec3(0.0f, 0.0f, 0.08f),
                                   Vec3(0.11f, 0.11f, 0.22f));
                    ModelKit::Part(hilt, "Emitter Glow", kit.cylinderZ(), m.blade, Vec3(0.0f, 0.0f, 0.19f),
                                   Vec3(0.13f, 0.13f, 0.02f));
                    // Matches the front face of the glow disc, at 0.19 + 0.01. The blade's
                    // geometry starts at its own origin and extends along +Z, so a blade placed
                    // here grows straight out of the emitter.
                    ModelKit::Node(hilt, "Spawn Point", Vec3(0.0f, 0.0f, 0.2f));
                    break;
                }
                }
            }};
}

} // namespace

WeaponTemplates::WeaponTemplates(engine::AssetStore& assets, const WeaponTuning& tuning,
                                 engine::Material* housingMaterial)
    : tuning_(tuning) {
    // The kit only points at meshes of the asset store; the builders keep their own copies of it.
    const ModelKit kit(assets);

    Materials m{};
    // The fallback material is created only when the caller passes null; otherwise the chambers
    // share the caller's material, which must live as long as they do.
    m.housing = housingMaterial ? housingMaterial : &Lit(assets, "Chamber Housing", Vec4(0.8f, 0.8f, 0.8f, 1.0f));
    m.metal = &Lit(assets, "Gun Metal", Vec4(0.22f, 0.24f, 0.28f, 1.0f));
    m.olive = &Lit(assets, "Launcher Olive", Vec4(0.32f, 0.38f, 0.2f, 1.0f));
    m.glow = &Glowing(assets, "Muzzle Glow", Vec4(1.0f, 0.8f, 0.25f, 1.0f), false);
    m.bolt = &Glowing(assets, "Blaster Bolt", Vec4(0.55f, 0.95f, 1.0f, 1.0f), false);
    m.enemyBolt = &Glowing(assets, "Enemy Bolt", Vec4(1.0f, 0.3f, 0.15f, 1.0f), false);
    m.grenade = &Lit(assets, "Grenade Shell", Vec4(0.2f, 0.3f, 0.15f, 1.0f));
    m.blade = &Glowing(assets, "Sabre Blade", Vec4(0.3f, 0.85f, 1.0f, 0.85f), true);
    m.bladeCore = &Glowing(assets, "Sabre Core", Vec4(0.9f, 1.0f, 1.0f, 1.0f), false);

    // Projectile meshes are made at their real size instead of scaling a kit mesh. The renderer
    // sits on the projectile's root, and a scale there would also reach the effect and collider
    // nodes below it.
    engine::Mesh& boltMesh = assets.CreateMesh("Bolt");
    engine::Primitives::Capsule(boltMesh, 0.06f, 0.45f, 10, 3);
    {
        const engine::Quat turn = engine::Math::Euler(90.0f, 0.0f, 0.0f);
        for (Vec3& v : boltMesh.vertices()) v = turn * v;
        for (Vec3& n : boltMesh.normals()) n = turn * n;
        boltMesh.MarkChanged();
    }
    engine::Mesh& enemyBoltMesh = assets.CreateMesh("Enemy Bolt");
    engine::Primitives::Sphere(enemyBoltMesh, 0.16f, 12, 8);
    engine::Mesh& grenadeMesh = assets.CreateMesh("Grenade");
    // Uses the same tuned radius as the solid collider, so the visible shell and the surface that
    // bounces agree.
    engine::Primitives::Sphere(grenadeMesh, tuning.grenade.radius, 14, 10);

    const WeaponTuning::BulletTuning& b = tuning.bullet;
    // With the defaults, a player bolt covers 28 * 1 = 28 units before it expires, and an enemy
    // bolt 14 * 2.5 = 35. Both derive from the same tuning, so changing the blaster's bullet
    // changes the enemies' as well.
    bullet_ = BoltTemplate("Blaster Bolt", "Bullet", true, b.speed, b.lifeTime, b.finishShotTime, b.radius, &boltMesh,
                           m.bolt);
    // Enemy bolts are slower and live longer, so the robot can see them coming across the arena.
    enemyBullet_ = BoltTemplate("Zombie Bolt", "Zombie Bullet", false, b.speed * 0.5f, b.lifeTime * 2.5f,
                                b.finishShotTime, b.radius, &enemyBoltMesh, m.enemyBolt);

    const WeaponTuning::GrenadeTuning g = tuning.grenade;
    // The mesh is captured by reference because a plain value capture would copy the mesh itself;
    // this way each grenade draws the one in the asset store. The rest is copied and outlives the
    // constructor's locals.
    grenade_ = {"Grenade", true, [=, &grenadeMesh](engine::GameObject& root) {
                    auto& body = root.AddComponent<engine::Rigidbody>();
                    // At mass 1 the launch impulse equals the launch speed: the default shootForce
                    // of 10 gives 10 units per second. Changing the mass changes the throw.
                    body.SetMass(1.0f);
                    body.SetAngularDrag(0.5f);
                    auto& shell = root.AddComponent<engine::SphereCollider>(g.radius);
                    shell.SetBounciness(0.2f);
                    // A wider trigger meets an enemy before the shell would bounce off it.
                    root.AddComponent<engine::SphereCollider>(g.radius * 2.0f).SetIsTrigger(true);
                    root.AddComponent<engine::MeshRenderer>(&grenadeMesh, m.grenade);
                    auto& grenade = root.AddComponent<Shootables::Grenade>();
                    grenade.isPlayerShootable = true;
                    grenade.lifeTime = g.lifeTime;
                    grenade.shootForce = g.shootForce;
                    grenade.gravity = g.gravity;
                    engine::GameObject& range = ModelKit::Node(root, "Explosion Range");
                    range.SetTag("Grenade");
                    auto& volume = range.AddComponent<engine::SphereCollider>(g.blastRadius);
                    volume.SetIsTrigger(true);
                    // Starts disabled, or a sphere of 2.2 units by default would overlap its
                    // surroundings throughout the flight. The grenade gets a pointer to it for the
                    // blast.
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
                  // Shifting the centre by half the length puts the box in front of the origin: a
                  // length of 1.4 covers Z from 0 to 1.4, not -0.7 to 0.7.
                  root.AddComponent<engine::BoxCollider>(Vec3(bl.width, bl.width, bl.length),
                                                         Vec3(0.0f, 0.0f, bl.length * 0.5f))
                      .SetIsTrigger(true);
                  auto& shootable = root.AddComponent<Shootables::SwordShootable>();
                  shootable.isPlayerShootable = true;
                  shootable.lifeTime = 0.0f;
                  // The kit's capsule is 2 long, so a Z scale of 1.4 * 0.5 = 0.7 gives the full
                  // 1.4 and lines up with the collider.
                  ModelKit::Part(root, "Glow", kit.capsuleZ(), m.blade, Vec3(0.0f, 0.0f, bl.length * 0.5f),
                                 Vec3(bl.width * 1.6f, bl.width * 1.6f, bl.length * 0.5f));
                  // Thinner and slightly shorter than the glow, so it stays inside: by default
                  // 0.084 against 0.224 wide, and 1.344 against 1.4 long.
                  ModelKit::Part(root, "Core", kit.capsuleZ(), m.bladeCore, Vec3(0.0f, 0.0f, bl.length * 0.5f),
                                 Vec3(bl.width * 0.6f, bl.width * 0.6f, bl.length * 0.48f));
                  visuals.AddSaberTrail(root, bl.length);
              }};

    muzzleFlash_ = {"Muzzle Flash", true,
                    [](engine::GameObject& root) { root.AddComponent<engine::ParticleEffect>(MuzzleSettings()); }};

    // Side 0 is left and side 1 is right; chamber() and WeaponInfos() rely on the same layout.
    for (int w = 0; w < 3; ++w)
        for (int side = 0; side < 2; ++side)
            chambers_[w][side] = Chamber(static_cast<WeaponName>(w), side == 0, kit, m, tuning);
}

const engine::Template& WeaponTemplates::chamber(WeaponName weaponName, bool left) const {
    int index = static_cast<int>(weaponName);
    // An out-of-range value falls back to the first weapon's chamber instead of reading past the
    // array.
    if (index < 0 || index > 2) index = 0;
    return chambers_[index][left ? 0 : 1];
}

std::vector<Weapon::WeaponInfo> WeaponTemplates::WeaponInfos() const {
    std::vector<Weapon::WeaponInfo> infos(3);
    // Both arrays are indexed by WeaponName value, as are the chambers and their names, so a
    // reordered or added weapon has to be changed in all of them together. The enemy bolt has no
    // record, as it belongs to no player weapon.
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
        // The sword has no muzzle, so its record carries null here and users must check before
        // playing a flash.
        info.shotParticleSystem = info.type == Weapon::Type::Gun ? &muzzleFlash_ : nullptr;
    }
    return infos;
}

} // namespace content
