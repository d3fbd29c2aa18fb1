#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace engine {
class GameObject;
class RectTransform;
class Slider;
class Toggle;
} // namespace engine
class AudioManager;
class GameManager;

/// The settings screen: sliders and toggles bound to the game manager's control settings and frame rate and
/// to the audio manager's volumes, and a small preview of the control layout that follows every change.
///
/// Each control is filled before its handler is bound, so opening the screen writes nothing back.
class SettingsPanel : public engine::Component {
  public:
    /// Music and effects volume, in the audio manager's decibels (not owned).
    engine::Slider* musicSlider = nullptr;
    engine::Slider* sfxSlider = nullptr;
    /// The four control-layout values (not owned).
    engine::Slider* controlScaleSlider = nullptr;
    engine::Slider* joystickHeightSlider = nullptr;
    engine::Slider* joystickWidthSlider = nullptr;
    engine::Slider* buttonDistanceSlider = nullptr;
    /// Show the control labels (not owned).
    engine::Toggle* controlLabelsToggle = nullptr;
    /// The preview area; its size is the preview's reference size (not owned).
    engine::RectTransform* previewRectTransform = nullptr;
    /// The four controls of the preview (not owned).
    engine::RectTransform* leftJoystickTransform = nullptr;
    engine::RectTransform* rightJoystickTransform = nullptr;
    engine::RectTransform* ballTransform = nullptr;
    engine::RectTransform* jumpTransform = nullptr;
    /// The labels of the preview (not owned).
    std::vector<engine::GameObject*> controlLabels;
    /// 30 frames per second (not owned).
    engine::Toggle* fpsToggle30 = nullptr;
    /// 60 frames per second; paired with fpsToggle30 by the scene, never read or set here (not owned).
    engine::Toggle* fpsToggle60 = nullptr;
    /// When the level's on-screen controls show: Auto, On, Off; paired by the scene (not owned).
    engine::Toggle* onScreenAutoToggle = nullptr;
    engine::Toggle* onScreenOnToggle = nullptr;
    engine::Toggle* onScreenOffToggle = nullptr;
    /// Full screen (off: a window) and vertical sync (not owned).
    engine::Toggle* fullScreenToggle = nullptr;
    engine::Toggle* vSyncToggle = nullptr;
    /// The display's refresh rate as the frame rate; the third of the frame-rate choices (not owned).
    engine::Toggle* fpsToggleDisplay = nullptr;
    /// The preview's reference size, taken on the first frame. [canvas units]
    engine::Vec2 targetResolution{0.0f};
    /// GameManager::instance and AudioManager::instance, taken on the first frame.
    GameManager* gameManager = nullptr;
    AudioManager* audioManager = nullptr;

    /// The preview's layout operation: applies the rule with these values.
    void UpdateControlSettings(float scale, float jHeight, float jWidth, float bDistance, bool cLabels);

    /// Fills the controls, binds their handlers, lays out the preview and follows onControlSettingsChanged.
    void OnFirstFrame() override;
    /// Keeps the full-screen switch in step with F11 and Alt+Enter, and holds back the settings file's writes
    /// while a slider is held (one write when it is let go).
    void OnFrameStep() override;
    /// Lets the settings be written when the screen is left with a slider still held.
    void OnDisable() override;
    /// Stops following onControlSettingsChanged.
    void OnDestroy() override;

  private:
    bool holdingWrites_ = false;
    void HoldSettingsWrites(bool hold);
    void SetMusicVolume(float value);
    void SetSFXVolume(float value);
    void SetControlsScale(float value);
    void SetJoystickHeight(float value);
    void SetJoystickWidth(float value);
    void SetButtonDistance(float value);
    void SetShowControlLabels(bool value);
    void Set30Fps(bool value);
    void SetOnScreenAuto(bool value);
    void SetOnScreenOn(bool value);
    void SetOnScreenOff(bool value);
    void SetFullScreen(bool value);
    void SetVSync(bool value);
    void SetDisplayFps(bool value);
};
