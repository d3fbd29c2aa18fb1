#pragma once
#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

/// Keeps the menu's game-services block and social-network block in step with the sign-in state: while
/// signed out only a sign-in button is shown and wired; while signed in an options panel with sign-out and the
/// service's features (achievements and leaderboards, or share). Follows the two service managers' sign-in
/// events, so the block changes the moment a sign-in completes or a sign-out starts.
class SocialsButtonOptions : public engine::Component {
  public:
    /// The game-services block (not owned).
    engine::GameObject* googleOptionsPanel = nullptr;
    engine::Button* googleSignInButton = nullptr;
    engine::Button* googleSignOutButton = nullptr;
    engine::Button* googleAchievementsButton = nullptr;
    engine::Button* googleLeaderboardsButton = nullptr;
    /// The social-network block (not owned).
    engine::GameObject* facebookOptionsPanel = nullptr;
    engine::Button* facebookSignInButton = nullptr;
    engine::Button* facebookSignOutButton = nullptr;
    engine::Button* facebookShareButton = nullptr;

    /// Follows both managers' events and shows each block in its current state.
    void OnFirstFrame() override;
    /// Stops following the events.
    void OnDestroy() override;

  private:
    void GoogleSignedIn();
    void GoogleSigningOut();
    void FacebookSignedIn();
    void FacebookSigningOut();
    void GoogleSignIn();
    void GoogleSignOut();
    void ShowAchievements();
    void ShowLeaderboards();
    void FacebookSignIn();
    void FacebookSignOut();
    void Share();
};
