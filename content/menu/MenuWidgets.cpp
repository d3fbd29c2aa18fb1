/*
 * Assembles the menus' common widgets from UiFactory's images, icons, texts and buttons. Each
 * function keeps no state: it adds its pieces under the given parent, those meant to lie behind
 * first, and returns the part the caller goes on to use. Shadows, stripes, button bases and notice
 * banners are taken out of raycasts so that they do not catch taps. Lock, Star and Notice return
 * objects that are switched off, and the caller activates them when they apply.
 */
#include "content/menu/MenuWidgets.h"

#include "content/UiFactory.h"
#include "content/menu/MenuStyle.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace content {

using engine::Vec2;
using engine::Vec4;

// The shadow is a sibling of the returned body, not its child, so hiding or moving the body alone
// leaves the shadow where it was. It is also made first because its name is built from name, which
// the body's call then moves away.
engine::GameObject& MenuWidgets::Card(engine::Transform& parent, std::string name, const Vec2& size,
                                      const Vec2& position, const Vec4& accent, const Vec4& body) {
    engine::Image& shadow =
        UiFactory::MakeImage(parent, name + " Shadow", MenuStyle::SHADE, size, position + Vec2(10.0f, -12.0f));
    shadow.SetRaycastTarget(false);
    engine::Image& card = UiFactory::MakeImage(parent, std::move(name), body, size, position);
    // Cards take presses so that a tap on a card's empty part does not reach what lies behind it.
    engine::Image& stripe = UiFactory::MakeImage(card.transform(), "Stripe", accent, {size.x, 8.0f});
    // Anchor and pivot both sit at the top centre, so the stripe hangs down inside the card. With
    // a centred pivot, half of its 8 units would stick out above the edge.
    UiFactory::Place(*stripe.rectTransform(), {0.5f, 1.0f}, {size.x, 8.0f}, {0.0f, 0.0f}).SetPivot({0.5f, 1.0f});
    stripe.SetRaycastTarget(false);
    return card.gameObject();
}

engine::Button& MenuWidgets::Button(engine::Transform& parent, std::string name, std::string_view label,
                                    const Vec2& size, const Vec2& position, const Vec4& colour, float labelSize,
                                    bool withBase) {
    if (withBase) {
        // The base has the button's full size and is only shifted down, so a strip of a tenth of
        // the height shows below: 10 units for a button 100 high.
        const float depth = size.y * 0.1f;
        engine::Image& base = UiFactory::MakeImage(parent, name + " Base", MenuStyle::Shade(colour, 0.55f), size,
                                                   position + Vec2(0.0f, -depth));
        base.SetRaycastTarget(false);
    }
    engine::Button& button = UiFactory::MakeButton(parent, std::move(name), label, size, position, colour);
    // Edited as a copy, so nothing changes until SetColors; the fields not set here keep the
    // values the button came with.
    engine::ColorBlock colours = button.colors();
    colours.highlightedColor = Vec4(1.12f, 1.12f, 1.12f, 1.0f);
    colours.selectedColor = Vec4(1.25f, 1.25f, 1.25f, 1.0f);
    colours.pressedColor = Vec4(0.75f, 0.75f, 0.75f, 1.0f);
    colours.disabledColor = Vec4(0.55f, 0.55f, 0.6f, 1.0f);
    button.SetColors(colours);
    // A labelSize of zero or less derives the size from the height: 84 high gives 35.28, and from
    // about 105 up the cap of 44 holds.
    if (engine::Transform* labelObject = button.transform().Find("Label"))
        if (auto* text = labelObject->gameObject().GetComponent<engine::Text>())
            text->SetFontSize(labelSize > 0.0f ? labelSize : std::min(size.y * 0.42f, 44.0f));
    return button;
}

engine::Text& MenuWidgets::Label(engine::Transform& parent, std::string name, std::string_view text, float size,
                                 const Vec4& colour, const Vec2& box, const Vec2& position,
                                 engine::TextAnchor alignment, bool bold) {
    engine::Text& t = UiFactory::MakeText(parent, std::move(name), text, size, colour, box, position,
                                          bold ? engine::Font::Style::Bold : engine::Font::Style::Regular);
    t.SetAlignment(alignment);
    return t;
}

engine::Button& MenuWidgets::Header(engine::Transform& parent, std::string_view title, const Vec4& accent) {
    engine::Image& bar =
        UiFactory::MakeImage(parent, "Header", MenuStyle::Alpha(MenuStyle::INK, 0.85f), {0.0f, 120.0f});
    // The anchors span the parent's whole top edge, so the width of 0 adds nothing to that span
    // and the bar follows any screen width. The accent line does the same along the bar's bottom.
    bar.rectTransform()->Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 120.0f}, {0.0f, 0.0f});
    engine::Image& line = UiFactory::MakeImage(bar.transform(), "Accent", accent, {0.0f, 6.0f});
    line.rectTransform()->Set({0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 6.0f}, {0.0f, 0.0f});
    line.SetRaycastTarget(false);
    engine::Text& text = Label(bar.transform(), "Title", title, 64.0f, MenuStyle::TEXT, {900.0f, 110.0f}, {0.0f, -4.0f},
                               engine::TextAnchor::MiddleCenter, true);
    (void)text;
    engine::Button& back =
        Button(bar.transform(), "Back Button", "< BACK", {240.0f, 84.0f}, {0.0f, 0.0f}, MenuStyle::GREY, 36.0f);
    // Button and base are siblings, so moving the button to the bar's left edge does not take the
    // base along. The base is found by the name Button gave it, which must change with any
    // renaming here, and is placed 6 - (-2) = 8 units lower to keep its strip visible.
    UiFactory::Place(*back.GetComponent<engine::RectTransform>(), {0.0f, 0.5f}, {240.0f, 84.0f}, {200.0f, 6.0f});
    if (engine::Transform* base = bar.transform().Find("Back Button Base"))
        UiFactory::Place(*base->gameObject().GetComponent<engine::RectTransform>(), {0.0f, 0.5f}, {240.0f, 84.0f},
                         {200.0f, -2.0f});
    return back;
}

engine::Image& MenuWidgets::Shade(engine::Transform& parent, std::string name) {
    engine::Image& shade =
        UiFactory::MakeImage(parent, std::move(name), MenuStyle::Alpha(MenuStyle::INK, 0.78f), Vec2(0.0f));
    shade.rectTransform()->StretchToParent();
    return shade;
}

engine::GameObject& MenuWidgets::Lock(engine::Transform& parent, const MenuArt& art, std::string_view caption,
                                      float padlockSize) {
    engine::Image& cover = UiFactory::MakeImage(parent, "Locked", MenuStyle::LOCK, Vec2(0.0f));
    cover.rectTransform()->StretchToParent();
    // Makes room for the caption. With a padlock of 100, the icon moves up 30 and covers -20 to
    // 80, while the caption's box, 50 high and centred at -55, ends at -30, leaving a gap of 10.
    // Without a caption the padlock stays centred.
    const float lift = caption.empty() ? 0.0f : padlockSize * 0.3f;
    UiFactory::MakeIcon(cover.transform(), "Padlock", art.padlock, MenuStyle::TEXT_DIM, {padlockSize, padlockSize},
                        {0.0f, lift});
    if (!caption.empty())
        Label(cover.transform(), "Caption", caption, std::max(24.0f, padlockSize * 0.32f), MenuStyle::TEXT_DIM,
              {900.0f, padlockSize * 0.5f}, {0.0f, -padlockSize * 0.55f});
    cover.gameObject().SetActive(false);
    return cover.gameObject();
}

engine::GameObject& MenuWidgets::Star(engine::Transform& parent, const MenuArt& art, std::string name,
                                      const Vec4& colour, float size, const Vec2& position) {
    engine::Image& star = UiFactory::MakeIcon(parent, std::move(name), art.star, colour, {size, size}, position);
    star.gameObject().SetActive(false);
    return star.gameObject();
}

// The text starts empty: the caller keeps the pointer written to text, fills it in and then
// activates the banner. A null text is allowed and skips that result. The font size is half the
// height, capped at 40 from a height of 80.
engine::GameObject& MenuWidgets::Notice(engine::Transform& parent, std::string name, const Vec2& size,
                                        const Vec2& position, const Vec4& colour, engine::Text** text) {
    engine::Image& banner = UiFactory::MakeImage(parent, std::move(name), colour, size, position);
    banner.SetRaycastTarget(false);
    engine::Text& label = Label(banner.transform(), "Text", "", std::min(size.y * 0.5f, 40.0f), MenuStyle::INK, size,
                                Vec2(0.0f), engine::TextAnchor::MiddleCenter, true);
    if (text) *text = &label;
    banner.gameObject().SetActive(false);
    return banner.gameObject();
}

} // namespace content
