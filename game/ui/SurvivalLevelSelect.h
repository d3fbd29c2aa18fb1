#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace Main_Menu {

/// One page of the Survival level selection: the best body count and highest wave of its level (read on the
/// first frame), a play button and a leaderboard button that opens the level's online leaderboard, or briefly
/// shows a signed-out notice when the player is not signed in to the game services.
class SurvivalLevelSelect : public engine::Component {
  public:
    /// The Survival level this page shows.
    int levelIndex = 0;
    /// Shows the best body count (not owned).
    engine::Text* bodyCountText = nullptr;
    /// Shows the highest wave reached (not owned).
    engine::Text* highestWaveText = nullptr;
    /// Starts the level (not owned).
    engine::Button* playButton = nullptr;
    /// Opens the level's leaderboard (not owned).
    engine::Button* leaderBoardButton = nullptr;
    /// The signed-out notice (not owned).
    engine::GameObject* signedOutPanel = nullptr;

    /// Loads the level in Survival mode.
    void Play();
    /// Opens the level's leaderboard when signed in; otherwise shows the signed-out notice for 1.5 seconds.
    void ShowLeaderboard();

    /// Fills the two records and binds the two buttons.
    void OnFirstFrame() override;
    /// Leaving the screen ends the notice's routine; the notice goes with it instead of waiting there.
    void OnDisable() override;
};

} // namespace Main_Menu
