// The real robot in the real arenas: what a player meets when it dies, is shot in the air, jumps onto a crate,
// presses the on-screen buttons at the wrong moments, jumps again on landing and walks or jumps at a wall from
// above its top.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/FollowCamera.h"
#include "engine/ui/Button.h"
#include "game/enemies/ZombieShooter.h"
#include "game/player/PlayerCreator.h"
#include "game/weapons/Gun.h"
#include "game/weapons/WeaponName.h"
#include "game/weapons/Missile.h"
#include "game/weapons/Shootable.h"
#include "tests/content/play/RealLevelFixture.h"

namespace voltrun {
namespace {

using RobotInArenaTest = RealLevelTest;

// Fires one real projectile of an enemy of this kind from `from` towards `to`: the enemy is taken from its pool
// (and left there, inactive); only its gun is used.
Shootables::Shootable* FireEnemyShot(LevelManagerBase& level, ZombieType kind, const engine::Vec3& from,
                                     const engine::Vec3& to) {
    const int cap = level.maxSpawnableEnemies;
    level.maxSpawnableEnemies = 1000;
    engine::GameObject* enemy = level.TrySpawnEnemy(kind);
    level.maxSpawnableEnemies = cap;
    if (!enemy) return nullptr;
    auto* shooter = enemy->GetComponent<ZombieTypes::ZombieShooter>();
    if (!shooter || shooter->guns.empty()) return nullptr;
    Gun& gun = *shooter->guns.front();
    Shootables::Shootable* shot = gun.GetNextShootable();
    if (!shot) return nullptr;
    engine::GameObject& object = shot->gameObject();
    object.transform().SetPositionAndRotation(from, engine::Math::LookRotation(to - from, engine::Vec3(0, 1, 0)));
    object.SetActive(true);
    object.transform().SetParent(nullptr);
    shot->Shoot(gun);
    return shot;
}

engine::FollowCamera* FollowCameraOf(engine::Engine& world) { return world.FindComponent<engine::FollowCamera>(); }

TEST_F(RobotInArenaTest, ADestroyedRobotStaysWhereItDiedAndTheCameraWithIt) {
    StartLevel("survival:0");
    PastCountdown();
    EmptyArena();
    tw.Simulate(0.5f);
    const engine::Vec3 diedAt = RobotObject().transform().position();
    engine::FollowCamera* camera = FollowCameraOf(world());
    ASSERT_NE(camera, nullptr);
    const engine::Vec3 cameraAt = camera->transform().position();

    RobotHealth().currHealth = 1;
    RobotHealth().TakeMeleeDamage();
    ASSERT_FALSE(Robot().isAlive);
    tw.Simulate(2.0f);
    EXPECT_NEAR(RobotObject().transform().position().y, diedAt.y, 0.05f) << "the robot fell out of the arena";
    EXPECT_LT(engine::Math::Distance(RobotObject().transform().position(), diedAt), 0.1f);
    EXPECT_NEAR(camera->transform().position().y, cameraAt.y, 0.2f) << "the camera followed it down";
}

TEST_F(RobotInArenaTest, OneEnemyShotHitsTheRobotOnceWhileItsJumpTriggerIsOn) {
    StartLevel("survival:0");
    PastCountdown();
    EmptyArena();
    struct Case {
        ZombieType kind;
        int damage;
    };
    const PlayerHealth::DamageData& d = RobotHealth().damageData;
    for (const Case& c : {Case{ZombieType::Shooter, d.zombieBullet}, Case{ZombieType::Missiler, d.zombieMissile}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        RobotHealth().RefillHealth();
        // High above the floor, so that the jump lasts well past the moment its trigger is switched on.
        PlaceRobot(engine::Vec3(0.0f, 5.0f, 0.0f));
        Robot().Jump();
        tw.Simulate(Player::JUMP_COLLIDER_DELAY + 0.05f);
        ASSERT_TRUE(Robot().isJumping);
        ASSERT_TRUE(Robot().jumpCollider->enabled());
        const engine::Vec3 at = RobotObject().transform().position();
        // The missile is still lifting off: its body meets the robot, and the blast follows on the spot.
        Shootables::Shootable* shot =
            FireEnemyShot(*level, c.kind, at + engine::Vec3(0.0f, 0.0f, 1.2f), at + engine::Vec3(0.0f, -0.3f, 0.0f));
        ASSERT_NE(shot, nullptr);
        const int before = RobotHealth().currHealth;
        tw.Simulate(0.3f);
        EXPECT_EQ(before - RobotHealth().currHealth, c.damage) << "one shot, one hit";
    }
}

TEST_F(RobotInArenaTest, AJumpEndsOnAnObstaclesTopButNotAgainstAWall) {
    StartLevel("classic:0:0");
    PastCountdown();
    EmptyArena();
    engine::GameObject* crate = world().Find("Obstacle 0");
    ASSERT_NE(crate, nullptr);
    const engine::Vec3 top =
        crate->transform().position() + engine::Vec3(0.0f, crate->transform().lossyScale().y * 0.5f, 0.0f);

    // Onto the crate: dropped just above it, the robot lands and is in battle form again.
    PlaceRobot(top + engine::Vec3(0.0f, 0.6f, 0.0f));
    Robot().Jump();
    ASSERT_TRUE(tw.StepUntil([&] { return !Robot().isJumping; }, 3.0f)) << "the robot never landed on the crate";
    EXPECT_FALSE(Robot().IsBallMode());
    EXPECT_GT(RobotObject().transform().position().y, top.y) << "it landed on the top";
    Robot().Jump();
    EXPECT_TRUE(Robot().isJumping) << "it can jump again from the crate";
    ASSERT_TRUE(tw.StepUntil([&] { return !Robot().isJumping; }, 3.0f));

    // Against the arena's east wall, high up: the trigger brushes the wall's face, the jump goes on.
    engine::GameObject* wall = world().Find("Wall East");
    ASSERT_NE(wall, nullptr);
    const float face = wall->transform().position().x - wall->transform().lossyScale().x * 0.5f;
    PlaceRobot(engine::Vec3(face - 0.52f, 3.5f, 0.0f));
    Robot().Jump();
    tw.Simulate(Player::JUMP_COLLIDER_DELAY + 0.1f);
    EXPECT_TRUE(Robot().isJumping) << "a wall's side is not ground";
    EXPECT_GT(RobotObject().transform().position().y, 1.5f);
}

// A robot standing above the top of a wall (on a heap of enemies or a crate beside it) that walks or jumps
// outwards, at a side or into a corner, is held at the wall's inner face and stays on the arena's floor.
TEST_F(RobotInArenaTest, ARobotAboveAWallsTopCannotLeaveTheArenaOverIt) {
    StartLevel("survival:0");
    PastCountdown();
    EmptyArena();
    auto collider = [&](const char* name) {
        engine::GameObject* wall = world().Find(name);
        return wall ? wall->GetComponent<engine::BoxCollider>() : nullptr;
    };
    engine::BoxCollider* east = collider("Wall East");
    engine::BoxCollider* north = collider("Wall North");
    ASSERT_TRUE(east && north);
    // The inner faces of the walls; the arena is centred on the origin.
    const float faceX = east->transform().position().x - east->size().x * 0.5f;
    const float faceZ = north->transform().position().z - north->size().z * 0.5f;
    const float top = east->transform().position().y + east->size().y * 0.5f;

    struct Case {
        const char* what;
        engine::Vec2 outwards; // -1, 0 or 1 along x and z
        float fromFace;        // where it starts, from the walls' inner faces
        int jumpFrame;         // when it jumps on its way out, -1 for never
    };
    const Case cases[] = {{"walks over the east wall", {1.0f, 0.0f}, 0.6f, -1},
                          {"walks over the north wall", {0.0f, 1.0f}, 0.6f, -1},
                          {"walks into the north-east corner", {1.0f, 1.0f}, 0.6f, -1},
                          {"runs and jumps over the west wall", {-1.0f, 0.0f}, 2.5f, 10},
                          {"runs and jumps into the south-west corner", {-1.0f, -1.0f}, 2.5f, 10}};
    engine::ScriptedInput& input = *engine::Input::scripted();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The ball's bottom a little above the wall's top.
        PlaceRobot(engine::Vec3(c.outwards.x * (faceX - c.fromFace), top + 0.55f, c.outwards.y * (faceZ - c.fromFace)));
        // Stick up is world -X, stick right is +Z.
        input.SetAxis("Vertical", -c.outwards.x);
        input.SetAxis("Horizontal", c.outwards.y);
        float furthestX = 0.0f;
        float furthestZ = 0.0f;
        for (int f = 0; f < 2 * 60; ++f) {
            if (f == c.jumpFrame) Robot().Jump();
            tw.Step();
            const engine::Vec3 p = RobotObject().transform().position();
            furthestX = std::max(furthestX, std::abs(p.x));
            furthestZ = std::max(furthestZ, std::abs(p.z));
        }
        input.SetAxis("Vertical", 0.0f);
        input.SetAxis("Horizontal", 0.0f);
        EXPECT_LT(furthestX, faceX) << "the robot went over a wall";
        EXPECT_LT(furthestZ, faceZ) << "the robot went over a wall";
        const engine::Vec3 p = RobotObject().transform().position();
        EXPECT_GT(p.y, 0.0f) << "the robot fell off the floor";
        EXPECT_TRUE(tw.StepUntil([&] { return !Robot().isJumping; }, 3.0f)) << "the robot never landed";
    }
}

// A crowd can squeeze the robot deep into a wall or a corner at the floor; however deep, even past the middle of the
// wall, it is pushed back out on the arena's side, never out of the wall's far side.
TEST_F(RobotInArenaTest, ARobotSqueezedDeepIntoAWallComesBackIntoTheArena) {
    StartLevel("survival:0");
    PastCountdown();
    EmptyArena();
    engine::GameObject* east = world().Find("Wall East");
    engine::GameObject* north = world().Find("Wall North");
    ASSERT_TRUE(east && north);
    const float faceX = east->transform().position().x - east->transform().lossyScale().x * 0.5f;
    const float faceZ = north->transform().position().z - north->transform().lossyScale().z * 0.5f;
    // The ball's centre this far beyond the inner face: past the middle of the wall, which would push it out of
    // its far side.
    const float depth = east->transform().lossyScale().x * 0.5f + 0.2f;
    struct Case {
        const char* what;
        engine::Vec2 into; // -1, 0 or 1 along x and z
    };
    for (const Case& c : {Case{"the east wall", {1.0f, 0.0f}}, Case{"the north wall", {0.0f, 1.0f}},
                          Case{"the north-east corner", {1.0f, 1.0f}}, Case{"the south-west corner", {-1.0f, -1.0f}}}) {
        SCOPED_TRACE(c.what);
        PlaceRobot(engine::Vec3(c.into.x * (faceX + depth), 0.5f, c.into.y * (faceZ + depth)));
        tw.Simulate(1.0f);
        const engine::Vec3 p = RobotObject().transform().position();
        EXPECT_LT(std::abs(p.x), faceX) << "the robot was pushed out of the arena";
        EXPECT_LT(std::abs(p.z), faceZ) << "the robot was pushed out of the arena";
        EXPECT_GT(p.y, 0.4f) << "the robot is not on the floor";
    }
}

// What keeps the robot in does not change the shots: a grenade lobbed over a wall flies on out of the arena.
TEST_F(RobotInArenaTest, AGrenadeLobbedOverAWallStillLeavesTheArena) {
    StartLevel("survival:0");
    PastCountdown();
    EmptyArena();
    auto* creator = world().FindComponent<PlayerCreator>();
    ASSERT_NE(creator, nullptr);
    const auto grenadeInfo = std::find_if(creator->weaponsInfos.begin(), creator->weaponsInfos.end(), [](const auto& w) {
        return w.weaponName == WeaponName::GrenadeLauncher;
    });
    ASSERT_NE(grenadeInfo, creator->weaponsInfos.end());
    ASSERT_NE(grenadeInfo->shootablePrefab, nullptr);
    engine::GameObject* wall = world().Find("Wall East");
    ASSERT_NE(wall, nullptr);
    auto* box = wall->GetComponent<engine::BoxCollider>();
    const float face = wall->transform().position().x - box->size().x * 0.5f;
    const float top = wall->transform().position().y + box->size().y * 0.5f;

    engine::GameObject& grenade = world().Instantiate(*grenadeInfo->shootablePrefab);
    auto* body = grenade.GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    const engine::Vec3 from(face - 1.0f, top + 0.8f, 0.0f);
    grenade.transform().SetPosition(from);
    body->SetPosition(from);
    body->SetVelocity(engine::Vec3(8.0f, 2.0f, 0.0f));
    tw.Simulate(0.5f);
    EXPECT_GT(grenade.transform().position().x, face + box->size().x) << "the grenade was turned back";
}

TEST_F(RobotInArenaTest, OnScreenJumpAndFormButtonsAnswerOnlyWhileTheRobotLives) {
    StartLevel("classic:0:0");
    engine::Button* jump = nullptr;
    engine::Button* toggle = nullptr;
    if (auto* creator = world().FindComponent<PlayerCreator>()) {
        jump = creator->jumpButton;
        toggle = creator->toggleBallButton;
    }
    ASSERT_TRUE(jump && toggle);
    tw.Step();
    ASSERT_FALSE(Robot().isAlive) << "still counting down";

    // In the count-down the buttons do what the keys do: nothing.
    jump->Click();
    toggle->Click();
    EXPECT_FALSE(Robot().isJumping);
    PastCountdown();
    EmptyArena();
    tw.Simulate(1.0f);
    EXPECT_FALSE(Robot().isJumping);
    EXPECT_FALSE(Robot().IsBallMode()) << "the robot starts in battle form";
    jump->Click();
    EXPECT_TRUE(Robot().isJumping) << "after the start the button jumps";
    ASSERT_TRUE(tw.StepUntil([&] { return !Robot().isJumping; }, 3.0f));

    // After death neither button moves the robot.
    RobotHealth().currHealth = 1;
    RobotHealth().TakeMeleeDamage();
    const engine::Vec3 diedAt = RobotObject().transform().position();
    jump->Click();
    toggle->Click();
    tw.Simulate(0.5f);
    EXPECT_FALSE(Robot().isJumping);
    EXPECT_FALSE(Robot().IsBallMode());
    EXPECT_LT(engine::Math::Distance(RobotObject().transform().position(), diedAt), 0.1f);
}

TEST_F(RobotInArenaTest, AJumpPressedOnTheLandingFrameIsAFullJump) {
    StartLevel("classic:0:0");
    PastCountdown();
    EmptyArena();
    PlaceRobot(engine::Vec3(0.0f, 0.5f, 0.0f));
    tw.Simulate(0.3f);
    const float rest = RobotObject().transform().position().y;

    // The first jump from rest, then the jump key pressed on every frame, as a player mashing it: the second
    // take-off comes on the frame of the landing. It must rise as high as the first within the time the first
    // took to reach its top.
    Robot().Jump();
    std::vector<float> heights;
    for (int f = 0; f < 3 * 60; ++f) {
        engine::Input::scripted()->TapButton("Jump");
        tw.Step();
        heights.push_back(RobotObject().transform().position().y - rest);
    }
    const auto top = std::max_element(heights.begin(), heights.begin() + 60);
    const float firstJump = *top;
    ASSERT_GT(firstJump, 1.0f);
    const auto landing = std::find_if(top, heights.end(), [](float h) { return h < 0.1f; });
    ASSERT_GT(std::distance(landing, heights.end()), 30) << "never landed";
    const float secondJump = *std::max_element(landing, landing + 30);
    EXPECT_NEAR(secondJump, firstJump, 0.1f * firstJump) << "the jump on the landing frame was a hop";
}

TEST_F(RobotInArenaTest, AMissilesTargetMarkerStartsEveryFlightHidden) {
    StartLevel("survival:0");
    PastCountdown();
    EmptyArena();
    const engine::Vec3 at = RobotObject().transform().position();
    // The first flight seeks and shows its marker, and its life runs out before the impact: it goes back to the
    // gun's pool the way the end of a life sends it back.
    auto* missile = dynamic_cast<Shootables::Missile*>(FireEnemyShot(
        *level, ZombieType::Missiler, at + engine::Vec3(0.0f, 1.0f, 6.0f), at + engine::Vec3(1.0f, 9.0f, 6.0f)));
    ASSERT_NE(missile, nullptr);
    ASSERT_NE(missile->targetCanvas, nullptr);
    tw.Simulate(missile->liftOffTime + 0.1f);
    ASSERT_TRUE(missile->targetCanvas->gameObject().activeInHierarchy()) << "the marker shows while seeking";
    missile->weapon->ShootableHit(*missile);
    ASSERT_TRUE(missile->isInPool());
    tw.Step();

    // The same missile again: through its whole lift-off no marker shows.
    Gun* gun = dynamic_cast<Gun*>(missile->weapon);
    ASSERT_NE(gun, nullptr);
    Shootables::Shootable* again = nullptr;
    for (int i = 0; i < 16 && again != missile; ++i) {
        again = gun->GetNextShootable();
        if (again != missile && again) gun->ShootableHit(*again);
    }
    ASSERT_EQ(again, missile);
    missile->gameObject().transform().SetPositionAndRotation(at + engine::Vec3(0.0f, 1.0f, 6.0f),
                                                             engine::Math::Euler(-55.0f, 0.0f, 0.0f));
    missile->gameObject().SetActive(true);
    missile->gameObject().transform().SetParent(nullptr);
    missile->Shoot(*gun);
    for (float t = 0.0f; t < missile->liftOffTime - 0.1f; t += 1.0f / 60.0f) {
        tw.Step();
        ASSERT_FALSE(missile->targetCanvas->gameObject().activeInHierarchy()) << "an old marker at " << t << " s";
    }
}

} // namespace
} // namespace voltrun
