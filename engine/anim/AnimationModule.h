#pragma once
#include <vector>

#include "engine/core/EngineModule.h"

namespace engine {

class Animator;

/// Updates every enabled Animator of the world once per frame, after the timed routines and before the late
/// steps, on game time: nothing moves while the time scale is 0.
class AnimationModule : public EngineModule {
  public:
    /// capacity: animators expected at once; more still work but grow the list when they are enabled.
    explicit AnimationModule(int capacity = 512);
    ~AnimationModule() override;
    AnimationModule(const AnimationModule&) = delete;
    AnimationModule& operator=(const AnimationModule&) = delete;

    /// Starts updating an animator (called when it is enabled).
    void Add(Animator& animator);
    /// Stops updating an animator (called when it is disabled); safe during the update.
    void Remove(Animator& animator);
    /// Animators being updated.
    int count() const;
    /// Whether tracks that only pose what is drawn (TransformTrack::looksOnly) are applied; on by default. A run that
    /// draws nothing turns it off: states, transitions and clip events go on exactly the same.
    void SetPosingLooks(bool posing) { posingLooks_ = posing; }
    bool posingLooks() const { return posingLooks_; }

    void AfterRoutines(Engine& world, float dt) override;

  private:
    std::vector<Animator*> animators_;
    bool updating_ = false;
    bool holes_ = false;
    bool posingLooks_ = true;
};

} // namespace engine
