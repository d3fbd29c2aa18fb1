/*
 * Builds what the level selections have in common from a named layout, and turns a level index
 * into a display name or palette colour. MakeScreen builds the layout, looks up its elements by
 * path, adds the pages, then gives the pager, the pages and one dot per page to a PageFollower.
 * The paths it looks up are the ones Bindings lists, so the two must change together.
 */
#include "content/menu/LevelPages.h"

#include <cctype>
#include <string>

#include "content/menu/PageFollower.h"
#include "content/ui/Theme.h"
#include "content/ui/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/LevelSelectScrollView.h"

namespace content {

std::string LevelPages::Name(const MenuContext& context, int levelIndex) {
    if (levelIndex < 0 || levelIndex >= static_cast<int>(context.levelNames.size())) return {};
    std::string name = context.levelNames[static_cast<std::size_t>(levelIndex)];
    // toupper needs a value that fits an unsigned char, so a char that may be negative is cast
    // first; the conversion works byte by byte.
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return name;
}

std::string LevelPages::ColourName(const MenuContext& context, int levelIndex) {
    const std::vector<std::string>& palette = context.ui.theme().Palette("levels");
    const int n = static_cast<int>(palette.size());
    // Adding n before the second remainder keeps a negative index in range: with five colours, 7
    // gives 2 and -1 gives (-1 + 5) % 5 = 4.
    return palette[static_cast<std::size_t>(((levelIndex % n) + n) % n)];
}

std::vector<UiBinding> LevelPages::Bindings(std::string_view layout) {
    return {
        {layout, "", "Header/Back Button", UiNeed::Button},  {layout, "", "Header/Accent", UiNeed::Image},
        {layout, "", "Level Pages", UiNeed::Pager},          {layout, "", "Scroll Left Button", UiNeed::Button},
        {layout, "", "Scroll Right Button", UiNeed::Button}, {layout, "Page Dot", "", UiNeed::Image},
    };
}

LevelPages::Screen LevelPages::MakeScreen(MenuContext& context, engine::Transform& parent, std::string_view layout,
                                          int count) {
    Screen s{.view = context.ui.Build(layout, parent)};
    const LayoutView& view = s.view;
    s.root = &view.root();
    s.back = &view.Get<engine::Button>("Header/Back Button");
    s.scroll = &view.Get<engine::ScrollRect>("Level Pages");
    s.pages = UiKit::AddPages(*s.scroll, count, "Page");
    s.pager = &s.scroll->gameObject().AddComponent<LevelSelectScrollView>();
    s.pager->numLevels = count;
    s.pager->scrollTime = 0.3f;
    s.left = &view.Get<engine::Button>("Scroll Left Button");
    s.right = &view.Get<engine::Button>("Scroll Right Button");
    // The listeners copy this pointer instead of referring to s, which is a local.
    LevelSelectScrollView* pager = s.pager;
    s.left->onClick.AddListener([pager] { pager->ScrollLeft(); });
    s.right->onClick.AddListener([pager] { pager->ScrollRight(); });

    // The dot of the page in view takes the screen's colour, the colour of its header's line.
    PageFollower& follower = s.root->AddComponent<PageFollower>();
    follower.pager = s.pager;
    follower.pages = s.pages;
    follower.onColour = view.Get<engine::Image>("Header/Accent").color();
    for (int i = 0; i < count; ++i) {
        const LayoutView dot =
            view.Make("Page Dot", s.root->transform(), {{"n", engine::Format::Int(i + 1)}}, i, count);
        engine::Image& image = dot.Get<engine::Image>("Page Dot {n}");
        // Each pass overwrites this one value, so all dots share the off colour of the last one
        // made; dots fills in page order.
        follower.offColour = image.color();
        follower.dots.push_back(&image);
    }
    return s;
}

} // namespace content
