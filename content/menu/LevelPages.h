#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "content/menu/MenuContext.h"
#include "engine/core/MathUtil.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Transform;
} // namespace engine
class LevelSelectScrollView;

namespace content {

/// What the two level selections share: the screen with its backdrop, header and paged view with arrows and
/// page dots, the names and colours of the levels, and the card on each page.
class LevelPages {
  public:
    /// A paged view of level cards.
    struct Pager {
        engine::ScrollRect* scroll = nullptr;
        LevelSelectScrollView* pager = nullptr;
        engine::Button* left = nullptr;
        engine::Button* right = nullptr;
        /// The pages, in order.
        std::vector<engine::Transform*> pages;
    };
    /// A level selection screen.
    struct Screen {
        engine::GameObject* root = nullptr;
        /// The header's back button.
        engine::Button* back = nullptr;
        Pager pager;
    };

    /// The display name of a level, its name in the level data in capitals ("SCRAPYARD"); empty when the data
    /// names none.
    static std::string Name(const MenuContext& context, int levelIndex);
    /// The colour of a level.
    static engine::Vec4 Colour(int levelIndex);
    /// A full-screen backdrop, so the 3D stage does not show through the selection.
    static void Backdrop(engine::Transform& root, const engine::Vec4& accent);
    /// A paged view of count pages with arrow buttons beside it and dots under it.
    static Pager Make(MenuContext& context, engine::Transform& root, int count, const engine::Vec4& accent);
    /// The screen named name stretched over parent: the backdrop, the header titled title and a paged view of
    /// count pages, all in accent.
    static Screen MakeScreen(MenuContext& context, engine::Transform& parent, const std::string& name,
                             std::string_view title, int count, const engine::Vec4& accent);
    /// The card filling a level's page, in accent: its title ("LEVEL 2" for noun "Level") on the left, the level's
    /// name on the right and the hint under them. Objects are named "<noun> Card", "<noun> Title", "<noun> Name"
    /// and "Hint". Returns the card, the parent for the page's content.
    static engine::GameObject& Card(MenuContext& context, engine::Transform& page, const std::string& noun,
                                    int levelIndex, const engine::Vec4& accent, std::string_view hint);
};

} // namespace content
