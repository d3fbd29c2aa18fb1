/*
 * Assembles interface objects from the engine's UI components. MakeRect creates the object and its
 * rectangle, MakeImage and MakeText add a graphic to it, and the larger controls are put together
 * from these and then wired to their parts. In the composite controls one graphic takes the
 * pointer while the decorative parts have their raycast target switched off, so that clicks and
 * drags reach the control.
 */
#include "content/UiFactory.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace content {

engine::Canvas& UiFactory::MakeCanvas(engine::Engine& world, std::string name, int sortingOrder) {
    engine::GameObject& object = world.CreateObject(std::move(name));
    object.AddComponent<engine::RectTransform>();
    engine::Canvas& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution(REFERENCE);
    canvas.SetScaleWithScreenSize(true);
    // 0.5 is the midpoint between matching the reference width and matching its height, so neither
    // alone decides the scale on a screen of another shape.
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
}

engine::RectTransform& UiFactory::MakeRect(engine::Transform& parent, std::string name, const engine::Vec2& size,
                                           const engine::Vec2& position) {
    engine::GameObject& object = parent.gameObject().engine().CreateObject(std::move(name), &parent);
    engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
    // Both anchors and the pivot sit at the middle, so position is the offset of the rectangle's
    // centre from the parent's centre.
    rect.Set(engine::Vec2(0.5f), engine::Vec2(0.5f), engine::Vec2(0.5f), size, position);
    return rect;
}

engine::RectTransform& UiFactory::MakeStretched(engine::Transform& parent, std::string name) {
    // The zero size is only a placeholder until StretchToParent replaces the layout.
    engine::RectTransform& rect = MakeRect(parent, std::move(name), engine::Vec2(0.0f));
    rect.StretchToParent();
    return rect;
}

engine::Image& UiFactory::MakeImage(engine::Transform& parent, std::string name, const engine::Vec4& colour,
                                    const engine::Vec2& size, const engine::Vec2& position) {
    engine::RectTransform& rect = MakeRect(parent, std::move(name), size, position);
    engine::Image& image = rect.gameObject().AddComponent<engine::Image>();
    image.SetColor(colour);
    return image;
}

engine::Text& UiFactory::MakeText(engine::Transform& parent, std::string name, std::string_view text, float fontSize,
                                  const engine::Vec4& colour, const engine::Vec2& size, const engine::Vec2& position,
                                  engine::Font::Style style) {
    engine::RectTransform& rect = MakeRect(parent, std::move(name), size, position);
    engine::Text& label = rect.gameObject().AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetFontStyle(style);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    label.SetColor(colour);
    // Labels sit on top of buttons and bars; they must not take the clicks meant for them.
    label.SetRaycastTarget(false);
    return label;
}

// The background image is both the button's surface and its target graphic, and the button
// component lives on the same object.
engine::Button& UiFactory::MakeButton(engine::Transform& parent, std::string name, std::string_view label,
                                      const engine::Vec2& size, const engine::Vec2& position,
                                      const engine::Vec4& colour) {
    engine::Image& background = MakeImage(parent, std::move(name), colour, size, position);
    engine::Button& button = background.gameObject().AddComponent<engine::Button>();
    button.SetTargetGraphic(&background);
    // The label is as large as the button, and its font size is 45% of the height: a button 100
    // units high gets 45-unit text.
    MakeText(background.transform(), "Label", label, size.y * 0.45f, engine::Vec4(1.0f), size, engine::Vec2(0.0f),
             engine::Font::Style::Bold);
    return button;
}

engine::RectTransform& UiFactory::Place(engine::RectTransform& rect, const engine::Vec2& anchor,
                                        const engine::Vec2& size, const engine::Vec2& offset) {
    // The pivot stays at the centre whatever the anchor, so an element placed at a corner needs an
    // offset of half its size to lie fully inside the parent.
    rect.Set(anchor, anchor, engine::Vec2(0.5f), size, offset);
    return rect;
}

engine::Image& UiFactory::MakeIcon(engine::Transform& parent, std::string name, engine::Texture* texture,
                                   const engine::Vec4& colour, const engine::Vec2& size, const engine::Vec2& position) {
    engine::Image& image = MakeImage(parent, std::move(name), colour, size, position);
    image.SetTexture(texture);
    image.SetRaycastTarget(false);
    return image;
}

// Returns the fill and not the track, so the caller can set the fill amount directly; the track is
// the fill's parent.
engine::Image& UiFactory::MakeBar(engine::Transform& parent, std::string name, const engine::Vec4& trackColour,
                                  const engine::Vec4& fillColour, const engine::Vec2& size,
                                  const engine::Vec2& position) {
    // The track's name is built before the name is moved into the fill below; swapping the two
    // would use a moved-from string.
    engine::Image& track = MakeImage(parent, name + " Track", trackColour, size, position);
    track.SetRaycastTarget(false);
    engine::Image& fill = MakeImage(track.transform(), std::move(name), fillColour, size);
    fill.rectTransform()->StretchToParent();
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillOrigin(engine::Image::FillOrigin::Left);
    fill.SetRaycastTarget(false);
    return fill;
}

// The track and the handle are both children of the invisible hit area, while the fill is a child
// of the track and so shares its height. For a size of 400 x 40 the track is 12 high and the
// handle 36 x 36.
engine::Slider& UiFactory::MakeSlider(engine::Transform& parent, std::string name, float min, float max,
                                      const engine::Vec2& size, const engine::Vec2& position,
                                      const engine::Vec4& trackColour, const engine::Vec4& fillColour,
                                      const engine::Vec4& handleColour) {
    // The whole rectangle takes the pointer; the visible track is a thinner strip through its middle.
    engine::Image& hit = MakeImage(parent, std::move(name), engine::Vec4(1.0f, 1.0f, 1.0f, 0.0f), size, position);
    engine::Image& track = MakeImage(hit.transform(), "Track", trackColour, {size.x, size.y * 0.3f});
    track.SetRaycastTarget(false);
    engine::RectTransform& fill = MakeRect(track.transform(), "Fill", engine::Vec2(0.0f));
    // Anchored along the track's left edge with its pivot there and zero width, the fill starts
    // empty and widens to the right.
    fill.Set(engine::Vec2(0.0f), engine::Vec2(0.0f, 1.0f), engine::Vec2(0.0f, 0.5f), engine::Vec2(0.0f),
             engine::Vec2(0.0f));
    engine::Image& fillImage = fill.gameObject().AddComponent<engine::Image>();
    fillImage.SetColor(fillColour);
    fillImage.SetRaycastTarget(false);
    engine::RectTransform& handle = MakeRect(hit.transform(), "Handle", {size.y, size.y});
    // The anchor at the left middle replaces the centred one from MakeRect, so the handle starts
    // at the low end of the hit area.
    handle.Set(engine::Vec2(0.0f, 0.5f), engine::Vec2(0.0f, 0.5f), engine::Vec2(0.5f), {size.y * 0.9f, size.y * 0.9f},
               engine::Vec2(0.0f));
    engine::Image& handleImage = handle.gameObject().AddComponent<engine::Image>();
    handleImage.SetColor(handleColour);
    handleImage.SetRaycastTarget(false);
    engine::Slider& slider = hit.gameObject().AddComponent<engine::Slider>();
    slider.SetTargetGraphic(&handleImage);
    slider.SetMinValue(min);
    slider.SetMaxValue(max);
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    // The step is the same fixed 0.05 for each slider, whatever min and max are.
    slider.SetKeyStep(0.05f);
    return slider;
}

engine::Toggle& UiFactory::MakeToggle(engine::Transform& parent, std::string name, std::string_view label,
                                      const engine::Vec2& position, const engine::Vec4& boxColour,
                                      const engine::Vec4& checkColour, float labelWidth) {
    const float box = 56.0f;
    // The row holds the box, a gap of 20 and the label: with the default label width this is 56 +
    // 20 + 360 = 436.
    const float width = box + 20.0f + labelWidth;
    // The row is the toggle, so a tap on the label flips it too.
    engine::Image& row =
        MakeImage(parent, std::move(name), engine::Vec4(1.0f, 1.0f, 1.0f, 0.0f), {width, box + 8.0f}, position);
    // Puts the box flush with the row's left edge: for a width of 436 its centre is at -218 + 28 =
    // -190.
    engine::Image& frame = MakeImage(row.transform(), "Box", boxColour, {box, box}, {-width * 0.5f + box * 0.5f, 0.0f});
    frame.SetRaycastTarget(false);
    engine::Image& check = MakeImage(frame.transform(), "Check", checkColour, {box * 0.6f, box * 0.6f});
    check.SetRaycastTarget(false);
    // The label's centre is moved right by half of the box and gap, so it ends at the row's right
    // edge: 28 + 10 = 38, and 38 + 180 = 218.
    engine::Text& text = MakeText(row.transform(), "Label", label, 36.0f, engine::Vec4(1.0f), {labelWidth, box},
                                  {box * 0.5f + 10.0f, 0.0f});
    // MakeText centres its text; here it has to start next to the box.
    text.SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::Toggle& toggle = row.gameObject().AddComponent<engine::Toggle>();
    toggle.SetTargetGraphic(&frame);
    toggle.SetGraphic(&check);
    return toggle;
}

engine::ScrollRect& UiFactory::MakePager(engine::Transform& parent, std::string name, const engine::Vec2& size,
                                         const engine::Vec2& position, int pages) {
    // An invisible image gives the viewport its pointer area for drags between the pages' buttons.
    engine::Image& viewport = MakeImage(parent, std::move(name), engine::Vec4(1.0f, 1.0f, 1.0f, 0.0f), size, position);
    viewport.gameObject().AddComponent<engine::RectMask>();
    engine::RectTransform& row = MakeRect(viewport.transform(), "Content", engine::Vec2(0.0f));
    // The row is anchored and pivoted at the viewport's left edge, so page 0 is in view at offset
    // zero. Three pages of 800 make it 2400 wide, and a count of zero or less is treated as one
    // page.
    row.Set(engine::Vec2(0.0f, 0.5f), engine::Vec2(0.0f, 0.5f), engine::Vec2(0.0f, 0.5f),
            {size.x * static_cast<float>(pages > 0 ? pages : 1), size.y}, engine::Vec2(0.0f));
    engine::ScrollRect& scroll = viewport.gameObject().AddComponent<engine::ScrollRect>();
    scroll.SetContent(&row);
    scroll.SetHorizontal(true);
    scroll.SetVertical(false);
    return scroll;
}

// index must lie between 0 and the page count given to MakePager minus one, or the page falls
// outside the row.
engine::RectTransform& UiFactory::MakePage(engine::ScrollRect& pager, std::string name, int index) {
    const engine::Vec2 size = pager.viewport()->size();
    engine::RectTransform& page = MakeRect(pager.content()->transform(), std::move(name), size);
    // Pages are laid side by side from the left: with a viewport 800 wide, page 2 starts at 1600.
    page.Set(engine::Vec2(0.0f, 0.5f), engine::Vec2(0.0f, 0.5f), engine::Vec2(0.0f, 0.5f), size,
             {size.x * static_cast<float>(index), 0.0f});
    return page;
}

} // namespace content
