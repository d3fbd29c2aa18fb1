/*
 * Runs scene changes between levels and the main menu, and keeps the player's control, display and
 * frame-rate settings. The settings store holds the chosen values, and the getters read it on each
 * call, falling back to a default when a key is absent. Setters write the store first, then pass
 * the change on to the engine, the input layer or the subscribers of the control event. At
 * start-up, Initialize applies the stored choices once, after the loading screen raises its event.
 * Later, OnLateStep carries full-screen switches made outside the setters back into the store.
 */
#include "game/shell/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/SystemInfo.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "game/shell/ControlBindings.h"
#include "game/shell/AudioManager.h"
#include "game/shell/LoadingScreen.h"

engine::StaticEvent<float, float, float, float, bool> GameManager::onControlSettingsChanged;


namespace {
// Devices at or below this shader level default to 30 frames per second.
constexpr int LOW_END_SHADER_LEVEL = 40;
} // namespace

void GameManager::OnCreate() { SubscribeInitialize(); }

void GameManager::OnDestroy() {
    // A duplicate returns from Initialize before unsubscribing; never leave a dead object in the static list.
    UnsubscribeInitialize();
    ReleaseInstance();
}

void GameManager::Initialize() {
    // False once a manager of this kind has finished initialising, so a later one changes no
    // engine setting and reports no progress.
    if (!ClaimInstance()) return;

    engine::Log("Hello");
    useBlobShadow = true;
    ApplyFrameRate();
    // The program may already have opened full screen (its command line); a stored choice adds to it.
    engine().SetFullScreen(engine().fullScreen() || GetFullScreen());
    // The starting state becomes the baseline for OnLateStep. Full screen opened from the command
    // line is therefore not written to the store as if the player had chosen it.
    appliedFullScreen = engine().fullScreen();
    engine().SetVSync(GetVSync());
    ApplyBindings(GetControlBindings());

    // Find gives null when there is no loading screen, and the report is then skipped.
    if (LoadingScreen* screen = LoadingScreen::Find()) screen->AddProgress("Game Manager");
    // Stays last: it sets isInitialized and unsubscribes while the event is still being raised.
    FinishInitialize();
}

// Gives the fallback in the form kept under FPS_KEY, so Get30Fps can compare either with 1. Shader
// level 40 gives 1 (30 frames), 45 gives 0.
int GameManager::DefaultFpsSetting() const {
    return engine::SystemInfo::Current().graphicsShaderLevel <= LOW_END_SHADER_LEVEL ? 1 : 0;
}

void GameManager::LoadLevel(LevelType levelType, int levelIndex, int levelVariantIndex) {
    currLevelType = levelType;
    // Another level type is only recorded as current; no scene is loaded for it.
    if (levelType != LevelType::Classic && levelType != LevelType::Survival) return;
    if (levelIndex < 0 || levelIndex >= static_cast<int>(levelData.size())) {
        engine::LogError("Game Manager Error: Level Index out of range");
        return;
    }
    const LevelData& level = levelData[static_cast<std::size_t>(levelIndex)];
    const int sceneIndex =
        levelType == LevelType::Survival ? level.survivalLevelSceneIndex : level.classicLevelSceneIndex;
    // A row may serve only one type. With classic scene 3 and survival left at 1000, Classic loads
    // scene 3 and Survival stops here.
    if (sceneIndex >= NO_SCENE_INDEX) {
        engine::LogError("Game Manager Error: Scene Index out of range for level type");
        return;
    }
    // Index and variant change only after both range checks, so a rejected call keeps the previous
    // ones.
    currLevelIndex = levelIndex;
    if (levelType == LevelType::Classic) currLevelVariantIndex = levelVariantIndex;
    engine().LoadScene(sceneIndex);
}

void GameManager::LoadMainMenu() {
    if (AudioManager::instance) AudioManager::instance->StopLevelMusic();
    engine().LoadScene(mainMenuSceneIndex);
}

// The store must be written before notifying, because the notification reads its values back
// through the getters. The other control setters follow the same order.
void GameManager::SetControlsScale(float value) {
    engine().settings().SetFloat(CONTROL_SCALE_KEY, value);
    NotifyControlSettingsChanged();
}

void GameManager::SetJoystickHeight(float value) {
    engine().settings().SetFloat(CONTROL_JOYSTICK_HEIGHT_KEY, value);
    NotifyControlSettingsChanged();
}

void GameManager::SetJoystickWidth(float value) {
    engine().settings().SetFloat(CONTROL_JOYSTICK_WIDTH_KEY, value);
    NotifyControlSettingsChanged();
}

void GameManager::SetButtonDistance(float value) {
    engine().settings().SetFloat(CONTROL_BUTTON_DISTANCE_KEY, value);
    NotifyControlSettingsChanged();
}

void GameManager::SetShowControlLabels(bool value) {
    engine().settings().SetInt(CONTROL_LABELS_KEY, value ? 1 : 0);
    NotifyControlSettingsChanged();
}

float GameManager::GetControlsScale() const { return engine().settings().GetFloat(CONTROL_SCALE_KEY, controlScale); }

float GameManager::GetJoystickHeight() const {
    return engine().settings().GetFloat(CONTROL_JOYSTICK_HEIGHT_KEY, joystickHeight);
}

float GameManager::GetJoystickWidth() const {
    return engine().settings().GetFloat(CONTROL_JOYSTICK_WIDTH_KEY, joystickWidth);
}

float GameManager::GetButtonDistance() const {
    return engine().settings().GetFloat(CONTROL_BUTTON_DISTANCE_KEY, buttonDistance);
}

bool GameManager::CanShowControlLabels() const {
    const engine::SettingsStore& store = engine().settings();
    // The key is tested first because the fallback is a bool field, not a stored int. A stored 2
    // reads as false.
    return store.HasKey(CONTROL_LABELS_KEY) ? store.GetInt(CONTROL_LABELS_KEY) == 1 : controlLabels;
}

void GameManager::Set30Fps(bool value) {
    engine().settings().SetInt(FPS_KEY, value ? 1 : 0);
    ApplyFrameRate();
}

// The 30-frames choice wins over the display rate: with both on, the target is 30; with both off,
// 60.
void GameManager::ApplyFrameRate() {
    if (Get30Fps()) engine().SetTargetFrameRate(30);
    else engine().SetTargetFrameRate(GetUseDisplayRate() ? engine::Engine::DISPLAY_FRAME_RATE : 60);
}

void GameManager::SetOnScreenControls(OnScreenControls value) {
    engine().settings().SetInt(ON_SCREEN_CONTROLS_KEY, static_cast<int>(value));
}

GameManager::OnScreenControls GameManager::GetOnScreenControls() const {
    const int v = engine().settings().GetInt(ON_SCREEN_CONTROLS_KEY, 0);
    // Values are matched one by one, so a stray number such as 7 becomes Auto instead of an
    // invalid enum value.
    return v == 1 ? OnScreenControls::On : v == 2 ? OnScreenControls::Off : OnScreenControls::Auto;
}

void GameManager::SetFullScreen(bool value) {
    engine().settings().SetInt(FULL_SCREEN_KEY, value ? 1 : 0);
    engine().SetFullScreen(value);
    // Marks the choice as already stored, so OnLateStep finds no difference once the engine
    // reports the same state.
    appliedFullScreen = value;
}

bool GameManager::GetFullScreen() const { return engine().settings().GetInt(FULL_SCREEN_KEY, 0) == 1; }

void GameManager::SetVSync(bool value) {
    engine().settings().SetInt(VSYNC_KEY, value ? 1 : 0);
    engine().SetVSync(value);
}

// Only 0 turns this off, so a stray 2 reads as on, whereas the full-screen getter would read it as
// off.
bool GameManager::GetVSync() const { return engine().settings().GetInt(VSYNC_KEY, 1) != 0; }

void GameManager::SetUseDisplayRate(bool value) {
    engine().settings().SetInt(DISPLAY_RATE_KEY, value ? 1 : 0);
    ApplyFrameRate();
}

bool GameManager::GetUseDisplayRate() const { return engine().settings().GetInt(DISPLAY_RATE_KEY, 0) == 1; }

engine::InputBindings GameManager::GetControlBindings() const { return ControlBindings::Read(engine().settings()); }

void GameManager::SetControlBindings(const engine::InputBindings& bindings) {
    engine::InputBindings checked = bindings;
    // Cleans a copy, so the store and the input layer receive the same bindings and the caller's
    // object stays unchanged.
    checked.Sanitize();
    ControlBindings::Write(engine().settings(), checked);
    ApplyBindings(checked);
}

void GameManager::ResetControlBindings() {
    ControlBindings::Clear(engine().settings());
    ApplyBindings(engine::InputBindings::Defaults());
}

void GameManager::ApplyBindings(const engine::InputBindings& bindings) {
    // Without an input module nothing is applied here; the stored bindings are unaffected.
    if (engine::InputModule* input = engine().GetModule<engine::InputModule>()) input->SetBindings(bindings);
}

void GameManager::OnLateStep() {
    // F11 and Alt+Enter switch the window directly; the choice is kept like one made in Settings.
    if (instance != this || engine().fullScreen() == appliedFullScreen) return;
    appliedFullScreen = engine().fullScreen();
    engine().settings().SetInt(FULL_SCREEN_KEY, appliedFullScreen ? 1 : 0);
}

bool GameManager::Get30Fps() const { return engine().settings().GetInt(FPS_KEY, DefaultFpsSetting()) == 1; }

void GameManager::NotifyControlSettingsChanged() {
    // With no subscribers, the five store reads are skipped.
    if (onControlSettingsChanged.empty()) return;
    const float scale = GetControlsScale();
    const float jHeight = GetJoystickHeight();
    const float jWidth = GetJoystickWidth();
    const float bDistance = GetButtonDistance();
    const bool cLabels = CanShowControlLabels();
    // The order must match what subscribers expect: the first four are all floats, so a swap would
    // still compile.
    onControlSettingsChanged.Raise(scale, jHeight, jWidth, bDistance, cLabels);
}

std::string GameManager::getSystemInfo() const {
    using engine::Format;
    const engine::SystemInfo& s = engine::SystemInfo::Current();
    std::string info = "SYSTEM INFO";
    info += "\n[system info]" + s.deviceModel;
    info += "\n[type]" + s.deviceType;
    info += "\n[os version]" + s.operatingSystem;
    info += "\n[system memory size]" + Format::Int(s.systemMemorySize);
    info += "\n[graphic device name]" + s.graphicsDeviceName + " (version " + s.graphicsDeviceVersion + ")";
    info += "\n[graphic memory size]" + Format::Int(s.graphicsMemorySize);
    info += "\n[graphic max texSize]" + Format::Int(s.maxTextureSize);
    info += "\n[graphic shader level]" + Format::Int(s.graphicsShaderLevel);
    info += "\n[support compute shader]" + Format::Bool(s.supportsComputeShaders);
    info += "\n[processor count]" + Format::Int(s.processorCount);
    info += "\n[processor type]" + s.processorType;
    info += "\n[support 3d texture]" + Format::Bool(s.supports3DTextures);
    info += "\n[support shadow]" + Format::Bool(s.supportsShadows);
    info += "\n[platform] " + s.platform;
    info += "\n[screen size] " + Format::Int(s.screenWidth) + " x " + Format::Int(s.screenHeight);
    info += "\n[screen pixel density dpi] " + Format::Float(s.screenDpi);
    return info;
}
