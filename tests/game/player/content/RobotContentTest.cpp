/*
 * Exercises the robot's real content in two stages. RobotContentTest loads the content from the
 * game's data folder, instantiates single templates and checks the child names, tags, colliders
 * and scales that game code looks up by string or enum. RobotInLevelTest goes further: Build
 * stores a weapon choice in the player data, adds the player part and then a level manager, and
 * the tests advance simulated time past the count-down before they feed scripted input or click
 * HUD buttons. The last test counts allocations over several seconds of play, after a warm-up that
 * lets pools and lists reach their working size.
 */
#include <cmath>
#include <set>

#include "content/ui/UiContent.h"
#include "content/robot/PlayerLevel.h"
#include "content/robot/RobotContent.h"
#include "engine/core/Paths.h"
#include "engine/render/AssetStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "game/player/PlayerCreator.h"
#include "game/weapons/Gun.h"
#include "game/weapons/Sword.h"
#include "tests/game/player/RobotTestWorld.h"
#include "tests/support/AllocCounter.h"

namespace robot_content_test {
namespace {

using player_test::TestLevel;
using weapons_test::ContactCounter;

// The three arrays are parallel: index i in each describes one skin, so an entry must be added or
// removed in all of them and in the loop bound. The first three skins share the pattern "plain"
// and differ in base colour alone, which is enough to give them different pixels in the
// distinct-skins test. All seven share one dark second colour.
content::SkinTable Skins() {
    content::SkinTable t;
    const char* ids[7] = {"Yellow", "Blue", "Green", "Abstract", "Camo", "Frosty", "MoltenCore"};
    const char* patterns[7] = {"plain", "plain", "plain", "stripes", "blotches", "noise", "veins"};
    const engine::Vec3 bases[7] = {{0.95f, 0.78f, 0.1f}, {0.15f, 0.45f, 0.95f}, {0.2f, 0.75f, 0.3f},
                                   {0.85f, 0.2f, 0.55f}, {0.33f, 0.4f, 0.22f},  {0.8f, 0.92f, 1.0f},
                                   {0.12f, 0.08f, 0.08f}};
    for (int i = 0; i < 7; ++i) t.skins.push_back({ids[i], patterns[i], bases[i], engine::Vec3(0.2f, 0.2f, 0.22f)});
    return t;
}

/// A world with the robot's real content from data/robot.json and data/weapons.json.
class RobotContentTest : public weapons_test::WeaponTestWorld {
  protected:
    // Must stay declared above robot, whose initialiser passes it to Load. Members are built in
    // declaration order and destroyed in reverse, so the store also remains alive until the robot
    // content is gone.
    engine::AssetStore assets;
    std::unique_ptr<content::RobotContent> robot =
        content::RobotContent::Load(assets, engine::Paths::GameDataDir(), Skins());
    /// The game's own interface data, which the robot's HUD is built from.
    content::UiContent ui = content::UiContent::Load(engine::Paths::GameDataDir());
};

// Finds parts by the same path constant and tag strings that game code uses, so renaming a node in
// the content shows up here. The ASSERT lines guard pointers that are dereferenced further down;
// the EXPECT lines let the remaining checks run.
TEST_F(RobotContentTest, RobotTemplateHasTheNamesTheGameLooksFor) {
    engine::GameObject& r = world().Instantiate(robot->robotTemplate());
    EXPECT_TRUE(r.CompareTag("Player"));
    EXPECT_NE(r.GetComponent<Player>(), nullptr);
    EXPECT_NE(r.GetComponent<PlayerHealth>(), nullptr);
    EXPECT_NE(r.GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_NE(r.GetComponent<engine::Animator>(), nullptr);
    ASSERT_NE(r.transform().Find(PlayerCreator::BODY_PATH), nullptr);
    engine::Transform* ball = r.transform().Find("Ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(ball->gameObject().CompareTag("Player Body"));
    auto* shell = ball->gameObject().GetComponent<engine::SphereCollider>();
    ASSERT_NE(shell, nullptr);
    // The two colliders play opposite parts: the ball's sphere is solid, while the jump collider
    // is a trigger that starts switched off.
    EXPECT_FALSE(shell->isTrigger());
    Player* player = r.GetComponent<Player>();
    ASSERT_NE(player->jumpCollider, nullptr);
    EXPECT_TRUE(player->jumpCollider->isTrigger());
    EXPECT_FALSE(player->jumpCollider->enabled());
    EXPECT_EQ(player->animator, r.GetComponent<engine::Animator>());
}

// Covers three weapons on two sides, six chambers in all. The spawn point path depends on both the
// weapon and the side, so a chamber built with the path of the other side fails the Find.
TEST_F(RobotContentTest, EveryChamberHasItsSpawnPointAtTheAssemblyPath) {
    for (int w = 0; w < 3; ++w)
        for (bool left : {true, false}) {
            const auto name = static_cast<WeaponName>(w);
            const engine::Template& chamber = robot->weapons().chamber(name, left);
            engine::GameObject& c = world().Instantiate(chamber);
            engine::Transform* spawn = c.transform().Find(PlayerCreator::SpawnPointPath(name, left));
            ASSERT_NE(spawn, nullptr) << chamber.name;
            EXPECT_GT(spawn->forward().z, 0.5f) << chamber.name << " fires ahead";
            // Compares two booleans: a left chamber needs a spawn point with x below zero, and a
            // right one needs x at zero or above.
            EXPECT_EQ(spawn->position().x < 0.0f, left) << chamber.name << " sits on its side";
            if (name == WeaponName::GrenadeLauncher) {
                EXPECT_GT(spawn->forward().y, 0.2f) << "the launcher lobs";
            }
        }
}

// WeaponInfos must list the weapons in enum order, because the loop index is compared with
// weaponName and also selects the expected tag.
TEST_F(RobotContentTest, WeaponRecordsMatchTheirWeapons) {
    const std::vector<Weapon::WeaponInfo> infos = robot->WeaponInfos();
    ASSERT_EQ(infos.size(), 3u);
    const char* tags[3] = {"Bullet", "Untagged", "Light Sabre"};
    for (int w = 0; w < 3; ++w) {
        const Weapon::WeaponInfo& info = infos[static_cast<std::size_t>(w)];
        EXPECT_EQ(info.weaponName, static_cast<WeaponName>(w));
        EXPECT_EQ(info.type, w == 2 ? Weapon::Type::Sword : Weapon::Type::Gun);
        ASSERT_NE(info.shootablePrefab, nullptr);
        // The record holds a prefab, so an instance is made to read its component and tag as they
        // are in the world.
        engine::GameObject& shot = world().Instantiate(*info.shootablePrefab);
        auto* shootable = shot.GetComponent<Shootables::Shootable>();
        ASSERT_NE(shootable, nullptr);
        EXPECT_TRUE(shootable->isPlayerShootable);
        EXPECT_EQ(shot.tag(), tags[w]);
        // Weapons 0 and 1 need a positive life time, and weapon 2 must not have one. The
        // comparison of two booleans covers both directions in one line.
        EXPECT_EQ(shootable->lifeTime > 0.0f, w != 2) << "the blade has no life time";
        EXPECT_GE(info.shootablePoolSize, 1);
    }
    engine::GameObject& grenade = world().Instantiate(robot->weapons().grenade());
    // The grenade body itself is "Untagged" in the table above; the tag "Grenade" sits on this
    // child.
    engine::Transform* range = grenade.transform().Find("Explosion Range");
    ASSERT_NE(range, nullptr);
    EXPECT_TRUE(range->gameObject().CompareTag("Grenade"));
    engine::GameObject& enemyBolt = world().Instantiate(robot->weapons().enemyBullet());
    EXPECT_TRUE(enemyBolt.CompareTag("Zombie Bullet"));
    EXPECT_FALSE(enemyBolt.GetComponent<Shootables::Shootable>()->isPlayerShootable);
}

TEST_F(RobotContentTest, SevenDistinctSkinsOnTheNamedTextureProperty) {
    const auto& skins = robot->skinTextures();
    ASSERT_EQ(skins.size(), 7u);
    // The set compares pixel contents, not texture pointers. Two skins that rendered alike would
    // collapse into one entry and leave six, even though they were separate textures.
    std::set<std::vector<std::uint8_t>> distinct;
    for (const engine::Texture* t : skins) distinct.insert(t->pixels());
    EXPECT_EQ(distinct.size(), 7u);
    // The first skin is the material's starting texture, and it must be set both under the named
    // property and as the main texture input.
    EXPECT_EQ(robot->robotMaterial().GetTexture("Texture2D_3D5420BB"), skins[0]);
    EXPECT_EQ(robot->robotMaterial().inputs().mainTexture, skins[0]);
}

// Tells the poses apart by bone scale: in the ball pose the shell is near full size and the leg is
// shrunk, and in the battle pose it is the other way round. Each reading follows some simulated
// time, so the animator has had frames in which to change state and apply the pose.
TEST_F(RobotContentTest, BallAndBattlePosesLookDifferent) {
    engine::GameObject& r = world().Instantiate(robot->robotTemplate());
    r.transform().SetPosition(engine::Vec3(0.0f, 0.5f, 0.0f));
    MakeGround();
    auto* animator = r.GetComponent<engine::Animator>();
    engine::Transform* shell = r.transform().Find("Ball/Armature/B_Root/Shell");
    engine::Transform* leg = r.transform().Find("Ball/Armature/B_Root/B_Leg_L");
    ASSERT_NE(shell, nullptr);
    ASSERT_NE(leg, nullptr);
    tw.Simulate(0.3f);
    EXPECT_EQ(animator->currentStateName(), "Ball");
    EXPECT_GT(shell->localScale().x, 0.9f);
    EXPECT_LT(leg->localScale().x, 0.5f);

    // Raised by hand because this test has no level manager in its world; the event alone must
    // take the robot from "Ball" to "Battle".
    LevelManagerBase::onStartGame.Raise();
    tw.Simulate(0.5f);
    EXPECT_EQ(animator->currentStateName(), "Battle");
    EXPECT_LT(shell->localScale().x, 0.01f);
    EXPECT_GT(leg->localScale().x, 0.9f);
}

// Covers four kinds of refusal: a negative speed, text where a number belongs, a pool size of zero
// and a top level that is not an object. An empty object is accepted and leaves the defaults.
TEST_F(RobotContentTest, DataTablesRefuseBadValues) {
    EXPECT_THROW(content::RobotTuning::FromJson(R"({"normalMoveSpeed": -1})"), std::runtime_error);
    EXPECT_THROW(content::RobotTuning::FromJson(R"({"damage": {"zombieMelee": "ten"}})"), std::runtime_error);
    EXPECT_THROW(content::WeaponTuning::FromJson(R"({"blaster": {"poolSize": 0}})"), std::runtime_error);
    EXPECT_THROW(content::WeaponTuning::FromJson("[1, 2]"), std::runtime_error);
    // Compared with a default-constructed WeaponTuning instead of a literal, so changing the
    // default pool size does not break the test.
    EXPECT_EQ(content::WeaponTuning::FromJson("{}").blaster.poolSize, content::WeaponTuning{}.blaster.poolSize);
}

/// A level with the robot's real part, built the way a level scene does.
class RobotInLevelTest : public RobotContentTest {
  protected:
    // Filled by Build and kept in the fixture, since the tests reach the camera, the HUD and the
    // robot through it afterwards.
    content::PlayerLevel part;
    TestLevel* level = nullptr;

    // The weapon choice goes into the player data before the part is added, so it is in place by
    // the time the robot is created. The level manager comes last, when the robot and its HUD are
    // already in the world. The returned Player belongs to the world, not to the caller.
    Player& Build(WeaponName left, WeaponName right) {
        playerData->data().leftWeaponName = left;
        playerData->data().rightWeaponName = right;
        MakeGround();
        content::PlayerLevel::Options options;
        options.ui = &ui;
        part = content::AddPlayerToLevel(world(), *robot, options);
        // The builder captures by reference and stores the new component in level, so that pointer
        // stays null until the template is instantiated below.
        engine::Template t{"Level Manager", true, [&](engine::GameObject& root) {
                               root.SetTag("Level Manager");
                               level = &root.AddComponent<TestLevel>();
                           }};
        world().Instantiate(t);
        return *part.creator->robot()->GetComponent<Player>();
    }
};

TEST_F(RobotInLevelTest, RobotDrivesJumpsAndFiresBothWeaponsInTheLevel) {
    Player& player = Build(WeaponName::Blaster, WeaponName::GrenadeLauncher);
    EXPECT_EQ(part.followCamera->follow(), &player.transform());
    // Lets the count-down run out; the input and firing checks below need a started game.
    tw.Simulate(3.2f);
    ASSERT_TRUE(player.isAlive);
    EXPECT_TRUE(part.hud.mobileControls->activeSelf());
    EXPECT_EQ(part.hud.healthText->text(), "150 | 150");

    std::vector<Gun*> guns;
    player.gameObject().GetComponents<Gun>(guns);
    ASSERT_EQ(guns.size(), 2u);
    tw.Simulate(1.5f);
    // A gun with fewer projectiles in its pool than it has created has at least one in flight,
    // which proves firing without tracking single shots.
    for (Gun* gun : guns) EXPECT_LT(gun->pooledCount(), gun->createdCount()) << "both guns fire";

    input.scripted().SetAxis("Vertical", 1.0f);
    tw.Simulate(1.0f);
    EXPECT_LT(player.transform().position().x, -3.0f) << "stick up walks towards -X";
    // The stick is released before the jump so that walking does not go on during the height
    // checks.
    input.scripted().SetAxis("Vertical", 0.0f);

    input.scripted().TapButton("Jump");
    tw.Step();
    tw.Simulate(0.3f);
    EXPECT_GT(player.transform().position().y, 1.0f);
    tw.Simulate(1.5f);
    EXPECT_FALSE(player.isJumping);
    // Half a unit is the robot's resting height, so this confirms a full landing and not merely a
    // cleared jump flag.
    EXPECT_NEAR(player.transform().position().y, 0.5f, 0.05f);

    input.scripted().TapButton("Toggle Ball Mode");
    tw.Step();
    input.scripted().SetAxis("Horizontal", 1.0f);
    // Read after the step that switches to ball mode, so the distance covers rolling alone: more
    // than 7 units along +Z in one second.
    const float z = player.transform().position().z;
    tw.Simulate(1.0f);
    EXPECT_GT(player.transform().position().z - z, 7.0f) << "the ball rolls faster than the walker";
}

TEST_F(RobotInLevelTest, OnScreenControlsAndButtonsDriveTheRobot) {
    Player& player = Build(WeaponName::LitSabre, WeaponName::LitSabre);
    tw.Simulate(3.2f);
    EXPECT_TRUE(part.hud.toggleBallButton->gameObject().CompareTag("Toggle Ball Button"));
    EXPECT_TRUE(part.hud.jumpButton->gameObject().CompareTag("Jump Button"));
    // Copies of the positions, used to check the layout: the sticks lie on opposite sides of the
    // centre, the jump button above the right stick and the ball button to its left.
    const engine::Vec3 left = part.hud.leftJoystickTransform->localPosition();
    const engine::Vec3 right = part.hud.rightJoystickTransform->localPosition();
    EXPECT_LT(left.x, -100.0f) << "laid out by the control settings";
    EXPECT_GT(right.x, 100.0f);
    EXPECT_GT(part.hud.jumpTransform->localPosition().y, right.y);
    EXPECT_LT(part.hud.ballTransform->localPosition().x, right.x);
    // No time is simulated between a click and its check, so the buttons must act on the robot
    // within Click itself. The second click returns it to walking before the jump is tried.
    part.hud.toggleBallButton->Click();
    EXPECT_TRUE(player.IsBallMode());
    part.hud.toggleBallButton->Click();
    EXPECT_FALSE(player.IsBallMode());
    part.hud.jumpButton->Click();
    EXPECT_TRUE(player.isJumping);
}

TEST_F(RobotInLevelTest, SteadyPlayAllocatesNothing) {
    Player& player = Build(WeaponName::Blaster, WeaponName::GrenadeLauncher);
    std::vector<ContactCounter*> enemies;
    // Puts the seven targets in a row at z = 7, two units apart: i = 0 gives x = -6, i = 3 gives 0
    // and i = 6 gives 6.
    for (int i = 0; i < 7; ++i)
        enemies.push_back(&MakeEnemy(engine::Vec3(-6.0f + 2.0f * static_cast<float>(i), 0.0f, 7.0f)));
    // Count-down and a warm-up in which every pool cycles and every kind of step has happened once.
    const auto play = [&](float seconds) {
        // The frame counter restarts in each call. Six seconds give 360 frames and so include both
        // toggles and the jump, while one second gives frames 0 to 59 and reaches none of the
        // taps.
        for (int f = 0; f < static_cast<int>(seconds * 60.0f); ++f) {
            // Facing the row of targets along +Z and sweeping across it.
            input.scripted().SetAxis("Look Horizontal", 1.0f);
            // The aim swings between -0.5 and 0.5. Over 360 frames the angle grows to about 7.2
            // radians, a little more than one full swing across the row.
            input.scripted().SetAxis("Look Vertical", 0.5f * std::sin(static_cast<float>(f) * 0.02f));
            if (f == 60) input.scripted().TapButton("Toggle Ball Mode");
            if (f == 120) input.scripted().TapButton("Toggle Ball Mode");
            if (f == 180) input.scripted().TapButton("Jump");
            tw.Step();
        }
    };
    tw.Simulate(3.2f);
    play(6.0f);
    ASSERT_TRUE(player.isAlive);
    // The physics layer grows its list of overlapping pairs to the most it has seen; one sweep of a trigger over
    // the whole arena takes it past what a grenade blast can reach, so only the game's own frames are measured.
    engine::GameObject& sweep = world().CreateObject("Sweep");
    sweep.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    sweep.AddComponent<engine::SphereCollider>(30.0f).SetIsTrigger(true);
    // The sweep needs a few physics steps to register its overlaps before it is destroyed, or the
    // pair list would not grow.
    tw.Simulate(0.1f);
    world().Destroy(sweep);
    // Plays on after the sweep is gone, so that the work of removing it falls outside the measured
    // frames.
    play(1.0f);

    voltrun::AllocCounter::Start();
    play(6.0f);
    EXPECT_EQ(voltrun::AllocCounter::Stop(), 0);
    // Each six-second run toggles ball mode twice, so the robot must end up walking again.
    EXPECT_FALSE(player.IsBallMode());
    int hits = 0;
    // Tallied after the allocation counter has stopped, so the test's own lookups cannot add to
    // its result.
    for (ContactCounter* enemy : enemies) hits += enemy->Count("Bullet") + enemy->Count("Grenade");
    EXPECT_GT(hits, 20) << "the measured frames include hits";
}

} // namespace
} // namespace robot_content_test
