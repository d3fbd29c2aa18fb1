#pragma once
#include <string>
#include <string_view>

#include "engine/core/MathUtil.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class Canvas;
class Engine;
class Image;
class RectTransform;
class Transform;
} // namespace engine

namespace content {

/// Pieces the three overlays are made of, laid out in canvas units of the 1920 × 1080 reference with the
/// origin at the parent's centre: the top canvas, full-screen panels that take every pointer, framed boxes,
/// aligned labels, buttons and bars.
struct OverlayWidgets {
    /// A screen-space canvas at the scene root, scaled with the screen like every canvas of the game.
    static engine::Canvas& Canvas(engine::Engine& world, std::string name, int sortingOrder);
    /// An empty rectangle under parent, centred at position.
    static engine::RectTransform& Rect(engine::Transform& parent, std::string name, const engine::Vec2& size,
                                       const engine::Vec2& position = engine::Vec2(0.0f));
    /// A plain coloured rectangle; it takes no pointers unless told.
    static engine::Image& Image(engine::Transform& parent, std::string name, const engine::Vec4& colour,
                                const engine::Vec2& size, const engine::Vec2& position = engine::Vec2(0.0f));
    /// A panel stretched over the whole canvas, filled with colour, that stops pointers reaching anything
    /// below it. Returns its image.
    static engine::Image& Backdrop(engine::Transform& canvas, std::string name, const engine::Vec4& colour);
    /// A box of the panel colour with a thin edge, centred at position.
    static engine::Image& Box(engine::Transform& parent, std::string name, const engine::Vec2& size,
                              const engine::Vec2& position);
    /// A line of text with the given alignment in a rectangle of size centred at position.
    static engine::Text& Label(engine::Transform& parent, std::string name, std::string_view text, float fontSize,
                               const engine::Vec4& colour, const engine::Vec2& size, const engine::Vec2& position,
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                               engine::Font::Style style = engine::Font::Style::Regular);
    /// A button with a centred bold label, dimmer at rest than under the pointer or the keys.
    static engine::Button& Button(engine::Transform& parent, std::string name, std::string_view label,
                                  const engine::Vec2& size, const engine::Vec2& position, const engine::Vec4& colour);
    /// A horizontal bar filled from the left on a track; returns the fill.
    static engine::Image& Bar(engine::Transform& parent, std::string name, const engine::Vec4& trackColour,
                              const engine::Vec4& fillColour, const engine::Vec2& size, const engine::Vec2& position);
};

} // namespace content
