#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/StaticReset.h"

namespace engine {
class Button;
class GameObject;
class Transform;
} // namespace engine

class LevelManagerBase;

namespace content {

/// The autoplay bot's hands on the menus (the "bot" launch option without a level): it takes a new player's way
/// through the game with nothing but taps on the screen, where a player would tap, while the bot plays the
/// levels. The way: the tutorial from the first stage of the Classic selection; then the first stages in turn
/// until the next level opens, and that level's first stage (paging the selection along); the upgrade points
/// spent in the customisation screen; a survival arena played to its game over, its leaderboard opened from
/// the result screen; and back to the main menu, where the run ends.
///
/// It waits a moment before each tap, as a player reads a screen, and clears the prompts that come up on the
/// way (the rating prompt). Its progress goes into the run summary ("journey": the step it is at, "done" at
/// the end; "journeyBoard": the top line of the leaderboard it saw).
class MenuPilot : public engine::Component {
  public:
    /// The step of the way the pilot is at.
    enum class Step { Tutorial, Classic, Upgrade, Survival, Done };

    /// Real seconds the pilot looks at a screen before it taps. [>= 0]
    float readTime = 0.6f;
    /// Seconds of game time after a level ends before the result screen is used (the XP award takes 2). [>= 0]
    float resultTime = 3.0f;
    /// Real seconds the leaderboard stays open once its scores have come. [>= 0]
    float boardTime = 2.0f;
    /// Restarts of a lost classic stage before the pilot goes back to the menu and picks again. [>= 0]
    int restartsPerStage = 3;
    /// Whether the run ends at the main menu once the way is done.
    bool quitWhenDone = true;

    /// True when this run's launch options ask for the pilot ("pilot" is "menus": the bot without a level).
    static bool Wanted();
    /// Makes the pilot once per run as an object that survives scene loads; later calls do nothing.
    static void StartOnce(engine::Engine& world);

    /// The step of the way, from the player's progress.
    Step step() const;

    void OnFrameStep() override;

  private:
    void InMenu();
    void InLevel(LevelManagerBase& level);
    bool ClearPrompts();
    void PlayClassic(bool tutorial);
    void Upgrade();
    void PlaySurvival();
    void FinishSurvival(engine::GameObject& panel);
    /// Taps the active, interactable button of that name under root (the whole world when null) when it is on
    /// the screen; true when tapped.
    bool Tap(std::string_view name, const engine::Transform* root = nullptr);
    bool Tap(engine::Button& button);
    bool OpenScreen(std::string_view screen, std::string_view button);
    void Report(Step s);

    float wait_ = 0.0f;
    float overTime_ = 0.0f;
    float boardShown_ = 0.0f;
    int restarts_ = 0;
    bool boardAsked_ = false;
    bool boardSeen_ = false;
    bool tutorialPlayed_ = false;
    /// What the current scene is, looked at once when it loads.
    LevelManagerBase* level_ = nullptr;
    bool inTutorial_ = false;
    bool inMenu_ = false;
    bool upgraded_ = false;
    std::size_t upgradeTry_ = 0;
    bool upgradeTapped_ = false;
    int pointsAtTap_ = 0;
    int sceneLoads_ = -1;
    std::string reported_;

    static bool started;
    static engine::StaticReset staticReset;
};

} // namespace content
