#pragma once
#include <span>
#include <vector>

#include "content/menu/MenuContext.h"
#include "content/ui/UiBinding.h"

namespace engine {
class Button;
class GameObject;
class Transform;
} // namespace engine
class CustomizeButtonOptions;
class SkinInfoPanel;
class WeaponInfoPanel;

namespace content {

/// The customisation screen: a card per weapon (equip left or right, fire-rate and damage steps with their
/// upgrade buttons and price), the health steps, the seven skin tiles with their price and lock, the XP bar and
/// the upgrade points. The menu robot stands beside it showing the choice.
struct CustomiseScreen {
    /// The classic level whose unlocking makes each weapon available, by WeaponName.
    static constexpr int UNLOCK_LEVELS[3] = {0, 1, 2};

    engine::GameObject* root = nullptr;
    CustomizeButtonOptions* options = nullptr;
    std::vector<WeaponInfoPanel*> weapons;
    std::vector<SkinInfoPanel*> skins;

    /// Builds the screen (inactive) under parent from its layout, customise.json.
    static CustomiseScreen Build(MenuContext& context, engine::Transform& parent);
    /// The elements of customise.json the code binds to.
    static std::span<const UiBinding> Bindings();
};

} // namespace content
