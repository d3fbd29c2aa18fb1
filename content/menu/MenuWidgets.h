#pragma once
#include <string>
#include <string_view>

#include "content/menu/MenuArt.h"
#include "content/menu/MenuContext.h"
#include "engine/core/MathUtil.h"
#include "engine/ui/Text.h"

namespace engine {
class AudioSource;
class Button;
class Engine;
class GameObject;
class Image;
class Transform;
} // namespace engine

namespace content {

/// The game's menu look: cards with a drop shadow and a coloured top edge, chunky buttons with a darker base,
/// headers with a back button, medal stars and lock overlays.
class MenuWidgets {
  public:
    /// A card: shadow, body and a coloured stripe along its top. Returns the body, the parent for its content.
    static engine::GameObject& Card(engine::Transform& parent, std::string name, const engine::Vec2& size,
                                    const engine::Vec2& position, const engine::Vec4& accent,
                                    const engine::Vec4& body = engine::Vec4(0.09f, 0.13f, 0.24f, 0.94f));
    /// A button with a darker base under it (it looks pressable) and a bold label. Buttons that code shows and
    /// hides by their own object go without the base (withBase false), which would stay behind.
    static engine::Button& Button(engine::Transform& parent, std::string name, std::string_view label,
                                  const engine::Vec2& size, const engine::Vec2& position, const engine::Vec4& colour,
                                  float labelSize = 0.0f, bool withBase = true);
    /// A text with its alignment.
    static engine::Text& Label(engine::Transform& parent, std::string name, std::string_view text, float size,
                               const engine::Vec4& colour, const engine::Vec2& box, const engine::Vec2& position,
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool bold = false);
    /// A screen's title bar at the top of parent: the title and a back button on its left. Returns the button.
    static engine::Button& Header(engine::Transform& parent, std::string_view title, const engine::Vec4& accent);
    /// A full-screen translucent shade (behind modal panels); takes the pointer so nothing behind is pressed.
    static engine::Image& Shade(engine::Transform& parent, std::string name);
    /// An inactive lock overlay covering parent, with a padlock and an optional caption.
    static engine::GameObject& Lock(engine::Transform& parent, const MenuArt& art, std::string_view caption,
                                    float padlockSize);
    /// An inactive medal star of colour over parent.
    static engine::GameObject& Star(engine::Transform& parent, const MenuArt& art, std::string name,
                                    const engine::Vec4& colour, float size, const engine::Vec2& position);
    /// An inactive notice banner (a result message) over parent; its text is the second result.
    static engine::GameObject& Notice(engine::Transform& parent, std::string name, const engine::Vec2& size,
                                      const engine::Vec2& position, const engine::Vec4& colour, engine::Text** text);
};

} // namespace content
