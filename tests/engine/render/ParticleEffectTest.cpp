/*
 * Checks the life cycle of a particle effect: bursts, steady emission, ageing, stopping, pausing
 * and deactivation. A test fills in a Settings value, has the fixture attach an effect with it to
 * a new object, then moves time forward through the test world or straight through the effect.
 * Settings are handed over at construction, so they must be complete before Make is called.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/ParticleEffect.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class ParticleEffectTest : public voltrun::WorldTest {
protected:
    ParticleEffect& Make(const ParticleEffect::Settings& s) {
        return world().CreateObject("Effect").AddComponent<ParticleEffect>(s);
    }
};

// With a rate of 0 the burst is the sole source of particles, and equal lifetime bounds make them
// die at the same age, so exact counts can be predicted.
ParticleEffect::Settings Burst(int count, float life) {
    ParticleEffect::Settings s;
    s.burst = count;
    s.rate = 0.0f;
    s.lifetime = Vec2(life, life);
    s.duration = 0.1f;
    return s;
}

} // namespace

TEST_F(ParticleEffectTest, ABurstPlaysUntilItsParticlesDie) {
    ParticleEffect& fx = Make(Burst(12, 0.5f));
    EXPECT_FALSE(fx.isPlaying());
    fx.Play();
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_EQ(fx.particleCount(), 12);
    // 0.3 s is past the 0.1 s of emission but short of the 0.5 s lifetime; the second 0.3 s brings
    // the age to 0.6 s and ends the particles.
    tw.Simulate(0.3f);
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_FALSE(fx.isEmitting());
    tw.Simulate(0.3f);
    EXPECT_EQ(fx.particleCount(), 0);
    EXPECT_FALSE(fx.isPlaying());
}

TEST_F(ParticleEffectTest, CapacityBoundsTheBufferAndPlayAgainAddsABurst) {
    ParticleEffect::Settings s = Burst(30, 2.0f);
    s.capacity = 50;
    ParticleEffect& fx = Make(s);
    fx.Play();
    const auto* storage = fx.particles().data();
    // Two bursts of 30 ask for 60 particles, so the capacity of 50 cuts the second one short.
    fx.Play();
    EXPECT_EQ(fx.particleCount(), 50);
    EXPECT_EQ(fx.particles().data(), storage) << "the buffer never moves";
}

TEST_F(ParticleEffectTest, ContinuousEmissionFollowsTheRateAndStopEndsIt) {
    ParticleEffect::Settings s = Burst(0, 10.0f);
    s.rate = 60.0f;
    s.duration = 1.0f;
    s.looping = true;
    s.capacity = 1000;
    ParticleEffect& fx = Make(s);
    fx.Play();
    tw.Simulate(1.0f);
    EXPECT_NEAR(fx.particleCount(), 60, 2);
    fx.Stop();
    EXPECT_FALSE(fx.isPlaying());
    const int alive = fx.particleCount();
    tw.Simulate(0.5f);
    EXPECT_EQ(fx.particleCount(), alive) << "stopping keeps the live particles";
    fx.Stop(true);
    EXPECT_EQ(fx.particleCount(), 0);
}

TEST_F(ParticleEffectTest, PausedGameFreezesParticlesAndColoursFadeWithAge) {
    ParticleEffect::Settings s = Burst(1, 1.0f);
    s.speed = Vec2(1.0f, 1.0f);
    s.startColor = Vec4(1, 1, 1, 1);
    s.endColor = Vec4(1, 0, 0, 0);
    ParticleEffect& fx = Make(s);
    fx.Play();
    world().SetTimeScale(0.0f);
    const Vec3 p0 = fx.particles()[0].position;
    tw.Step(30);
    EXPECT_EQ(fx.particles()[0].position, p0);
    world().SetTimeScale(1.0f);
    // Half of the 1 s lifetime takes green and alpha from 1 to 0.5, and a speed of 1 moves the
    // particle 0.5 units.
    fx.Simulate(0.5f);
    const Vec4 c = fx.ColorOf(fx.particles()[0]);
    EXPECT_NEAR(c.g, 0.5f, 1e-3f);
    EXPECT_NEAR(c.a, 0.5f, 1e-3f);
    EXPECT_NEAR(glm::length(fx.particles()[0].position - p0), 0.5f, 1e-3f);
}

TEST_F(ParticleEffectTest, DeactivatingClearsAndPlayOnEnableRestarts) {
    ParticleEffect::Settings s = Burst(5, 3.0f);
    s.playOnEnable = true;
    ParticleEffect& fx = Make(s);
    // Adding the component already enables it, so the burst exists without a call to Play.
    EXPECT_EQ(fx.particleCount(), 5);
    fx.gameObject().SetActive(false);
    EXPECT_EQ(fx.particleCount(), 0);
    EXPECT_FALSE(fx.isPlaying());
    fx.gameObject().SetActive(true);
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_EQ(fx.particleCount(), 5);
}
