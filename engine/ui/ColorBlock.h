#pragma once
#include "engine/core/MathUtil.h"

namespace engine {

/// Tints a selectable applies to its target graphic in each state. RGBA in [0, 1].
struct ColorBlock {
    Vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Vec4 selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// Multiplies every tint. [>= 1 usually]
    float colorMultiplier = 1.0f;
};

} // namespace engine
