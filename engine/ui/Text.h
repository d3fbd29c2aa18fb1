#pragma once
#include <string>
#include <string_view>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// Where text sits inside its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// A string drawn with a baked TrueType font. Lines break at '\n', and at word gaps when wrapping is on.
class Text : public Graphic {
  public:
    /// The string shown (UTF-8).
    const std::string& text() const { return text_; }
    /// Replaces the string; unchanged text does not rebuild the mesh.
    void SetText(std::string_view value);
    /// Glyph size in canvas units (the line's pixel height at scale 1). [> 0]
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    /// Face used to draw.
    Font::Style fontStyle() const { return style_; }
    void SetFontStyle(Font::Style style);
    /// Placement inside the rectangle.
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    /// Break lines at word gaps to fit the rectangle's width.
    bool wrap() const { return wrap_; }
    void SetWrap(bool w);
    /// Font used (the shared default of the style unless set). Not owned.
    Font* font() const;
    void SetFont(Font* f);

    /// Size the whole string needs at the current font size (without wrapping).
    Vec2 preferredSize() const;
    Texture* mainTexture() const override;

  protected:
    void OnPopulateMesh(VertexHelper& vh) override;

  private:
    std::string text_;
    float fontSize_ = 32.0f;
    Font::Style style_ = Font::Style::Regular;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool wrap_ = false;
    Font* font_ = nullptr;
};

} // namespace engine
