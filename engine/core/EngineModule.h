#pragma once

namespace engine {

class Engine;
class GameObject;

/// A subsystem plugged into the frame loop (physics, navigation, animation, rendering, audio, input, window).
///
/// The hooks run in this order within a frame: PollInput; (per fixed step: components' OnPhysicsStep, then
/// PhysicsStep); first frames and frame steps of components; routines; AfterRoutines; late steps; Render;
/// EndOfFrame (before destruction and scene switches).
class EngineModule {
public:
    virtual ~EngineModule() = default;
    /// Reads devices and window events.
    virtual void PollInput(Engine& world) { (void)world; }
    /// Steps the simulation by dt seconds of game time and reports contacts.
    virtual void PhysicsStep(Engine& world, float dt) {
        (void)world;
        (void)dt;
    }
    /// Runs after the timed routines of a frame (navigation agents, animators); dt is the frame time.
    virtual void AfterRoutines(Engine& world, float dt) {
        (void)world;
        (void)dt;
    }
    /// Rebuilds interface meshes and draws the frame.
    virtual void Render(Engine& world) { (void)world; }
    /// Last hook of the frame, before deferred destruction.
    virtual void EndOfFrame(Engine& world) { (void)world; }
    /// Called just before an object is freed (after its components' OnDestroy).
    virtual void ObjectDestroyed(Engine& world, GameObject& object) {
        (void)world;
        (void)object;
    }
};

} // namespace engine
