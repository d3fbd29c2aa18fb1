#pragma once
#include <span>

#include "content/ui/UiBinding.h"

namespace engine {
class Transform;
}
class AdvertOverlay;

namespace content {

class UiKit;

/// Builds the house advert's full-screen panel from advert.json: the framed "video" with the game's slogan, the
/// bar of the time watched, the count-down to the reward and the skip button. Hidden until an advert shows.
class AdvertScreen {
  public:
    /// The layout file.
    static constexpr const char* LAYOUT = "advert.json";

    /// The elements the panel's code binds to.
    static std::span<const UiBinding> Bindings();
    /// Builds the panel under the overlay canvas (after the other overlays, so it is drawn over them).
    static AdvertOverlay& Build(const UiKit& kit, engine::Transform& canvas);
};

} // namespace content
