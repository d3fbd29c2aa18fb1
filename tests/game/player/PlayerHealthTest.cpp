/*
 * Drives the robot's health through the physics world and through direct damage calls, then checks
 * number, text, bar, colour, material glow, sounds and level reaction. Each test starts from a
 * robot that has already played through the count-down. Projectile hits go in as trigger contacts
 * carrying a tag, while melee hits and exact damage kinds are called on the health component
 * itself. Expected amounts rest on the damage values set in the shared robot template: 10 for
 * melee, 20 for a bullet, 30 for a missile.
 */
#include <stdexcept>

#include "tests/game/player/RobotTestWorld.h"

namespace player_test {
namespace {

using Sound = AudioManager::PlayerAudioType;

class PlayerHealthTest : public RobotTestWorld {
  protected:
    Player* player = nullptr;
    PlayerHealth* health = nullptr;
    void SetUp() override {
        player = &StartedRobot();
        health = &Health(*player);
    }

    /// An enemy projectile stand-in: a kinematic trigger tagged tag, dropped onto the robot.
    void HitWith(const char* tag) {
        engine::GameObject& shot = world().CreateObject(tag);
        shot.SetTag(tag);
        // Placed right on the robot, the shot overlaps it from the first physics step and needs no
        // flight time.
        shot.transform().SetPosition(player->transform().position());
        shot.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        shot.AddComponent<engine::SphereCollider>(0.2f).SetIsTrigger(true);
        tw.Simulate(0.05f);
        // The shot has to go before the next hit, or two triggers would overlap the robot at once.
        world().Destroy(shot);
        tw.Step();
    }
};

TEST_F(PlayerHealthTest, StartsAtTheUpgradedHealth) {
    EXPECT_EQ(health->maxHealth, 150);
    EXPECT_EQ(health->currHealth, 150);
    EXPECT_EQ(healthText->text(), "150 | 150");
    EXPECT_FLOAT_EQ(healthBar->fillAmount(), 1.0f);
}

TEST_F(PlayerHealthTest, EachKindOfHitTakesItsAmountWithItsSound) {
    struct Case {
        const char* tag;
        int amount;
        Sound sound;
    };
    // Running total over the three cases: 150 - 20 = 130, then 130 - 30 = 100, then 100 - 10 = 90.
    int expected = 150;
    // A null tag stands for melee, which has no projectile and is called directly.
    for (const Case c : {Case{"Zombie Bullet", 20, Sound::Rocket_Hit}, Case{"Zombie Missile", 30, Sound::Missile_Hit},
                         Case{nullptr, 10, Sound::Melee_Hit}}) {
        SilenceAll();
        if (c.tag)
            HitWith(c.tag);
        else
            health->TakeMeleeDamage();
        expected -= c.amount;
        EXPECT_EQ(health->currHealth, expected) << (c.tag ? c.tag : "melee");
        EXPECT_TRUE(Played(c.sound)) << (c.tag ? c.tag : "melee");
    }
    HitWith("Bullet");
    HitWith("Grenade");
    EXPECT_EQ(health->currHealth, expected) << "the robot's own projectiles do nothing";
}

TEST_F(PlayerHealthTest, BarAndTextFollowTheHealthFraction) {
    health->damageData.zombieBullet = 20;
    // Three bullets of 20 take 60, leaving 90 of 150, which is a bar fraction of 0.6.
    for (int i = 0; i < 3; ++i) health->TakeDamage(PlayerHealth::DamageType::Rocket);
    EXPECT_EQ(healthText->text(), "90 | 150");
    EXPECT_FLOAT_EQ(healthBar->fillAmount(), 0.6f);
    EXPECT_EQ(healthBar->color(), health->healthGradient.Evaluate(0.6f));

    // Writing the field directly leaves bar and text behind, so the full readings below must come
    // from RefillHealth.
    health->currHealth = 40;
    health->RefillHealth();
    EXPECT_EQ(healthText->text(), "150 | 150");
    EXPECT_FLOAT_EQ(healthBar->fillAmount(), 1.0f);
    EXPECT_EQ(healthBar->color(), health->healthGradient.Evaluate(1.0f));
}

TEST_F(PlayerHealthTest, EveryHitFlashesTheMaterialForItsFlashTime) {
    health->TakeMeleeDamage();
    EXPECT_FLOAT_EQ(robotMaterial.GetFloat("_Emission"), 2.0f);
    tw.Simulate(0.05f);
    health->TakeMeleeDamage();
    // With a flash time of 0.1, the first flash ends at 0.1 and the second would end at 0.15. At
    // 0.11 the glow is already gone, so a second hit does not prolong it.
    tw.Simulate(0.06f);
    EXPECT_FLOAT_EQ(robotMaterial.GetFloat("_Emission"), 0.0f) << "the earliest flash ends it for both";
}

TEST_F(PlayerHealthTest, KillingHitEndsTheRobotAndTellsTheLevelOnce) {
    health->currHealth = 10;
    // The hit takes 20 from 10, and the text below shows 0 rather than -10.
    health->TakeDamage(PlayerHealth::DamageType::Rocket);
    EXPECT_FALSE(health->isAlive);
    EXPECT_EQ(healthText->text(), "0 | 150");
    EXPECT_FLOAT_EQ(healthBar->fillAmount(), 0.0f);
    EXPECT_FALSE(player->isAlive);
    EXPECT_EQ(player->actionStateMachine().currState(), player->playerDeathState());
    EXPECT_EQ(player->aimingStateMachine().currState(), player->noAimState());
    EXPECT_EQ(level->gameOvers, 1);
    EXPECT_EQ(log().Count("Player Dead"), 1);
    EXPECT_FALSE(Body(*player).detectCollisions());
    EXPECT_EQ(Body(*player).velocity(), engine::Vec3(0.0f));
    for (Weapon* weapon : player->weapons) EXPECT_FALSE(weapon->enabled());

    // Clears earlier sounds, so the checks below hear just what the two calls on a dead robot
    // play.
    SilenceAll();
    health->TakeDamage(PlayerHealth::DamageType::Missile);
    health->TakeMeleeDamage();
    EXPECT_EQ(level->gameOvers, 1);
    EXPECT_EQ(log().Count("Player Dead"), 1);
    EXPECT_FALSE(Played(Sound::Melee_Hit));
    EXPECT_FALSE(Played(Sound::Missile_Hit));
    EXPECT_EQ(healthText->text(), "0 | 150");
}

TEST_F(PlayerHealthTest, DeadRobotTakesNoMoreContacts) {
    health->currHealth = 1;
    health->TakeMeleeDamage();
    HitWith("Zombie Bullet");
    EXPECT_EQ(health->currHealth, 0);
    tw.Simulate(1.0f);
    EXPECT_EQ(player->actionStateMachine().currState(), player->playerDeathState());
}

TEST_F(PlayerHealthTest, UnknownDamageKindIsRejected) {
    EXPECT_THROW(health->TakeDamage(static_cast<PlayerHealth::DamageType>(7)), std::invalid_argument);
    // The exception leaves health as it was, with nothing taken.
    EXPECT_EQ(health->currHealth, 150);
}

} // namespace
} // namespace player_test
