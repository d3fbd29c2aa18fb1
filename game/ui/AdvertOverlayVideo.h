#pragma once
#include "engine/ui/Graphic.h"

/// The house advert's "video": a looping animation drawn from quads in the graphic's rectangle, a neon arena at
/// dusk (twinkling stars, a banded sun, a floor grid rushing towards the viewer) with the yellow robot ball
/// rolling and bouncing across it, throwing sparks. Everything is a function of the time set, so a given moment
/// always looks the same; the mesh keeps its storage between frames.
class AdvertOverlayVideo : public engine::Graphic {
  public:
    /// Moment of the animation to draw, in seconds (the advert's time shown so far). [>= 0]
    float time() const { return time_; }
    void SetTime(float seconds);

  protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;

  private:
    float time_ = 0.0f;
};
