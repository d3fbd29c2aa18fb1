/*
 * Checks how enemies lose health, die and return to their pool, using the level world of
 * EnemyTestWorld. Each test builds a level with MakeLevel, takes an enemy out of the pools with
 * Spawn, and then hurts it either through a real trigger contact (Hit) or by calling TakeDamage
 * directly. Weapon upgrades must be set before MakeLevel to count, as the level's enemies keep the
 * damage values they were made with. The robot is placed at z = -20, far beyond the alert range of
 * 5, so that it stays out of the enemies' way.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/enemies/ZombieBase.h"
#include "game/enemies/ZombieHealth.h"
#include "game/levels/BloodQuad.h"
#include "tests/game/enemies/EnemyTestWorld.h"

namespace {

using enemies_test::EnemyTestWorld;

class ZombieHealthTest : public EnemyTestWorld {
protected:
    // A projectile stand-in: a kinematic trigger with the tag, parked far away until it is swung into an enemy.
    engine::GameObject& Projectile(const std::string& tag) {
        engine::GameObject& p = world().CreateObject(tag);
        p.SetTag(tag);
        p.transform().SetPosition(engine::Vec3(0.0f, 0.5f, -30.0f));
        auto& rb = p.AddComponent<engine::Rigidbody>();
        // Kinematic and without gravity, the body stays where SetPosition puts it, so contacts
        // happen only when Hit moves it.
        rb.SetIsKinematic(true);
        rb.SetUseGravity(false);
        p.AddComponent<engine::SphereCollider>(0.3f).SetIsTrigger(true);
        return p;
    }
    // One contact: into the enemy for a physics step, then out again.
    void Hit(engine::GameObject& projectile, engine::GameObject& enemy) {
        // Aims 0.6 above the enemy's origin, which lies at floor height, so the sphere meets the
        // body and not just the feet. Moving it away afterwards ends the contact, so the next call
        // counts as a new one.
        projectile.transform().SetPosition(enemy.transform().position() + engine::Vec3(0.0f, 0.6f, 0.0f));
        tw.Simulate(0.05f);
        projectile.transform().SetPosition(engine::Vec3(0.0f, 0.5f, -30.0f));
        tw.Simulate(0.05f);
    }
};

TEST_F(ZombieHealthTest, EachProjectileKindTakesThePlayersUpgradedDamage) {
    struct Case {
        const char* tag;
        int damageStep;
        float expected;
    };
    // The expected values are those of EnemyTestConfig: damageStep 0 or 1 picks 10 or 20 for the
    // Blaster, 40 or 50 for the GrenadeLauncher and 25 or 35 for the LitSabre. The enemies' own
    // projectiles must take nothing, even at the higher step.
    for (const Case& c : {Case{"Bullet", 0, 10.0f}, Case{"Bullet", 1, 20.0f}, Case{"Grenade", 0, 40.0f},
                          Case{"Grenade", 1, 50.0f}, Case{"Light Sabre", 0, 25.0f}, Case{"Light Sabre", 1, 35.0f},
                          Case{"Zombie Bullet", 1, 0.0f}, Case{"Zombie Missile", 1, 0.0f}}) {
        SCOPED_TRACE(c.tag);
        // Set on all weapons before the level is made, because later changes do not reach its
        // enemies. A survival level keeps the creeper's maximum at 100, so the loss can be read
        // off directly.
        for (WeaponUpgradeData& w : *playerData->data().weaponUpgradeData) w.damageIndex = c.damageStep;
        MakeLevel(LevelType::Survival, 0, 20, 1, 0.0f, engine::Vec3(0.0f, 0.5f, -20.0f));
        engine::GameObject& creeper = Spawn(ZombieType::Creeper, engine::Vec3(5.0f, 0.0f, 5.0f));
        ZombieHealth& zh = *creeper.GetComponent<ZombieHealth>();
        Hit(Projectile(c.tag), creeper);
        EXPECT_FLOAT_EQ(zh.currHealth, 100.0f - c.expected);
    }
}

TEST_F(ZombieHealthTest, UpgradesBoughtDuringALevelDoNotChangeItsEnemies) {
    MakeLevel(LevelType::Survival, 0, 20, 1, 0.0f, engine::Vec3(0.0f, 0.5f, -20.0f));
    (*playerData->data().weaponUpgradeData)[0].damageIndex = 1;
    // The index was raised after MakeLevel had filled the pools, so the hit still takes 10 and
    // leaves 90. The upgraded value would leave 80.
    engine::GameObject& creeper = Spawn(ZombieType::Creeper, engine::Vec3(5.0f, 0.0f, 5.0f));
    Hit(Projectile("Bullet"), creeper);
    EXPECT_FLOAT_EQ(creeper.GetComponent<ZombieHealth>()->currHealth, 90.0f);
}

TEST_F(ZombieHealthTest, ClassicLevelsRaiseTheTemplateMaximumOnceAtEveryEnable) {
    struct Case {
        LevelType type;
        int levelIndex;
        int atPool, atFirstSpawn, atSecondSpawn;
    };
    // levelHealthIncrease 12.5 on a creeper of 100: a pooled enemy that comes back is as tough as a new one.
    for (const Case& c : {Case{LevelType::Classic, 2, 125, 125, 125}, Case{LevelType::Classic, 0, 100, 100, 100},
                          Case{LevelType::Survival, 2, 100, 100, 100}}) {
        MakeLevel(c.type, c.levelIndex, 20, 1, 0.0f, engine::Vec3(0.0f, 0.5f, -20.0f));
        // Peek looks at the pooled enemy without taking it, which shows that the raise is already
        // in place before the first spawn.
        engine::GameObject* pooled = level->zombiePoolData[0].instantiatedZombies.Peek();
        ASSERT_NE(pooled, nullptr);
        EXPECT_EQ(pooled->GetComponent<ZombieHealth>()->maxHealth, c.atPool);
        engine::GameObject& creeper = Spawn(ZombieType::Creeper, engine::Vec3(5.0f, 0.0f, 5.0f));
        ZombieHealth& zh = *creeper.GetComponent<ZombieHealth>();
        EXPECT_EQ(zh.maxHealth, c.atFirstSpawn);
        EXPECT_FLOAT_EQ(zh.currHealth, static_cast<float>(c.atFirstSpawn));
        // Stands in for a trip through the pool. The raise has to start from the template's
        // maximum again: added to the current one, it would give 150 here instead of 125.
        creeper.SetActive(false);
        creeper.SetActive(true);
        EXPECT_EQ(zh.maxHealth, c.atSecondSpawn);
    }
}

TEST_F(ZombieHealthTest, ADeathIsCountedOnceLaysBloodAndGoesBackToThePool) {
    MakeLevel(LevelType::Classic, 0, 20, 2, 0.0f, engine::Vec3(0.0f, 0.5f, -20.0f));
    engine::GameObject& creeper = Spawn(ZombieType::Creeper, engine::Vec3(4.0f, 0.0f, 6.0f));
    creeper.transform().SetEulerAngles(engine::Vec3(0.0f, 30.0f, 0.0f));
    Start();
    ZombieHealth& zh = *creeper.GetComponent<ZombieHealth>();
    // Both counts are taken after the spawn, when the creeper has already left its queue, so its
    // return shows as exactly one more and the blood it lays as one less.
    const std::size_t idleBefore = level->zombiePoolData[0].instantiatedZombies.Count();
    const std::size_t bloodBefore = level->bloodPoolData.instantiatedBloods.Count();
    // The creeper goes from 100 to 60 to 20 with two grenades, then to 10 and 0 with two bullets.
    zh.TakeDamage(ZombieHealth::DamageType::Grenade);
    zh.TakeDamage(ZombieHealth::DamageType::Grenade);
    EXPECT_FLOAT_EQ(zh.currHealth, 20.0f);
    zh.TakeDamage(ZombieHealth::DamageType::Bullet);
    zh.TakeDamage(ZombieHealth::DamageType::Bullet); // exactly zero kills
    EXPECT_FLOAT_EQ(zh.currHealth, 0.0f);
    EXPECT_FALSE(zh.isAlive);
    zh.TakeDamage(ZombieHealth::DamageType::Grenade); // ignored: dead
    EXPECT_FLOAT_EQ(zh.currHealth, 0.0f);

    // TakeDamage was called once more after the fatal hit, so a single entry shows that a dead
    // enemy is not reported again.
    EXPECT_EQ(level->deaths.size(), 1u);
    EXPECT_EQ(level->TotalZombiesScrapped(), 1);
    EXPECT_EQ(level->Alive(), 0);
    EXPECT_EQ(level->zombiePoolData[0].instantiatedZombies.Count(), idleBefore + 1);
    EXPECT_TRUE(creeper.activeSelf()); // back in the queue while its death plays
    EXPECT_EQ(level->bloodPoolData.instantiatedBloods.Count(), bloodBefore - 1);

    std::vector<BloodQuad*> decals;
    world().FindComponents(decals);
    ASSERT_EQ(decals.size(), 1u); // only the one laid is live (the others sit under an inactive parent)
    const engine::Transform& decal = decals[0]->transform();
    EXPECT_NEAR(decal.position().x, 4.0f, 1e-3f);
    EXPECT_NEAR(decal.position().z, 6.0f, 1e-3f);
    // The height is checked as a range because it is not one fixed value, whereas x, z and the
    // turn about Y must match the enemy's.
    EXPECT_GE(decal.position().y, 0.01f);
    EXPECT_LE(decal.position().y, 0.035f);
    EXPECT_NEAR(decal.eulerAngles().y, 30.0f, 0.1f);

    // Runs just past the one second the death takes. Only then is the object switched off, though
    // it has been back in the queue since the fatal hit.
    tw.Simulate(1.05f); // timeToFinishDeath 1
    EXPECT_FALSE(creeper.activeSelf());
}

TEST_F(ZombieHealthTest, OverkillLeavesANegativeShare) {
    MakeLevel(LevelType::Survival, 0, 20, 1, 0.0f, engine::Vec3(0.0f, 0.5f, -20.0f));
    engine::GameObject& chaser = Spawn(ZombieType::Chaser, engine::Vec3(4.0f, 0.0f, 6.0f)); // 60 health
    ZombieHealth& zh = *chaser.GetComponent<ZombieHealth>();
    // The first grenade leaves 20 of 60, so the chaser is still alive for the second, which takes
    // the full 40 and ends at -20. The share is not clamped at zero, so code that reads it must
    // cope with negative values.
    zh.TakeDamage(ZombieHealth::DamageType::Grenade);
    zh.TakeDamage(ZombieHealth::DamageType::Grenade);
    EXPECT_FLOAT_EQ(zh.CurrHealthPercent(), -20.0f / 60.0f);
}

TEST_F(ZombieHealthTest, AKindOutsideTheEnumerationIsRejected) {
    MakeLevel(LevelType::Survival, 0, 20, 1, 0.0f, engine::Vec3(0.0f, 0.5f, -20.0f));
    engine::GameObject& chaser = Spawn(ZombieType::Chaser, engine::Vec3(4.0f, 0.0f, 6.0f));
    // The cast makes a value with no matching damage kind. It has to throw rather than pass as a
    // hit without damage.
    EXPECT_THROW(chaser.GetComponent<ZombieHealth>()->TakeDamage(static_cast<ZombieHealth::DamageType>(7)),
                 std::out_of_range);
}

TEST_F(ZombieHealthTest, AfterGameOverTheLevelIgnoresDeathsButTheEnemyStillDies) {
    MakeLevel(LevelType::Classic, 0, 20, 2, 0.0f, engine::Vec3(0.0f, 0.5f, -20.0f));
    engine::GameObject& creeper = Spawn(ZombieType::Creeper, engine::Vec3(4.0f, 0.0f, 6.0f));
    Start();
    level->PlayerDied();
    // Counted after PlayerDied, so that the comparison below covers only what the enemy's death
    // does.
    const std::size_t idle = level->zombiePoolData[0].instantiatedZombies.Count();
    ZombieHealth& zh = *creeper.GetComponent<ZombieHealth>();
    // Three grenades take 100 to 60, 20 and -20, so the third one kills.
    for (int i = 0; i < 3; ++i) zh.TakeDamage(ZombieHealth::DamageType::Grenade);
    EXPECT_FALSE(creeper.GetComponent<ZombieBase>()->isAlive);
    EXPECT_EQ(level->TotalZombiesScrapped(), 0);
    // Unlike a death during play, this one does not put the enemy back in the queue, yet the
    // object is still switched off once its death time has run out.
    EXPECT_EQ(level->zombiePoolData[0].instantiatedZombies.Count(), idle);
    tw.Simulate(1.05f);
    EXPECT_FALSE(creeper.activeSelf());
}

} // namespace
