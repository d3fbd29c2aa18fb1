/*
 * Simulates a small pool of particles in one vector, without keeping their order. Play() opens an
 * emission cycle and Simulate() then ages and moves the living, emits what the rate owes and ends
 * or repeats the cycle. New particles go through Emit(), which enforces the capacity, to Spawn(),
 * which draws their start values from the effect's own random sequence.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
constexpr int MAX_CAPACITY = 4096;

float Mix(const Vec2& range, float t) { return range.x + (range.y - range.x) * t; }
} // namespace

void ParticleEffect::SetSettings(const Settings& s) {
    settings_ = s;
    settings_.capacity = std::clamp(s.capacity, 1, MAX_CAPACITY);
    // reserve() never reduces a buffer, hence the shrink first. With particles alive the buffer is
    // left alone, and Emit() enlarges it if needed.
    if (particles_.empty()) {
        particles_.shrink_to_fit();
        particles_.reserve(static_cast<std::size_t>(settings_.capacity));
    }
}

void ParticleEffect::OnCreate() {
    // Settings given to the constructor have not been clamped yet.
    settings_.capacity = std::clamp(settings_.capacity, 1, MAX_CAPACITY);
    particles_.reserve(static_cast<std::size_t>(settings_.capacity));
    // Each effect has its own sequence so particles never disturb the world's seeded random numbers.
    rng_ ^= gameObject().instanceId() * 0xBF58476D1CE4E5B9ull;
}

void ParticleEffect::OnEnable() {
    Register(this);
    if (settings_.playOnEnable) Play();
}

void ParticleEffect::OnDisable() {
    Unregister();
    Stop(true);
}

void ParticleEffect::Play() {
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    Emit(settings_.burst);
}

void ParticleEffect::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) particles_.clear();
}

// What does not fit is dropped, not queued: with 60 alive and a capacity of 64, a burst of 10
// makes 4. A count of zero or less makes none.
void ParticleEffect::Emit(int count) {
    const auto capacity = static_cast<std::size_t>(settings_.capacity);
    if (particles_.capacity() < capacity) particles_.reserve(capacity);
    for (int i = 0; i < count && particles_.size() < capacity; ++i) Spawn();
}

float ParticleEffect::Random01() {
    // splitmix64: small, fast and good enough for sparks.
    std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleEffect::Spawn() {
    Vec3 dir(0.0f, 1.0f, 0.0f);
    Vec3 start(0.0f);
    switch (settings_.shape) {
    case Shape::Cone: {
        const float spread = settings_.coneAngle * Math::DEG2RAD * std::sqrt(Random01());
        const float around = Random01() * 2.0f * Math::PI;
        dir = Vec3(std::sin(spread) * std::cos(around), std::sin(spread) * std::sin(around), std::cos(spread));
        // The square root spreads starts evenly over the disc: a draw of 0.25 gives half the
        // radius, which encloses a quarter of the area. Sharing the angle with the direction makes
        // particles lean away from the axis.
        const float r = settings_.radius * std::sqrt(Random01());
        start = Vec3(std::cos(around) * r, std::sin(around) * r, 0.0f);
        break;
    }
    case Shape::Sphere:
    case Shape::Hemisphere: {
        // A uniform height with the matching ring radius spreads directions evenly over the
        // sphere, without crowding at the poles.
        const float y = Random01() * 2.0f - 1.0f;
        const float around = Random01() * 2.0f * Math::PI;
        const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
        dir = Vec3(ring * std::cos(around), settings_.shape == Shape::Hemisphere ? std::fabs(y) : y,
                   ring * std::sin(around));
        // The cube root does the same for volume: a draw of 0.125 gives half the radius, which
        // holds an eighth of the ball.
        start = dir * (settings_.radius * std::cbrt(Random01()));
        break;
    }
    }
    const float speed = Mix(settings_.speed, Random01());
    // The lifetime floor keeps the divisions in ColorOf() and SizeOf() away from zero.
    Particle p{start, dir * speed, 0.0f, std::max(Mix(settings_.lifetime, Random01()), 1e-3f),
               Mix(settings_.size, Random01()), spawned_++};
    if (settings_.worldSpace) {
        const Transform& t = transform();
        p.position = t.TransformPoint(p.position);
        // Only rotated, so the object's scale does not change the speed.
        p.velocity = t.rotation() * p.velocity;
    }
    particles_.push_back(p);
}

void ParticleEffect::OnLateStep() { Simulate(Time::deltaTime()); }

void ParticleEffect::Simulate(float dt) {
    // Written this way round to reject NaN as well as zero and negative steps.
    if (!(dt > 0.0f)) return;
    // Most effects of a crowd wait for their next burst: with nothing alive and nothing to emit there is nothing to
    // age or move.
    if (particles_.empty() && !emitting_) {
        playing_ = false;
        return;
    }
    // Age and move, removing the dead by swapping with the last (order does not matter for additive sparks;
    // blended ones are sorted by the renderer per effect, not per particle).
    const float keep = std::pow(std::clamp(1.0f - settings_.drag, 0.0f, 1.0f), dt);
    Vec3 gravity = settings_.gravity;
    // Repeated every step because the object may have turned since the last.
    if (!settings_.worldSpace) gravity = transform().InverseTransformDirection(gravity);
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = particles_.back();
            particles_.pop_back();
            // The particle swapped in has not been aged yet, so the index stays put.
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        ++i;
    }
    if (emitting_) {
        cycleTime_ += dt;
        emitDebt_ += settings_.rate * dt;
        // The fraction carries over: a rate of 20 with steps of 0.125 s owes 2.5, emits 2, and the
        // next step emits 3.
        const int due = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(due);
        Emit(due);
        if (cycleTime_ >= settings_.duration) {
            if (settings_.looping) {
                // Keeps the overshoot so cycles do not drift: 0.625 s into a 0.5 s cycle continues
                // at 0.125. A step spanning several cycles still gives one burst.
                cycleTime_ = std::fmod(cycleTime_, std::max(settings_.duration, 1e-3f));
                Emit(settings_.burst);
            } else {
                emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

Vec4 ParticleEffect::ColorOf(const Particle& p) const {
    return glm::mix(settings_.startColor, settings_.endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

float ParticleEffect::SizeOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // endSize is a factor: size 0.2 with endSize 0 is 0.1 at half life.
    return p.size * (1.0f + (settings_.endSize - 1.0f) * t);
}

} // namespace engine
