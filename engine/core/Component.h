#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Engine;

/// Base of every behaviour attached to a scene object. The engine calls these moments:
///
/// - OnCreate: once, when the object is created (after a whole template or scene is built).
/// - OnEnable / OnDisable: whenever the component becomes live (created, enabled, object active in hierarchy)
///   and stops being so. Deactivating the object (or a parent) also ends every timed routine of the component;
///   disabling only the component does not.
/// - OnFirstFrame: once, before the first frame step in which the component is live.
/// - OnPhysicsStep: every fixed physics step, before the world step. OnFrameStep: every frame.
///   OnLateStep: every frame after all frame steps, routines, navigation and animation.
/// - OnTriggerEnter/Exit, OnCollision: after a physics step, from the contacts found by it.
/// - OnAppPause(paused), OnAppQuit: on app focus changes and when the app quits.
/// - OnDestroy: once, at the end of the frame in which the object (or component) was destroyed.
///
/// Frame, physics and late steps reach only live components. An exception thrown from any moment is caught
/// by the engine, logged as an error, and the frame goes on. Callbacks may create, activate, deactivate and
/// destroy objects; destruction and scene switches wait for the end of the frame.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void OnCreate() {}
    virtual void OnFirstFrame() {}
    // The frame, physics and late steps of the base do nothing but note that the component has no such step,
    // so that the engine no longer calls it there: of the thousands of components in a crowded level, few
    // step at all. An override must not call them.
    virtual void OnFrameStep() { skipsFrameStep_ = true; }
    virtual void OnPhysicsStep() { skipsPhysicsStep_ = true; }
    virtual void OnLateStep() { skipsLateStep_ = true; }
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnCollision(Collision& collision) { (void)collision; }
    virtual void OnAppPause(bool paused) { (void)paused; }
    virtual void OnAppQuit() {}
    /// A named event from an animation clip or a button binding; return true when handled.
    virtual bool OnNamedEvent(std::string_view name) {
        (void)name;
        return false;
    }

    /// The object this component is attached to.
    GameObject& gameObject() const { return *owner_; }
    /// That object's transform.
    Transform& transform() const;
    /// The world this component lives in.
    Engine& engine() const;

    /// Whether the component wants to run; it runs only while its object is active in the hierarchy too.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    /// Enabled, created and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }
    /// True once the component is scheduled for destruction.
    bool isDestroyed() const { return destroyRequested_; }

    /// Starts a timed routine; its first step runs before this returns. Ended by StopRoutine, StopAllRoutines,
    /// deactivation of the object or destruction. On an inactive object it logs an error and starts nothing.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops one routine of this component (nothing when it has already finished).
    void StopRoutine(RoutineHandle handle);
    /// Stops every routine of this component.
    void StopAllRoutines();

    /// The first component of type T on this object.
    template <class T>
    T* GetComponent() const;

private:
    friend class GameObject;
    friend class Engine;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool started_ = false;
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    bool firstFrameQueued_ = false;
    bool skipsFrameStep_ = false;
    bool skipsPhysicsStep_ = false;
    bool skipsLateStep_ = false;
    int routineCount_ = 0;
    /// Place in the world's creation order, which the step lists keep.
    std::uint64_t sequence_ = 0;
};

} // namespace engine
