#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "content/menu/MenuContext.h"
#include "content/ui/LayoutView.h"
#include "content/ui/UiBinding.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Transform;
} // namespace engine
class LevelSelectScrollView;

namespace content {

/// What the two level selections share: the screen of a layout with its backdrop, header and paged view with
/// arrows and page dots, and the names and colours of the levels.
class LevelPages {
  public:
    /// A level selection screen.
    struct Screen {
        engine::GameObject* root = nullptr;
        /// The header's back button.
        engine::Button* back = nullptr;
        engine::ScrollRect* scroll = nullptr;
        LevelSelectScrollView* pager = nullptr;
        engine::Button* left = nullptr;
        engine::Button* right = nullptr;
        /// The pages, in order.
        std::vector<engine::Transform*> pages;
        /// What the layout built; its templates make each page's content.
        LayoutView view;
    };

    /// The display name of a level, its name in the level data in capitals ("SCRAPYARD"); empty when the data
    /// names none.
    static std::string Name(const MenuContext& context, int levelIndex);
    /// The theme's colour name for a level (its "levels" palette, in turn).
    static std::string ColourName(const MenuContext& context, int levelIndex);
    /// The screen of layout (e.g. "classic.json") built under parent: its elements, count pages in its pager
    /// ("Page 1" ...) and a page dot for each (template "Page Dot"), with the arrows turning the pages.
    static Screen MakeScreen(MenuContext& context, engine::Transform& parent, std::string_view layout, int count);
    /// The elements of a level selection's layout that MakeScreen binds to.
    static std::vector<UiBinding> Bindings(std::string_view layout);
};

} // namespace content
