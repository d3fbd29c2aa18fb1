#pragma once
#include <vector>

#include "content/menu/MenuContext.h"
#include "engine/core/MathUtil.h"

namespace engine {
class Button;
class ScrollRect;
class Transform;
} // namespace engine
class LevelSelectScrollView;

namespace content {

/// What the two level selections share: the backdrop, the names and colours of the levels, and the paged
/// view with its arrows and page dots.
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

    /// The display name of a level ("SCRAPYARD").
    static const char* Name(int levelIndex);
    /// The colour of a level.
    static engine::Vec4 Colour(int levelIndex);
    /// A full-screen backdrop, so the 3D stage does not show through the selection.
    static void Backdrop(engine::Transform& root, const engine::Vec4& accent);
    /// A paged view of count pages with arrow buttons beside it and dots under it.
    static Pager Make(MenuContext& context, engine::Transform& root, int count, const engine::Vec4& accent);
};

} // namespace content
