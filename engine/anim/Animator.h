#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/NameHash.h"
#include "engine/core/Component.h"

namespace engine {

class AnimationModule;

/// Plays an AnimatorController on its object: parameters, the current state and its clip, transitions, clip
/// events and transform tracks.
///
/// Updated by the world's AnimationModule once per frame after the timed routines, on game time (frozen while the
/// time scale is 0). Each update advances the clip, fires the events passed (GameObject::SendNamedEvent), applies
/// the tracks, then takes at most one transition; a state entered starts playing in the next update.
/// Parameters are addressed by ids made once with StringToHash. Disabling the animator (or deactivating its
/// object) returns it to the default state with default parameters unless keepStateOnDisable is set.
class Animator : public Component {
  public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    ~Animator() override;

    /// The id of a parameter or state name; usable in static initialisers.
    static constexpr int StringToHash(std::string_view name) { return NameHash(name); }

    /// Plays a controller from its default state with default parameters (null stops playing).
    void SetController(std::shared_ptr<const AnimatorController> controller);
    /// The controller played, or null.
    const AnimatorController* controller() const { return controller_.get(); }

    /// Parameter setters and getters by id. An id the controller does not declare, or of another type, is
    /// reported once and ignored (getters return 0/false).
    void SetBool(int id, bool value);
    void SetFloat(int id, float value);
    void SetInteger(int id, int value);
    /// Sets a trigger: it stays set until a transition that tests it is taken, or ResetTrigger.
    void SetTrigger(int id);
    void ResetTrigger(int id);
    bool GetBool(int id) const;
    float GetFloat(int id) const;
    int GetInteger(int id) const;
    /// Name forms, hashing the name on each call.
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }

    /// Playback speed multiplier. [>= 0]
    float speed() const { return speed_; }
    void SetSpeed(float speed);
    /// Keep state and parameters when disabled (off by default).
    bool keepStateOnDisable = false;

    /// Enters a state by name hash at a normalised time, without a transition. Unknown names are reported.
    void Play(int stateHash, float normalizedTime = 0.0f);
    void Play(std::string_view state, float normalizedTime = 0.0f) { Play(StringToHash(state), normalizedTime); }
    /// Binds the tracks to the objects now at their paths below this object and returns to the default state with
    /// default parameters. Call it after changing the hierarchy (equipping parts).
    void Rebind();

    /// Name of the current state (empty without a controller).
    const std::string& currentStateName() const;
    /// Name hash of the current state (0 without a controller).
    int currentStateHash() const;
    /// True when the current state has the name hash.
    bool IsInState(int stateHash) const { return currentStateHash() == stateHash && state_ >= 0; }
    /// Normalised time of the current state (see AnimatorStateInfo).
    float normalizedTime() const;
    /// Everything about the current state at once.
    AnimatorStateInfo GetCurrentStateInfo() const;
    /// Number of states entered since creation (transitions, Play, resets), to notice a change.
    int stateChanges() const { return stateChanges_; }

    /// Advances playback by dt seconds of game time; called by the AnimationModule.
    void Update(float dt);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AnimationModule;

    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };

    void Bind();
    int Slot(int id, AnimatorParameterType a, AnimatorParameterType b) const;
    void ResetParameters();
    void Enter(int state, float normalizedTime);
    bool Advance(const AnimatorState& state, float seconds);
    bool Fire(const AnimationClip& clip, float from, float to, bool includeEnd);
    void ApplyTracks();
    bool TryTransitions(float previousNormalized, float currentNormalized);
    bool Passes(const AnimatorTransition& t, float previousNormalized, float currentNormalized) const;
    void Take(const AnimatorTransition& t);
    void Report(int id, const char* what) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<std::uint64_t> bindings_;
    mutable std::vector<int> reported_;
    AnimationModule* module_ = nullptr;
    int state_ = -1;
    float time_ = 0.0f;
    float normalized_ = 0.0f;
    int loops_ = 0;
    bool entryPending_ = false;
    float speed_ = 1.0f;
    int stateChanges_ = 0;
    unsigned generation_ = 0;
};

} // namespace engine
