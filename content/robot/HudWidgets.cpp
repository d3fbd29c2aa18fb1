/*
 * Creates the bare rectangles and bold labels of the in-level interface: Rect makes the object,
 * the caller places it, and Label then adds the text to that same object, so no further child is
 * made.
 */
#include "content/robot/HudWidgets.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

engine::RectTransform& HudWidgets::Rect(engine::Transform& parent, std::string name) {
    engine::GameObject& object = parent.gameObject().engine().CreateObject(std::move(name), &parent);
    return object.AddComponent<engine::RectTransform>();
}

engine::Text& HudWidgets::Label(engine::RectTransform& rect, std::string_view text, float size,
                                const engine::Vec4& colour) {
    engine::Text& label = rect.gameObject().AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetFontStyle(engine::Font::Style::Bold);
    label.SetColor(colour);
    label.SetRaycastTarget(false);
    return label;
}

} // namespace content
