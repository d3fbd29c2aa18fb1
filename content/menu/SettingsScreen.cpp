#include "content/menu/SettingsScreen.h"

#include <string>

#include "content/UiFactory.h"
#include "content/menu/MenuStyle.h"
#include "content/menu/MenuWidgets.h"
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

using engine::Vec2;
using engine::Vec4;
using Style = MenuStyle;

// The preview is a level's screen at this share of the reference size.
constexpr float PREVIEW_SCALE = 0.3f;

engine::Slider& Row(engine::Transform& card, const char* caption, float min, float max, float y, const Vec4& colour) {
    MenuWidgets::Label(card, std::string(caption) + " Caption", caption, 32.0f, Style::TEXT, {330.0f, 60.0f},
                       {-215.0f, y}, engine::TextAnchor::MiddleLeft, true);
    return UiFactory::MakeSlider(card, std::string(caption) + " Slider", min, max, {400.0f, 56.0f}, {190.0f, y},
                                 Style::TRACK, colour, Style::TEXT);
}

engine::RectTransform& PreviewControl(engine::Transform& area, const std::string& name, const char* label, float size,
                                      engine::Texture* disc, const Vec4& colour,
                                      std::vector<engine::GameObject*>& labels) {
    engine::Image& image = UiFactory::MakeIcon(area, name, disc, colour, {size, size});
    engine::RectTransform& rect = *image.rectTransform();
    rect.Set({0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f}, {size, size}, Vec2(0.0f));
    engine::Text& text = MenuWidgets::Label(rect.transform(), "Label", label, 16.0f, Style::TEXT, {size * 2.0f, 22.0f},
                                            {0.0f, -size * 0.5f - 12.0f}, engine::TextAnchor::MiddleCenter, true);
    labels.push_back(&text.gameObject());
    return rect;
}

} // namespace

SettingsScreen SettingsScreen::Build(MenuContext& context, engine::Transform& parent) {
    SettingsScreen s;
    engine::RectTransform& rootRect = UiFactory::MakeStretched(parent, "Settings Screen");
    s.root = &rootRect.gameObject();
    engine::Transform& root = rootRect.transform();
    engine::Image& backdrop = UiFactory::MakeImage(root, "Backdrop", Style::INK, Vec2(0.0f));
    backdrop.rectTransform()->StretchToParent();
    backdrop.SetRaycastTarget(false);
    s.backButton = &MenuWidgets::Header(root, "SETTINGS", Style::PURPLE);

    SettingsPanel& panel = root.gameObject().AddComponent<SettingsPanel>();
    s.panel = &panel;

    engine::GameObject& sound = MenuWidgets::Card(root, "Sound Card", {820.0f, 230.0f}, {-450.0f, 235.0f}, Style::CYAN);
    MenuWidgets::Label(sound.transform(), "Title", "SOUND", 36.0f, Style::CYAN, {760.0f, 50.0f}, {0.0f, 80.0f},
                       engine::TextAnchor::MiddleLeft, true);
    panel.musicSlider =
        &Row(sound.transform(), "MUSIC", AudioManager::LOWEST_AUDIBLE_VOLUME - 1.0f, 0.0f, 10.0f, Style::CYAN);
    panel.sfxSlider =
        &Row(sound.transform(), "EFFECTS", AudioManager::LOWEST_AUDIBLE_VOLUME - 1.0f, 0.0f, -65.0f, Style::CYAN);

    engine::GameObject& controls =
        MenuWidgets::Card(root, "Controls Card", {820.0f, 560.0f}, {-450.0f, -195.0f}, Style::PURPLE);
    engine::Transform& c = controls.transform();
    MenuWidgets::Label(c, "Title", "TOUCH CONTROLS", 36.0f, Style::PURPLE, {760.0f, 50.0f}, {0.0f, 240.0f},
                       engine::TextAnchor::MiddleLeft, true);
    panel.controlScaleSlider = &Row(c, "SIZE", 0.5f, 1.5f, 170.0f, Style::PURPLE);
    panel.joystickHeightSlider = &Row(c, "HEIGHT", 0.1f, 0.45f, 100.0f, Style::PURPLE);
    panel.joystickWidthSlider = &Row(c, "SPREAD", 0.0f, 0.45f, 30.0f, Style::PURPLE);
    panel.buttonDistanceSlider = &Row(c, "BUTTON GAP", 0.1f, 0.35f, -40.0f, Style::PURPLE);
    panel.controlLabelsToggle = &UiFactory::MakeToggle(c, "Labels Toggle", "SHOW LABELS", {-160.0f, -115.0f},
                                                       Style::TRACK, Style::PURPLE, 300.0f);
    // When the controls show: Auto after a touch, so a keyboard, mouse or gamepad player sees a clear field.
    MenuWidgets::Label(c, "Shown Caption", "SHOWN", 32.0f, Style::TEXT, {200.0f, 60.0f}, {-280.0f, -200.0f},
                       engine::TextAnchor::MiddleLeft, true);
    engine::ToggleGroup& shownGroup = c.gameObject().AddComponent<engine::ToggleGroup>();
    panel.onScreenAutoToggle = &UiFactory::MakeToggle(c, "Controls Auto Toggle", "AUTO", {-90.0f, -200.0f},
                                                      Style::TRACK, Style::PURPLE, 170.0f);
    panel.onScreenOnToggle = &UiFactory::MakeToggle(c, "Controls On Toggle", "ON", {110.0f, -200.0f}, Style::TRACK,
                                                    Style::PURPLE, 150.0f);
    panel.onScreenOffToggle = &UiFactory::MakeToggle(c, "Controls Off Toggle", "OFF", {290.0f, -200.0f},
                                                     Style::TRACK, Style::PURPLE, 150.0f);
    for (engine::Toggle* t : {panel.onScreenAutoToggle, panel.onScreenOnToggle, panel.onScreenOffToggle})
        t->SetGroup(&shownGroup);

    engine::GameObject& display =
        MenuWidgets::Card(root, "Display Card", {820.0f, 330.0f}, {450.0f, -250.0f}, Style::YELLOW);
    engine::Transform& d = display.transform();
    MenuWidgets::Label(d, "Title", "DISPLAY", 36.0f, Style::YELLOW, {500.0f, 50.0f}, {-130.0f, 125.0f},
                       engine::TextAnchor::MiddleLeft, true);
    s.controlsButton = &MenuWidgets::Button(d, "Controls Button", "KEYS AND BUTTONS", {330.0f, 60.0f},
                                            {220.0f, 122.0f}, Style::PURPLE, 26.0f);
    panel.fullScreenToggle = &UiFactory::MakeToggle(d, "Full Screen Toggle", "FULL SCREEN", {-190.0f, 45.0f},
                                                    Style::TRACK, Style::YELLOW, 300.0f);
    panel.vSyncToggle =
        &UiFactory::MakeToggle(d, "VSync Toggle", "VSYNC", {190.0f, 45.0f}, Style::TRACK, Style::YELLOW, 300.0f);
    engine::GameObject& rates = UiFactory::MakeStretched(d, "Frame Rates").gameObject();
    engine::ToggleGroup& group = rates.AddComponent<engine::ToggleGroup>();
    panel.fpsToggle30 =
        &UiFactory::MakeToggle(d, "30 FPS Toggle", "30 FPS", {-260.0f, -40.0f}, Style::TRACK, Style::YELLOW, 200.0f);
    panel.fpsToggle60 =
        &UiFactory::MakeToggle(d, "60 FPS Toggle", "60 FPS", {-20.0f, -40.0f}, Style::TRACK, Style::YELLOW, 200.0f);
    panel.fpsToggleDisplay = &UiFactory::MakeToggle(d, "Display FPS Toggle", "DISPLAY", {230.0f, -40.0f},
                                                    Style::TRACK, Style::YELLOW, 220.0f);
    panel.fpsToggle30->SetGroup(&group);
    panel.fpsToggle60->SetGroup(&group);
    panel.fpsToggleDisplay->SetGroup(&group);
    // Only the 30 and display switches are stored; the three start showing the stored choice.
    const GameManager* game = GameManager::instance;
    const bool use30 = game ? game->Get30Fps() : false;
    const bool useDisplay = !use30 && game && game->GetUseDisplayRate();
    panel.fpsToggle30->SetIsOnWithoutNotify(use30);
    panel.fpsToggle60->SetIsOnWithoutNotify(!use30 && !useDisplay);
    panel.fpsToggleDisplay->SetIsOnWithoutNotify(useDisplay);
    const GameManager::OnScreenControls shown = game ? game->GetOnScreenControls() : GameManager::OnScreenControls::Auto;
    panel.onScreenAutoToggle->SetIsOnWithoutNotify(shown == GameManager::OnScreenControls::Auto);
    panel.onScreenOnToggle->SetIsOnWithoutNotify(shown == GameManager::OnScreenControls::On);
    panel.onScreenOffToggle->SetIsOnWithoutNotify(shown == GameManager::OnScreenControls::Off);
    MenuWidgets::Label(d, "Hint", "30 saves battery, 60 is smoother, DISPLAY follows the screen", 24.0f,
                       Style::TEXT_DIM, {760.0f, 40.0f}, {0.0f, -120.0f});

    engine::GameObject& preview =
        MenuWidgets::Card(root, "Preview Card", {820.0f, 410.0f}, {450.0f, 165.0f}, Style::GREEN);
    engine::Transform& p = preview.transform();
    MenuWidgets::Label(p, "Title", "PREVIEW", 36.0f, Style::GREEN, {760.0f, 50.0f}, {0.0f, 168.0f},
                       engine::TextAnchor::MiddleLeft, true);
    const Vec2 area{1920.0f * PREVIEW_SCALE, 1080.0f * PREVIEW_SCALE};
    engine::Image& screen =
        UiFactory::MakeImage(p, "Preview Screen", Vec4(0.16f, 0.22f, 0.18f, 1.0f), area, {0.0f, -25.0f});
    screen.SetRaycastTarget(false);
    engine::RectTransform& rect = *screen.rectTransform();
    rect.SetPivot({0.5f, 0.0f});
    rect.SetAnchoredPosition({0.0f, -25.0f - area.y * 0.5f});
    // A hint of an arena floor and the health bar, so the picture reads as a level's screen.
    UiFactory::MakeImage(screen.transform(), "Floor Tile", Vec4(0.2f, 0.28f, 0.22f, 1.0f),
                         {area.x * 0.7f, area.y * 0.45f}, {0.0f, 0.0f})
        .SetRaycastTarget(false);
    UiFactory::Place(
        *UiFactory::MakeImage(screen.transform(), "Health Bar", Style::GREEN, {132.0f, 14.0f}).rectTransform(),
        {0.0f, 1.0f}, {132.0f, 14.0f}, {80.0f, -16.0f});
    const Vec4 controlColour = Style::Alpha(Style::TEXT, 0.45f);
    panel.previewRectTransform = &rect;
    panel.leftJoystickTransform = &PreviewControl(screen.transform(), "Left Joystick", "MOVE", 280.0f * PREVIEW_SCALE,
                                                  context.art.disc, controlColour, panel.controlLabels);
    panel.rightJoystickTransform = &PreviewControl(screen.transform(), "Right Joystick", "AIM", 280.0f * PREVIEW_SCALE,
                                                   context.art.disc, controlColour, panel.controlLabels);
    panel.ballTransform = &PreviewControl(screen.transform(), "Ball Button", "BALL", 150.0f * PREVIEW_SCALE,
                                          context.art.disc, Style::Alpha(Style::ORANGE, 0.8f), panel.controlLabels);
    panel.jumpTransform = &PreviewControl(screen.transform(), "Jump Button", "JUMP", 150.0f * PREVIEW_SCALE,
                                          context.art.disc, Style::Alpha(Style::CYAN, 0.8f), panel.controlLabels);

    root.gameObject().AddComponent<ScreenFocus>().firstSelected = panel.musicSlider;
    s.root->SetActive(false);
    return s;
}

} // namespace content
