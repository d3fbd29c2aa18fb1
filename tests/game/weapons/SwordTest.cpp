/*
 * Checks how the sword draws, carries and sheathes a pooled blade. MakeSword sets up a robot with
 * a spawn point and an empty blade pool, and the tests then activate the weapon and switch the
 * owner between battle and ball form. The sword reacts during the next world step, so each change
 * is followed by a step before anything is checked.
 */
#include "game/weapons/Sword.h"
#include "tests/game/weapons/WeaponTestTemplates.h"
#include "tests/game/weapons/WeaponTestWorld.h"

namespace weapons_test {
namespace {

class SwordTest : public WeaponTestWorld {
  protected:
    // Kept in the fixture because MakeSword passes on its address and then returns.
    engine::Template blade = BladeTemplate();
    FakeOwner owner;
    engine::Transform* spawn = nullptr;
    engine::Transform* pool = nullptr;

    Sword& MakeSword() {
        engine::GameObject& robot = world().CreateObject("Robot");
        robot.transform().SetPosition(engine::Vec3(2.0f, 1.0f, 0.0f));
        spawn = &world().CreateObject("Spawn Point", &robot.transform()).transform();
        // With the robot at (2, 1, 0), this puts the spawn point at (2.5, 1, 0.3).
        spawn->SetLocalPosition(engine::Vec3(0.5f, 0.0f, 0.3f));
        pool = &world().CreateObject("Blade Pool").transform();
        Sword& sword = robot.AddComponent<Sword>();
        Weapon::WeaponInfo info;
        info.weaponName = WeaponName::LitSabre;
        info.type = Weapon::Type::Sword;
        info.shootablePrefab = &blade;
        info.shootablePoolSize = 2;
        sword.SetUpWeapon(info, spawn, pool, true, &owner);
        tw.Step();
        // Comes after the setup step, so sounds made during setup do not count in the tests.
        SilenceAll();
        return sword;
    }
};

TEST_F(SwordTest, DrawsInBattleFormAndSheathesInBallFormWithItsSound) {
    Sword& sword = MakeSword();
    tw.Step();
    EXPECT_FALSE(sword.isFiring) << "nothing before the weapon is activated";

    sword.ActivateWeapon();
    tw.Step();
    ASSERT_TRUE(sword.isFiring);
    ASSERT_NE(sword.swordGO, nullptr);
    EXPECT_TRUE(sword.swordGO->activeSelf());
    EXPECT_EQ(sword.swordGO->transform().parent(), spawn);
    EXPECT_TRUE(Played(AudioManager::PlayerAudioType::Sword_Sheathe));

    owner.ballMode = true;
    tw.Step();
    EXPECT_FALSE(sword.isFiring);
    EXPECT_FALSE(sword.swordGO->activeSelf());
    EXPECT_EQ(sword.swordGO->transform().parent(), pool);
    EXPECT_TRUE(Played(AudioManager::PlayerAudioType::Sword_Sheathe));
    // Staying in ball form for more steps must not repeat the sound, which belongs to the change
    // and not to the state.
    tw.Step(5);
    EXPECT_FALSE(Played(AudioManager::PlayerAudioType::Sword_Sheathe)) << "one sound per change";

    owner.ballMode = false;
    tw.Step();
    EXPECT_TRUE(sword.isFiring);
    EXPECT_TRUE(Played(AudioManager::PlayerAudioType::Sword_Sheathe));
    // The second draw took a blade from the pool: still two created, with one out and one waiting.
    EXPECT_EQ(sword.createdCount(), 2);
    EXPECT_EQ(sword.pooledCount(), 1);
}

TEST_F(SwordTest, DrawnBladeMovesWithTheSpawnPointAndStaysOut) {
    Sword& sword = MakeSword();
    sword.ActivateWeapon();
    tw.Step();
    ASSERT_TRUE(sword.isFiring);
    EXPECT_NEAR(glm::distance(sword.swordGO->transform().position(), spawn->position()), 0.0f, 1e-4f);
    // The scale is spoiled on purpose; the sword has to bring it back to 1 while it carries the
    // blade.
    sword.swordGO->transform().SetLocalScale(engine::Vec3(0.2f));
    spawn->parent()->SetPosition(engine::Vec3(-3.0f, 1.0f, 4.0f));
    tw.Simulate(2.0f);
    EXPECT_TRUE(sword.swordGO->activeSelf()) << "the blade has no life time";
    EXPECT_NEAR(glm::distance(sword.swordGO->transform().position(), spawn->position()), 0.0f, 1e-4f);
    EXPECT_EQ(sword.swordGO->transform().localScale(), engine::Vec3(1.0f));
}

TEST_F(SwordTest, BladeTouchesEachEnemyOncePerDraw) {
    Sword& sword = MakeSword();
    // The blade's box reaches from z = 0.3 to 1.5 at x = 2.5, so an enemy at z = 1 is touched
    // without any swing.
    ContactCounter& enemy = MakeEnemy(engine::Vec3(2.5f, 0.0f, 1.0f));
    sword.ActivateWeapon();
    tw.Simulate(0.2f);
    EXPECT_EQ(enemy.Count("Light Sabre"), 1);
    tw.Simulate(0.5f);
    EXPECT_EQ(enemy.Count("Light Sabre"), 1) << "still touching is not a new hit";

    owner.ballMode = true;
    // Sheathing deactivates the blade and so ends the overlap, which lets the next draw count as a
    // new one.
    tw.Simulate(0.1f);
    owner.ballMode = false;
    tw.Simulate(0.2f);
    EXPECT_EQ(enemy.Count("Light Sabre"), 2) << "drawing again is a new overlap";
}

TEST_F(SwordTest, DisabledSwordLeavesItsBladeDrawn) {
    Sword& sword = MakeSword();
    sword.ActivateWeapon();
    tw.Step();
    // Disables only the component, not its object. The change to ball form then goes unnoticed, so
    // the blade keeps its last state.
    sword.SetEnabled(false);
    owner.ballMode = true;
    tw.Step(3);
    EXPECT_TRUE(sword.isFiring);
    EXPECT_TRUE(sword.swordGO->activeSelf());
}

} // namespace
} // namespace weapons_test
