/*
 * Lays a UTF-8 string out as textured quads, one per visible glyph, inside the object's rectangle.
 * A changed setting marks the vertices dirty; OnPopulateMesh then walks the lines twice with
 * NextLine, once to count them for vertical placement and once to emit quads. Both passes must
 * give NextLine the same arguments, or the block would be placed for a different number of lines
 * than it draws.
 */
#include "engine/ui/Text.h"

#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

/// Finds the line starting at start: its end (exclusive) and where the next line starts.
void NextLine(const Font& font, std::string_view s, std::size_t start, float scale, float maxWidth, bool wrap,
              std::size_t& end, std::size_t& next) {
    float width = 0.0f;
    std::size_t lastSpace = std::string_view::npos;
    std::size_t i = start;
    while (i < s.size()) {
        if (s[i] == '\n') {
            end = i;
            next = i + 1;
            return;
        }
        std::size_t after = i;
        const char32_t cp = Font::NextCodepoint(s, after);
        const float advance = font.GlyphFor(cp).advance * scale;
        // The test i > start gives a line at least one glyph, so even a very narrow rectangle
        // makes progress. With maxWidth 50 and advances of 10, "abc defg" overflows at 'e' (50 +
        // 10) and breaks at the space: end is 3 and next is 4.
        if (wrap && i > start && width + advance > maxWidth && cp != ' ') {
            if (lastSpace != std::string_view::npos) {
                end = lastSpace;
                next = lastSpace + 1;
            } else {
                end = i;
                next = i;
            }
            return;
        }
        if (cp == ' ') lastSpace = i;
        width += advance;
        i = after;
    }
    end = s.size();
    // One past the size ends the caller's loop, which runs while start <= size. A trailing newline
    // sets next to the size itself, so it yields one more, empty line.
    next = s.size() + 1;
}

} // namespace

void Text::SetText(std::string_view value) {
    if (value == text_) return;
    text_.assign(value);
    SetVerticesDirty();
}

void Text::SetFontSize(float size) {
    // The negated comparison also rejects NaN.
    if (!(size > 0.0f) || size == fontSize_) return;
    fontSize_ = size;
    SetVerticesDirty();
}

void Text::SetFontStyle(Font::Style style) {
    if (style == style_) return;
    style_ = style;
    SetVerticesDirty();
}

void Text::SetAlignment(TextAnchor a) {
    if (a == alignment_) return;
    alignment_ = a;
    SetVerticesDirty();
}

void Text::SetWrap(bool w) {
    if (w == wrap_) return;
    wrap_ = w;
    SetVerticesDirty();
}

Font* Text::font() const { return font_ ? font_ : Font::Default(style_); }

void Text::SetFont(Font* f) {
    font_ = f;
    SetVerticesDirty();
}

Vec2 Text::preferredSize() const {
    const Font* f = font();
    return f ? f->Measure(text_, fontSize_) : Vec2(0.0f);
}

Texture* Text::mainTexture() const {
    const Font* f = font();
    return f ? f->atlasTexture() : nullptr;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    const Font* f = font();
    const RectTransform* rt = rectTransform();
    if (!f || !rt || text_.empty() || f->bakedHeight() <= 0.0f) return;
    const UiRect r = rt->rect();
    // At most one quad per byte, reserved in steps of 16 so that a counter gaining a digit in play ("9" to "10")
    // finds room: the storage grows only for a text longer than any before it by a whole step.
    constexpr std::size_t STEP = 16;
    vh.ReserveQuads(static_cast<int>((text_.size() + STEP - 1) / STEP * STEP));
    const float scale = fontSize_ / f->bakedHeight();
    const float lineHeight = f->lineHeight() * scale;
    const std::string_view s = text_;

    int lines = 0;
    for (std::size_t start = 0, end = 0, next = 0; start <= s.size(); start = next) {
        NextLine(*f, s, start, scale, r.width, wrap_, end, next);
        ++lines;
    }
    const float total = static_cast<float>(lines) * lineHeight;
    // MiddleRight is 5: 5 / 3 gives row 1 and 5 % 3 gives column 2, so the enum must stay ordered
    // as three rows of left, center, right.
    const int row = static_cast<int>(alignment_) / 3; // 0 upper, 1 middle, 2 lower
    const int column = static_cast<int>(alignment_) % 3;
    float top = r.yMax();
    if (row == 1)
        top = r.center().y + total * 0.5f;
    else if (row == 2)
        top = r.yMin() + total;

    const Vec4 c = color();
    // Half the spare line height goes above the glyphs: with top 100, line height 40, ascent 24
    // and descent 8 (all scaled), the baseline is 100 - 24 - (40 - 32) / 2 = 72.
    float baseline = top - f->ascent() * scale - (lineHeight - (f->ascent() + f->descent()) * scale) * 0.5f;
    for (std::size_t start = 0, end = 0, next = 0; start <= s.size(); start = next, baseline -= lineHeight) {
        NextLine(*f, s, start, scale, r.width, wrap_, end, next);
        const std::string_view line = s.substr(start, end - start);
        const float width = f->LineWidth(line, fontSize_);
        float x = r.xMin();
        if (column == 1)
            x = r.center().x - width * 0.5f;
        else if (column == 2)
            x = r.xMax() - width;
        for (std::size_t i = 0; i < line.size();) {
            const Font::Glyph& g = f->GlyphFor(Font::NextCodepoint(line, i));
            // A glyph with an empty box adds no quad but still advances x.
            if (g.max.x > g.min.x && g.max.y > g.min.y) {
                vh.AddRect(Vec2(x, baseline) + g.min * scale, Vec2(x, baseline) + g.max * scale, c, g.uvMin, g.uvMax);
            }
            x += g.advance * scale;
        }
    }
}

} // namespace engine
