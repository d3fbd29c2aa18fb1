#pragma once
#include <span>

#include "content/menu/MenuContext.h"
#include "content/ui/UiBinding.h"

namespace engine {
class Button;
class GameObject;
class Transform;
} // namespace engine
class ControlsPanel;

namespace content {

/// The control screen, reached from Settings: every action with its two keys and two gamepad buttons, each a
/// slot to press and rebind, and a reset to the defaults.
struct ControlsScreen {
    engine::GameObject* root = nullptr;
    engine::Button* backButton = nullptr;
    ControlsPanel* panel = nullptr;

    /// Builds the screen (inactive) under parent from its layout, controls.json.
    static ControlsScreen Build(MenuContext& context, engine::Transform& parent);
    /// The elements of controls.json the code binds to.
    static std::span<const UiBinding> Bindings();
};

} // namespace content
