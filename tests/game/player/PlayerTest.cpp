/*
 * Follows the robot through the count-down, its two forms, jumps and death, mostly by reading its
 * two state machines, one for aiming and one for action. Input comes from named buttons, on-screen
 * buttons or direct calls, and simulated time carries the robot between the checks. MakeRobot
 * gives one still waiting for the count-down, while StartedRobot gives one already live. A tapped
 * button needs a step before it shows an effect, whereas a click or a direct call acts at once.
 */
#include "engine/core/Time.h"
#include "game/weapons/Gun.h"
#include "tests/game/player/RobotTestWorld.h"

namespace player_test {
namespace {

using Sound = AudioManager::PlayerAudioType;

class PlayerTest : public RobotTestWorld {};

TEST_F(PlayerTest, WaitsOutTheCountDownAsAStillBall) {
    Player& player = MakeRobot();
    tw.Step();
    EXPECT_TRUE(mobileControls->activeSelf());
    EXPECT_EQ(player.aimingStateMachine().currState(), player.emptyState());
    EXPECT_EQ(player.actionStateMachine().currState(), player.emptyState());
    // The robot went through the ball state before the empty one, which is why it still counts as
    // a ball although no state is driving it.
    EXPECT_EQ(player.actionStateMachine().prevState(), player.ballModeState());
    EXPECT_TRUE(player.IsBallMode());
    EXPECT_FALSE(player.isAlive);
    EXPECT_TRUE(player.animator->GetBool("BallMode"));
    // A ball must be free to roll, so nothing is locked. Battle form freezes rotation to stay
    // upright.
    EXPECT_EQ(Body(player).constraints(), engine::RigidbodyConstraints::None);

    // The named buttons and the stick do nothing while counting down.
    Script().TapButton("Toggle Ball Mode");
    Script().SetAxis("Vertical", 1.0f);
    tw.Simulate(1.0f);
    EXPECT_EQ(player.actionStateMachine().currState(), player.emptyState());
    EXPECT_FALSE(Played(Sound::Mech_Transformation));
    EXPECT_NEAR(player.transform().position().x, 0.0f, 0.01f);
    for (Weapon* weapon : player.weapons) EXPECT_FALSE(weapon->isAlive);
}

TEST_F(PlayerTest, StartsInBattleFormWhenTheCountDownEnds) {
    Player& player = MakeRobot();
    // 2.9 s end just before the start and 3.1 s just after it, which places the end of the
    // count-down at about 3 s.
    tw.Simulate(2.9f);
    EXPECT_FALSE(player.isAlive);
    tw.Simulate(0.2f);
    EXPECT_TRUE(player.isAlive);
    EXPECT_FALSE(player.IsBallMode());
    EXPECT_EQ(player.aimingStateMachine().currState(), player.joystickAimState());
    EXPECT_EQ(player.actionStateMachine().currState(), player.battleModeState());
    ASSERT_EQ(player.weapons.size(), 2u);
    for (Weapon* weapon : player.weapons) EXPECT_TRUE(weapon->isAlive);
    EXPECT_EQ(Body(player).constraints(), engine::RigidbodyConstraints::FreezeRotation);
}

TEST_F(PlayerTest, AnswersOnlyTheFirstStartSignal) {
    Player& player = StartedRobot();
    // Ball form is chosen on purpose: answering the signal again would put the robot back into
    // battle form and show the mistake.
    player.ToggleBallMode();
    ASSERT_TRUE(player.IsBallMode());
    LevelManagerBase::onStartGame.Raise();
    EXPECT_TRUE(player.IsBallMode()) << "a later survival wave does not reset the form";
    EXPECT_EQ(player.actionStateMachine().currState(), player.ballModeState());
}

TEST_F(PlayerTest, ToggleSwitchesFormAndAimingWithTheTransformationSound) {
    Player& player = StartedRobot();
    Script().TapButton("Toggle Ball Mode");
    tw.Step();
    EXPECT_TRUE(player.IsBallMode());
    EXPECT_EQ(player.actionStateMachine().currState(), player.ballModeState());
    EXPECT_EQ(player.aimingStateMachine().currState(), player.noAimState());
    EXPECT_FALSE(reticle->gameObject().activeSelf());
    EXPECT_TRUE(Played(Sound::Mech_Transformation));

    toggleButton->Click();
    EXPECT_FALSE(player.IsBallMode());
    EXPECT_EQ(player.actionStateMachine().currState(), player.battleModeState());
    EXPECT_EQ(player.aimingStateMachine().currState(), player.joystickAimState());
    EXPECT_TRUE(reticle->gameObject().activeSelf());
    EXPECT_TRUE(Played(Sound::Mech_Transformation));
}

TEST_F(PlayerTest, JumpLandsInBattleFormOnlyOnceTheTriggerMeetsTheGround) {
    Player& player = StartedRobot();
    player.ToggleBallMode();
    // Clears the sound of the switch to ball form, so that a transformation sound found later
    // could only come from the air.
    SilenceAll();
    Script().TapButton("Jump");
    tw.Step();
    EXPECT_TRUE(player.isJumping);
    // The form does not change at take-off. Only the landing turns a ball into battle form,
    // although aiming is already back during the jump.
    EXPECT_TRUE(player.IsBallMode());
    EXPECT_EQ(player.actionStateMachine().currState(), player.jumpState());
    EXPECT_EQ(player.aimingStateMachine().currState(), player.joystickAimState());
    EXPECT_TRUE(player.animator->GetBool("IsJumping"));
    EXPECT_TRUE(Played(Sound::Jump));
    // The landing trigger is off at take-off, as the robot still touches the ground and would
    // otherwise land at once.
    EXPECT_FALSE(player.jumpCollider->enabled());

    // In the air: a second jump and a form switch do nothing, not even a sound.
    tw.Simulate(0.2f);
    EXPECT_GT(player.transform().position().y, 1.0f);
    Script().TapButton("Jump");
    tw.Step();
    Script().TapButton("Toggle Ball Mode");
    tw.Step();
    EXPECT_FALSE(Played(Sound::Jump));
    EXPECT_FALSE(Played(Sound::Mech_Transformation));
    EXPECT_EQ(player.actionStateMachine().currState(), player.jumpState());

    // Stays negative until a landing is seen. The loop gives up after 3 s, so a jump that never
    // ends fails the check below instead of hanging the test.
    double landed = -1.0;
    const double start = engine::Time::time();
    while (landed < 0.0 && engine::Time::time() - start < 3.0) {
        tw.Step();
        if (!player.isJumping) landed = engine::Time::time();
    }
    ASSERT_GT(landed, 0.0);
    EXPECT_FALSE(player.IsBallMode());
    EXPECT_EQ(player.actionStateMachine().currState(), player.battleModeState());
    EXPECT_FALSE(player.jumpCollider->enabled());
    EXPECT_FALSE(player.animator->GetBool("IsJumping"));
    EXPECT_LT(player.transform().position().y, 0.75f);
}

TEST_F(PlayerTest, GroundTouchedBeforeTheTriggerIsOnIsNoLanding) {
    Player& player = StartedRobot();
    // A weak hop comes down well within half a second.
    Body(player).SetMass(4.0f);
    player.Jump();
    // At 0.4 s the robot is down but the trigger is still off, so it goes on jumping. After 0.2 s
    // more, 0.6 s in all, the trigger is on and the contact counts.
    tw.Simulate(0.4f);
    EXPECT_LT(player.transform().position().y, 0.6f) << "already back on the floor";
    EXPECT_TRUE(player.isJumping);
    tw.Simulate(0.2f);
    EXPECT_FALSE(player.isJumping) << "the first contact after the trigger is switched on ends the jump";
}

TEST_F(PlayerTest, OnScreenButtonsAndNamedButtonsBothNeedALiveRobot) {
    Player& player = StartedRobot();
    jumpButton->Click();
    EXPECT_TRUE(player.isJumping);
    tw.Simulate(2.0f);
    ASSERT_FALSE(player.isJumping);

    player.Die();
    // Both controls are tried after death, since each reaches the robot by its own path and each
    // has to be refused.
    Script().TapButton("Toggle Ball Mode");
    tw.Step();
    EXPECT_FALSE(player.IsBallMode());
    toggleButton->Click();
    EXPECT_FALSE(player.IsBallMode()) << "the on-screen button answers as the key does";
    jumpButton->Click();
    EXPECT_FALSE(player.isJumping);
}

TEST_F(PlayerTest, GunsHoldFireInBallFormAndDuringJumps) {
    Player& player = StartedRobot(WeaponName::Blaster, WeaponName::Blaster);
    auto* left = dynamic_cast<Gun*>(player.weapons[0]);
    ASSERT_NE(left, nullptr);
    // Bullets made minus bullets back in the pool are those still flying. Zero therefore means
    // that all returned and that none has been fired since.
    const auto countOut = [&] { return left->createdCount() - left->pooledCount(); };
    tw.Simulate(0.5f);
    EXPECT_GT(countOut(), 0);

    player.ToggleBallMode();
    // Long enough for the bullets fired earlier to return to the pool.
    tw.Simulate(1.2f);
    EXPECT_EQ(countOut(), 0) << "every bullet came back and none was fired";
    player.ToggleBallMode();
    player.Jump();
    // Short enough to be still in the air, where the gun must not fire although the aiming state
    // is active.
    tw.Simulate(0.3f);
    EXPECT_EQ(countOut(), 0);
}

TEST_F(PlayerTest, SpawnPointLookupGivesTheFirstEntryOrFails) {
    Player& player = MakeRobot();
    engine::Transform& a = world().CreateObject("A").transform();
    engine::Transform& b = world().CreateObject("B").transform();
    // Two entries for the same weapon with their points swapped, so the result tells which entry
    // was taken: a for the first, b for the second.
    player.weaponSpawnPoints = {{WeaponName::Blaster, &a, &b}, {WeaponName::Blaster, &b, &a}};
    EXPECT_EQ(player.GetWeaponSpawnPoint(WeaponName::Blaster).leftSpawnPoint, &a);
    // Caught by hand because the message is checked as well as the throw. FAIL covers the case
    // where nothing is thrown.
    try {
        player.GetWeaponSpawnPoint(WeaponName::LitSabre);
        FAIL() << "no entry for the sabre";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Weapon is not implemented in player");
    }
}

} // namespace
} // namespace player_test
