/*
 * Assembles the menu in one call: the click sound, the 3D stage, a canvas with its screens, then
 * the links between them. The links come last because they need the roots and buttons that
 * building the screens yields. Ways forward are click listeners that switch one root off and
 * another on; ways back are UINavigation components holding the same swap as data, except on the
 * customisation screen, which uses a listener. Bindings joins the screens' layout needs into one
 * list.
 */
#include "content/menu/MainMenu.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/GameTables.h"
#include "content/menu/ModalGuard.h"
#include "content/ui/UiContent.h"
#include "content/ui/UiKit.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiModule.h"
#include "game/shell/AudioManager.h"
#include "game/ui/CustomizeButtonOptions.h"
#include "game/ui/RatingPanel.h"
#include "game/ui/StickNavigator.h"
#include "game/ui/UINavigation.h"

namespace content {
namespace {

// The menus' click: a short bright blip, made once.
const engine::AudioClip& ClickClip() {
    // Built on the first call and kept until the program ends, so the address handed to an audio
    // source stays valid across menu rebuilds.
    static const engine::AudioClip clip = [] {
        constexpr int rate = 44100;
        // 44100 / 20 gives 2205 samples, a blip of 50 ms.
        constexpr int samples = rate / 20;
        std::vector<float> pcm(samples);
        for (int i = 0; i < samples; ++i) {
            const float t = static_cast<float>(i) / rate;
            const float envelope = 1.0f - static_cast<float>(i) / samples;
            // Squaring the envelope drops the level from 0.35 to about a quarter of that halfway
            // through and almost to zero at the end, so the sound does not stop with a pop. The
            // pitch is the rate of change of (1400 - 6000t)t, which is 1400 - 12000t: it slides
            // from 1400 Hz down to 800 Hz at t = 0.05.
            pcm[static_cast<std::size_t>(i)] =
                0.35f * envelope * envelope * std::sin(2.0f * 3.14159265f * (1400.0f - 6000.0f * t) * t);
        }
        return engine::AudioClip("Menu Click", std::move(pcm), 1, rate);
    }();
    return clip;
}

engine::AudioSource* MakeClick(engine::Engine& world) {
    engine::GameObject& object = world.CreateObject("Menu Click");
    engine::AudioSource& source = object.AddComponent<engine::AudioSource>();
    source.SetClip(&ClickClip());
    source.SetPlayOnAwake(false);
    // With an effects mixer present the click plays through its master group; otherwise the source
    // keeps its default output.
    if (AudioManager::instance && AudioManager::instance->sfxAudioMixer)
        source.SetOutputAudioMixerGroup(&AudioManager::instance->sfxAudioMixer->master());
    return &source;
}

// A button that leaves one screen for another.
void Go(engine::Button& button, engine::GameObject* from, engine::GameObject* to) {
    // The listener holds plain pointers, so both screens must exist for as long as the button can
    // be clicked.
    button.onClick.AddListener([from, to] {
        from->SetActive(false);
        to->SetActive(true);
    });
}

// A back button (and the back key) that returns a screen to the one it was opened from.
void BackHome(engine::Button& back, engine::GameObject* screen, engine::GameObject* home) {
    UINavigation::NavigationAction action;
    action.isButton = true;
    action.swapObjects = true;
    // The target need not be the home screen: the controls screen passes the settings root here.
    action.activateGameObject = home;
    action.deactivateGameObject = screen;
    back.gameObject().AddComponent<UINavigation>().navigationAction = action;
}

} // namespace

std::vector<UiBinding> MainMenu::Bindings() {
    std::vector<UiBinding> all(HomeScreen::Bindings().begin(), HomeScreen::Bindings().end());
    // A braced list needs a single element type, so the screens that give vectors and those that
    // give spans are joined in separate loops.
    for (const std::vector<UiBinding>& screen : {ClassicScreen::Bindings(), SurvivalScreen::Bindings()})
        all.insert(all.end(), screen.begin(), screen.end());
    for (std::span<const UiBinding> screen : {CustomiseScreen::Bindings(), SettingsScreen::Bindings(),
                                              ControlsScreen::Bindings(), RatingPrompt::Bindings()})
        all.insert(all.end(), screen.begin(), screen.end());
    return all;
}

MainMenu MainMenu::Build(engine::Engine& world, const GameTables& tables, const UiContent& ui,
                         const RobotContent* robot, std::vector<std::string> levelNames) {
    MainMenu m;
    const UiKit kit(ui.theme, ui.layouts, UiArt::Of(world));
    // The context refers to kit, and both are locals of this call, so nothing built from them may
    // keep a reference to either. The names are moved in, so read them from context.levelNames
    // from here on.
    MenuContext context{world, tables, kit, robot, MakeClick(world), std::move(levelNames)};
    m.stage = MenuStage::Build(context);

    m.canvas = &UiKit::MakeCanvas(world, "Main Menu");
    engine::Transform& t = m.canvas->transform();
    m.canvas->gameObject().AddComponent<StickNavigator>();

    m.home = HomeScreen::Build(context, t);
    m.classic = ClassicScreen::Build(context, t);
    m.survival = SurvivalScreen::Build(context, t);
    m.customise = CustomiseScreen::Build(context, t);
    m.settings = SettingsScreen::Build(context, t);
    m.controls = ControlsScreen::Build(context, t);
    m.rating = RatingPrompt::Build(context, t);

    engine::GameObject* home = m.home.root;
    Go(*m.home.classicButton, home, m.classic.root);
    Go(*m.home.survivalButton, home, m.survival.root);
    Go(*m.home.customiseButton, home, m.customise.root);
    Go(*m.home.settingsButton, home, m.settings.root);
    BackHome(*m.classic.backButton, m.classic.root, home);
    BackHome(*m.survival.backButton, m.survival.root, home);
    BackHome(*m.settings.backButton, m.settings.root, home);
    Go(*m.settings.controlsButton, m.settings.root, m.controls.root);
    BackHome(*m.controls.backButton, m.controls.root, m.settings.root);
    // The customisation screen's back button also returns the robot to the loadout, so the back key presses
    // that button rather than only swapping the screens.
    engine::GameObject* customise = m.customise.root;
    // Copies the two root pointers and not m, which is a local returned by value.
    m.customise.options->backButton->onClick.AddListener([customise, home] {
        customise->SetActive(false);
        home->SetActive(true);
    });

    // The guard needs a navigation component to act on, so it is added only if the home screen's
    // group has one; the rating panel is registered as the modal it watches.
    if (auto* nav = m.home.buttons->GetComponent<UINavigation>()) {
        ModalGuard& guard = m.home.buttons->AddComponent<ModalGuard>();
        guard.guarded = nav;
        guard.modals.push_back(&m.rating.panel->gameObject());
    }
    if (engine::UiModule* ui = world.GetModule<engine::UiModule>())
        ui->eventSystem().SetFirstSelected(m.home.classicButton);
    return m;
}

} // namespace content
