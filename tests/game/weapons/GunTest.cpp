/*
 * Tests how a gun fills its pool of projectiles, when it fires and how the projectiles return. A
 * player gun gets its settings through SetUpWeapon and fills the pool in its first frame, while an
 * enemy gun has its fields set inside a template and fills the pool as it is instantiated. After
 * ActivateWeapon the gun fires by itself when canShoot is set, its owner is not in ball mode and
 * the pool holds a projectile; canShoot then stays false for the delay. ShotTimes turns that flag
 * into a list of shots, on which the timing tests are built.
 */
#include <vector>

#include "engine/core/Time.h"
#include "game/weapons/Gun.h"
#include "tests/game/weapons/WeaponTestTemplates.h"
#include "tests/game/weapons/WeaponTestWorld.h"

namespace weapons_test {
namespace {

class GunTest : public WeaponTestWorld {
  protected:
    // Guns receive pointers to these templates and to owner, so they are members and live as long
    // as the test.
    engine::Template bullet = BulletTemplate();
    engine::Template muzzle = MuzzleTemplate();
    FakeOwner owner;

    struct Rig {
        Gun* gun;
        engine::Transform* spawn;
        engine::Transform* pool;
    };

    /// A player gun on a holder at (0, 1, 0) facing +Z, its spawn point 0.6 ahead, with its own pool parent.
    Rig MakePlayerGun(const engine::Template& projectile, WeaponName name, int poolSize, bool canPlayAudio = true,
                      float recordDelay = 1.0f) {
        engine::GameObject& holder = world().CreateObject("Robot");
        holder.transform().SetPosition(engine::Vec3(0.0f, 1.0f, 0.0f));
        engine::GameObject& spawn = world().CreateObject("Spawn Point", &holder.transform());
        spawn.transform().SetLocalPosition(engine::Vec3(0.0f, 0.0f, 0.6f));
        engine::GameObject& pool = world().CreateObject("Pool");
        Gun& gun = holder.AddComponent<Gun>();
        Weapon::WeaponInfo info;
        info.weaponName = name;
        info.shootablePrefab = &projectile;
        info.shootablePoolSize = poolSize;
        // This delay is replaced where an upgrade table exists, for the blaster by 0.25. The
        // default of 1.0 differs from that, so a test can tell which of the two was used.
        info.fireDelay = recordDelay;
        info.shotParticleSystem = &muzzle;
        gun.SetUpWeapon(info, &spawn.transform(), &pool.transform(), canPlayAudio, &owner);
        return {&gun, &spawn.transform(), &pool.transform()};
    }

    /// Runs frames for seconds of game time and returns the game times at which the gun fired.
    std::vector<double> ShotTimes(Gun& gun, float seconds) {
        std::vector<double> times;
        const double end = engine::Time::time() + seconds;
        // Whole frames run until the end time is reached, so the span is rounded up: 1/60 s gives
        // a single frame.
        while (engine::Time::time() < end) {
            const bool ready = gun.canShoot;
            tw.Step();
            // A shot shows as canShoot going from true to false within one frame. The recorded
            // time is that of the end of the frame, so shots lie whole frames apart.
            if (ready && !gun.canShoot) times.push_back(engine::Time::time());
        }
        return times;
    }
};

TEST_F(GunTest, PlayerGunFillsItsPoolOnItsFirstFrame) {
    Rig rig = MakePlayerGun(bullet, WeaponName::Blaster, 6);
    // SetUpWeapon itself creates no projectile; the pool waits for the first frame.
    EXPECT_EQ(rig.gun->createdCount(), 0);
    tw.Step();
    EXPECT_EQ(rig.gun->createdCount(), 6);
    EXPECT_EQ(rig.gun->pooledCount(), 6);
    // Created, pooled and child counts agree because no projectile is in flight yet.
    EXPECT_EQ(rig.pool->childCount(), 6);
    for (Shootables::Shootable* s : rig.gun->shootables()) EXPECT_FALSE(s->gameObject().activeSelf());
}

TEST_F(GunTest, PlayerGunTakesTheUpgradedFireDelayAndPlacesItsMuzzleEffect) {
    Rig rig = MakePlayerGun(bullet, WeaponName::Blaster, 6, true, 1.0f);
    EXPECT_FLOAT_EQ(rig.gun->fireDelay, 0.25f);
    ASSERT_NE(rig.gun->shotParticleSystem, nullptr);
    EXPECT_EQ(rig.gun->shotParticleSystem->transform().parent(), rig.spawn);
    EXPECT_TRUE(rig.gun->isPlayer);
    EXPECT_EQ(rig.gun->player, &owner);
}

TEST_F(GunTest, WeaponWithoutAnUpgradeTableKeepsItsAuthoredDelay) {
    PlayerDataConfig config = WeaponTestConfig();
    // Removes the second upgrade table, which leaves the grenade launcher without an entry and
    // leads to the error checked below.
    config.weaponData.erase(config.weaponData.begin() + 1);
    PlayerData& other = world().CreateObject("Other Data").AddComponent<PlayerData>(config);
    other.CreateNewDataObject();
    // The gun finds its upgrades through this static pointer, so it has to change before
    // MakePlayerGun runs.
    PlayerData::instance = &other;
    Rig rig = MakePlayerGun(bullet, WeaponName::GrenadeLauncher, 2, true, 0.9f);
    EXPECT_FLOAT_EQ(rig.gun->fireDelay, 0.9f) << "a delay of 0 would empty the pool in a few frames";
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Fire Rate Value Index not found"));
}

TEST_F(GunTest, FiresOnlyInBattleFormOneShotPerUpgradedDelay) {
    Rig rig = MakePlayerGun(bullet, WeaponName::Blaster, 12);
    tw.Step();
    rig.gun->ActivateWeapon();

    const std::vector<double> battle = ShotTimes(*rig.gun, 2.0f);
    // At 60 frames a second a delay of 0.25 s lasts 15 frames, or 16 when rounding tips it over,
    // so at least 7 shots fit into 2 s. Twelve projectiles cover that without waiting for returns.
    ASSERT_GE(battle.size(), 7u);
    for (std::size_t i = 1; i < battle.size(); ++i) {
        const double interval = battle[i] - battle[i - 1];
        // Not early, and at most one frame late, with 1e-4 to spare for rounding.
        EXPECT_GE(interval, 0.25 - 1e-4);
        EXPECT_LE(interval, 0.25 + 1.0 / 60.0 + 1e-4);
    }

    owner.ballMode = true;
    // One second is four delays long, so a gun that ignored ball mode would show up here.
    EXPECT_TRUE(ShotTimes(*rig.gun, 1.0f).empty());

    owner.ballMode = false;
    const std::vector<double> again = ShotTimes(*rig.gun, 1.0f / 60.0f);
    EXPECT_EQ(again.size(), 1u) << "the cooldown had ended, so the gun fires in the first frame back";
}

TEST_F(GunTest, ShotLeavesFromTheSpawnPointAlongItsForwardAndFliesFree) {
    Rig rig = MakePlayerGun(bullet, WeaponName::Blaster, 4);
    tw.Step();
    rig.gun->ActivateWeapon();
    tw.Step();
    Shootables::Shootable* shot = rig.gun->shootables().front();
    ASSERT_TRUE(shot->gameObject().activeSelf());
    // With no parent, the shot is not carried along when the robot moves or turns.
    EXPECT_EQ(shot->transform().parent(), nullptr);
    EXPECT_EQ(shot->weapon, rig.gun);
    // Measured from where the shot stands after the firing frame, so the spawn offset does not
    // matter. Six frames at speed 20 are 0.1 s and 2 units.
    const engine::Vec3 start = shot->transform().position();
    tw.Step(6);
    const engine::Vec3 moved = shot->transform().position() - start;
    EXPECT_NEAR(moved.z, 20.0f * 6.0f / 60.0f, 1e-3f);
    EXPECT_NEAR(moved.x, 0.0f, 1e-4f);
}

TEST_F(GunTest, ShotSoundFollowsTheWeaponNameAndTheAudioFlag) {
    struct Case {
        WeaponName name;
        bool canPlayAudio;
        bool blasterSound;
        bool grenadeSound;
    };
    const Case cases[] = {
        {WeaponName::Blaster, true, true, false},
        {WeaponName::GrenadeLauncher, true, false, true},
        {WeaponName::Blaster, false, false, false},
    };
    for (const Case& c : cases) {
        Rig rig = MakePlayerGun(bullet, c.name, 4, c.canPlayAudio);
        tw.Step();
        // Silences what earlier cases left playing, so Played reports this case's shot alone.
        SilenceAll();
        rig.gun->ActivateWeapon();
        tw.Step();
        EXPECT_EQ(Played(AudioManager::PlayerAudioType::Blaster_Shot), c.blasterSound);
        EXPECT_EQ(Played(AudioManager::PlayerAudioType::Grenade_Shot), c.grenadeSound);
        // The guns share one world; without this the previous one could go on firing into the next
        // case.
        rig.gun->SetEnabled(false);
    }
}

TEST_F(GunTest, PoolNeverGrowsAndEveryProjectileComesBack) {
    // Life 1 s at one shot per 0.25 s needs about four bullets; three make the gun wait for returns.
    Rig rig = MakePlayerGun(bullet, WeaponName::Blaster, 3);
    tw.Step();
    rig.gun->ActivateWeapon();
    // Counted after the pool is filled, so a projectile created later would raise it.
    const int objects = world().objectCount();
    const std::vector<double> shots = ShotTimes(*rig.gun, 5.0f);
    EXPECT_EQ(world().objectCount(), objects);
    EXPECT_EQ(rig.gun->createdCount(), 3);
    // Three bullets that each return after about 1 s allow some three shots a second, about 15 in
    // 5 s, and 12 leaves room for frame rounding. The upper limit is the delay alone: 5 / 0.25 =
    // 20.
    EXPECT_GE(shots.size(), 12u);
    EXPECT_LE(shots.size(), 20u);

    rig.gun->DeactivateWeapon();
    // 1.1 s outlasts the 1 s life of a bullet fired just before the gun was deactivated.
    tw.Simulate(1.1f);
    EXPECT_EQ(rig.gun->pooledCount(), 3);
    for (Shootables::Shootable* s : rig.gun->shootables()) {
        EXPECT_FALSE(s->gameObject().activeSelf());
        EXPECT_EQ(s->transform().parent(), rig.pool);
    }
}

TEST_F(GunTest, EnemyGunFillsItsPoolOnceAndStartsAfterARandomPartOfItsDelay) {
    engine::Template enemyBullet = BulletTemplate(false);
    engine::GameObject* poolObject = &world().CreateObject("Enemy Pool");
    Gun* gun = nullptr;
    engine::AudioSource* shotSound = nullptr;
    // The builder hands gun and shotSound out through the captured references, so both are null
    // until Instantiate has run it. The fields are set in there as well, which lets the pool fill
    // without a frame.
    engine::Template shooter{"Shooter", true, [&](engine::GameObject& root) {
                                 engine::GameObject& spawn = world().CreateObject("Spawn", &root.transform());
                                 shotSound = &root.AddComponent<engine::AudioSource>();
                                 shotSound->SetClip(&clip);
                                 gun = &root.AddComponent<Gun>();
                                 gun->spawnPoint = &spawn.transform();
                                 gun->shootablePrefab = &enemyBullet;
                                 gun->shootablePoolSize = 2.5f;
                                 gun->shootablePoolParent = &poolObject->transform();
                                 gun->fireDelay = 0.6f;
                                 gun->audioSource = shotSound;
                             }};
    engine::GameObject& enemy = world().Instantiate(shooter);
    EXPECT_EQ(gun->createdCount(), 3);
    enemy.SetActive(false);
    enemy.SetActive(true);
    EXPECT_EQ(gun->createdCount(), 3) << "a re-enabled enemy keeps its first pool";

    gun->ActivateWeapon();
    // Activation begins with a random part of the 0.6 s delay, so the gun is not ready at once.
    // The full delay plus two frames must therefore contain a shot.
    EXPECT_FALSE(gun->canShoot);
    const std::vector<double> first = ShotTimes(*gun, 0.6f + 2.0f / 60.0f);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(shotSound->isPlaying());
}

TEST_F(GunTest, PoolSizeCountsEveryWholeNumberBelowIt) {
    struct Case {
        float size;
        int expected;
    };
    // The size acts as the limit of a count from 0: 2.5 admits 0, 1 and 2 and so gives 3
    // projectiles, while 0 and -1 admit none.
    for (const Case c : {Case{3.0f, 3}, Case{2.5f, 3}, Case{0.0f, 0}, Case{-1.0f, 0}}) {
        Gun* gun = nullptr;
        engine::Template holder{"Holder", true, [&](engine::GameObject& root) {
                                    gun = &root.AddComponent<Gun>();
                                    gun->shootablePrefab = &bullet;
                                    gun->shootablePoolSize = c.size;
                                }};
        world().Instantiate(holder);
        EXPECT_EQ(gun->createdCount(), c.expected) << "size " << c.size;
    }
}

TEST_F(GunTest, EmptyPoolSkipsTheShotInsteadOfGrowing) {
    Rig rig = MakePlayerGun(bullet, WeaponName::Blaster, 0);
    tw.Step();
    rig.gun->ActivateWeapon();
    tw.Step(10);
    // Still true after ten frames, because a skipped shot starts no cooldown.
    EXPECT_TRUE(rig.gun->canShoot);
    EXPECT_EQ(rig.gun->createdCount(), 0);
}

} // namespace
} // namespace weapons_test
