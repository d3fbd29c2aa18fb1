#pragma once
#include <string>
#include <string_view>

#include "engine/core/MathUtil.h"

namespace engine {
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace content {

/// The pieces the in-level overlays (the player's controls and health, the tutorial's panels) are built from.
class HudWidgets {
  public:
    /// A new element named name under parent, with the default rectangle for the caller to place.
    static engine::RectTransform& Rect(engine::Transform& parent, std::string name);
    /// Bold text of size and colour on rect that never takes the touches meant for the controls beneath it.
    static engine::Text& Label(engine::RectTransform& rect, std::string_view text, float size,
                               const engine::Vec4& colour);
};

} // namespace content
