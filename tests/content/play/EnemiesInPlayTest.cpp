// The real enemy pools of the real levels, the way waves and re-used enemies meet them.
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/ZombieHealth.h"
#include "game/levels/BloodQuad.h"
#include "game/levels/EnemyTracker.h"
#include "game/levels/SurvivalLevelManager.h"
#include "game/levels/SurvivalSpawner.h"
#include "tests/content/play/RealLevelFixture.h"

namespace voltrun {
namespace {

using EnemiesInPlayTest = RealLevelTest;

// Takes an enemy of a kind out of its pool and lets it into the arena at a place.
engine::GameObject* Spawn(LevelManagerBase& level, ZombieType kind, const engine::Vec3& at) {
    engine::GameObject* enemy = level.TrySpawnEnemy(kind);
    if (!enemy) return nullptr;
    enemy->transform().SetPosition(at);
    enemy->SetActive(true);
    if (auto* base = enemy->GetComponent<ZombieBase>()) base->StartGame();
    return enemy;
}

void Kill(engine::GameObject& enemy) {
    ZombieHealth& health = *enemy.GetComponent<ZombieHealth>();
    health.currHealth = 1.0f;
    health.TakeDamage(ZombieHealth::DamageType::Bullet);
}

// Living (not dying) enemies of a kind in the arena.
int Living(engine::Engine& world, ZombieType kind) {
    std::vector<EnemyTracker*> trackers;
    world.FindComponents(trackers);
    int n = 0;
    for (EnemyTracker* t : trackers) {
        const auto* health = t->gameObject().GetComponent<ZombieHealth>();
        if (t->zombieType == kind && t->gameObject().activeInHierarchy() && health && health->isAlive) ++n;
    }
    return n;
}

// Survival level 2 sends a group of three missile launchers at wave 6. The wave before left the pool with one
// idle launcher at its head and one still playing its death behind it: the group still comes out whole.
TEST_F(EnemiesInPlayTest, AWaveSendsTheTablesCountWhileAnEnemyOfItsKindIsDying) {
    StartLevel("survival:2");
    PastCountdown();
    auto* survival = dynamic_cast<SurvivalLevelManager*>(level);
    ASSERT_NE(survival, nullptr);
    ASSERT_NE(survival->survivalSpawner, nullptr);
    level->maxSpawnableEnemies = 1000; // the cap is not what this is about
    ZombiePoolData* pool = nullptr;
    for (ZombiePoolData& p : level->zombiePoolData)
        if (p.zombieType == ZombieType::Missiler) pool = &p;
    ASSERT_NE(pool, nullptr);

    // Every launcher but one out in the arena; the first of them is destroyed and is still dying.
    std::vector<engine::GameObject*> out;
    while (pool->instantiatedZombies.Count() > 1)
        out.push_back(Spawn(*level, ZombieType::Missiler, engine::Vec3(-8.0f + 2.0f * out.size(), 0.0f, -9.0f)));
    ASSERT_GE(out.size(), 2u);
    Kill(*out.front());
    ASSERT_TRUE(out.front()->activeSelf()) << "still dying";
    ASSERT_EQ(pool->instantiatedZombies.Count(), 2u);
    const int before = Living(world(), ZombieType::Missiler);

    survival->survivalSpawner->SpawnNextWave(6);
    EXPECT_EQ(Living(world(), ZombieType::Missiler) - before, 3) << "the group of three came out short";
}

// Classic level 2 raises every enemy's full health by the level's increase; a pooled enemy that has been
// destroyed and sent again is as tough as one sent for the first time.
TEST_F(EnemiesInPlayTest, AReusedClassicEnemyHasTheSameFullHealthAsANewOne) {
    StartLevel("classic:2:0");
    PastCountdown();
    level->maxSpawnableEnemies = 1000;
    RobotHealth().currHealth = 1000000; // the level must not end while enemies come and go
    for (ZombieType kind : {ZombieType::Creeper, ZombieType::Shooter}) {
        SCOPED_TRACE(static_cast<int>(kind));
        engine::GameObject* first = Spawn(*level, kind, engine::Vec3(6.0f, 0.0f, -6.0f));
        ASSERT_NE(first, nullptr);
        const int fullHealth = first->GetComponent<ZombieHealth>()->maxHealth;
        engine::GameObject* fresh = Spawn(*level, kind, engine::Vec3(-6.0f, 0.0f, -6.0f));
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->GetComponent<ZombieHealth>()->maxHealth, fullHealth);

        for (int round = 0; round < 3; ++round) {
            Kill(*first);
            ASSERT_TRUE(tw.StepUntil([&] { return !first->activeSelf(); }, 5.0f));
            // Taken until this one comes round again.
            engine::GameObject* again = nullptr;
            std::vector<engine::GameObject*> others;
            for (int tries = 0; again != first && tries < 200; ++tries) {
                again = Spawn(*level, kind, engine::Vec3(6.0f, 0.0f, -6.0f));
                if (!again)
                    tw.Step(); // the pool grows by one enemy a frame
                else if (again != first)
                    others.push_back(again);
            }
            ASSERT_EQ(again, first);
            const ZombieHealth& health = *first->GetComponent<ZombieHealth>();
            EXPECT_EQ(health.maxHealth, fullHealth) << "after " << round + 1 << " returns";
            EXPECT_FLOAT_EQ(health.currHealth, static_cast<float>(fullHealth));
            for (engine::GameObject* o : others) o->SetActive(false);
        }
    }
}

// A destroyed enemy leaves a decal in its own kind's colour, lying flat and turned as the enemy was.
TEST_F(EnemiesInPlayTest, ADecalHasItsKindsColourAndItsEnemysHeading) {
    StartLevel("survival:1");
    PastCountdown();
    RobotHealth().currHealth = 1000000;
    level->maxSpawnableEnemies = 1000;
    const std::vector<engine::Material*>& materials = level->bloodPoolData.bloodMaterials;
    ASSERT_EQ(materials.size(), 6u);
    for (std::size_t a = 0; a < materials.size(); ++a)
        for (std::size_t b = a + 1; b < materials.size(); ++b)
            EXPECT_NE(materials[a]->inputs().color, materials[b]->inputs().color) << "kinds " << a << " and " << b;

    float heading = 20.0f;
    for (ZombieType kind : {ZombieType::Chaser, ZombieType::Shooter, ZombieType::Missiler, ZombieType::Creeper}) {
        SCOPED_TRACE(static_cast<int>(kind));
        engine::GameObject* enemy = Spawn(*level, kind, engine::Vec3(5.0f, 0.0f, -7.0f));
        ASSERT_NE(enemy, nullptr);
        tw.Step();
        enemy->transform().SetEulerAngles(engine::Vec3(0.0f, heading, 0.0f));
        BloodQuad* decal = level->bloodPoolData.bloodQuads.Peek();
        ASSERT_NE(decal, nullptr);
        Kill(*enemy);
        ASSERT_FALSE(level->bloodPoolData.bloodQuads.Contains(decal)) << "no decal was laid";
        auto* drawn = decal->gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->material(), materials[static_cast<std::size_t>(kind)]);
        const engine::Vec3 euler = decal->transform().eulerAngles();
        EXPECT_NEAR(euler.x, 90.0f, 0.5f);
        EXPECT_NEAR(euler.y, heading, 0.5f);
        EXPECT_NEAR(euler.z, 0.0f, 0.5f);
        heading += 70.0f;
    }
}

} // namespace
} // namespace voltrun
