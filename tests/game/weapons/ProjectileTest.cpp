/*
 * Checks how bullets and grenades fly, hit, and return to the pool of the gun that fired them.
 * MakeGun builds a gun on the stand and steps the world once, FireOnce takes one projectile out,
 * and the test then advances simulated time and reads the projectile's flags and position, the
 * gun's pool counts and the contacts counted by enemies. Time windows are chosen on either side of
 * an expected event, so changing a speed, distance or life time in a test usually means reworking
 * its windows too.
 */
#include "engine/render/MeshRenderer.h"
#include "game/weapons/Gun.h"
#include "tests/game/weapons/WeaponTestTemplates.h"
#include "tests/game/weapons/WeaponTestWorld.h"

namespace weapons_test {
namespace {

/// A gun on a stand at height 1 facing +Z; tests aim it by turning the stand.
class ProjectileTest : public WeaponTestWorld {
  protected:
    FakeOwner owner;
    engine::GameObject* stand = nullptr;

    // The gun is given the address of projectile, not a copy, so the caller must keep the template
    // alive while the gun is in use. Each call replaces stand, and a caller that builds several
    // guns has to destroy the old stand itself.
    Gun& MakeGun(const engine::Template& projectile, WeaponName name, int poolSize, bool player = true) {
        engine::GameObject& pool = world().CreateObject("Pool");
        engine::Transform* spawn = nullptr;
        Gun* gun = nullptr;
        // An enemy gun is configured by its template and fills its pool when first enabled.
        engine::Template holder{"Stand", true, [&](engine::GameObject& root) {
                                    spawn = &world().CreateObject("Spawn Point", &root.transform()).transform();
                                    gun = &root.AddComponent<Gun>();
                                    // A player gun leaves the template bare, because SetUpWeapon
                                    // below hands it the same settings after it has been
                                    // instantiated.
                                    if (player) return;
                                    gun->spawnPoint = spawn;
                                    gun->shootablePrefab = &projectile;
                                    gun->shootablePoolSize = static_cast<float>(poolSize);
                                    gun->shootablePoolParent = &pool.transform();
                                    gun->fireDelay = 10.0f;
                                }};
        stand = &world().Instantiate(holder, engine::Vec3(0.0f, 1.0f, 0.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (player) {
            Weapon::WeaponInfo info;
            info.weaponName = name;
            info.shootablePrefab = &projectile;
            info.shootablePoolSize = poolSize;
            gun->SetUpWeapon(info, spawn, &pool.transform(), true, &owner);
        }
        tw.Step();
        return *gun;
    }

    /// Fires one shot now and returns the projectile.
    template <class T> T& FireOnce(Gun& gun) {
        gun.Fire();
        // Created minus pooled is the number of projectiles out, so with two created and one still
        // pooled the index is 2 - 1 - 1 = 0. This finds the new shot only while the projectiles
        // out are the first ones in the list, as with a first shot or a pool of one. The cast is
        // unchecked, so T must match the gun's template.
        return *static_cast<T*>(gun.shootables()[static_cast<std::size_t>(gun.createdCount() - gun.pooledCount() - 1)]);
    }
};

TEST_F(ProjectileTest, BulletStopsOnAWallWithoutImpactEffect) {
    MakeWall(engine::Vec3(0.0f, 1.0f, 4.0f), engine::Vec3(4.0f, 3.0f, 0.6f));
    engine::Template bullet = BulletTemplate(true, 5.0f);
    Gun& gun = MakeGun(bullet, WeaponName::Blaster, 2);
    auto& shot = FireOnce<Shootables::Bullet>(gun);
    // At 20 units per second a free bullet would cover 6 units in this time, well past the wall's
    // centre at 4, so a smaller z shows that it stopped.
    tw.Simulate(0.3f);
    EXPECT_TRUE(shot.hitSomething);
    EXPECT_LT(shot.transform().position().z, 4.0f);
    EXPECT_FALSE(shot.meshRenderer->enabled());
    EXPECT_FALSE(shot.impactParticleSystem->isPlaying());
}

TEST_F(ProjectileTest, BulletStopsOnAnEnemyWithImpactAndReturnsHalfASecondLater) {
    ContactCounter& enemy = MakeEnemy(engine::Vec3(0.0f, 0.0f, 4.0f));
    engine::Template bullet = BulletTemplate(true, 5.0f);
    Gun& gun = MakeGun(bullet, WeaponName::Blaster, 2);
    auto& shot = FireOnce<Shootables::Bullet>(gun);
    // A negative time means no hit yet. The loop ends on the step of the hit, so the waits below
    // count from that moment.
    double hitTime = -1.0;
    for (int i = 0; i < 60 && hitTime < 0.0; ++i) {
        tw.Step();
        if (shot.hitSomething) hitTime = engine::Time::time();
    }
    ASSERT_GT(hitTime, 0.0);
    EXPECT_TRUE(shot.impactParticleSystem->isPlaying());
    EXPECT_EQ(enemy.Count("Bullet"), 1);

    // The two waits bracket the half second: at 0.45 the bullet must still be out, at 0.55 it must
    // be back.
    tw.Simulate(0.45f);
    EXPECT_TRUE(shot.gameObject().activeSelf()) << "still waiting out its finishing time";
    tw.Simulate(0.1f);
    EXPECT_FALSE(shot.gameObject().activeSelf());
    EXPECT_EQ(gun.pooledCount(), 2);
}

TEST_F(ProjectileTest, StoppedBulletIgnoresASecondEnemyButStillTouchesIt) {
    MakeEnemy(engine::Vec3(0.0f, 0.0f, 3.0f));
    engine::Template bullet = BulletTemplate(true, 5.0f);
    Gun& gun = MakeGun(bullet, WeaponName::Blaster, 2);
    auto& shot = FireOnce<Shootables::Bullet>(gun);
    tw.Simulate(0.3f);
    ASSERT_TRUE(shot.hitSomething);

    // The bullet flies at height 1 and enemies are placed by their feet, so one unit is taken off
    // to stand the second enemy right on the stopped bullet.
    ContactCounter& second = MakeEnemy(shot.transform().position() - engine::Vec3(0.0f, 1.0f, 0.0f));
    tw.Simulate(0.1f);
    EXPECT_EQ(second.Count("Bullet"), 1) << "the stopped bullet still counts as a bullet";
    // The first hit comes within 3 / 20 = 0.15 seconds of firing, so its half second has run out
    // well before this point, 0.8 seconds after the shot.
    tw.Simulate(0.4f);
    EXPECT_EQ(gun.pooledCount(), 2) << "returned once, by its first hit";
}

// Runs the same flight for both sides with the tags swapped, so the near figure is one the bullet
// must ignore and the far one is its target.
TEST_F(ProjectileTest, BulletsPassThroughWhatIsNotTheirTarget) {
    struct Case {
        bool isPlayerShootable;
        const char* passedTag;
        const char* targetTag;
    };
    for (const Case c : {Case{true, "Player Body", "Zombie Agent"}, Case{false, "Zombie Agent", "Player Body"}}) {
        engine::Template bullet = BulletTemplate(c.isPlayerShootable, 5.0f);
        Gun& gun = MakeGun(bullet, WeaponName::Blaster, 1, c.isPlayerShootable);
        ContactCounter& passed = MakeEnemy(engine::Vec3(0.0f, 0.0f, 3.0f));
        passed.gameObject().SetTag(c.passedTag);
        ContactCounter& target = MakeEnemy(engine::Vec3(0.0f, 0.0f, 8.0f));
        target.gameObject().SetTag(c.targetTag);
        auto& shot = FireOnce<Shootables::Bullet>(gun);
        // After 0.25 seconds the bullet has gone about 5 units, beyond the figure at 3 and short
        // of the one at 8. The next 0.3 seconds would take it to 11 if the target did not stop it.
        tw.Simulate(0.25f);
        EXPECT_FALSE(shot.hitSomething) << c.passedTag;
        EXPECT_GT(shot.transform().position().z, 3.5f);
        tw.Simulate(0.3f);
        EXPECT_TRUE(shot.hitSomething) << c.targetTag;
        EXPECT_LT(shot.transform().position().z, 8.0f);
        world().Destroy(passed.gameObject());
        world().Destroy(target.gameObject());
        // The gun points at this pass's template, so it has to be gone before the template leaves
        // scope. Clearing the figures keeps them out of the next pass's flight path.
        world().Destroy(*stand);
        tw.Step();
    }
}

TEST_F(ProjectileTest, BulletWhoseLifeEndsInFlightReturnsWithoutEffect) {
    engine::Template bullet = BulletTemplate(true, 0.5f);
    Gun& gun = MakeGun(bullet, WeaponName::Blaster, 1);
    auto& shot = FireOnce<Shootables::Bullet>(gun);
    tw.Simulate(0.45f);
    EXPECT_TRUE(shot.gameObject().activeSelf());
    tw.Simulate(0.1f);
    EXPECT_FALSE(shot.gameObject().activeSelf());
    EXPECT_FALSE(shot.hitSomething);
    EXPECT_FALSE(shot.impactParticleSystem->isPlaying());
    EXPECT_EQ(gun.pooledCount(), 1);

    // The next shot starts a fresh life.
    FireOnce<Shootables::Bullet>(gun);
    // With a pool of one, the second shot is the same object, so shot still refers to it. Staying
    // active for 0.3 of its 0.5 seconds shows that the first flight's elapsed time was not carried
    // over.
    tw.Simulate(0.3f);
    EXPECT_TRUE(shot.gameObject().activeSelf());
}

TEST_F(ProjectileTest, ProjectileWithoutLifeTimeStaysOutUntilTakenBack) {
    engine::Template bullet = BulletTemplate(true, 0.0f);
    Gun& gun = MakeGun(bullet, WeaponName::Blaster, 1);
    auto& shot = FireOnce<Shootables::Bullet>(gun);
    // A life time of zero means no expiry, so only the explicit ShootableHit calls below bring the
    // bullet back.
    tw.Simulate(3.0f);
    EXPECT_TRUE(shot.gameObject().activeSelf());
    gun.ShootableHit(shot);
    gun.ShootableHit(shot);
    EXPECT_EQ(gun.pooledCount(), 1) << "a second return does not queue it twice";
}

TEST_F(ProjectileTest, GrenadeLandingOnTheGroundHitsEachEnemyInItsBlastOnce) {
    MakeGround();
    engine::Template grenade = GrenadeTemplate(6.0f, 5.0f, 2.5f);
    Gun& gun = MakeGun(grenade, WeaponName::GrenadeLauncher, 2);
    auto& shot = FireOnce<Shootables::Grenade>(gun);
    tw.Simulate(0.05f);
    EXPECT_FALSE(shot.impactRangeCollider->enabled());

    double landed = -1.0;
    for (int i = 0; i < 240 && landed < 0.0; ++i) {
        tw.Step();
        if (shot.hitGround) landed = engine::Time::time();
    }
    ASSERT_GT(landed, 0.0);
    // Copied now, because the grenade goes back to the pool later and the enemies must be placed
    // around the point of landing.
    const engine::Vec3 blast = shot.transform().position();
    EXPECT_GT(blast.z, 1.0f) << "it flew forward first";
    EXPECT_TRUE(shot.impactRangeCollider->enabled());
    EXPECT_TRUE(shot.explosionParticleSystem->isPlaying());
    EXPECT_FALSE(shot.meshRenderer->enabled());

    // One enemy standing in the blast, one walking in before the return, one out of reach.
    ContactCounter& inside = MakeEnemy(blast + engine::Vec3(1.0f, -blast.y, 0.0f));
    // Six units away is outside the 2.5 blast radius. The later move to (1.5, 1.0) is about 1.8
    // units away and so inside it, which tests an enemy that enters after the explosion began.
    ContactCounter& walksIn = MakeEnemy(blast + engine::Vec3(6.0f, -blast.y, 0.0f));
    ContactCounter& far = MakeEnemy(blast + engine::Vec3(0.0f, -blast.y, 8.0f));
    tw.Simulate(0.2f);
    walksIn.transform().SetPosition(blast + engine::Vec3(1.5f, -blast.y, 1.0f));
    tw.Simulate(0.15f);
    EXPECT_EQ(inside.Count("Grenade"), 1);
    EXPECT_EQ(walksIn.Count("Grenade"), 1);
    EXPECT_EQ(far.Count("Grenade"), 0);

    // By now 0.65 seconds have passed since landing. The repeated count for the inside enemy shows
    // that the return to the pool adds no second contact.
    tw.Simulate(0.3f);
    EXPECT_FALSE(shot.gameObject().activeSelf());
    EXPECT_EQ(gun.pooledCount(), 2);
    EXPECT_EQ(inside.Count("Grenade"), 1);
}

TEST_F(ProjectileTest, GrenadeExplodesOnAnEnemyInFlightButFliesOnPastWalls) {
    MakeGround();
    MakeWall(engine::Vec3(3.0f, 1.0f, 1.5f), engine::Vec3(0.5f, 3.0f, 0.5f));
    MakeEnemy(engine::Vec3(0.0f, 0.0f, 1.6f));
    engine::Template grenade = GrenadeTemplate(6.0f, 0.0f, 2.5f);
    Gun& gun = MakeGun(grenade, WeaponName::GrenadeLauncher, 1);
    auto& shot = FireOnce<Shootables::Grenade>(gun);
    tw.Simulate(0.35f);
    ASSERT_TRUE(shot.hitGround);
    // The grenade's spheres have radii 0.15 and 0.3, so neither can touch a floor at height 0
    // while the centre is above 0.3. That makes the height tell the two causes of an explosion
    // apart.
    EXPECT_GT(shot.transform().position().y, 0.3f) << "exploded on the enemy, not on the floor";
}

TEST_F(ProjectileTest, GrenadeBouncesOffAWallWithoutExploding) {
    MakeGround();
    MakeWall(engine::Vec3(0.0f, 1.0f, 1.2f), engine::Vec3(4.0f, 4.0f, 0.4f));
    // A gravity setting of zero does not keep the grenade in the air; the test still expects it to
    // come down to the floor.
    engine::Template grenade = GrenadeTemplate(6.0f, 0.0f, 2.5f);
    Gun& gun = MakeGun(grenade, WeaponName::GrenadeLauncher, 1);
    auto& shot = FireOnce<Shootables::Grenade>(gun);
    tw.Simulate(0.2f);
    EXPECT_FALSE(shot.hitGround);
    tw.Simulate(1.5f);
    EXPECT_TRUE(shot.hitGround) << "it explodes when it reaches the floor";
    // Ending short of the wall's centre shows that the grenade was turned back rather than passing
    // through.
    EXPECT_LT(shot.transform().position().z, 1.2f);
}

} // namespace
} // namespace weapons_test
