#pragma once
#include <vector>

#include "content/menu/MenuContext.h"
#include "content/ui/UiBinding.h"

namespace engine {
class Button;
class GameObject;
class Transform;
} // namespace engine
class LevelSelectScrollView;
namespace Main_Menu {
class LevelButton;
class LevelSelect;
} // namespace Main_Menu

namespace content {

/// The Classic level selection: one page per classic level with its six stages (the variants played, in
/// their unlock order) showing medals and locks, the level's own lock, arrows and page dots.
struct ClassicScreen {
    /// The variants a level's stages play, in order.
    static constexpr int STAGE_VARIANTS[6] = {0, 2, 3, 5, 6, 8};

    engine::GameObject* root = nullptr;
    engine::Button* backButton = nullptr;
    engine::Button* leftArrow = nullptr;
    engine::Button* rightArrow = nullptr;
    LevelSelectScrollView* pager = nullptr;
    /// Per level: the page and its stage buttons.
    std::vector<Main_Menu::LevelSelect*> pages;
    std::vector<std::vector<Main_Menu::LevelButton*>> stages;

    /// Builds the screen (inactive) under parent from its layout, classic.json.
    static ClassicScreen Build(MenuContext& context, engine::Transform& parent);
    /// The elements of classic.json the screen's code binds to.
    static std::vector<UiBinding> Bindings();
};

} // namespace content
