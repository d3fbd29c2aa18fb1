#pragma once
#include <span>

#include "content/menu/MenuContext.h"
#include "content/ui/UiBinding.h"

namespace engine {
class Button;
class GameObject;
class Transform;
} // namespace engine
class SocialsButtonOptions;

namespace content {

/// The main menu's home screen: the title, the player's badge (XP level and bar, upgrade points, scrap), the
/// four big buttons, the game-services and social blocks, and the quit prompt the back key opens.
struct HomeScreen {
    engine::GameObject* root = nullptr;
    /// The group of everything but the prompt; hidden while the quit prompt shows.
    engine::GameObject* buttons = nullptr;
    engine::Button* classicButton = nullptr;
    engine::Button* survivalButton = nullptr;
    engine::Button* customiseButton = nullptr;
    engine::Button* settingsButton = nullptr;
    SocialsButtonOptions* socials = nullptr;
    engine::Button* inviteButton = nullptr;
    /// The quit prompt and its two answers.
    engine::GameObject* quitPrompt = nullptr;
    engine::Button* quitYesButton = nullptr;
    engine::Button* quitNoButton = nullptr;

    /// Builds the screen (active) under parent from its layout, home.json.
    static HomeScreen Build(MenuContext& context, engine::Transform& parent);
    /// The elements of home.json the screen's code binds to.
    static std::span<const UiBinding> Bindings();
};

} // namespace content
