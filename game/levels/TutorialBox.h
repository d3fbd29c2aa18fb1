#pragma once
#include "engine/core/Component.h"

class Tutorial;

/// A target or place of the tutorial: passes the colliders entering its trigger volume on to the Tutorial
/// above it, while it is the box that tutorial shows.
///
/// A box's trigger reports to its own object only, so the box speaks for it; the check on the shown box keeps a
/// second contact of the same physics step (two bolts in one target) from counting for the box shown next.
class TutorialBox : public engine::Component {
  public:
    /// The tutorial this box belongs to; found up the parents at the first contact when not set.
    Tutorial* tutorial = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
};
