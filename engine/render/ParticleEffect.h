#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/render/RegisteredComponent.h"

namespace engine {

class Material;

/// Emits coloured, camera-facing quads: a burst when it starts playing and/or a steady rate while it emits.
/// Particles live in a buffer of fixed capacity made on creation; when it is full new particles are not made.
/// It simulates in the late step with the frame time (so it freezes while the game is paused).
class ParticleEffect : public Component, public RegisteredComponent<ParticleEffect> {
public:
    /// Where new particles start and which way they fly.
    enum class Shape {
        Sphere,     ///< anywhere in a ball of `radius`, outwards
        Hemisphere, ///< the upper half (+Y of the effect) of that ball
        Cone,       ///< from a disc of `radius` along the effect's forward, spread by `coneAngle`
    };

    /// Authored behaviour of the effect.
    struct Settings {
        int capacity = 64;                  ///< Most particles alive at once. [1, 4096]
        float duration = 0.5f;              ///< Seconds of emission per play. [> 0]
        bool looping = false;               ///< Emit again after each duration until stopped.
        bool playOnEnable = false;          ///< Start playing whenever the object is enabled.
        int burst = 10;                     ///< Particles emitted at once when a cycle starts. [>= 0]
        float rate = 0.0f;                  ///< Particles per second while emitting. [>= 0]
        Vec2 lifetime{0.4f, 0.8f};          ///< Seconds, min and max. [> 0]
        Vec2 speed{2.0f, 4.0f};             ///< Units per second, min and max.
        Vec2 size{0.15f, 0.3f};             ///< Start edge length in units, min and max.
        float endSize = 0.0f;               ///< Edge length at the end of life as a factor of the start size.
        Vec4 startColor{1.0f, 0.8f, 0.3f, 1.0f}; ///< Colour at birth (straight alpha).
        Vec4 endColor{1.0f, 0.2f, 0.0f, 0.0f};   ///< Colour at death.
        Vec3 gravity{0.0f, 0.0f, 0.0f};     ///< Acceleration in world units per second².
        float drag = 0.0f;                  ///< Fraction of speed lost per second. [0, 1]
        Shape shape = Shape::Sphere;
        float radius = 0.1f;                ///< Size of the emitting shape. [>= 0]
        float coneAngle = 25.0f;            ///< Half angle of the cone in degrees.
        bool worldSpace = true;             ///< Particles stay where they were born when the effect moves.
    };

    /// One live particle.
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age;
        float lifetime;
        float size;
        /// Count of the particles the effect made before this one: what a lower detail picks which to draw by.
        std::uint32_t serial;
    };

    ParticleEffect() = default;
    explicit ParticleEffect(const Settings& settings, Material* material = nullptr)
        : settings_(settings), material_(material) {}

    const Settings& settings() const { return settings_; }
    /// Changes the settings; a new capacity takes effect when the buffer is empty.
    void SetSettings(const Settings& s);
    /// Material of the quads (Particle shader); null draws soft white squares.
    Material* material() const { return material_; }
    void SetMaterial(Material* m) { material_ = m; }

    /// Starts a new emission cycle (with its burst); particles already alive carry on.
    void Play();
    /// Stops emitting; with clear, removes the live particles too.
    void Stop(bool clear = false);
    /// Emitting, or (after a non-looping cycle ended) particles still alive from it, and not stopped.
    bool isPlaying() const { return playing_; }
    /// Emitting new particles right now.
    bool isEmitting() const { return emitting_; }
    /// Emits count particles now, playing or not.
    void Emit(int count);
    /// Removes every live particle.
    void Clear() { particles_.clear(); }
    /// Live particles (positions in world space, or in the object's space when not worldSpace).
    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Colour of a particle for its age.
    Vec4 ColorOf(const Particle& p) const;
    /// Edge length of a particle for its age.
    float SizeOf(const Particle& p) const;

    /// Advances the effect by dt seconds (the late step does this with the frame time).
    void Simulate(float dt);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateStep() override;

private:
    void Spawn();
    float Random01();

    Settings settings_;
    Material* material_ = nullptr;
    std::vector<Particle> particles_;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    std::uint64_t rng_ = 0x9E3779B97F4A7C15ull;
    std::uint32_t spawned_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
};

} // namespace engine
