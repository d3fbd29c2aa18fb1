#pragma once
#include "engine/core/MathUtil.h"
#include "engine/ui/Font.h"

namespace engine {
class Text;
}

/// How a run of interface text is drawn: its colour and face. The upgrade rows use two of them, one for steps
/// the player owns and one for the steps still to buy.
struct FontMaterial {
    /// Colour of the glyphs, RGBA in [0, 1].
    engine::Vec4 color{1.0f};
    /// Face of the glyphs.
    engine::Font::Style style = engine::Font::Style::Regular;

    /// Draws text with this material (nothing for a null text).
    void ApplyTo(engine::Text* text) const;

    bool operator==(const FontMaterial&) const = default;
};
