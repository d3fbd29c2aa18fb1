#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/enemies/EnemyLayers.h"
#include "content/enemies/EnemyTemplates.h"
#include "content/models/ModelFiles.h"
#include "content/weapons/WeaponTemplates.h"
#include "engine/anim/AnimationModule.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/input/InputModule.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/AssetStore.h"
#include "game/enemies/ZombieBase.h"
#include "game/enemies/ZombieHealth.h"
#include "game/levels/LevelManagerBase.h"
#include "game/player/PlayerHealth.h"
#include "game/progress/PlayerData.h"
#include "game/shell/GameManager.h"
#include "game/shell/LoadingScreen.h"
#include "tests/support/TestWorld.h"

namespace enemies_test {

/// A mode that only records the deaths it is told of; it never wins by itself.
class RecordingLevel : public LevelManagerBase {
public:
    std::vector<ZombieType> deaths;
    int Alive() const { return currZombiesSpawned; }

protected:
    void DoAwake() override {}
    void DoUpdate() override {}
    void DoVictory() override {}
    void DoEnemyDied(ZombieType zombieType) override { deaths.push_back(zombieType); }
    void DoGameOver() override {}
};

/// Progress tables with known damage: Blaster 10 then 20, GrenadeLauncher 40 then 50, LitSabre 25 then 35.
inline PlayerDataConfig EnemyTestConfig() {
    PlayerDataConfig config;
    config.debugMode = true;
    config.weaponData = {
        {WeaponName::Blaster, {0.25f, 0.2f}, {10, 20}},
        {WeaponName::GrenadeLauncher, {0.5f, 0.4f}, {40, 50}},
        {WeaponName::LitSabre, {0.4f, 0.3f}, {25, 35}},
    };
    config.healthUpgradeValues = {100, 150};
    config.skinsUnlocked = {1, 0, 0, 0, 0, 0, 0};
    config.skinUnlockPrices = {0, 1, 1, 1, 1, 1, 1};
    config.numClassicLevels = 6;
    config.numLevelVariants = 9;
    config.nextClassicLevelUnlockIndex = 7;
    config.demoLevels = {1, 1, 1, 1, 1, 1};
    config.numSurvivalLevels = 4;
    config.baseXP = 10000;
    return config;
}

/// Enemy tuning with short, round numbers for the tests.
inline content::EnemyTuning EnemyTestTuning() {
    content::EnemyTuning t;
    t.alertRange = 5.0f;
    t.attackRange = 1.6f;
    t.creeper.common = {100, 12.5f, 1.0f, {0.3f, 0.8f, 0.3f}};
    t.creeper.speed = 3.0f;
    t.creeper.attackInterval = 1.0f;
    t.chaser.common = {60, 0.0f, 1.0f, {0.9f, 0.2f, 0.2f}};
    t.creeperSummoner.common = {200, 0.0f, 1.0f, {0.3f, 0.6f, 0.3f}};
    t.creeperSummoner.groupSpawnInterval = 2.0f;
    t.creeperSummoner.individualSpawnInterval = 0.5f;
    t.creeperSummoner.spawnPoints = 3;
    t.shooter.common = {150, 0.0f, 1.0f, {0.9f, 0.6f, 0.1f}};
    t.shooter.fireDelay = 0.5f;
    t.shooter.poolSize = 6;
    t.shooter.rotateSpeed = 6.0f;
    t.missiler.common = {150, 0.0f, 1.0f, {0.2f, 0.4f, 0.9f}};
    t.missiler.fireDelay = 10.0f;
    t.missile.liftOffTime = 0.5f;
    t.missile.shootForce = 8.0f;
    t.missile.blastRadius = 1.5f;
    return t;
}

/// A headless level world: physics, navigation and animation, the game and progress managers, a floor that the
/// navigation mesh is built from, a robot stand-in (tag "Player", body "Player Body", a PlayerHealth), the
/// robot's ranges, the real enemy templates, and a level manager whose pools hold them.
class EnemyTestWorld : public ::testing::Test {
protected:
    engine::InputModule input;
    engine::PhysicsWorld physics;
    engine::NavWorld nav;
    engine::AnimationModule animation;
    voltrun::TestWorld tw;

    engine::AssetStore assets;
    engine::Material housing{"Housing"};
    std::unique_ptr<content::WeaponTemplates> weapons;
    std::unique_ptr<content::EnemyTemplates> enemies;
    GameManager* gm = nullptr;
    PlayerData* playerData = nullptr;
    engine::GameObject* robot = nullptr;
    PlayerHealth* health = nullptr;
    /// The level manager made by MakeLevel (a RecordingLevel), or null.
    RecordingLevel* level = nullptr;
    /// The classic variant MakeLevel loads.
    int variantIndex = 0;
    /// The level manager made last, of any type.
    LevelManagerBase* manager = nullptr;

    EnemyTestWorld() {
        world().AddModule(&input);
        world().AddModule(&physics);
        world().AddModule(&nav);
        world().AddModule(&animation);
        content::EnemyLayers::Configure(physics);
        for (int i = 1; i < 8; ++i) world().scenes().Register(i, "Scene " + std::to_string(i), [](engine::Engine&) {});
        gm = &world().CreateObject("Game Manager").AddComponent<GameManager>();
        for (int i = 0; i < 6; ++i) gm->levelData.push_back({i, 2 + i, 2 + i});
        playerData = &world().CreateObject("Player Data").AddComponent<PlayerData>(EnemyTestConfig());
        LoadingScreen::onInitialize.Raise();
        weapons = std::make_unique<content::WeaponTemplates>(assets, content::WeaponTuning{}, &housing, ModelDir());
    }

    engine::Engine& world() { return tw.world(); }
    engine::LogCapture& log() { return tw.log(); }
    /// The game's own models.
    static std::filesystem::path ModelDir() { return content::ModelFiles::Folder(engine::Paths::GameDataDir()); }

    /// Loads the level scene of a level (the managers survive), then builds the floor, the robot at robotAt, the
    /// ranges and a level manager with one pool per type (poolAmount each) and a blood pool. The count-down is
    /// countdown seconds.
    void MakeLevel(LevelType type = LevelType::Classic, int levelIndex = 0, int cap = 20, int poolAmount = 4,
                   float countdown = 0.5f, const engine::Vec3& robotAt = engine::Vec3(0.0f, 0.5f, 0.0f),
                   content::EnemyTuning tuning = EnemyTestTuning()) {
        level = &MakeLevelOf<RecordingLevel>(type, levelIndex, cap, poolAmount, countdown, robotAt, tuning);
    }

    /// The same with a level manager of type L, set up further by configure before its creation step.
    template <class L>
    L& MakeLevelOf(LevelType type, int levelIndex, int cap, int poolAmount, float countdown,
                   const engine::Vec3& robotAt, content::EnemyTuning tuning = EnemyTestTuning(),
                   std::function<void(L&)> configure = {}) {
        gm->LoadLevel(type, levelIndex, variantIndex);
        tw.Step();
        enemies = std::make_unique<content::EnemyTemplates>(assets, tuning, weapons->enemyBullet(), ModelDir());

        engine::GameObject& floor = world().CreateObject("Floor");
        floor.SetTag("Ground");
        floor.transform().SetPosition(engine::Vec3(0.0f, -0.5f, 0.0f));
        floor.AddComponent<engine::BoxCollider>(engine::Vec3(40.0f, 1.0f, 40.0f));
        floor.AddComponent<engine::NavMeshSource>(engine::Vec3(0.0f), engine::Vec3(40.0f, 1.0f, 40.0f));

        robot = &world().CreateObject("Robot");
        robot->SetTag("Player");
        robot->transform().SetPosition(robotAt);
        auto& body = robot->AddComponent<engine::Rigidbody>();
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
        engine::GameObject& ball = world().CreateObject("Ball", &robot->transform());
        ball.SetTag("Player Body");
        ball.AddComponent<engine::SphereCollider>(0.5f);
        health = &robot->AddComponent<PlayerHealth>();
        health->damageData = {10, 20, 30};
        world().Instantiate(enemies->ranges());

        const content::EnemyTemplates* templates = enemies.get();
        engine::Template essentials{"Level", true, [&, templates](engine::GameObject& root) {
                                        root.SetTag(std::string(LevelManagerBase::TAG));
                                        auto& lm = root.AddComponent<L>();
                                        lm.maxSpawnableEnemies = cap;
                                        lm.countdownTime = countdown;
                                        lm.zombiePoolParent = &world().CreateObject("Zombie Pool", &root.transform()).transform();
                                        engine::GameObject& bloodParent = world().CreateObject("Blood Pool", &root.transform());
                                        bloodParent.SetActive(false);
                                        for (int t = 0; t < 6; ++t) {
                                            ZombiePoolData pool;
                                            pool.zombieType = static_cast<ZombieType>(t);
                                            pool.zombiePrefab = &templates->Enemy(pool.zombieType);
                                            pool.poolAmount = poolAmount;
                                            pool.additionalPoolAmount = 2;
                                            lm.zombiePoolData.push_back(std::move(pool));
                                        }
                                        lm.bloodPoolData.maxAmount = 8;
                                        lm.bloodPoolData.minPoolAmount = 2;
                                        lm.bloodPoolData.lifeTime = 4.0f;
                                        lm.bloodPoolData.bloodPrefab = &templates->bloodDecal();
                                        lm.bloodPoolData.bloodPoolParent = &bloodParent.transform();
                                        lm.bloodPoolData.bloodMaterials = templates->bloodMaterials();
                                        if (configure) configure(lm);
                                    }};
        L* made = world().Instantiate(essentials).GetComponent<L>();
        manager = made;
        return *made;
    }

    /// Takes an enemy of the type from the pools, places it at position facing +Z and activates it.
    engine::GameObject& Spawn(ZombieType type, const engine::Vec3& position) {
        engine::GameObject* zombie = manager->TrySpawnEnemy(type);
        EXPECT_NE(zombie, nullptr);
        zombie->transform().SetPositionAndRotation(position, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        zombie->SetActive(true);
        return *zombie;
    }

    /// Runs until the count-down is over and the enemies placed so far are alive.
    void Start() {
        while (manager->IsCountingDown()) tw.Step();
    }

    /// Moves the robot stand-in (a kinematic body) to a point.
    void MoveRobot(const engine::Vec3& position) { robot->transform().SetPosition(position); }

    /// Flat distance between two objects.
    static float Distance(const engine::GameObject& a, const engine::GameObject& b) {
        engine::Vec3 d = a.transform().position() - b.transform().position();
        d.y = 0.0f;
        return engine::Math::Magnitude(d);
    }
};

} // namespace enemies_test
