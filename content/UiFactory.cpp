#include "content/UiFactory.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

engine::Canvas& UiFactory::MakeCanvas(engine::Engine& world, std::string name, int sortingOrder) {
    engine::GameObject& object = world.CreateObject(std::move(name));
    object.AddComponent<engine::RectTransform>();
    engine::Canvas& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution(REFERENCE);
    canvas.SetScaleWithScreenSize(true);
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
}

engine::RectTransform& UiFactory::MakeRect(engine::Transform& parent, std::string name, const engine::Vec2& size,
                                           const engine::Vec2& position) {
    engine::GameObject& object = parent.gameObject().engine().CreateObject(std::move(name), &parent);
    engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
    rect.Set(engine::Vec2(0.5f), engine::Vec2(0.5f), engine::Vec2(0.5f), size, position);
    return rect;
}

engine::RectTransform& UiFactory::MakeStretched(engine::Transform& parent, std::string name) {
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

engine::Button& UiFactory::MakeButton(engine::Transform& parent, std::string name, std::string_view label,
                                      const engine::Vec2& size, const engine::Vec2& position,
                                      const engine::Vec4& colour) {
    engine::Image& background = MakeImage(parent, std::move(name), colour, size, position);
    engine::Button& button = background.gameObject().AddComponent<engine::Button>();
    button.SetTargetGraphic(&background);
    MakeText(background.transform(), "Label", label, size.y * 0.45f, engine::Vec4(1.0f), size, engine::Vec2(0.0f),
             engine::Font::Style::Bold);
    return button;
}

} // namespace content
