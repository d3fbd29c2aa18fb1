/*
 * Assembles overlay interface elements out of engine objects, with the larger helpers built on the
 * smaller. Rect creates a child object and centres it on its parent; Image and Label put a graphic
 * on such a rectangle, and Backdrop, Box, Button and Bar start from Image. Graphics ignore
 * pointers unless Backdrop or Button turns raycasts back on. Nothing is kept between calls: the
 * objects are created in the engine's world and the caller gets a reference to the component it is
 * likely to adjust.
 */
#include "content/overlays/OverlayWidgets.h"

#include "content/overlays/OverlayStyle.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace content {

engine::Canvas& OverlayWidgets::Canvas(engine::Engine& world, std::string name, int sortingOrder) {
    engine::GameObject& object = world.CreateObject(std::move(name));
    object.AddComponent<engine::RectTransform>();
    engine::Canvas& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution({1920.0f, 1080.0f});
    canvas.SetScaleWithScreenSize(true);
    // Width and height weigh equally in the scale, so a screen that is not 16:9 gets a compromise
    // between fitting the 1920 across and the 1080 down.
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
}

engine::RectTransform& OverlayWidgets::Rect(engine::Transform& parent, std::string name, const engine::Vec2& size,
                                            const engine::Vec2& position) {
    engine::GameObject& object = parent.gameObject().engine().CreateObject(std::move(name), &parent);
    engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
    // Both anchors and the pivot are centres, so position is the offset from the parent's centre
    // to this one's: a 240 × 76 rectangle at (600, 400) spans x 480 to 720 and y 362 to 438.
    rect.Set(engine::Vec2(0.5f), engine::Vec2(0.5f), engine::Vec2(0.5f), size, position);
    return rect;
}

engine::Image& OverlayWidgets::Image(engine::Transform& parent, std::string name, const engine::Vec4& colour,
                                     const engine::Vec2& size, const engine::Vec2& position) {
    engine::RectTransform& rect = Rect(parent, std::move(name), size, position);
    engine::Image& image = rect.gameObject().AddComponent<engine::Image>();
    image.SetColor(colour);
    image.SetRaycastTarget(false);
    return image;
}

engine::Image& OverlayWidgets::Backdrop(engine::Transform& canvas, std::string name, const engine::Vec4& colour) {
    // The zero size is only a placeholder, since stretching to the parent decides the real one.
    engine::Image& panel = Image(canvas, std::move(name), colour, engine::Vec2(0.0f));
    panel.rectTransform()->StretchToParent();
    // A raycast target with no receiver: a press on it reaches nothing, above or below.
    panel.SetRaycastTarget(true);
    return panel;
}

engine::Image& OverlayWidgets::Box(engine::Transform& parent, std::string name, const engine::Vec2& size,
                                   const engine::Vec2& position) {
    // The edge is a larger sibling made first, so the panel is drawn over it and leaves 3 units
    // showing on each side: a 1500 × 960 box gets a 1506 × 966 edge. Only the panel is returned,
    // so moving or hiding it later leaves the edge where it was. The name is copied here and may
    // be moved only in the second call.
    Image(parent, name + " Edge", OverlayStyle::EDGE, size + engine::Vec2(6.0f), position);
    return Image(parent, std::move(name), OverlayStyle::PANEL, size, position);
}

engine::Text& OverlayWidgets::Label(engine::Transform& parent, std::string name, std::string_view text, float fontSize,
                                    const engine::Vec4& colour, const engine::Vec2& size, const engine::Vec2& position,
                                    engine::TextAnchor alignment, engine::Font::Style style) {
    engine::RectTransform& rect = Rect(parent, std::move(name), size, position);
    engine::Text& label = rect.gameObject().AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetFontStyle(style);
    label.SetAlignment(alignment);
    label.SetColor(colour);
    // Labels sit on buttons and strips; the clicks are meant for those.
    label.SetRaycastTarget(false);
    return label;
}

engine::Button& OverlayWidgets::Button(engine::Transform& parent, std::string name, std::string_view label,
                                       const engine::Vec2& size, const engine::Vec2& position,
                                       const engine::Vec4& colour) {
    engine::Image& background = Image(parent, std::move(name), colour, size, position);
    // Image has just switched this off; without it the background, which carries the button, would
    // receive no presses.
    background.SetRaycastTarget(true);
    engine::Button& button = background.gameObject().AddComponent<engine::Button>();
    button.SetTargetGraphic(&background);
    engine::ColorBlock colours;
    // These are factors on the background's own colour, not colours in themselves: a blue of 0.98
    // rests at 0.98 × 0.82, about 0.80, and gets its full value when highlighted.
    colours.normalColor = engine::Vec4(0.82f, 0.82f, 0.82f, 1.0f);
    colours.highlightedColor = engine::Vec4(1.0f);
    colours.selectedColor = engine::Vec4(1.15f, 1.15f, 1.15f, 1.0f);
    colours.pressedColor = engine::Vec4(0.65f, 0.65f, 0.65f, 1.0f);
    button.SetColors(colours);
    button.UpdateTint();
    // An empty label makes a button with no text child. Otherwise the type size follows the
    // height, so a button 76 units high gets text of 34.2.
    if (!label.empty())
        Label(background.transform(), "Label", label, size.y * 0.45f, OverlayStyle::TEXT, size, engine::Vec2(0.0f),
              engine::TextAnchor::MiddleCenter, engine::Font::Style::Bold);
    return button;
}

engine::Image& OverlayWidgets::Bar(engine::Transform& parent, std::string name, const engine::Vec4& trackColour,
                                   const engine::Vec4& fillColour, const engine::Vec2& size,
                                   const engine::Vec2& position) {
    engine::Image& track = Image(parent, name + " Track", trackColour, size, position);
    // The fill is a child of the track, so the two move together. It stretches over the track, and
    // the amount, not the rectangle's width, sets how much of it shows: 0.25 shows the left
    // quarter.
    engine::Image& fill = Image(track.transform(), std::move(name), fillColour, size);
    fill.rectTransform()->StretchToParent();
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillOrigin(engine::Image::FillOrigin::Left);
    fill.SetFillAmount(0.0f);
    return fill;
}

} // namespace content
