#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"

namespace engine {
class AsyncOperation;
class Image;
class Text;
} // namespace engine

/// The first screen of the game. It lives on the start-up scene's object tagged "Loading Screen", next to the
/// game-wide managers.
///
/// On its first frame step it starts loading the main menu in the background with activation held back, then
/// raises onInitialize, which makes every game-wide manager initialise (in subscription order, which is the
/// creation order of their objects). Each reporting source calls AddProgress once; the bar and percentage
/// grow with each report, and once the summed progress passes 0.95 the main menu may replace the start-up
/// scene. Only the objects marked to survive scene loads (the managers) remain.
class LoadingScreen : public engine::Component {
  public:
    /// Tag of the loading screen's object; reporters find the screen by it.
    static constexpr std::string_view TAG = "Loading Screen";

    /// Callback type of onInitialize: no arguments, no result.
    using OnInitialize = engine::StaticEvent<>::Callback;
    /// Raised once, on the loading screen's first frame step. Every game-wide manager subscribes its Initialize
    /// on creation and unsubscribes it at the end of Initialize.
    static engine::StaticEvent<> onInitialize;

    /// Build index of the main-menu scene.
    int mainMenuIndex = 1;
    /// Reports expected; each adds 1 ÷ this to the progress. Must equal the number of reporting sources. [> 0]
    int numLoadingComponents = 1;
    /// The progress bar, filled 0 to 1 (not owned; may be null).
    engine::Image* loadingImage = nullptr;
    /// The percentage text (not owned; may be null).
    engine::Text* loadingText = nullptr;

    /// One source has finished initialising: adds 1 ÷ numLoadingComponents, logs, fills the bar and text.
    void AddProgress(const std::string& source);

    /// The loading screen of the current world (the object tagged "Loading Screen"), or null once it is gone.
    static LoadingScreen* Find();

    /// Sum of the reports so far, 0 to 1.
    float TotalProgress() const { return totalProgress; }
    /// False until the first frame step has started the main-menu load.
    bool IsLoading() const { return isLoading; }
    /// The background main-menu load (null before the first frame step; owned by the world).
    engine::AsyncOperation* AsyncLoad() const { return asyncLoad; }

    void OnFrameStep() override;

  private:
    engine::Routine LoadMainMenuAsync();

    engine::AsyncOperation* asyncLoad = nullptr;
    float totalProgress = 0.0f;
    bool isLoading = false;
};
