#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/progress/PlayerData.h"
#include "game/services/FacebookManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/GooglePlayManager.h"
#include "game/services/ServicesConfig.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/LoadingScreen.h"
#include "sdk/Services.h"
#include "tests/support/SmallProgressConfig.h"
#include "tests/support/StartUpManagers.h"
#include "tests/support/TestWorld.h"

namespace menu_test {

/// The small progress tables with a first-version save, a finer blaster, a dearer last health step and every
/// classic level playable.
inline PlayerDataConfig ProgressConfig() {
    PlayerDataConfig config = voltrun::SmallProgressConfig();
    config.currSaveVersion = 1;
    config.googleSaveFileName = PlayerDataConfig().googleSaveFileName; // the game's own cloud save name
    config.weaponData[0] = {WeaponName::Blaster, {0.25f, 0.2f, 0.15f}, {10.0f, 12.5f, 15.0f}};
    config.healthUpgradeValues = {100, 120, 150};
    config.demoLevels = {1, 1, 1};
    return config;
}

/// A headless world with input, the interface (a 1920 × 1080 screen), the local online services and the
/// game-wide managers started as the start-up scene starts them, with both sign-ins switched off until a test
/// asks for one. Scene 1 is an empty main menu and scene 2 an empty level.
class MenuTest : public ::testing::Test {
  protected:
    voltrun::TestWorld tw;
    engine::InputModule input;
    engine::UiModule ui;
    std::unique_ptr<sdk::Services> services;
    GameManager* gm = nullptr;
    AudioManager* am = nullptr;
    PlayerData* pd = nullptr;
    GooglePlayManager* google = nullptr;
    FirebaseManager* firebase = nullptr;
    FacebookManager* facebook = nullptr;
    engine::GameObject* canvasObject = nullptr;

    MenuTest() {
        tw->AddModule(&input);
        services = std::make_unique<sdk::Services>(tw.world());
        tw->AddModule(&ui);
    }
    ~MenuTest() override {
        tw->DestroyAllObjects();
        tw->RemoveModule(&ui);
        services.reset();
        tw->RemoveModule(&input);
    }

    void SetUp() override { Start(); }

    engine::Engine& world() { return tw.world(); }
    engine::LogCapture& log() { return tw.log(); }

    /// Builds the managers in the start-up order and lets them initialise.
    void Start(PlayerDataConfig progress = ProgressConfig()) {
        world().settings().SetInt(GooglePlayManager::USE_GOOGLE, 0);
        world().settings().SetInt(FacebookManager::USE_FACEBOOK, 0);
        for (int i : {1, 2}) world().scenes().Register(i, "Scene " + std::to_string(i), [](engine::Engine&) {});
        gm = &world().CreateObject("Game Manager").AddComponent<GameManager>();
        gm->levelData.assign(3, {0, 2, 2});
        am = &world().CreateObject("Audio Manager").AddComponent<AudioManager>();
        am->levelAudioData.resize(3); // silent levels
        const ServicesConfig config = ServicesConfig::FromFile(engine::Paths::GameDataDir() / "services.json");
        const auto managers = voltrun::StartUpManagers::Add(world(), config, std::move(progress));
        google = managers.google;
        pd = managers.playerData;
        firebase = managers.firebase;
        facebook = managers.facebook;
        LoadingScreen::onInitialize.Raise();
        ASSERT_EQ(PlayerData::instance, pd);
        ASSERT_TRUE(pd->hasData());
        for (int i = 0; i < 30; ++i) tw.Step();
        // The analytics check answers from a worker thread, on the wall clock: wait for it, so that its late
        // answer does not land in the middle of a test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!FirebaseManager::IsReady() && std::chrono::steady_clock::now() < deadline) {
            tw.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(FirebaseManager::IsReady()) << "the analytics check never answered";
        tw.Step(2);
        MakeCanvas();
        log().Clear();
    }

    /// A new 1920 × 1080 screen canvas for the elements (the old one goes with the scene it was made in).
    void MakeCanvas() {
        canvasObject = &world().CreateObject("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvasObject->AddComponent<engine::Canvas>();
    }

    /// An element under parent (the canvas when null), centred at pos from the parent's centre.
    engine::GameObject& Element(const std::string& name, engine::Vec2 pos = engine::Vec2(0.0f),
                                engine::Vec2 size = engine::Vec2(100.0f), engine::GameObject* parent = nullptr) {
        engine::GameObject& o = world().CreateObject(name, &(parent ? *parent : *canvasObject).transform());
        o.AddComponent<engine::RectTransform>().Set(engine::Vec2(0.5f), engine::Vec2(0.5f), engine::Vec2(0.5f), size,
                                                    pos);
        return o;
    }
    /// A button with an image under parent.
    engine::Button& MakeButton(const std::string& name, engine::Vec2 pos = engine::Vec2(0.0f),
                               engine::GameObject* parent = nullptr) {
        engine::GameObject& o = Element(name, pos, engine::Vec2(120.0f, 80.0f), parent);
        engine::Image& image = o.AddComponent<engine::Image>();
        engine::Button& button = o.AddComponent<engine::Button>();
        button.SetTargetGraphic(&image);
        return button;
    }
    /// A text under parent.
    engine::Text& MakeText(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::Text& text =
            Element(name, engine::Vec2(0.0f), engine::Vec2(100.0f), parent).AddComponent<engine::Text>();
        text.SetRaycastTarget(false);
        return text;
    }
    /// An inactive panel.
    engine::GameObject& Panel(const std::string& name) {
        engine::GameObject& o = Element(name);
        o.SetActive(false);
        return o;
    }

    /// A pointer tap at the centre of the element, as a finger or the mouse would do it, then one frame.
    void Tap(const engine::GameObject& element) {
        ui.Tap(element.GetComponent<engine::RectTransform>()->screenRect().center());
        tw.Step();
    }
    /// A key press and release, a frame each.
    void Key(engine::KeyCode key) {
        input.SetKey(key, true);
        tw.Step();
        input.SetKey(key, false);
        tw.Step();
    }
    /// Steps until pred holds, for at most seconds of game time; true when it held.
    template <class Pred> bool StepUntil(Pred pred, float seconds = 10.0f) { return tw.StepUntil(pred, seconds); }
    /// Signs in to the game services through the local backend and waits for the answer.
    bool GoogleSignIn() {
        google->SignIn();
        return StepUntil([&] { return google->IsSignedIn(); });
    }
    /// Logs in to the social network through the local backend and waits for the answer.
    bool FacebookSignIn() {
        facebook->SignIn();
        return StepUntil([] { return FacebookManager::IsSignedIn(); });
    }
};

} // namespace menu_test
