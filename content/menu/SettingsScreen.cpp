/*
 * Turns the settings layout into a working screen: it looks up the controls by name, sets the
 * slider ranges, joins the exclusive switches into groups and stores the pointers in a
 * SettingsPanel added to the root. The starting state of the frame-rate and on-screen-control
 * switches comes from GameManager, with defaults when there is no instance. The preview's pieces
 * are handed over last, and the finished root is returned switched off.
 */
#include "content/menu/SettingsScreen.h"

#include <iterator>
#include <string>

#include "content/ui/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GameManager.h"
#include "game/ui/ScreenFocus.h"
#include "game/ui/SettingsPanel.h"

namespace content {
namespace {

constexpr const char* SETTINGS_LAYOUT = "settings.json";

// The preview's controls, which the panel places as a level's screen would.
constexpr const char* PREVIEW_CONTROLS[] = {"Left Joystick", "Right Joystick", "Ball Button", "Jump Button"};

// The names must match the strings Build asks the layout for, so a control added there needs a row
// here. The preview rows come in pairs, image and label, as the loop over PREVIEW_CONTROLS looks
// them up.
constexpr UiBinding SETTINGS_BINDINGS[] = {
    {SETTINGS_LAYOUT, "", "Settings Screen", UiNeed::Object},
    {SETTINGS_LAYOUT, "", "Header/Back Button", UiNeed::Button},
    {SETTINGS_LAYOUT, "", "MUSIC Slider", UiNeed::Slider},
    {SETTINGS_LAYOUT, "", "EFFECTS Slider", UiNeed::Slider},
    {SETTINGS_LAYOUT, "", "SIZE Slider", UiNeed::Slider},
    {SETTINGS_LAYOUT, "", "HEIGHT Slider", UiNeed::Slider},
    {SETTINGS_LAYOUT, "", "SPREAD Slider", UiNeed::Slider},
    {SETTINGS_LAYOUT, "", "BUTTON GAP Slider", UiNeed::Slider},
    {SETTINGS_LAYOUT, "", "Labels Toggle", UiNeed::Toggle},
    {SETTINGS_LAYOUT, "", "Controls Card", UiNeed::Object},
    {SETTINGS_LAYOUT, "", "Controls Auto Toggle", UiNeed::Toggle},
    {SETTINGS_LAYOUT, "", "Controls On Toggle", UiNeed::Toggle},
    {SETTINGS_LAYOUT, "", "Controls Off Toggle", UiNeed::Toggle},
    {SETTINGS_LAYOUT, "", "Controls Button", UiNeed::Button},
    {SETTINGS_LAYOUT, "", "Full Screen Toggle", UiNeed::Toggle},
    {SETTINGS_LAYOUT, "", "VSync Toggle", UiNeed::Toggle},
    {SETTINGS_LAYOUT, "", "Frame Rates", UiNeed::Object},
    {SETTINGS_LAYOUT, "", "30 FPS Toggle", UiNeed::Toggle},
    {SETTINGS_LAYOUT, "", "60 FPS Toggle", UiNeed::Toggle},
    {SETTINGS_LAYOUT, "", "Display FPS Toggle", UiNeed::Toggle},
    {SETTINGS_LAYOUT, "", "Preview Screen", UiNeed::Image},
    {SETTINGS_LAYOUT, "", "Left Joystick", UiNeed::Image},
    {SETTINGS_LAYOUT, "", "Left Joystick/Label", UiNeed::Text},
    {SETTINGS_LAYOUT, "", "Right Joystick", UiNeed::Image},
    {SETTINGS_LAYOUT, "", "Right Joystick/Label", UiNeed::Text},
    {SETTINGS_LAYOUT, "", "Ball Button", UiNeed::Image},
    {SETTINGS_LAYOUT, "", "Ball Button/Label", UiNeed::Text},
    {SETTINGS_LAYOUT, "", "Jump Button", UiNeed::Image},
    {SETTINGS_LAYOUT, "", "Jump Button/Label", UiNeed::Text},
};

// Returns the slider's address so that a panel field can be filled in one expression. Only the
// limits are set; no value is assigned.
engine::Slider* Ranged(const LayoutView& view, const char* name, float min, float max) {
    engine::Slider& slider = view.Get<engine::Slider>(name);
    slider.SetMinValue(min);
    slider.SetMaxValue(max);
    return &slider;
}

// Takes both ends from GameManager's range, so the limits are not written down a second time here.
engine::Slider* Ranged(const LayoutView& view, const char* name, GameManager::ControlRange range) {
    return Ranged(view, name, range.min, range.max);
}

} // namespace

std::span<const UiBinding> SettingsScreen::Bindings() { return SETTINGS_BINDINGS; }

SettingsScreen SettingsScreen::Build(MenuContext& context, engine::Transform& parent) {
    SettingsScreen s;
    const LayoutView view = context.ui.Build(SETTINGS_LAYOUT, parent);
    s.root = &view.Object("Settings Screen");
    s.backButton = &view.Get<engine::Button>("Header/Back Button");

    SettingsPanel& panel = s.root->AddComponent<SettingsPanel>();
    s.panel = &panel;
    // The volume sliders reach one step below the quietest audible volume, which is silence.
    const float silent = AudioManager::LOWEST_AUDIBLE_VOLUME - 1.0f;
    // Zero is the top of both volume sliders, and the bottom moves along when the audible limit
    // changes.
    panel.musicSlider = Ranged(view, "MUSIC Slider", silent, 0.0f);
    panel.sfxSlider = Ranged(view, "EFFECTS Slider", silent, 0.0f);
    panel.controlScaleSlider = Ranged(view, "SIZE Slider", GameManager::CONTROL_SCALE_RANGE);
    panel.joystickHeightSlider = Ranged(view, "HEIGHT Slider", GameManager::JOYSTICK_HEIGHT_RANGE);
    panel.joystickWidthSlider = Ranged(view, "SPREAD Slider", GameManager::JOYSTICK_WIDTH_RANGE);
    panel.buttonDistanceSlider = Ranged(view, "BUTTON GAP Slider", GameManager::BUTTON_DISTANCE_RANGE);
    panel.controlLabelsToggle = &view.Get<engine::Toggle>("Labels Toggle");

    // When the controls show: Auto after a touch, so a keyboard, mouse or gamepad player sees a clear field.
    engine::ToggleGroup& shownGroup = view.Object("Controls Card").AddComponent<engine::ToggleGroup>();
    panel.onScreenAutoToggle = &view.Get<engine::Toggle>("Controls Auto Toggle");
    panel.onScreenOnToggle = &view.Get<engine::Toggle>("Controls On Toggle");
    panel.onScreenOffToggle = &view.Get<engine::Toggle>("Controls Off Toggle");
    for (engine::Toggle* t : {panel.onScreenAutoToggle, panel.onScreenOnToggle, panel.onScreenOffToggle})
        t->SetGroup(&shownGroup);

    s.controlsButton = &view.Get<engine::Button>("Controls Button");
    // This toggle, the VSync one and the labels one get no starting state in Build, unlike the two
    // groups of three.
    panel.fullScreenToggle = &view.Get<engine::Toggle>("Full Screen Toggle");
    panel.vSyncToggle = &view.Get<engine::Toggle>("VSync Toggle");
    engine::ToggleGroup& group = view.Object("Frame Rates").AddComponent<engine::ToggleGroup>();
    panel.fpsToggle30 = &view.Get<engine::Toggle>("30 FPS Toggle");
    panel.fpsToggle60 = &view.Get<engine::Toggle>("60 FPS Toggle");
    panel.fpsToggleDisplay = &view.Get<engine::Toggle>("Display FPS Toggle");
    for (engine::Toggle* t : {panel.fpsToggle30, panel.fpsToggle60, panel.fpsToggleDisplay}) t->SetGroup(&group);
    // Only the 30 and display switches are stored; the three start showing the stored choice.
    const GameManager* game = GameManager::instance;
    const bool use30 = game ? game->Get30Fps() : false;
    // The 30 switch wins over the display switch, so exactly one toggle starts on. With 30 off and
    // display on, 60 stays off; with both stored on, only 30 lights; with neither, or without a
    // GameManager, 60 is chosen.
    const bool useDisplay = !use30 && game && game->GetUseDisplayRate();
    panel.fpsToggle30->SetIsOnWithoutNotify(use30);
    panel.fpsToggle60->SetIsOnWithoutNotify(!use30 && !useDisplay);
    panel.fpsToggleDisplay->SetIsOnWithoutNotify(useDisplay);
    const GameManager::OnScreenControls shown =
        game ? game->GetOnScreenControls() : GameManager::OnScreenControls::Auto;
    panel.onScreenAutoToggle->SetIsOnWithoutNotify(shown == GameManager::OnScreenControls::Auto);
    panel.onScreenOnToggle->SetIsOnWithoutNotify(shown == GameManager::OnScreenControls::On);
    panel.onScreenOffToggle->SetIsOnWithoutNotify(shown == GameManager::OnScreenControls::Off);

    // The preview: a level's screen at a share of the reference size, its controls placed by the panel.
    panel.previewRectTransform = view.Get<engine::Image>("Preview Screen").rectTransform();
    // Addresses of the panel's fields in the order of PREVIEW_CONTROLS: index 2 fills
    // ballTransform from "Ball Button". Reordering one list alone would give a control the wrong
    // transform, and the compiler would not notice, as the types are all the same.
    engine::RectTransform** controls[] = {&panel.leftJoystickTransform, &panel.rightJoystickTransform,
                                          &panel.ballTransform, &panel.jumpTransform};
    for (std::size_t i = 0; i < std::size(PREVIEW_CONTROLS); ++i) {
        const std::string name = PREVIEW_CONTROLS[i];
        *controls[i] = view.Get<engine::Image>(name).rectTransform();
        // The label's object is kept, not its text, and it is found by path: "Jump Button" leads
        // to "Jump Button/Label".
        panel.controlLabels.push_back(&view.Object(name + "/Label"));
    }

    s.root->AddComponent<ScreenFocus>().firstSelected = panel.musicSlider;
    // Switched off only after the components are in place, so the caller gets a complete but
    // hidden screen and has to activate root to show it.
    s.root->SetActive(false);
    return s;
}

} // namespace content
