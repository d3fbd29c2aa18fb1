#pragma once
#include <vector>

#include "content/ui/UiBinding.h"
#include "engine/core/MathUtil.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
} // namespace engine
class ClassicLevelManager;
class LevelManagerBase;
class SurvivalLevelManager;

namespace content {

struct UiContent;

/// The in-level interface of both modes, built on its own reference-resolution canvas under the level
/// essentials' root and handed to the level manager: the count-down, the in-play bar of living enemies with the
/// play clock and medal targets (classic) or the wave and its timer (survival), the pause button and panel,
/// the victory panel (medal, time, medal times, next level), the game-over panel or the survival end screen
/// (this run beside the bests, score, leaderboard and share), and the XP block with the triple-XP offer. Its
/// layout is level-hud.json: the pieces both modes share, and templates of each mode's own.
///
/// The back key pauses during play and resumes from the pause panel; on an end panel it leaves for the main
/// menu. Sending the app to the background pauses. The robot's health bar and on-screen controls are the
/// robot's own (PlayerHud) and draw below this canvas.
struct LevelHud {
    /// Sorting order of the canvas: above the robot's controls, so panels cover them.
    static constexpr int SORTING_ORDER = 6;

    // ---- the pieces a level's code or its tests reach through the interface ----
    engine::GameObject* startGamePanel = nullptr;
    engine::GameObject* mainOptionsUI = nullptr;
    engine::GameObject* victoryOptionsUI = nullptr;
    engine::GameObject* gameOverOptionsUI = nullptr;
    engine::Text* xpText = nullptr;
    engine::Text* upgradesAvailableText = nullptr;
    engine::Image* xpBar = nullptr;
    engine::Button* tripleXpButton = nullptr;
    engine::GameObject* pausePanel = nullptr;
    engine::Button* pauseButton = nullptr;
    engine::Button* resumeButton = nullptr;
    engine::Button* pauseMenuButton = nullptr;
    /// The end panels' restart buttons (victory first, then game over).
    engine::Button* endRestartButtons[2] = {nullptr, nullptr};
    /// Classic: the next-level button; survival: the leaderboard button.
    engine::Button* nextLevelButton = nullptr;
    engine::Button* leaderboardButton = nullptr;

    /// The layout file.
    static constexpr const char* LAYOUT = "level-hud.json";

    /// The elements the interface's code binds to, in both modes.
    static std::vector<UiBinding> Bindings();
    /// Builds the classic interface from ui under root for manager and hands it over (base and classic fields,
    /// buttons).
    static LevelHud BuildClassic(engine::GameObject& root, ClassicLevelManager& manager, const UiContent& ui);
    /// Builds the survival interface from ui under root for manager and hands it over (base and survival fields,
    /// buttons).
    static LevelHud BuildSurvival(engine::GameObject& root, SurvivalLevelManager& manager, const UiContent& ui);
};

/// The same as LevelHud::BuildClassic / BuildSurvival, under the name the level builders look for.
LevelHud BuildLevelHud(engine::GameObject& root, ClassicLevelManager& manager, const UiContent& ui);
LevelHud BuildLevelHud(engine::GameObject& root, SurvivalLevelManager& manager, const UiContent& ui);

} // namespace content
