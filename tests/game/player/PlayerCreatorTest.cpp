/*
 * Checks how a saved choice of skin and two weapons becomes an assembled robot with chambers,
 * weapon components, shot pools, sound flags and a camera target. Tests call MakeRobot with the
 * left weapon, the right one and, where needed, a skin and changed weapon records, then inspect
 * the result. When both sides are filled, the left weapon comes first among the components, and
 * indexes 0 and 1 rest on that order. Bad input takes three paths: an unknown skin or weapon value
 * falls back, a missing record leaves its side empty, and an unsupported type ends the assembly.
 */
#include "game/weapons/Gun.h"
#include "game/weapons/Sword.h"
#include "tests/game/player/RobotTestWorld.h"

namespace player_test {
namespace {

class PlayerCreatorTest : public RobotTestWorld {
  protected:
    template <class W> std::vector<W*> WeaponsOf(Player& player) {
        std::vector<W*> out;
        player.gameObject().GetComponents<W>(out);
        return out;
    }
    // Hides the Body that the movement tests use to reach velocity and constraints; here the name
    // stands for the transform the chambers hang from.
    engine::Transform* Body(Player& player) { return player.transform().Find(PlayerCreator::BODY_PATH); }
};

TEST_F(PlayerCreatorTest, BlasterLeftAndGrenadeLauncherRightMountTwoGuns) {
    Player& player = MakeRobot(WeaponName::Blaster, WeaponName::GrenadeLauncher);
    EXPECT_EQ(player.transform().position(), engine::Vec3(0.0f, 0.5f, 0.0f));
    EXPECT_TRUE(player.gameObject().CompareTag("Player"));
    std::vector<Gun*> guns = WeaponsOf<Gun>(player);
    ASSERT_EQ(guns.size(), 2u);
    EXPECT_EQ(guns[0]->weaponName, WeaponName::Blaster);
    EXPECT_EQ(guns[0]->shootablePoolParent, leftPool);
    EXPECT_TRUE(guns[0]->canPlayAudio);
    EXPECT_EQ(
        guns[0]->spawnPoint,
        Body(player)->Find("Blaster Left Chamber/B_Left_Barrell_Holder/B_Left_Barrells/Left_Barrells/Spawn Point"));
    EXPECT_EQ(guns[1]->weaponName, WeaponName::GrenadeLauncher);
    EXPECT_EQ(guns[1]->shootablePoolParent, rightPool);
    EXPECT_TRUE(guns[1]->canPlayAudio);
    EXPECT_EQ(guns[1]->spawnPoint, Body(player)->Find("Grenade Launcher Right Chamber/B_Right_Barrell_Holder/"
                                                      "B_Right_Barrells/Right Grenade Barrel/Spawn Point"));
    for (Gun* gun : guns) {
        EXPECT_TRUE(gun->isPlayer);
        EXPECT_FLOAT_EQ(gun->fireDelay, gun->weaponName == WeaponName::Blaster ? 0.25f : 0.5f);
    }
    EXPECT_EQ(Body(player)->childCount(), 2);

    tw.Step();
    // Read after a step, when each gun must have filled the pool of its own side: 8 objects for
    // the Blaster and 4 for the GrenadeLauncher.
    EXPECT_EQ(leftPool->childCount(), 8);
    EXPECT_EQ(rightPool->childCount(), 4);
    EXPECT_EQ(followCamera->follow(), &player.transform());
    EXPECT_EQ(followCamera->lookAt(), &player.transform());
}

TEST_F(PlayerCreatorTest, TwoSabresEachHaveTheirOwnBladesAndBothPlayTheirSound) {
    Player& player = MakeRobot(WeaponName::LitSabre, WeaponName::LitSabre);
    std::vector<Sword*> swords = WeaponsOf<Sword>(player);
    ASSERT_EQ(swords.size(), 2u);
    EXPECT_TRUE(swords[0]->canPlayAudio);
    // The flag is off on the right when both sides carry the same weapon; with two different
    // weapons it is on for both.
    EXPECT_FALSE(swords[1]->canPlayAudio);
    EXPECT_EQ(swords[0]->shootablePoolParent, leftPool);
    EXPECT_EQ(swords[1]->shootablePoolParent, rightPool);
    EXPECT_TRUE(WeaponsOf<Gun>(player).empty());

    tw.Simulate(3.2f);
    for (Sword* sword : swords) {
        ASSERT_TRUE(sword->isFiring);
        EXPECT_EQ(sword->swordGO->transform().parent(), sword->spawnPoint);
    }
    EXPECT_NE(swords[0]->swordShootable, swords[1]->swordShootable);
    // Blades in use hang from their spawn points, as checked above, so this sum counts only the
    // two still waiting in the pools.
    EXPECT_EQ(leftPool->childCount() + rightPool->childCount(), 2) << "one blade of each pool out";

    // The right sabre sheathes with its sound although the assembly gave it no shot sound.
    swords[0]->SetEnabled(false);
    SilenceAll();
    player.ToggleBallMode();
    Played(AudioManager::PlayerAudioType::Mech_Transformation);
    tw.Step();
    EXPECT_FALSE(swords[1]->isFiring);
    EXPECT_TRUE(Played(AudioManager::PlayerAudioType::Sword_Sheathe));
}

TEST_F(PlayerCreatorTest, SameGunOnBothSidesPlaysOnlyTheLeftShotSound) {
    Player& player = MakeRobot(WeaponName::Blaster, WeaponName::Blaster);
    std::vector<Gun*> guns = WeaponsOf<Gun>(player);
    ASSERT_EQ(guns.size(), 2u);
    EXPECT_TRUE(guns[0]->canPlayAudio);
    EXPECT_FALSE(guns[1]->canPlayAudio);
}

TEST_F(PlayerCreatorTest, SkinIndexPicksItsTexture) {
    // Index 3 and not 0, since 0 is also what a bad index falls back to.
    MakeRobot(WeaponName::Blaster, WeaponName::Blaster, 3);
    EXPECT_EQ(robotMaterial.GetTexture("Texture2D_3D5420BB"), skins[3].get());
}

TEST_F(PlayerCreatorTest, SavedSkinOrWeaponThatDoesNotExistFallsBackToTheFirst) {
    struct Case {
        int skin;
        int left;
        int right;
    };
    // Each case holds one bad value, hence exactly one error. In {0, 7, 2} the left value 7 names
    // no weapon and is replaced, while the 2 on the right is accepted.
    for (const Case c : {Case{9, 0, 0}, Case{-1, 0, 0}, Case{0, 7, 2}, Case{0, 0, -3}}) {
        log().Clear();
        Player& player = MakeRobot(static_cast<WeaponName>(c.left), static_cast<WeaponName>(c.right), c.skin);
        EXPECT_EQ(log().CountLevel(engine::LogLevel::Error), 1) << c.skin << " " << c.left << " " << c.right;
        const int skin = c.skin >= 0 && c.skin < 7 ? c.skin : 0;
        EXPECT_EQ(robotMaterial.GetTexture("Texture2D_3D5420BB"), skins[static_cast<std::size_t>(skin)].get());
        std::vector<Weapon*> weapons;
        player.gameObject().GetComponents<Weapon>(weapons);
        ASSERT_EQ(weapons.size(), 2u);
        for (Weapon* w : weapons)
            EXPECT_TRUE(w->weaponName == WeaponName::Blaster || static_cast<int>(w->weaponName) == c.right ||
                        static_cast<int>(w->weaponName) == c.left);
        EXPECT_EQ(playerData->data().playerTextureIndex, c.skin) << "the stored record is kept";
        EXPECT_EQ(static_cast<int>(playerData->data().leftWeaponName), c.left);
        // Removes the robot so that the next case does not start with two players in the world.
        world().Destroy(player.gameObject());
        tw.Step();
    }
}

TEST_F(PlayerCreatorTest, WeaponWithoutARecordLeavesItsSideEmpty) {
    std::vector<Weapon::WeaponInfo> infos = WeaponInfos();
    // The record removed is the LitSabre's. A known weapon without a record does not fall back, so
    // weapons[0] is the right-hand weapon here.
    infos.pop_back();
    Player& player = MakeRobot(WeaponName::LitSabre, WeaponName::Blaster, 0, infos);
    std::vector<Weapon*> weapons;
    player.gameObject().GetComponents<Weapon>(weapons);
    ASSERT_EQ(weapons.size(), 1u);
    EXPECT_EQ(weapons[0]->weaponName, WeaponName::Blaster);
    EXPECT_EQ(weapons[0]->shootablePoolParent, rightPool);
}

TEST_F(PlayerCreatorTest, UnknownWeaponTypeStopsTheAssembly) {
    std::vector<Weapon::WeaponInfo> infos = WeaponInfos();
    // Changes the Blaster's record, so the left side is refused first and the right side is not
    // reached.
    infos[0].type = Weapon::Type::OtherWeapon;
    Player& player = MakeRobot(WeaponName::Blaster, WeaponName::GrenadeLauncher, 0, infos);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Weapon type is not implemented in player creator"));
    std::vector<Weapon*> weapons;
    player.gameObject().GetComponents<Weapon>(weapons);
    EXPECT_TRUE(weapons.empty());
    EXPECT_EQ(Body(player)->childCount(), 1) << "the chamber was placed before the type was refused";
    EXPECT_EQ(followCamera->follow(), nullptr);
}

} // namespace
} // namespace player_test
