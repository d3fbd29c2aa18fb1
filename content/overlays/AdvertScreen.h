#pragma once

namespace engine {
class Transform;
}
class AdvertOverlay;

namespace content {

/// Builds the house advert's full-screen panel: the framed "video" with the game's slogan, the bar of the
/// time watched, the count-down to the reward and the skip button. Hidden until an advert shows.
class AdvertScreen {
  public:
    /// Builds the panel under the overlay canvas (after the other overlays, so it is drawn over them).
    static AdvertOverlay& Build(engine::Transform& canvas);
};

} // namespace content
