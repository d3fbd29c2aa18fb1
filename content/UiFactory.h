#pragma once
#include <string>
#include <string_view>

#include "engine/core/MathUtil.h"
#include "engine/ui/Font.h"

namespace engine {
class Button;
class Canvas;
class Engine;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace content {

/// Builds interface objects for the scenes: canvases, panels, labels and buttons laid out in canvas units of
/// a 1920 × 1080 reference screen (origin at the parent's centre unless anchored otherwise).
class UiFactory {
  public:
    /// Reference resolution of every canvas of the game.
    static constexpr engine::Vec2 REFERENCE{1920.0f, 1080.0f};

    /// A screen-space canvas at the scene root.
    static engine::Canvas& MakeCanvas(engine::Engine& world, std::string name, int sortingOrder = 0);
    /// An empty rectangle under parent, anchored at the parent's centre.
    static engine::RectTransform& MakeRect(engine::Transform& parent, std::string name, const engine::Vec2& size,
                                           const engine::Vec2& position = engine::Vec2(0.0f));
    /// A rectangle that covers its parent.
    static engine::RectTransform& MakeStretched(engine::Transform& parent, std::string name);
    /// A plain coloured rectangle.
    static engine::Image& MakeImage(engine::Transform& parent, std::string name, const engine::Vec4& colour,
                                    const engine::Vec2& size, const engine::Vec2& position = engine::Vec2(0.0f));
    /// A line of text centred in its rectangle.
    static engine::Text& MakeText(engine::Transform& parent, std::string name, std::string_view text, float fontSize,
                                  const engine::Vec4& colour, const engine::Vec2& size,
                                  const engine::Vec2& position = engine::Vec2(0.0f),
                                  engine::Font::Style style = engine::Font::Style::Regular);
    /// A button: a coloured rectangle with a centred label.
    static engine::Button& MakeButton(engine::Transform& parent, std::string name, std::string_view label,
                                      const engine::Vec2& size, const engine::Vec2& position,
                                      const engine::Vec4& colour);
};

} // namespace content
