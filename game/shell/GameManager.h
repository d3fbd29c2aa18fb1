#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/shell/GameWideManager.h"
#include "engine/core/StaticEvent.h"
#include "engine/core/StaticReset.h"
#include "engine/input/InputBindings.h"
#include "game/levels/LevelType.h"

/// The game-wide manager for scene flow and the on-screen control settings.
///
/// One instance lives in the start-up scene, claims `instance` when the loading screen raises onInitialize,
/// and survives every later scene load. It maps a level (type and index) to the scene that plays it,
/// remembers the current level, loads the main menu, owns the control settings and the 30-frames setting
/// (kept in the settings store), and answers whether blob shadows are used.
///
/// Every game-wide manager follows the same pattern: a public static `instance`, a private static
/// `isInitialized`, initialisation only from LoadingScreen::onInitialize (subscribed on creation), a duplicate
/// destroys its own object, the object survives scene loads, and a report to the loading screen.
class GameManager : public GameWideManager<GameManager> {
  public:
    /// One row of the scene table.
    struct LevelData {
        /// The level's index; descriptive only (lookups go by position in levelData).
        int levelIndex = 0;
        /// Build index of the scene that plays the level as a Classic level; 1000 or more: none.
        int classicLevelSceneIndex = 1000;
        /// Build index of the scene that plays the level as a Survival level; 1000 or more: none.
        int survivalLevelSceneIndex = 1000;
    };

    /// Callback type of onControlSettingsChanged: scale, jHeight, jWidth, bDistance, cLabels.
    using OnControlSettingsChanged = engine::StaticEvent<float, float, float, float, bool>::Callback;

    /// Settings-store keys owned by the game manager.
    static constexpr std::string_view CONTROL_SCALE_KEY = "Control Scale";
    static constexpr std::string_view CONTROL_JOYSTICK_HEIGHT_KEY = "Joystick Height";
    static constexpr std::string_view CONTROL_JOYSTICK_WIDTH_KEY = "Joystick Width";
    static constexpr std::string_view CONTROL_BUTTON_DISTANCE_KEY = "Button Distance";
    static constexpr std::string_view CONTROL_LABELS_KEY = "Show Control Labels";
    static constexpr std::string_view FPS_KEY = "Use 30 FPS";
    /// Desktop settings beside them: when the on-screen controls show (int, OnScreenControls), full screen,
    /// vertical sync and pacing to the display's refresh rate instead of 60 (ints, 1 = on, 0 = off).
    static constexpr std::string_view ON_SCREEN_CONTROLS_KEY = "On-screen Controls";
    static constexpr std::string_view FULL_SCREEN_KEY = "Full Screen";
    static constexpr std::string_view VSYNC_KEY = "Vertical Sync";
    static constexpr std::string_view DISPLAY_RATE_KEY = "Use Display Rate";

    /// When the level's on-screen controls show: Auto while the player last used a touch screen (a keyboard,
    /// mouse or gamepad hides them again), or always, or never. Stored as its value; anything else reads Auto.
    enum class OnScreenControls { Auto = 0, On = 1, Off = 2 };

    /// A scene index at or above this means "no scene for this level type".
    static constexpr int NO_SCENE_INDEX = 1000;
    /// Variant passed by callers that have no variant (survival levels).
    static constexpr int NO_VARIANT = 99999;

    /// Raised with the full set of control values after any control setting changes. Subscribers: the
    /// on-screen controls and the settings preview; they subscribe when they start and unsubscribe when
    /// destroyed.
    static engine::StaticEvent<float, float, float, float, bool> onControlSettingsChanged;

    /// Build index of the main-menu scene.
    int mainMenuSceneIndex = 1;
    /// The scene table; entry i describes level index i.
    std::vector<LevelData> levelData;
    /// Default control scale while the store holds no "Control Scale".
    float controlScale = 1.0f;
    /// Default joystick height (fraction of the reference height) while no "Joystick Height" is stored.
    float joystickHeight = 0.25f;
    /// Default joystick width offset (fraction of the reference width) while no "Joystick Width" is stored.
    float joystickWidth = 0.15f;
    /// Default distance of the ball and jump buttons from the right joystick (fraction of the reference
    /// height) while no "Button Distance" is stored.
    float buttonDistance = 0.2f;
    /// Default for showing the control labels while no "Show Control Labels" is stored.
    bool controlLabels = true;

    /// Loads the scene that plays a level and records it as current. Survival callers pass NO_VARIANT.
    /// An index outside levelData, or a level without a scene of that type, logs an error and loads nothing.
    void LoadLevel(LevelType levelType, int levelIndex, int levelVariantIndex = NO_VARIANT);
    /// Stops the level music, then loads the main menu.
    void LoadMainMenu();

    /// Type of the level last loaded (initially Classic).
    LevelType CurrLevelType() const { return currLevelType; }
    /// Index of the level last loaded (initially 0).
    int CurrLevelIndex() const { return currLevelIndex; }
    /// Variant of the classic level last loaded (initially 0; a survival load leaves it).
    int CurrLevelVariantIndex() const { return currLevelVariantIndex; }
    /// Whether blob shadows are used (set during initialisation).
    bool UseBlobShadow() const { return useBlobShadow; }

    /// Stores a control value, then notifies with the full set.
    void SetControlsScale(float value);
    void SetJoystickHeight(float value);
    void SetJoystickWidth(float value);
    void SetButtonDistance(float value);
    /// Stores 1 or 0 under "Show Control Labels", then notifies.
    void SetShowControlLabels(bool value);
    /// The stored value, or the field default when the key is absent.
    float GetControlsScale() const;
    float GetJoystickHeight() const;
    float GetJoystickWidth() const;
    float GetButtonDistance() const;
    /// True exactly when the stored int is 1; controlLabels when absent.
    bool CanShowControlLabels() const;

    /// Stores the 30-frames choice and applies the target frame rate (30 or 60). No notification.
    void Set30Fps(bool value);
    /// True exactly when "Use 30 FPS" holds 1; when absent, true on devices with shader level 40 or lower.
    bool Get30Fps() const;

    /// Stores when the on-screen controls show; the level's controls follow in their next frame.
    void SetOnScreenControls(OnScreenControls value);
    OnScreenControls GetOnScreenControls() const;
    /// Stores full screen on or off and applies it at once (the window follows at its next frame).
    void SetFullScreen(bool value);
    /// True exactly when "Full Screen" holds 1; false when absent.
    bool GetFullScreen() const;
    /// Stores vertical sync on or off and applies it at once.
    void SetVSync(bool value);
    /// False exactly when "Vertical Sync" holds 0; true when absent.
    bool GetVSync() const;
    /// Stores pacing to the display's refresh rate and applies the frame rate at once: 30 while "Use 30 FPS"
    /// holds 1, else the display's rate when this is on, else 60.
    void SetUseDisplayRate(bool value);
    /// True exactly when "Use Display Rate" holds 1; false when absent.
    bool GetUseDisplayRate() const;

    /// The player's keys and gamepad buttons (settings, checked; the defaults for what is absent or bad).
    engine::InputBindings GetControlBindings() const;
    /// Stores the bindings and hands them to the input layer at once.
    void SetControlBindings(const engine::InputBindings& bindings);
    /// Forgets the stored bindings: the defaults apply again, at once.
    void ResetControlBindings();

    /// A multi-line description of the device for diagnostics.
    std::string getSystemInfo() const;

    void OnCreate() override;
    void OnDestroy() override;
    /// Keeps the full-screen setting in step when the player switches with F11 or Alt+Enter.
    void OnLateStep() override;

  private:
    friend class GameWideManager<GameManager>;
    void Initialize();
    void NotifyControlSettingsChanged();
    int DefaultFpsSetting() const;
    void ApplyFrameRate();
    void ApplyBindings(const engine::InputBindings& bindings);
    bool appliedFullScreen = false;


    bool useBlobShadow = false;
    LevelType currLevelType = LevelType::Classic;
    int currLevelIndex = 0;
    int currLevelVariantIndex = 0;
};
