#pragma once
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/EngineModule.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

namespace detail {
class PhysicsScene;
} // namespace detail

/// The physics simulation of a world: rigid bodies, colliders, triggers, contacts, ray casts and layers.
///
/// Add it to the world with Engine::AddModule; components find it with engine.GetModule<PhysicsWorld>(). It must
/// outlive the world or be removed from it before it is destroyed (it then lets go of every component).
///
/// Each fixed step (PhysicsStep, after the components' OnPhysicsStep): transforms moved by code and pending
/// forces are pushed into the simulation, the simulation advances by the fixed step, dynamic bodies write their
/// transforms, and the contacts of the step are reported: OnTriggerEnter / OnTriggerExit and OnCollision (when
/// two solids start touching). Trigger events need a trigger on one side and a rigid body (kinematic counts) on
/// at least one side; collision events need a rigid body on at least one side (kinematic counts, so objects moved
/// by their transform still meet the level). Only live components receive them. A run is deterministic: the same
/// objects created in the same order with the same inputs give the same results.
///
/// Layers: every object has a layer, 0 to 31. Two colliders meet only when the collision matrix lets their
/// layers meet (all pairs do by default). A body's solid colliders each use their own object's layer.
class PhysicsWorld : public EngineModule {
  public:
    /// Number of layers.
    static constexpr int LAYER_COUNT = 32;
    /// A mask of every layer.
    static constexpr int ALL_LAYERS = -1;

    explicit PhysicsWorld(const PhysicsSettings& settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Acceleration of gravity. [units/s^2]
    Vec3 gravity() const;
    void SetGravity(const Vec3& gravity);

    /// Names a layer (0 to 31); layers 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and 5 "UI"
    /// are named from the start. Out-of-range layers are ignored.
    void SetLayerName(int layer, std::string name);
    /// The name of a layer, empty when unnamed or out of range.
    const std::string& LayerToName(int layer) const;
    /// The layer with that name, or -1.
    int NameToLayer(std::string_view name) const;
    /// A mask of the named layers; unknown names are left out.
    int GetMask(std::initializer_list<std::string_view> names) const;
    /// Lets layers a and b meet or not (symmetric). Out-of-range layers are ignored.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    /// True when layers a and b do not meet.
    bool GetIgnoreLayerCollision(int a, int b) const;

    /// The nearest collider on a layer in layerMask that the ray from origin along direction meets within
    /// maxDistance; triggers count only when hitTriggers. Sees transforms as they are now. Returns false (hit
    /// untouched) when nothing is hit or direction is zero.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask, RaycastHit& hit,
                 bool hitTriggers = false);
    /// Raycast against every layer.
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity()) {
        return Raycast(origin, direction, maxDistance, ALL_LAYERS, hit);
    }
    /// Pushes transforms changed by code and new or changed colliders into the simulation now (the step does it
    /// anyway).
    void SyncTransforms();

    /// Rigid bodies in the simulation.
    int bodyCount() const;
    /// Colliders in the simulation.
    int colliderCount() const;
    /// Collider pairs touching after the last step.
    int contactCount() const;

    void PhysicsStep(Engine& world, float dt) override;

    /// Advances Bullet's own world by dt and nothing else: no transforms pushed in or written back, no contacts
    /// reported. What the library costs with the bodies as they are; for measuring, not for play.
    void StepLibraryAlone(float dt);

    /// Wall time the physics took since StartTiming, in seconds: the steps, Bullet's own step within them, and the
    /// ray casts. For measuring, not for play.
    struct Timing {
        double stepSeconds = 0.0;
        double librarySeconds = 0.0;
        double raySeconds = 0.0;
        int steps = 0;
        int rays = 0;
    };
    /// Starts timing every step and ray cast from zero (timing is off until then).
    void StartTiming();
    /// Stops timing; the figures stay as they were.
    void StopTiming();
    const Timing& timing() const;

  private:
    friend class Collider;
    friend class Rigidbody;

    detail::PhysicsScene& scene() { return *scene_; }

    std::unique_ptr<detail::PhysicsScene> scene_;
};

} // namespace engine
