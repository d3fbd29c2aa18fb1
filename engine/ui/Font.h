#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathUtil.h"

namespace engine {

class Texture;

/// A TrueType font baked once into a single-channel atlas (printable ASCII and Latin-1).
///
/// Glyph metrics are kept at the baked pixel height and scaled to any requested size. The atlas is a white
/// texture whose alpha is the glyph coverage; atlas row 0 (the top of the baked bitmap) is at v = 0.
class Font {
  public:
    /// The two faces the interface uses.
    enum class Style { Regular, Bold };

    /// Placement of one glyph at the baked size, y up from the baseline.
    struct Glyph {
        Vec2 min{0.0f};    ///< lower-left of the glyph quad relative to the pen.
        Vec2 max{0.0f};    ///< upper-right of the glyph quad relative to the pen.
        Vec2 uvMin{0.0f};  ///< atlas coordinates of min (v grows downwards in the atlas).
        Vec2 uvMax{0.0f};  ///< atlas coordinates of max.
        float advance = 0; ///< pen advance in pixels.
    };

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Bakes a font file at pixelHeight; null (and one logged error) when the file cannot be read or parsed.
    static std::unique_ptr<Font> Load(const std::string& path, float pixelHeight = 48.0f);
    /// The shared DejaVu Sans face of the style from the game's data (fonts/), loaded on first use; null when the
    /// font file is missing.
    static Font* Default(Style style);

    /// The glyph of a code point (a question mark for code points outside the atlas).
    const Glyph& GlyphFor(char32_t codepoint) const;
    /// Pixel height the atlas was baked at.
    float bakedHeight() const { return bakedHeight_; }
    /// Distance from the baseline to the top and to the bottom of the line, and the line advance, at the
    /// baked size.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineHeight() const { return lineHeight_; }

    /// Width and height of text set at fontSize (lines split at '\n'), in the same units as fontSize.
    Vec2 Measure(std::string_view utf8, float fontSize) const;
    /// Width of one line of text at fontSize.
    float LineWidth(std::string_view utf8, float fontSize) const;

    int atlasWidth() const { return atlasWidth_; }
    int atlasHeight() const { return atlasHeight_; }
    /// Coverage values, row by row from the top, atlasWidth × atlasHeight bytes.
    const std::vector<std::uint8_t>& atlasPixels() const { return atlas_; }
    /// The atlas as a texture, owned by the font; made when first asked for (a run that draws nothing never does).
    Texture* atlasTexture() const;

    /// Decodes the next code point of utf8 at index i and advances i (invalid bytes read as U+FFFD).
    static char32_t NextCodepoint(std::string_view utf8, std::size_t& i);

  private:
    Font();

    std::vector<std::uint8_t> atlas_;
    std::vector<Glyph> glyphs_; // indexed by code point - FIRST_CHAR
    int atlasWidth_ = 0;
    int atlasHeight_ = 0;
    float bakedHeight_ = 0.0f;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineHeight_ = 0.0f;
    std::string textureName_;
    mutable std::unique_ptr<Texture> atlasTexture_;
};

} // namespace engine
