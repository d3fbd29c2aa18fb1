#pragma once
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Button;
}

/// Asks for a store rating on every numLoadsBeforeRating-th load of the main menu, until the player has once
/// gone to the store from it. Its object must be active when the menu loads, so that its first frame decides
/// whether it stays up.
class RatingPanel : public engine::Component {
  public:
    /// Settings-store key: number of the current menu load (1 on the first).
    static constexpr std::string_view NUM_LOADS = "Num Loads";
    /// Settings-store key: 1 once the player went to the store from the panel.
    static constexpr std::string_view RATED = "Rated App";

    /// Accepts the request to rate (not owned).
    engine::Button* positiveButton = nullptr;
    /// Ask on every load whose number is a multiple of this. [>= 1]
    int numLoadsBeforeRating = 5;
    /// Set when the store was opened from this panel.
    bool waitingForRating = false;

    /// Opens the app store's page of this app.
    void LaunchPlayStore();

    /// Counts the load and shows or hides the panel.
    void OnFirstFrame() override;
    /// Leaving for the store after accepting marks the app as rated.
    void OnAppPause(bool paused) override;
};
