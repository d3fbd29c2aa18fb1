#pragma once
#include "engine/core/Component.h"

namespace engine {
class Button;
class Engine;
class GameObject;
class Image;
class Selectable;
class Text;
} // namespace engine
namespace sdk {
class HouseAdvert;
}
class AdvertOverlayVideo;

/// The house advert's rewarded-video screen: a full-screen panel with the "video", the count-down to the
/// reward, a bar of the time watched and a skip button, drawn while the local advertising service shows its
/// advert (sdk::HouseAdvert). Skipping ends the advert as skipped; letting it run ends it as finished.
///
/// It reads the advert's state each frame step and allocates nothing while it runs. The component sits on the
/// panel's object, which is shown and hidden with it.
class AdvertOverlay : public engine::Component {
  public:
    /// The animation (scene data).
    AdvertOverlayVideo* video = nullptr;
    /// "Reward in 5" (scene data).
    engine::Text* countdownText = nullptr;
    /// Bar of the time watched (fill amount = share shown; scene data).
    engine::Image* progressFill = nullptr;
    /// Ends the advert as skipped (scene data).
    engine::Button* skipButton = nullptr;
    /// Shown for a test advert only (scene data).
    engine::GameObject* testLabel = nullptr;

    /// Shows the panel for the advert being shown now.
    void Show();
    /// Hides the panel.
    void Close();
    /// The skip button and the back key: skips the advert and hides the panel.
    void Skip();
    /// True while shown.
    bool isOpen() const { return open; }
    /// The element keys and the gamepad start from while the panel is up.
    engine::Selectable* DefaultSelection() const;

    /// The local advertising service's house advert in world (showing or not), or null when the world has no
    /// local adverts.
    static sdk::HouseAdvert* HouseAdvertOf(engine::Engine& world);

    /// Follows the advert's count-down.
    void OnFrameStep() override;

  private:
    void Follow(const sdk::HouseAdvert& advert);

    bool bound = false;
    bool open = false;
    int shownCountdown = -1;
};
