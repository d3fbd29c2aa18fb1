#pragma once
#include "engine/core/Component.h"

class LitSaberTrail;

/// Drives the LitSaberTrail on the same object once per frame step: samples the object's position at the
/// current game time, then rebuilds the ribbon. It passes no time step to the rebuild, so the trail's section
/// life stays at its authored value. While the blade is sheathed its object is inactive and the trail rests.
class LitSaberTrailController : public engine::Component {
  public:
    /// The trail on the same object, taken on the first frame (not owned; null when missing).
    LitSaberTrail* litSaberTrail = nullptr;

    void OnFirstFrame() override;
    void OnFrameStep() override;
};
