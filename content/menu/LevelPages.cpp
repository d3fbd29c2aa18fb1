/*
 * Builds the parts that level selection screens share. MakeScreen stacks backdrop, header and
 * pager under a new root; Make creates the pages and ties the arrows and dots to the scroll view;
 * Card then fills one page, which the caller picks from the returned list. Level indices count
 * from 0 throughout, and 1 is added only for text and object names.
 */
#include "content/menu/LevelPages.h"

#include <cctype>
#include <string>

#include "content/UiFactory.h"
#include "content/menu/MenuStyle.h"
#include "content/menu/MenuWidgets.h"
#include "content/menu/PageFollower.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/LevelSelectScrollView.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec4;
using Style = MenuStyle;

// The 1360 by 700 card fits inside this view with 70 to spare at each side and 30 above and below.
// The arrows at x ±830 and the dots at y -455 are placed by hand around it, so a change of size
// means moving them too.
const Vec2 VIEW{1500.0f, 760.0f};
const Vec4 LEVEL_COLOURS[6] = {Style::CYAN, Style::GREEN, Style::YELLOW, Style::ORANGE, Style::PINK, Style::PURPLE};

std::string Num(int n) { return engine::Format::Int(n); }

} // namespace

std::string LevelPages::Name(const MenuContext& context, int levelIndex) {
    // An index outside the loaded names, negative ones included, gives an empty string instead of
    // reading past the list.
    if (levelIndex < 0 || levelIndex >= static_cast<int>(context.levelNames.size())) return {};
    std::string name = context.levelNames[static_cast<std::size_t>(levelIndex)];
    // The cast to unsigned char is required, because toupper is undefined for negative values
    // other than EOF and a plain char may be negative.
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return name;
}

// The remainder keeps the sign of the index in C++, so 6 is added and the remainder taken again.
// Index 7 gives 1, green; index -1 gives -1, then 5, purple.
engine::Vec4 LevelPages::Colour(int levelIndex) { return LEVEL_COLOURS[((levelIndex % 6) + 6) % 6]; }

void LevelPages::Backdrop(engine::Transform& root, const Vec4& accent) {
    engine::Image& back = UiFactory::MakeImage(root, "Backdrop", Style::INK, Vec2(0.0f));
    back.rectTransform()->StretchToParent();
    back.SetRaycastTarget(false);
    // Broad diagonal-looking bands of the screen's colour give the backdrop some depth.
    for (int i = 0; i < 3; ++i) {
        // Each band is thinner, higher and stronger than the last: heights 140, 110, 80 at y -380,
        // -320, -260 with alpha 0.05, 0.07, 0.09.
        engine::Image& band =
            UiFactory::MakeImage(back.transform(), "Band " + Num(i), Style::Alpha(accent, 0.05f + 0.02f * i),
                                 {2600.0f, 140.0f - 30.0f * i}, {0.0f, -380.0f + 60.0f * i});
        band.SetRaycastTarget(false);
    }
}

LevelPages::Pager LevelPages::Make(MenuContext& context, engine::Transform& root, int count, const Vec4& accent) {
    Pager p;
    p.scroll = &UiFactory::MakePager(root, "Level Pages", VIEW, {0.0f, -40.0f}, count);
    for (int i = 0; i < count; ++i)
        p.pages.push_back(&UiFactory::MakePage(*p.scroll, "Page " + Num(i + 1), i).transform());
    p.pager = &p.scroll->gameObject().AddComponent<LevelSelectScrollView>();
    // This has to match the number of pages made above.
    p.pager->numLevels = count;
    p.pager->scrollTime = 0.3f;
    p.left = &MenuWidgets::Button(root, "Scroll Left Button", "<", {110.0f, 160.0f}, {-830.0f, -40.0f}, accent, 70.0f);
    p.right = &MenuWidgets::Button(root, "Scroll Right Button", ">", {110.0f, 160.0f}, {830.0f, -40.0f}, accent, 70.0f);
    // The listeners outlive this call, so they capture a copy of the pointer and not the local p.
    LevelSelectScrollView* pager = p.pager;
    p.left->onClick.AddListener([pager] { pager->ScrollLeft(); });
    p.right->onClick.AddListener([pager] { pager->ScrollRight(); });
    PageFollower& follower = root.gameObject().AddComponent<PageFollower>();
    follower.pager = p.pager;
    follower.pages = p.pages;
    // The colours are set before the dots are made, since each dot starts out in offColour.
    follower.onColour = accent;
    follower.offColour = Style::Alpha(Style::TEXT_DIM, 0.35f);
    const float gap = 44.0f;
    // Dots are centred around x 0: three of them land at -44, 0 and 44, four at -66, -22, 22 and
    // 66. They are added in page order, so a dot and its page share an index.
    for (int i = 0; i < count; ++i)
        follower.dots.push_back(&UiFactory::MakeIcon(root, "Page Dot " + Num(i + 1), context.art.disc,
                                                     follower.offColour, {24.0f, 24.0f},
                                                     {(static_cast<float>(i) - (count - 1) * 0.5f) * gap, -455.0f}));
    return p;
}

LevelPages::Screen LevelPages::MakeScreen(MenuContext& context, engine::Transform& parent, const std::string& name,
                                          std::string_view title, int count, const Vec4& accent) {
    Screen s;
    engine::RectTransform& rootRect = UiFactory::MakeStretched(parent, name);
    s.root = &rootRect.gameObject();
    engine::Transform& root = rootRect.transform();
    // The backdrop goes in first, ahead of the header and the pages in the root's child order.
    Backdrop(root, accent);
    s.back = &MenuWidgets::Header(root, title, accent);
    s.pager = Make(context, root, count, accent);
    return s;
}

engine::GameObject& LevelPages::Card(MenuContext& context, engine::Transform& page, const std::string& noun,
                                     int levelIndex, const Vec4& accent, std::string_view hint) {
    // Only the visible title is put in capitals; object names keep the noun as passed.
    std::string title = noun;
    for (char& ch : title) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    engine::GameObject& card = MenuWidgets::Card(page, noun + " Card", {1360.0f, 700.0f}, {0.0f, 0.0f}, accent);
    engine::Transform& c = card.transform();
    MenuWidgets::Label(c, noun + " Title", title + " " + Num(levelIndex + 1), 70.0f, accent, {640.0f, 90.0f},
                       {-330.0f, 285.0f}, engine::TextAnchor::MiddleLeft, true);
    // A level without a name still gets this label, with empty text.
    MenuWidgets::Label(c, noun + " Name", Name(context, levelIndex), 40.0f, Style::TEXT_DIM, {640.0f, 60.0f}, {330.0f, 285.0f},
                       engine::TextAnchor::MiddleRight, true);
    MenuWidgets::Label(c, "Hint", hint, 30.0f, Style::TEXT_DIM, {1200.0f, 50.0f}, {0.0f, 222.0f});
    return card;
}

} // namespace content
