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
class SurvivalLevelSelect;
} // namespace Main_Menu

namespace content {

/// The Survival level selection: one page per survival level with its records, play and leaderboard.
struct SurvivalScreen {
    engine::GameObject* root = nullptr;
    engine::Button* backButton = nullptr;
    engine::Button* leftArrow = nullptr;
    engine::Button* rightArrow = nullptr;
    LevelSelectScrollView* pager = nullptr;
    std::vector<Main_Menu::SurvivalLevelSelect*> pages;

    /// Builds the screen (inactive) under parent from its layout, survival.json.
    static SurvivalScreen Build(MenuContext& context, engine::Transform& parent);
    /// The elements of survival.json the screen's code binds to.
    static std::vector<UiBinding> Bindings();
};

} // namespace content
