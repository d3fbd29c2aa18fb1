#pragma once
#include <string>
#include <string_view>

#include "engine/core/MathUtil.h"
#include "engine/ui/Font.h"

namespace engine {
class Button;
class Canvas;
class ScrollRect;
class Slider;
class Texture;
class Toggle;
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

    /// Places an element: both anchors at anchor (a point of the parent, (0, 0) lower-left to (1, 1)
    /// upper-right), its centre offset from there, and its size. Returns rect.
    static engine::RectTransform& Place(engine::RectTransform& rect, const engine::Vec2& anchor,
                                        const engine::Vec2& size, const engine::Vec2& offset);
    /// A textured image (a null texture draws a plain rectangle).
    static engine::Image& MakeIcon(engine::Transform& parent, std::string name, engine::Texture* texture,
                                   const engine::Vec4& colour, const engine::Vec2& size,
                                   const engine::Vec2& position = engine::Vec2(0.0f));
    /// A horizontal bar drawn by fill amount from the left, on a track of trackColour.
    static engine::Image& MakeBar(engine::Transform& parent, std::string name, const engine::Vec4& trackColour,
                                  const engine::Vec4& fillColour, const engine::Vec2& size,
                                  const engine::Vec2& position = engine::Vec2(0.0f));
    /// A slider over [min, max]: a track, a fill up to the value and a handle.
    static engine::Slider& MakeSlider(engine::Transform& parent, std::string name, float min, float max,
                                      const engine::Vec2& size, const engine::Vec2& position,
                                      const engine::Vec4& trackColour, const engine::Vec4& fillColour,
                                      const engine::Vec4& handleColour);
    /// A check box with a label to its right; the check mark shows while on.
    static engine::Toggle& MakeToggle(engine::Transform& parent, std::string name, std::string_view label,
                                      const engine::Vec2& position, const engine::Vec4& boxColour,
                                      const engine::Vec4& checkColour, float labelWidth = 360.0f);
    /// A horizontal scroll view over a clipped viewport; content is a row of pages of the viewport's size,
    /// anchored at its left edge. Returns the view; its content() is the row.
    static engine::ScrollRect& MakePager(engine::Transform& parent, std::string name, const engine::Vec2& size,
                                         const engine::Vec2& position, int pages);
    /// Page i of a pager's row: a rectangle of the viewport's size.
    static engine::RectTransform& MakePage(engine::ScrollRect& pager, std::string name, int index);
};

} // namespace content
