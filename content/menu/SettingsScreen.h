#pragma once
#include <span>

#include "content/menu/MenuContext.h"
#include "content/ui/UiBinding.h"

namespace engine {
class Button;
class GameObject;
class Transform;
} // namespace engine
class SettingsPanel;

namespace content {

/// The settings screen: volume and control-layout sliders, when the on-screen controls show, the labels,
/// display and frame-rate switches, the way to the control screen, and a small picture of a level's screen
/// whose controls move with every change.
struct SettingsScreen {
    engine::GameObject* root = nullptr;
    engine::Button* backButton = nullptr;
    /// Opens the control screen (keys and gamepad buttons).
    engine::Button* controlsButton = nullptr;
    SettingsPanel* panel = nullptr;

    /// Builds the screen (inactive) under parent from its layout, settings.json.
    static SettingsScreen Build(MenuContext& context, engine::Transform& parent);
    /// The elements of settings.json the code binds to.
    static std::span<const UiBinding> Bindings();
};

} // namespace content
