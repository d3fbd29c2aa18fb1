#include "content/MainMenuScene.h"

#include "content/GameTables.h"
#include "content/LaunchLevelOption.h"
#include "content/UiFactory.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/shell/GameManager.h"

namespace content {
namespace {
const engine::Vec4 BACKGROUND{0.06f, 0.08f, 0.12f, 1.0f};
const engine::Vec4 TITLE{0.18f, 0.85f, 0.95f, 1.0f};
const engine::Vec4 TEXT{0.85f, 0.9f, 0.97f, 1.0f};
const engine::Vec4 CLASSIC{0.16f, 0.52f, 0.86f, 1.0f};
const engine::Vec4 SURVIVAL{0.86f, 0.36f, 0.16f, 1.0f};
const engine::Vec4 QUIT{0.28f, 0.3f, 0.36f, 1.0f};
const engine::Vec2 BUTTON{520.0f, 110.0f};
} // namespace

void MainMenuScene::Build(engine::Engine& world, const GameTables& tables) {
    (void)tables;
    engine::Canvas& canvas = UiFactory::MakeCanvas(world, "Main Menu");
    engine::Transform& t = canvas.transform();
    engine::Image& background = UiFactory::MakeImage(t, "Background", BACKGROUND, engine::Vec2(0.0f));
    background.rectTransform()->StretchToParent();
    UiFactory::MakeText(t, "Title", "VOLTRUN", 140.0f, TITLE, {1400.0f, 180.0f}, {0.0f, 300.0f},
                        engine::Font::Style::Bold);
    UiFactory::MakeText(t, "Subtitle", "Roll in. Power up. Scrap them all.", 42.0f, TEXT, {1400.0f, 70.0f},
                        {0.0f, 190.0f});

    engine::Button& classic = UiFactory::MakeButton(t, "Classic Button", "Classic", BUTTON, {0.0f, 40.0f}, CLASSIC);
    classic.onClick.AddListener([] {
        if (GameManager::instance) GameManager::instance->LoadLevel(LevelType::Classic, 0, 0);
    });
    engine::Button& survival =
        UiFactory::MakeButton(t, "Survival Button", "Survival", BUTTON, {0.0f, -100.0f}, SURVIVAL);
    survival.onClick.AddListener([] {
        if (GameManager::instance) GameManager::instance->LoadLevel(LevelType::Survival, 0);
    });
    engine::Button& quit = UiFactory::MakeButton(t, "Quit Button", "Quit", BUTTON, {0.0f, -240.0f}, QUIT);
    engine::Engine* owner = &world;
    quit.onClick.AddListener([owner] { owner->AppQuit(); });

    // Keys and gamepads start on the first button.
    if (engine::UiModule* ui = world.GetModule<engine::UiModule>()) ui->eventSystem().SetFirstSelected(&classic);

    canvas.gameObject().AddComponent<LaunchLevelOption>();
}

} // namespace content
