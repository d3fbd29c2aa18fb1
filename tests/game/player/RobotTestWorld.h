/*
 * Supplies the shared scene for the robot tests: a floor, camera, interface pieces, projectile
 * pools, and templates for the robot and its weapon chambers. The constructor builds the
 * surroundings, and MakeRobot then writes the saved loadout, instantiates a PlayerCreator to
 * assemble the robot, and adds a level manager if there is none yet. StartedRobot goes on to
 * simulate past the count-down. Templates and weapon records point back into the fixture's own
 * members, so the fixture must outlive whatever is built from them.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/levels/LevelManagerBase.h"
#include "game/player/Player.h"
#include "game/player/PlayerCreator.h"
#include "game/player/PlayerHealth.h"
#include "tests/game/weapons/WeaponTestTemplates.h"
#include "tests/game/weapons/WeaponTestWorld.h"

namespace player_test {

using weapons_test::ContactCounter;

/// A level that does nothing of its own and counts its game overs.
class TestLevel : public LevelManagerBase {
  public:
    // Tests compare this with 1 to prove that a death is reported once, even when more damage
    // follows.
    int gameOvers = 0;

  protected:
    void DoAwake() override {}
    void DoUpdate() override {}
    void DoVictory() override {}
    void DoEnemyDied(ZombieType) override {}
    void DoGameOver() override { ++gameOvers; }
};

/// Makes path "A/B/C" below parent, one object per name, and returns the last.
inline engine::Transform& MakePath(engine::Engine& world, engine::Transform& parent, std::string_view path) {
    // Each new object becomes the parent of the next, so the chain grows downwards from parent.
    engine::Transform* at = &parent;
    std::size_t start = 0;
    // For "A/B" the pieces start at 0 and 2, and the next start, 4, exceeds the length 3 and ends
    // the loop. Because of <=, an empty path still makes one object, with an empty name, and so
    // does a trailing slash.
    while (start <= path.size()) {
        // On the last name find returns npos, which min cuts down to the path length. Without
        // that, end + 1 would wrap to 0 and the loop would start over.
        const std::size_t end = std::min(path.find('/', start), path.size());
        at = &world.CreateObject(std::string(path.substr(start, end - start)), at).transform();
        start = end + 1;
    }
    return *at;
}

/// A world with a floor, a level manager, the level's interface pieces, a follow camera and a robot template
/// shaped like the game's: root tagged "Player" with its rigid body, animator, Player and PlayerHealth; a ball
/// tagged "Player Body"; the body bone at "Ball/Armature/B_Root/B_Body"; a disabled jump trigger.
class RobotTestWorld : public weapons_test::WeaponTestWorld {
  protected:
    // Members are initialised in the order they are declared, so the controller and projectile
    // templates exist before the robot template that is declared after them.
    std::shared_ptr<engine::AnimatorController> controller = MakeController();
    // Shared by the creator and by PlayerHealth, so a test can read the flash straight from this
    // object.
    engine::Material robotMaterial{"Robot"};
    // Owns the textures. The creator receives raw pointers, which stay valid even when the vector
    // grows, as each texture has its own allocation.
    std::vector<std::unique_ptr<engine::Texture>> skins;
    engine::Template bullet = weapons_test::BulletTemplate(true, 1.0f);
    engine::Template grenade = weapons_test::GrenadeTemplate();
    engine::Template blade = weapons_test::BladeTemplate();
    // Indexed by weapon value, then by side, with 0 for left and 1 for right. The constructor
    // fills it, and WeaponInfos hands out pointers to its elements.
    engine::Template chambers[3][2];
    engine::Template robotTemplate = MakeRobotTemplate();

    engine::GameObject* ground = nullptr;
    TestLevel* level = nullptr;
    engine::Transform* reticle = nullptr;
    engine::GameObject* mobileControls = nullptr;
    engine::Button* toggleButton = nullptr;
    engine::Button* jumpButton = nullptr;
    engine::Image* healthBar = nullptr;
    engine::Text* healthText = nullptr;
    engine::FollowCamera* followCamera = nullptr;
    engine::Transform* leftPool = nullptr;
    engine::Transform* rightPool = nullptr;

    RobotTestWorld() {
        // Seven skins with different fill values, from 0.0 for skin 0 to 0.6 for skin 6, so one
        // can be told from another.
        for (int i = 0; i < 7; ++i)
            skins.push_back(
                std::make_unique<engine::Texture>(2, 2, engine::Vec4(0.1f * i), "Skin " + std::to_string(i)));
        // The order must follow the WeaponName values, because the index is cast to that enum
        // below. Index 1, for instance, pairs "Grenade Launcher" with the enum value 1.
        const char* names[3] = {"Blaster", "Grenade Launcher", "Lit Sabre"};
        for (int w = 0; w < 3; ++w)
            for (int side = 0; side < 2; ++side)
                chambers[w][side] = MakeChamber(names[w], static_cast<WeaponName>(w), side == 0);

        ground = &MakeGround();
        engine::GameObject& cameraObject = world().CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.transform().SetPosition(engine::Vec3(8.0f, 12.0f, 0.0f));
        cameraObject.transform().LookAt(engine::Vec3(0.0f));
        cameraObject.AddComponent<engine::Camera>();
        followCamera = &cameraObject.AddComponent<engine::FollowCamera>();
        // Equals the camera's starting position, so the camera begins at its follow offset from
        // the origin.
        followCamera->SetFollowOffset(engine::Vec3(8.0f, 12.0f, 0.0f));

        reticle = &world().CreateObject("Reticle").transform();
        mobileControls = &world().CreateObject("Mobile Controls");
        // Starts hidden, so a test can tell that the controls were switched on later.
        mobileControls->SetActive(false);
        toggleButton = &world().CreateObject("Toggle Ball Button").AddComponent<engine::Button>();
        jumpButton = &world().CreateObject("Jump Button").AddComponent<engine::Button>();
        healthBar = &world().CreateObject("Health Bar").AddComponent<engine::Image>();
        healthText = &world().CreateObject("Health Text").AddComponent<engine::Text>();
        leftPool = &world().CreateObject("Left Pool").transform();
        rightPool = &world().CreateObject("Right Pool").transform();
    }

    static std::shared_ptr<engine::AnimatorController> MakeController() {
        auto c = std::make_shared<engine::AnimatorController>("Robot");
        // Starts as true (1.0), so the transition from Ball to Battle, which needs it false, holds
        // back until the robot leaves ball form.
        c->AddParameter("BallMode", engine::AnimatorParameterType::Bool, 1.0f);
        c->AddParameter("InputX", engine::AnimatorParameterType::Float);
        c->AddParameter("InputY", engine::AnimatorParameterType::Float);
        c->AddParameter("Walking", engine::AnimatorParameterType::Bool);
        c->AddParameter("IsJumping", engine::AnimatorParameterType::Bool);
        c->AddParameter("Death", engine::AnimatorParameterType::Trigger);
        c->AddState("Ball");
        c->AddState("Battle");
        c->AddState("Dead");
        c->AddTransition("Ball", "Battle").When("BallMode", engine::AnimatorConditionMode::IfNot);
        c->AddTransition("Battle", "Ball").When("BallMode", engine::AnimatorConditionMode::If);
        // Reaches Dead from either form by one trigger. No transition leads out of Dead by name,
        // so neither form is entered again from there.
        c->AddAnyStateTransition("Dead").When("Death");
        return c;
    }

    engine::Template MakeChamber(const std::string& weapon, WeaponName name, bool left) {
        const std::string chamberName = weapon + (left ? " Left Chamber" : " Right Chamber");
        // Taking the path from PlayerCreator keeps the template in step with the place where the
        // assembly expects the spawn point.
        const std::string path(PlayerCreator::SpawnPointPath(name, left));
        // The path is captured by value because the builder outlives this call. A reference to the
        // local string would dangle by the time the template is instantiated.
        return {chamberName, true, [this, path](engine::GameObject& root) {
                    engine::Transform& spawn = MakePath(world(), root.transform(), path);
                    spawn.SetLocalPosition(engine::Vec3(0.0f, 0.0f, 0.9f));
                }};
    }

    engine::Template MakeRobotTemplate() {
        // Capturing this ties the template to the fixture: the builder reaches the world, the
        // controller and the material through it on each use.
        return {"Robot", true, [this](engine::GameObject& root) {
                    root.SetTag("Player");
                    auto& body = root.AddComponent<engine::Rigidbody>();
                    body.SetMaxAngularVelocity(40.0f);
                    auto& animator = root.AddComponent<engine::Animator>(controller);
                    engine::GameObject& ball = world().CreateObject("Ball", &root.transform());
                    // The collider sits on this child while the rigid body sits on the root, so a
                    // contact can involve an object tagged "Player Body" rather than "Player".
                    ball.SetTag("Player Body");
                    ball.AddComponent<engine::SphereCollider>(0.5f);
                    engine::Transform& bone = MakePath(world(), ball.transform(), "Armature/B_Root/B_Body");
                    bone.SetLocalPosition(engine::Vec3(0.0f, 0.1f, 0.0f));
                    engine::GameObject& jump = world().CreateObject("Jump Trigger", &root.transform());
                    // Reaches 0.1 + 0.55 = 0.65 below the root, against 0.5 for the ball, so once
                    // enabled it meets the floor slightly before the ball does.
                    auto& trigger = jump.AddComponent<engine::SphereCollider>(0.55f, engine::Vec3(0.0f, -0.1f, 0.0f));
                    trigger.SetIsTrigger(true);
                    // Off until a jump is under way. A trigger enabled from the start would touch
                    // the floor at once.
                    trigger.SetEnabled(false);

                    auto& player = root.AddComponent<Player>();
                    // Player gets its references and tuning here, right after it is added. The
                    // tests' timings, such as a jump landing within 2 seconds, depend on these
                    // numbers.
                    player.animator = &animator;
                    player.normalMoveSpeed = 5.0f;
                    player.ballMoveSpeed = 8.0f;
                    player.jumpForce = 9.0f;
                    player.jumpCollider = &trigger;
                    player.reticleDistance = 3.0f;
                    player.gravity = 15.0f;
                    auto& health = root.AddComponent<PlayerHealth>();
                    // Melee, bullet and missile damage in that order. The three amounts differ, so
                    // a test notices if one kind is taken for another.
                    health.damageData = {10, 20, 30};
                    // Red at empty and green at full, so the bar's colour changes with the health
                    // fraction and a wrong fraction shows.
                    health.healthGradient = engine::Gradient(
                        {{engine::Vec3(1, 0, 0), 0.0f}, {engine::Vec3(0, 1, 0), 1.0f}}, {{1.0f, 0.0f}});
                    health.playerMaterial = &robotMaterial;
                    health.emissionPropertyName = "_Emission";
                    health.defaultEmission = 0.0f;
                    health.flashEmission = 2.0f;
                    // The flash test steps to 0.05 and then 0.11 seconds around this value, so
                    // changing it means changing those waits.
                    health.flashTime = 0.1f;
                }};
    }

    /// The weapon records of the assembly.
    std::vector<Weapon::WeaponInfo> WeaponInfos() {
        std::vector<Weapon::WeaponInfo> infos(3);
        // The arrays below run parallel to this one, and position w describes the weapon whose
        // enum value is w. A weapon inserted in one array must be inserted in all of them, and in
        // the chambers too.
        const engine::Template* projectiles[3] = {&bullet, &grenade, &blade};
        const Weapon::Type types[3] = {Weapon::Type::Gun, Weapon::Type::Gun, Weapon::Type::Sword};
        const int sizes[3] = {8, 4, 2};
        for (int w = 0; w < 3; ++w) {
            infos[w].weaponName = static_cast<WeaponName>(w);
            infos[w].type = types[w];
            // Points into the fixture's array instead of copying, so a returned record must not be
            // used after the test ends.
            infos[w].leftGunChamber = &chambers[w][0];
            infos[w].rightGunChamber = &chambers[w][1];
            infos[w].shootablePrefab = projectiles[w];
            infos[w].shootablePoolSize = sizes[w];
            infos[w].fireDelay = 1.0f;
        }
        return infos;
    }

    /// Builds the level manager (its count-down starts at once).
    TestLevel& MakeLevel(float countdown = 3.0f) {
        // Capturing countdown by reference works because the template is instantiated before this
        // function returns.
        engine::Template t{"Level Manager", true, [&](engine::GameObject& root) {
                               root.SetTag("Level Manager");
                               root.AddComponent<TestLevel>().countdownTime = countdown;
                           }};
        // Once this is set, MakeRobot keeps the existing level. Call MakeLevel first to get
        // another count-down, but StartedRobot still waits a fixed 3.2 seconds.
        level = world().Instantiate(t).GetComponent<TestLevel>();
        return *level;
    }

    /// Runs the assembly for the saved loadout and skin, then the level manager, as a level scene does; returns
    /// the robot's controller. The robot has not had its first frame yet.
    Player& MakeRobot(WeaponName left = WeaponName::Blaster, WeaponName right = WeaponName::Blaster, int skin = 0,
                      std::vector<Weapon::WeaponInfo> infos = {}) {
        // The saved choice must be in place before the creator is instantiated, since the robot is
        // assembled from it.
        playerData->data().leftWeaponName = left;
        playerData->data().rightWeaponName = right;
        playerData->data().playerTextureIndex = skin;
        // An empty list means the standard three weapons, so passing one cannot produce a robot
        // without weapon records.
        if (infos.empty()) infos = WeaponInfos();
        // Filled in by the builder below, which gives this function access to the creator after
        // Instantiate.
        PlayerCreator* creator = nullptr;
        engine::Template t{"Player Creator", true, [&](engine::GameObject& root) {
                               creator = &root.AddComponent<PlayerCreator>();
                               creator->playerPrefab = &robotTemplate;
                               // The height equals the ball's radius of 0.5, so the ball's lowest
                               // point starts at height 0.
                               creator->startPosition = engine::Vec3(0.0f, 0.5f, 0.0f);
                               creator->playerMaterial = &robotMaterial;
                               for (auto& s : skins) creator->playerTextures.push_back(s.get());
                               creator->reticleTransform = reticle;
                               creator->mobileControls = mobileControls;
                               creator->toggleBallButton = toggleButton;
                               creator->jumpButton = jumpButton;
                               creator->healthBarImage = healthBar;
                               creator->healthText = healthText;
                               creator->weaponsInfos = infos;
                               creator->leftBulletPool = leftPool;
                               creator->rightBulletPool = rightPool;
                               creator->camera = followCamera;
                           }};
        world().Instantiate(t);
        // The robot can be read at once, because the assembly is finished when Instantiate
        // returns.
        creatorRobot = creator->robot();
        // Comes after the robot, so the robot already exists when the count-down begins. A level
        // made earlier by the test is reused.
        if (!level) MakeLevel();
        return *creatorRobot->GetComponent<Player>();
    }

    /// Builds the robot and plays through the 3-second count-down.
    Player& StartedRobot(WeaponName left = WeaponName::Blaster, WeaponName right = WeaponName::Blaster) {
        Player& player = MakeRobot(left, right);
        // Passes the 3-second mark by 0.2, which leaves room for the start signal and the first
        // frames of battle form.
        tw.Simulate(3.2f);
        // Drops the sounds of the start, so a test hears just what it causes itself.
        SilenceAll();
        return player;
    }

    engine::GameObject* creatorRobot = nullptr;
    // Expects the component on the same object as Player, as in the robot template. The pointer is
    // dereferenced without a check.
    engine::Rigidbody& Body(Player& p) { return *p.GetComponent<engine::Rigidbody>(); }
    PlayerHealth& Health(Player& p) { return *p.GetComponent<PlayerHealth>(); }
    engine::ScriptedInput& Script() { return input.scripted(); }
};

} // namespace player_test
