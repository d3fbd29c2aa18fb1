/*
 * Builds the templates for six enemy types, their missile, the blood decal and the robot's range
 * volumes. The constructor does the shared work once: it makes the animator controllers, loads the
 * models, paints two textures and creates the blood materials. It then stores templates whose
 * build functions add colliders, behaviour, health and visuals to each new object. Templates refer
 * to each other by address: summoners point at the walker slots, missilers at the missile template
 * and shooters at the caller's bullet template. Both the object holding these members and that
 * bullet template must therefore stay in place while the templates are in use.
 */
#include "content/enemies/EnemyTemplates.h"

#include "content/visuals/EventSounds.h"
#include "content/visuals/VisualKit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/enemies/EnemyLayers.h"
#include "content/enemies/SummonerSounds.h"
#include "content/models/ModelFiles.h"
#include "content/models/ModelLooks.h"
#include "content/weapons/ModelKit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/AssetStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/enemies/LookAtTarget.h"
#include "game/enemies/RangeFollower.h"
#include "game/enemies/ZombieHealth.h"
#include "game/enemies/ZombieMobile.h"
#include "game/enemies/ZombieShooter.h"
#include "game/enemies/ZombieSummoner.h"
#include "game/levels/BloodQuad.h"
#include "game/levels/EnemyTracker.h"
#include "game/weapons/Gun.h"
#include "game/weapons/Missile.h"

namespace content {
namespace {

using engine::Vec3;
using engine::Vec4;

// The missile's target marker: a disc with a solid rim, so that its fill reads as a round warning on the
// floor rather than a square.
engine::Texture* TargetDisc(engine::AssetStore& assets) {
    constexpr const char* NAME = "Target Disc";
    // The store is searched by name first, so building the templates again on the same store
    // reuses the texture instead of painting a second one.
    if (engine::Texture* found = assets.FindTexture(NAME)) return found;
    constexpr int N = 64;
    engine::Texture& texture = assets.CreateTexture(NAME, N, N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Maps pixel centres to -1..1: column 0 gives 0.5 / 64 * 2 - 1 = -0.984 and column 63
            // gives +0.984, so the disc is centred between the middle pixels.
            const float dx = (static_cast<float>(x) + 0.5f) / N * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / N * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Soft one-pixel edges on the rim's outside and inside.
            const float outside = std::clamp((1.0f - r) * N * 0.5f, 0.0f, 1.0f);
            // One unit of r spans 32 pixels, so multiplying by N * 0.5 makes the ramp one pixel
            // wide: rim is 0 up to r = 0.8 and reaches 1 at about 0.831.
            const float rim = std::clamp((r - 0.8f) * N * 0.5f, 0.0f, 1.0f);
            // Alpha is 0.45 in the middle of the disc (rim 0) and 0.45 + 0.55 = 1 on the rim. The
            // colour stays white so that the image using the texture decides the tint.
            texture.SetPixel(x, y, Vec4(1.0f, 1.0f, 1.0f, outside * (0.45f + 0.55f * rim)));
        }
    // Clamping keeps filtering at the border from mixing in pixels of the opposite edge.
    texture.SetWrap(engine::Texture::Wrap::Clamp);
    return &texture;
}

// An oil splat: a round pool with a few droplets round it, soft at the edges, so a decal reads as a spill
// instead of a tile.
engine::Texture* OilSplat(engine::AssetStore& assets) {
    constexpr const char* NAME = "Oil Splat";
    if (engine::Texture* found = assets.FindTexture(NAME)) return found;
    constexpr int N = 64;
    // Centre x, y and radius of the pool and its droplets, in texture units (-1 to 1).
    constexpr float BLOBS[][3] = {{0.0f, 0.0f, 0.55f},   {0.38f, 0.22f, 0.3f}, {-0.3f, 0.34f, 0.26f},
                                  {-0.36f, -0.3f, 0.3f}, {0.3f, -0.4f, 0.2f},  {0.72f, -0.1f, 0.12f},
                                  {-0.7f, 0.05f, 0.1f},  {0.1f, 0.75f, 0.1f}};
    engine::Texture& texture = assets.CreateTexture(NAME, N, N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const float px = (static_cast<float>(x) + 0.5f) / N * 2.0f - 1.0f;
            const float py = (static_cast<float>(y) + 0.5f) / N * 2.0f - 1.0f;
            float alpha = 0.0f;
            // The blobs are merged by taking the largest alpha, not the sum, so overlapping soft
            // edges do not build up into brighter seams.
            for (const auto& b : BLOBS) {
                const float d = std::sqrt((px - b[0]) * (px - b[0]) + (py - b[1]) * (py - b[1]));
                // The factor 64 * 0.25 = 16 makes the edge fade over 1/16 unit, two pixels. The
                // central pool of radius 0.55 is opaque up to 0.4875 from its centre and gone at
                // 0.55. The blobs reach at most 0.85 along either axis, so the border pixels stay
                // fully transparent.
                alpha = std::max(alpha, std::clamp((b[2] - d) * N * 0.25f, 0.0f, 1.0f));
            }
            texture.SetPixel(x, y, Vec4(1.0f, 1.0f, 1.0f, alpha));
        }
    texture.SetWrap(engine::Texture::Wrap::Clamp);
    return &texture;
}
using Mode = engine::AnimatorConditionMode;
using Prop = engine::TransformProperty;

constexpr const char* IN_ALERT = "InAlertRange";
constexpr const char* IN_ATTACK = "InAttackRange";
constexpr const char* DIE = "Die";

Vec4 Rgba(const Vec3& c, float a = 1.0f) { return Vec4(c.r, c.g, c.b, a); }

// Paths are relative to the object carrying the Animator, which is the enemy's root; "Body" is
// thus the model's child node of that name, and a renamed node in the model would leave the track
// without its target.
engine::TransformTrack Track(const char* path, Prop property, std::initializer_list<engine::TransformKey> keys) {
    engine::TransformTrack t;
    t.path = path;
    t.property = property;
    t.keys = keys;
    return t;
}

engine::AnimationClip Clip(const char* name, float length, bool looping) {
    engine::AnimationClip clip;
    clip.name = name;
    clip.length = length;
    clip.isLooping = looping;
    return clip;
}

// Both controllers declare the same three parameters. The summoner's has no transition that reads
// the two range flags; only DIE matters to it.
void AddParameters(engine::AnimatorController& c) {
    c.AddParameter(IN_ALERT, engine::AnimatorParameterType::Bool);
    c.AddParameter(IN_ATTACK, engine::AnimatorParameterType::Bool);
    c.AddParameter(DIE, engine::AnimatorParameterType::Trigger);
}

// The body tilts over and sinks into the floor; every state drives both values so a reused enemy stands up again.
engine::AnimationClip DeathClip() {
    engine::AnimationClip clip = Clip("Dead", 0.8f, false);
    // The tilt to 80 degrees ends at 0.5 s while the sinking starts at 0.3 s, so the two overlap
    // for 0.2 s and the body is already leaning well over when it begins to go down.
    clip.AddTrack(Track("Body", Prop::LocalEulerAngles, {{0.0f, Vec3(0.0f)}, {0.5f, Vec3(80.0f, 0.0f, 0.0f)}}));
    clip.AddTrack(Track("Body", Prop::LocalPosition, {{0.0f, Vec3(0.0f)}, {0.3f, Vec3(0.0f)}, {0.8f, Vec3(0.0f, -0.5f, 0.0f)}}));
    return clip;
}

// Each walker type needs a controller of its own because its attack interval is baked into the key
// times, length and event time of the Attack clip.
std::shared_ptr<const engine::AnimatorController> WalkerController(const char* name, float attackInterval) {
    auto c = std::make_shared<engine::AnimatorController>(name);
    AddParameters(*c);
    engine::AnimationClip idle = Clip("Idle", 1.6f, true);
    idle.AddTrack(Track("Body", Prop::LocalPosition, {{0.0f, Vec3(0.0f)}, {0.8f, Vec3(0.0f, 0.04f, 0.0f)}, {1.6f, Vec3(0.0f)}}));
    // A single key holds the body upright for the whole clip. Without this track nothing in Idle
    // would undo the lean left by Walk or Attack.
    idle.AddTrack(Track("Body", Prop::LocalEulerAngles, {{0.0f, Vec3(0.0f)}}));
    engine::AnimationClip walk = Clip("Walk", 0.5f, true);
    // The body bobs up once per half-second loop while the track below rolls it from -5 to 5
    // degrees and back, with a constant lean of 8 degrees. First and last keys are equal in both
    // tracks, so the loop has no jump.
    walk.AddTrack(Track("Body", Prop::LocalPosition, {{0.0f, Vec3(0.0f)}, {0.25f, Vec3(0.0f, 0.1f, 0.0f)}, {0.5f, Vec3(0.0f)}}));
    walk.AddTrack(Track("Body", Prop::LocalEulerAngles,
                        {{0.0f, Vec3(8.0f, 0.0f, -5.0f)}, {0.25f, Vec3(8.0f, 0.0f, 5.0f)}, {0.5f, Vec3(8.0f, 0.0f, -5.0f)}}));
    // One blow per loop, at the height of the lunge.
    engine::AnimationClip attack = Clip("Attack", attackInterval, true);
    // The blow falls at 55% of the loop: with an interval of 1.2 s the lunge peaks at 0.66 s. The
    // position key, the rotation key and the damage event all use this value, which keeps the
    // damage in step with what is seen.
    const float hit = attackInterval * 0.55f;
    attack.AddTrack(Track("Body", Prop::LocalPosition,
                          {{0.0f, Vec3(0.0f)}, {hit, Vec3(0.0f, 0.05f, 0.35f)}, {attackInterval, Vec3(0.0f)}}));
    attack.AddTrack(Track("Body", Prop::LocalEulerAngles,
                          {{0.0f, Vec3(-10.0f, 0.0f, 0.0f)}, {hit, Vec3(25.0f, 0.0f, 0.0f)}, {attackInterval, Vec3(-10.0f, 0.0f, 0.0f)}}));
    // The event names the method on ZombieMobile that deals the damage. As the clip loops over
    // attackInterval, that interval is also the time between blows.
    attack.AddEvent(hit, ZombieTypes::ZombieMobile::DEAL_MELEE_DAMAGE);

    c->AddState("Idle", idle);
    c->AddState("Walk", walk);
    c->AddState("Attack", attack);
    c->AddState("Dead", DeathClip());
    c->AddAnyStateTransition("Dead").When(DIE);
    c->AddTransition("Idle", "Attack").When(IN_ATTACK);
    c->AddTransition("Idle", "Walk").When(IN_ALERT);
    c->AddTransition("Walk", "Attack").When(IN_ATTACK);
    // Both conditions must hold, so a walker rests only when it is in neither range. Testing the
    // alert flag alone would also match a walker whose attack flag is set while its alert flag is
    // off.
    c->AddTransition("Walk", "Idle").When(IN_ALERT, Mode::IfNot).When(IN_ATTACK, Mode::IfNot);
    c->AddTransition("Attack", "Walk").When(IN_ALERT);
    c->AddTransition("Attack", "Idle").When(IN_ALERT, Mode::IfNot).When(IN_ATTACK, Mode::IfNot);
    return c;
}

// A summoner never walks or strikes, so it has only Idle and Dead, and a single controller serves
// both kinds of tower.
std::shared_ptr<const engine::AnimatorController> SummonerController() {
    auto c = std::make_shared<engine::AnimatorController>("Summoner");
    AddParameters(*c);
    engine::AnimationClip idle = Clip("Idle", 2.0f, true);
    idle.AddTrack(Track("Body", Prop::LocalPosition, {{0.0f, Vec3(0.0f)}}));
    idle.AddTrack(Track("Body", Prop::LocalEulerAngles, {{0.0f, Vec3(0.0f)}}));
    // The ring makes one turn in 2 s. The middle key at 180 degrees fixes the way round, and 360
    // at the end looks the same as 0 at the start, so the loop does not show. The ring is a child
    // of Body, so the death clip tilts and sinks it along with the tower without a track for it.
    idle.AddTrack(Track("Body/Ring", Prop::LocalEulerAngles,
                        {{0.0f, Vec3(0.0f)}, {1.0f, Vec3(0.0f, 180.0f, 0.0f)}, {2.0f, Vec3(0.0f, 360.0f, 0.0f)}}));
    c->AddState("Idle", idle);
    c->AddState("Dead", DeathClip());
    c->AddAnyStateTransition("Dead").When(DIE);
    return c;
}

// A hit throws 10 particles and the capacity is 24, so two hits in quick succession fit in full,
// but a third within the same lifetime does not. The particles fade towards the enemy's own colour
// at zero alpha.
engine::ParticleEffect::Settings ImpactSettings(const Vec3& colour) {
    engine::ParticleEffect::Settings s;
    s.capacity = 24;
    s.duration = 0.05f;
    s.burst = 10;
    s.lifetime = {0.15f, 0.35f};
    s.speed = {2.0f, 5.0f};
    s.size = {0.06f, 0.14f};
    s.gravity = {0.0f, -8.0f, 0.0f};
    s.startColor = {1.0f, 0.9f, 0.5f, 1.0f};
    s.endColor = Rgba(colour, 0.0f);
    return s;
}

// Speed grows with the blast radius so that the burst looks as large as the volume it stands for:
// a radius of 2 gives 4 to 8 units per second. Lifetimes stay the same for every radius.
engine::ParticleEffect::Settings BlastSettings(float radius) {
    engine::ParticleEffect::Settings s;
    s.capacity = 48;
    s.duration = 0.1f;
    s.burst = 36;
    s.lifetime = {0.25f, 0.55f};
    s.speed = {radius * 2.0f, radius * 4.0f};
    s.size = {0.2f, 0.45f};
    s.shape = engine::ParticleEffect::Shape::Hemisphere;
    s.radius = 0.2f;
    s.startColor = {1.0f, 0.85f, 0.4f, 1.0f};
    s.endColor = {0.4f, 0.4f, 0.5f, 0.0f};
    s.drag = 0.6f;
    return s;
}

// What every enemy root carries; the behaviour comes before the health and the tracker so it sees the robot
// first and the tracker's count follows the reset.
struct Body {
    engine::GameObject& root;
    engine::GameObject& model;
};

// Expects a model with a node named "Body" directly under its root: the result of Find is used
// without a check, and the model must be instantiated before the search. Pinned enemies are the
// towers and turrets, the others are the walkers.
Body MakeBody(engine::GameObject& root, float radius, float height, bool pinned, const ModelLooks& looks) {
    root.SetTag("Zombie Agent");
    root.SetLayer(EnemyLayers::ENEMY);
    auto& rb = root.AddComponent<engine::Rigidbody>();
    rb.SetMass(pinned ? 50.0f : 3.0f);
    rb.SetUseGravity(false);
    rb.SetDrag(4.0f);
    // Walkers may still be moved across the floor but cannot tip, turn or rise through physics.
    // Gravity is off for both kinds, since neither may change height.
    rb.SetConstraints(pinned ? engine::RigidbodyConstraints::FreezeAll
                             : engine::RigidbodyConstraints::FreezeRotation |
                                   engine::RigidbodyConstraints::FreezePositionY);
    // A pinned enemy's capsule reaches down into the floor, its lower cap centred on the floor's top: a round
    // foot above the ground would wedge the robot, pressed against it by the crowd, down into the floor.
    const float bottom = pinned ? -radius : 0.0f;
    // A turret of radius 0.6 and height 1.3 gets bottom = -0.6, a capsule 1.9 long centred at
    // 0.35, which spans -0.6 to 1.3. A walker 1.2 high gets bottom = 0 and a centre at 0.6, so it
    // stands on the floor.
    root.AddComponent<engine::CapsuleCollider>(radius, height - bottom, engine::CapsuleCollider::Y_AXIS,
                                               Vec3(0.0f, (height + bottom) * 0.5f, 0.0f));
    looks.model->Instantiate(root, looks.materials);
    return {root, root.transform().Find("Body")->gameObject()};
}

// Call it after the behaviour has been added, as the order of components matters here. The impact
// effect gets a node of its own so that it plays at impactHeight above the root, and the health
// component keeps its address.
void AddHealthAndTracker(engine::GameObject& root, const EnemyTuning::Common& c, ZombieType type, float impactHeight) {
    engine::GameObject& impact = ModelKit::Node(root, "Impact", Vec3(0.0f, impactHeight, 0.0f));
    auto& effect = impact.AddComponent<engine::ParticleEffect>(ImpactSettings(c.colour));
    auto& health = root.AddComponent<ZombieHealth>();
    health.maxHealth = c.maxHealth;
    health.levelHealthIncrease = c.levelHealthIncrease;
    health.timeToFinishDeath = c.timeToFinishDeath;
    health.impactParticleSystem = &effect;
    root.AddComponent<EnemyTracker>().zombieType = type;
}

} // namespace

// The build functions capture by value, so the tuning figures, looks and controllers they use are
// copies or shared handles and outlive this constructor's locals. What they hold as plain pointers
// (templates, textures, materials, the quad mesh) is not kept alive by them.
EnemyTemplates::EnemyTemplates(engine::AssetStore& assets, const EnemyTuning& tuning,
                               const engine::Template& enemyBullet, const std::filesystem::path& modelDir)
    : tuning_(tuning) {
    const VisualKit visuals(assets);
    creeperController_ = WalkerController("Creeper", tuning.creeper.attackInterval);
    chaserController_ = WalkerController("Chaser", tuning.chaser.attackInterval);
    summonerController_ = SummonerController();

    const std::filesystem::path& dir = modelDir;
    // The listed node paths are those the code relies on later: "Body" and "Body/Ring" are driven
    // by the animations, and the spawn points are looked up when the guns are built. A new lookup
    // by name should be added to these lists too.
    const ModelLooks creeperLooks = ModelLooks::Load(assets, dir / ModelFiles::CREEPER, {"Body"});
    const ModelLooks chaserLooks = ModelLooks::Load(assets, dir / ModelFiles::CHASER, {"Body"});
    const ModelLooks creeperTower = ModelLooks::Load(assets, dir / ModelFiles::CREEPER_SUMMONER, {"Body", "Body/Ring"});
    const ModelLooks chaserTower = ModelLooks::Load(assets, dir / ModelFiles::CHASER_SUMMONER, {"Body", "Body/Ring"});
    const ModelLooks shooterLooks = ModelLooks::Load(assets, dir / ModelFiles::SHOOTER, {"Body", "Barrel/Spawn Point"});
    const ModelLooks missilerLooks =
        ModelLooks::Load(assets, dir / ModelFiles::MISSILER, {"Body", "Tube L/Spawn Point", "Tube R/Spawn Point"});
    const ModelLooks missileLooks = ModelLooks::Load(assets, dir / ModelFiles::MISSILE);

    // ---- walkers ----
    auto walker = [&](ZombieType type, const EnemyTuning::Walker& w, bool tall, const ModelLooks& looks,
                      std::shared_ptr<const engine::AnimatorController> controller) {
        return engine::Template{tall ? "Chaser" : "Creeper", true, [=](engine::GameObject& root) {
                                    const float radius = tall ? 0.35f : 0.45f;
                                    const float height = tall ? 1.8f : 1.2f;
                                    MakeBody(root, radius, height, false, looks);
                                    // The agent gets the same radius and height as the capsule, so
                                    // that paths are planned for the size the physics body really
                                    // has.
                                    auto& agent = root.AddComponent<engine::NavMeshAgent>();
                                    agent.SetSpeed(w.speed);
                                    agent.SetAcceleration(w.acceleration);
                                    agent.SetAngularSpeed(w.angularSpeed);
                                    agent.SetStoppingDistance(w.stoppingDistance);
                                    agent.SetRadius(radius);
                                    agent.SetHeight(height);
                                    root.AddComponent<engine::Animator>(controller);
                                    auto& mobile = root.AddComponent<ZombieTypes::ZombieMobile>();
                                    mobile.useNavMeshAgent = true;
                                    mobile.useAnimator = true;
                                    // Heights follow the body: the impact sits at 60% of it, 0.72
                                    // for a creeper and 1.08 for a chaser, and the health bar 0.4
                                    // above the top, at 1.6 and 2.2.
                                    AddHealthAndTracker(root, w.common, type, height * 0.6f);
                                    VisualKit::AddZombieHealthBar(root, height + 0.4f);
                                    visuals.AddZombieBlobShadow(root, radius * 2.6f);
                                }};
    };
    // The slot must equal the numeric value of the ZombieType, because the summoner code below
    // indexes enemies_ with the cast enumerator. Walkers are filled in first, ahead of the
    // summoners that refer to them.
    enemies_[0] = walker(ZombieType::Creeper, tuning.creeper, false, creeperLooks, creeperController_);
    enemies_[1] = walker(ZombieType::Chaser, tuning.chaser, true, chaserLooks, chaserController_);

    // ---- summoners: a tower crowned with a spinning ring, calling walkers up around it ----
    auto summoner = [&](ZombieType type, ZombieType summons, const EnemyTuning::Summoner& s, const ModelLooks& looks,
                        const char* name) {
        // Takes the address of the slot and not a copy, so a summoner calls up whatever walker
        // template that slot holds.
        const engine::Template* walkerTemplate = &enemies_[static_cast<std::size_t>(summons)];
        auto controller = summonerController_;
        return engine::Template{name, true, [=](engine::GameObject& root) {
                                    MakeBody(root, 0.6f, 2.1f, true, looks);
                                    auto& behaviour = root.AddComponent<ZombieTypes::ZombieSummoner>();
                                    behaviour.useAnimator = true;
                                    behaviour.spawnZombieType = summons;
                                    behaviour.zombiePrefab = walkerTemplate;
                                    behaviour.groupSpawnInterval = s.groupSpawnInterval;
                                    behaviour.individualSpawnInterval = s.individualSpawnInterval;
                                    for (int i = 0; i < s.spawnPoints; ++i) {
                                        // Spreads the points evenly on a circle: four points stand
                                        // at 0, 90, 180 and 270 degrees. With no spawn points the
                                        // loop is skipped, which also avoids a division by zero.
                                        const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(s.spawnPoints);
                                        const engine::Quat turn = engine::Math::Euler(0.0f, angle, 0.0f);
                                        // The point is placed 1.6 out and turned by the same
                                        // angle, so it faces away from the tower. The tower's
                                        // radius is 0.6, which leaves a creeper of radius 0.45 a
                                        // gap of 0.55.
                                        engine::GameObject& point = ModelKit::Node(root, "Spawn Point " + std::to_string(i),
                                                                                  turn * Vec3(0.0f, 0.0f, 1.6f), {0.0f, angle, 0.0f});
                                        behaviour.spawnPoints.push_back(&point.transform());
                                    }
                                    root.AddComponent<engine::Animator>(controller);
                                    root.AddComponent<SummonerSounds>();
                                    AddHealthAndTracker(root, s.common, type, 1.2f);
                                    VisualKit::AddZombieHealthBar(root, 2.5f);
                                    visuals.AddZombieBlobShadow(root, 1.6f);
                                }};
    };
    enemies_[2] =
        summoner(ZombieType::CreeperSummoner, ZombieType::Creeper, tuning.creeperSummoner, creeperTower, "Creeper Summoner");
    enemies_[3] =
        summoner(ZombieType::ChaserSummoner, ZombieType::Chaser, tuning.chaserSummoner, chaserTower, "Chaser Summoner");

    // ---- the missile ----
    const EnemyTuning::MissileTuning mt = tuning.missile;
    engine::Texture* targetDisc = TargetDisc(assets);
    missile_ = {"Missile", true, [=](engine::GameObject& root) {
                    root.SetLayer(EnemyLayers::ENEMY_PROJECTILE);
                    auto& rb = root.AddComponent<engine::Rigidbody>();
                    // A kinematic body is not pushed by forces or contacts, so its flight is left
                    // to the Missile component.
                    rb.SetIsKinematic(true);
                    rb.SetUseGravity(false);
                    root.AddComponent<engine::SphereCollider>(0.18f);
                    missileLooks.model->Instantiate(root, missileLooks.materials);
                    engine::GameObject& blast = ModelKit::Node(root, "Blast");
                    blast.SetTag("Zombie Missile");
                    blast.SetLayer(EnemyLayers::ENEMY_PROJECTILE);
                    auto& volume = blast.AddComponent<engine::SphereCollider>(mt.blastRadius);
                    volume.SetIsTrigger(true);
                    // The blast sphere starts disabled; otherwise a missile in flight would
                    // already touch everything within the blast radius. The small solid sphere on
                    // the root is what collides on the way. The Missile component receives this
                    // volume as impactRangeCollider.
                    volume.SetEnabled(false);
                    engine::GameObject& impact = ModelKit::Node(root, "Impact");
                    auto& effect = impact.AddComponent<engine::ParticleEffect>(BlastSettings(mt.blastRadius));

                    engine::GameObject& marker = ModelKit::Node(root, "Target Marker");
                    auto& markerRect = marker.AddComponent<engine::RectTransform>();
                    markerRect.SetSizeDelta({90.0f, 90.0f});
                    marker.AddComponent<engine::Canvas>().SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
                    // Ring and Fill use the same disc texture at the same size: the ring shows the
                    // whole target faintly at 0.45 alpha, while the stronger fill grows over it
                    // from an amount of 0.
                    engine::GameObject& ring = root.engine().CreateObject("Ring", &marker.transform());
                    ring.AddComponent<engine::RectTransform>().StretchToParent();
                    auto& ringImage = ring.AddComponent<engine::Image>();
                    ringImage.SetTexture(targetDisc);
                    ringImage.SetColor({1.0f, 0.2f, 0.15f, 0.45f});
                    engine::GameObject& fillObject = root.engine().CreateObject("Fill", &marker.transform());
                    fillObject.AddComponent<engine::RectTransform>().StretchToParent();
                    auto& fill = fillObject.AddComponent<engine::Image>();
                    fill.SetTexture(targetDisc);
                    fill.SetColor({1.0f, 0.25f, 0.1f, 0.85f});
                    // The disc fills from the bottom as the missile closes in.
                    fill.SetType(engine::Image::Type::Filled);
                    fill.SetFillMethod(engine::Image::FillMethod::Vertical);
                    fill.SetFillOrigin(engine::Image::FillOrigin::Bottom);
                    fill.SetFillAmount(0.0f);
                    marker.SetActive(false);

                    // Added last because its fields point at the parts made above. They all belong
                    // to this one missile, so instances share no marker, volume or effect.
                    auto& missile = root.AddComponent<Shootables::Missile>();
                    missile.isPlayerShootable = false;
                    missile.lifeTime = mt.lifeTime;
                    missile.shootForce = mt.shootForce;
                    missile.liftOffTime = mt.liftOffTime;
                    missile.impactRangeCollider = &volume;
                    missile.targetCanvas = &marker.transform();
                    missile.targetImage = &fill;
                    missile.impactParticleSystem = &effect;
                }};

    // ---- shooters: turrets that stand where they are placed ----
    const engine::Template* bullet = &enemyBullet;
    // The member's address is passed on, so every missiler fires from the one missile template set
    // up above.
    const engine::Template* missileTemplate = &missile_;
    auto shooter = [&](ZombieType type, const EnemyTuning::Shooter& t, const ModelLooks& looks, bool missiles) {
        return engine::Template{missiles ? "Missiler" : "Shooter", true, [=](engine::GameObject& root) {
                                    MakeBody(root, 0.6f, 1.3f, true, looks);
                                    // The barrels come with the model; each gets its gun, raised to the tuned
                                    // launch pitch for missiles.
                                    auto gun = [&](const char* name) {
                                        // The barrel is used without a null check, so the names
                                        // passed in below must exist in the turret's model, each
                                        // with a "Spawn Point" child.
                                        engine::Transform* barrel = root.transform().Find(name);
                                        // The spawn point is a child of the barrel, so tilting the
                                        // barrel also tilts the direction in which missiles leave.
                                        if (missiles) barrel->SetLocalEulerAngles(Vec3(-mt.launchPitch, 0.0f, 0.0f));
                                        // The Gun goes on the root, not on the barrel, so a
                                        // missiler's root carries two. Each gets the full poolSize
                                        // and fireDelay and not a share: a poolSize of 4 means 4
                                        // missiles per tube, 8 for the enemy.
                                        auto& g = root.AddComponent<Gun>();
                                        g.spawnPoint = barrel->Find("Spawn Point");
                                        g.shootablePrefab = missiles ? missileTemplate : bullet;
                                        g.shootablePoolSize = static_cast<float>(t.poolSize);
                                        g.fireDelay = t.fireDelay;
                                        // The source is looked up in the world the enemy is built
                                        // in, once per gun; both tubes of a missiler ask for the
                                        // same sound.
                                        g.audioSource = EventSound(
                                            root.engine(), missiles ? MISSILER_SHOT_SOUND : SHOOTER_SHOT_SOUND);
                                    };
                                    if (missiles) {
                                        gun("Tube L");
                                        gun("Tube R");
                                    } else {
                                        gun("Barrel");
                                    }
                                    root.AddComponent<LookAtTarget>().rotateSpeed = t.rotateSpeed;
                                    root.AddComponent<ZombieTypes::ZombieShooter>();
                                    AddHealthAndTracker(root, t.common, type, 0.8f);
                                    VisualKit::AddZombieHealthBar(root, 1.7f);
                                    visuals.AddZombieBlobShadow(root, 1.6f);
                                }};
    };
    enemies_[4] = shooter(ZombieType::Shooter, tuning.shooter, shooterLooks, false);
    enemies_[5] = shooter(ZombieType::Missiler, tuning.missiler, missilerLooks, true);

    // ---- blood: dark oil tinted by the type that spilt it ----
    const EnemyTuning::Common* commons[6] = {&tuning.creeper.common, &tuning.chaser.common,
                                             &tuning.creeperSummoner.common, &tuning.chaserSummoner.common,
                                             &tuning.shooter.common, &tuning.missiler.common};
    engine::Texture* splat = OilSplat(assets);
    for (int i = 0; i < 6; ++i) {
        engine::Material& m = assets.CreateMaterial("Blood " + std::to_string(i), engine::Material::Shader::Unlit,
                                                    engine::Material::Blend::AlphaBlend);
        // Darkens the colour to 35% and lifts it by 0.05: a channel of 1 becomes 0.40 and one of 0
        // becomes 0.05, so the oil keeps a hint of the enemy's hue and is never pure black.
        const Vec3 c = commons[i]->colour * 0.35f + Vec3(0.05f);
        m.SetMainColor(Vec4(c.r, c.g, c.b, 0.85f));
        m.SetDoubleSided(true);
        m.SetMainTexture(splat);
        bloodMaterials_.push_back(&m);
    }
    engine::Mesh* quad = assets.FindMesh("Blood Quad");
    // The geometry is filled in only when the mesh is new; a quad already in the store is shared
    // as it is.
    if (!quad) {
        quad = &assets.CreateMesh("Blood Quad");
        engine::Primitives::Quad(*quad);
    }
    // Every decal is built with the material of slot 0; the tints of the other types are held in
    // bloodMaterials_.
    engine::Material* firstBlood = bloodMaterials_[0];
    const float bloodSize = tuning.bloodSize;
    blood_ = {"Blood Decal", true, [=](engine::GameObject& root) {
                  // The root keeps a scale of 1, which the shrinking over its life relies on; the quad below it
                  // carries the size.
                  engine::GameObject& q = root.engine().CreateObject("Quad", &root.transform());
                  q.transform().SetLocalScale(Vec3(bloodSize, bloodSize, 1.0f));
                  q.AddComponent<engine::MeshRenderer>(quad, firstBlood);
                  root.AddComponent<BloodQuad>();
              }};

    // ---- the robot's ranges ----
    const float alert = tuning.alertRange;
    const float attack = tuning.attackRange;
    ranges_ = {"Zombie Ranges", true, [=](engine::GameObject& root) {
                   root.AddComponent<RangeFollower>();
                   // The tag also serves as the object's name. Each sphere needs its own child
                   // object because an object carries one tag, and the tag is what tells the alert
                   // range from the attack range. As triggers they report enemies without pushing
                   // them.
                   auto volume = [&](const char* tag, float radius) {
                       engine::GameObject& object = root.engine().CreateObject(tag, &root.transform());
                       object.SetTag(tag);
                       object.SetLayer(EnemyLayers::RANGES);
                       object.AddComponent<engine::SphereCollider>(radius).SetIsTrigger(true);
                   };
                   volume("Zombie Alert", alert);
                   volume("Zombie Attack", attack);
               }};
}

// Every type other than Chaser gets the creeper's controller, summoners and turrets included, so
// ask only for walkers. The reference is to a member and is valid as long as this object.
const std::shared_ptr<const engine::AnimatorController>& EnemyTemplates::walkerController(ZombieType type) const {
    return type == ZombieType::Chaser ? chaserController_ : creeperController_;
}

} // namespace content
