/*
 * Bakes a TrueType face into a single coverage atlas with a table of glyph boxes, then measures
 * UTF-8 text against that table. Load does all the parsing and packing up front; atlasTexture
 * turns the coverage into a drawable texture on first request, and Default keeps one loaded font
 * per style. For text, NextCodepoint decodes, GlyphFor maps the result to a table slot, LineWidth
 * adds up advances and Measure applies that line by line. Glyph metrics stay in pixels of the
 * baked height and are scaled to the wanted font size when measured.
 */
#include "engine/ui/Font.h"

#include <array>

#include <stb_truetype.h>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/WholeFile.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// The glyph table has one slot for each code in this range, 224 in all, indexed by code minus
// FIRST_CHAR.
constexpr char32_t FIRST_CHAR = 32;
constexpr char32_t LAST_CHAR = 255;
constexpr int ATLAS_SIZE = 1024;
// Far beyond any face of Latin letters; a bigger file is not a font the game ships.
constexpr std::size_t MAX_FONT_BYTES = 64u << 20;
// The faces ship with the game, in the fonts folder of its data.
const char* const DEFAULT_FILES[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

} // namespace

Font::Font() = default;
Font::~Font() = default;

// Returns null, with a logged error, when the file cannot be read or parsed or the packer cannot
// start. Glyphs that do not fit the atlas only cause a warning, and the font is still returned.
std::unique_ptr<Font> Font::Load(const std::string& path, float pixelHeight) {
    const WholeFile::Result file = WholeFile::Read(path, MAX_FONT_BYTES);
    if (file.status == WholeFile::Status::Missing || file.status == WholeFile::Status::CannotOpen) {
        LogError("Font file missing: " + path);
        return nullptr;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(file.bytes.data());
    // info points into the file's bytes rather than copying them, so file has to stay alive until
    // the last stb call that uses info or data.
    stbtt_fontinfo info;
    if (!file.ok() || file.bytes.empty() || !stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
        LogError("Font file unreadable: " + path);
        return nullptr;
    }

    std::unique_ptr<Font> font(new Font());
    font->atlasWidth_ = ATLAS_SIZE;
    font->atlasHeight_ = ATLAS_SIZE;
    font->atlas_.assign(static_cast<std::size_t>(ATLAS_SIZE) * ATLAS_SIZE, 0);
    font->bakedHeight_ = pixelHeight;

    std::array<stbtt_packedchar, 95> ascii{};
    std::array<stbtt_packedchar, 96> latin{};
    stbtt_pack_range ranges[2] = {};
    ranges[0].font_size = pixelHeight;
    ranges[0].first_unicode_codepoint_in_range = 32;
    ranges[0].num_chars = static_cast<int>(ascii.size());
    ranges[0].chardata_for_range = ascii.data();
    ranges[1].font_size = pixelHeight;
    ranges[1].first_unicode_codepoint_in_range = 160;
    ranges[1].num_chars = static_cast<int>(latin.size());
    ranges[1].chardata_for_range = latin.data();

    stbtt_pack_context pack;
    // Stride 0 means tightly packed rows, which atlasTexture relies on when it copies by a flat
    // index. The one texel of padding keeps filtered samples from picking up a neighbouring glyph.
    if (!stbtt_PackBegin(&pack, font->atlas_.data(), ATLAS_SIZE, ATLAS_SIZE, 0, 1, nullptr)) {
        LogError("Font atlas could not be made: " + path);
        return nullptr;
    }
    stbtt_PackSetOversampling(&pack, 1, 1);
    const int packed = stbtt_PackFontRanges(&pack, data, 0, ranges, 2);
    stbtt_PackEnd(&pack);
    if (!packed) LogWarning("Font atlas too small, some glyphs are missing: " + path);

    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    font->ascent_ = static_cast<float>(ascent) * scale;
    // stb gives descent as a negative number below the baseline; it is stored as a positive
    // distance. With ascent 1500, descent -500, gap 100 and a height of 40, the scale is 0.02,
    // giving ascent 30, descent 10 and line height 42.
    font->descent_ = static_cast<float>(-descent) * scale;
    font->lineHeight_ = static_cast<float>(ascent - descent + lineGap) * scale;

    font->glyphs_.assign(LAST_CHAR - FIRST_CHAR + 1, Glyph{});
    auto take = [&](const stbtt_packedchar* chars, int index, char32_t cp) {
        float x = 0.0f, y = 0.0f;
        stbtt_aligned_quad q;
        // The pen starts at 0, so the x that stb moves forward is the glyph's advance. The final 0
        // turns off snapping to whole pixels.
        stbtt_GetPackedQuad(chars, ATLAS_SIZE, ATLAS_SIZE, index, &x, &y, &q, 0);
        Glyph& g = font->glyphs_[cp - FIRST_CHAR];
        // stb measures y downwards from the baseline; the interface measures it upwards.
        g.min = Vec2(q.x0, -q.y1);
        g.max = Vec2(q.x1, -q.y0);
        // The v coordinates swap along with y: the glyph's lower edge lies at the larger t, since
        // atlas rows run downwards.
        g.uvMin = Vec2(q.s0, q.t1);
        g.uvMax = Vec2(q.s1, q.t0);
        g.advance = x;
    };
    for (int i = 0; i < static_cast<int>(ascii.size()); ++i) take(ascii.data(), i, static_cast<char32_t>(32 + i));
    for (int i = 0; i < static_cast<int>(latin.size()); ++i) take(latin.data(), i, static_cast<char32_t>(160 + i));
    // Must follow the ASCII loop, which fills the '?' slot copied here.
    for (char32_t cp = 127; cp < 160; ++cp) font->glyphs_[cp - FIRST_CHAR] = font->glyphs_['?' - FIRST_CHAR];

    font->textureName_ = "Font " + path;
    return font;
}

Texture* Font::atlasTexture() const {
    // Made when first drawn: four bytes a texel, which a run that draws nothing never needs.
    if (!atlasTexture_ && atlasWidth_ > 0) {
        // White texels whose alpha is the coverage: the vertex colour tints the glyphs.
        atlasTexture_ =
            std::make_unique<Texture>(atlasWidth_, atlasHeight_, Vec4(1.0f, 1.0f, 1.0f, 0.0f), textureName_);
        std::vector<std::uint8_t>& px = atlasTexture_->pixels();
        // Each coverage byte lands in the alpha byte of its RGBA texel: atlas_[5] goes to px[23].
        for (std::size_t i = 0; i < atlas_.size(); ++i) px[i * 4 + 3] = atlas_[i];
        atlasTexture_->SetWrap(Texture::Wrap::Clamp);
        atlasTexture_->MarkChanged();
    }
    return atlasTexture_.get();
}

Font* Font::Default(Style style) {
    // Immutable once baked, so one copy serves every world of the process.
    static std::unique_ptr<Font> fonts[2];
    static bool tried[2] = {false, false};
    const int i = style == Style::Bold ? 1 : 0;
    if (!tried[i]) {
        // Set before loading, so a font that fails is not read again or logged again; later calls
        // for that style return null.
        tried[i] = true;
        fonts[i] = Load((Paths::GameDataDir() / "fonts" / DEFAULT_FILES[i]).string());
    }
    return fonts[i].get();
}

// Anything outside the table, such as the euro sign or the 0xFFFD of a decoding error, is shown as
// '?'. The table must not be empty.
const Font::Glyph& Font::GlyphFor(char32_t codepoint) const {
    if (codepoint < FIRST_CHAR || codepoint > LAST_CHAR) codepoint = '?';
    return glyphs_[codepoint - FIRST_CHAR];
}

// Needs i < s.size() and moves i forward by at least one byte, so a loop over the text ends even
// on malformed input. The bytes C3 A9 give 3, then (3 << 6) | 0x29 = 233, which is é.
char32_t Font::NextCodepoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + static_cast<std::size_t>(extra) >= s.size()) { // cut short at the end
        i = s.size();
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cc = byte(i + static_cast<std::size_t>(k));
        if ((cc & 0xC0) != 0x80) {
            // Stops at the offending byte so that it is decoded afresh: C3 41 yields 0xFFFD and
            // then 'A'.
            i += static_cast<std::size_t>(k);
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

// Expects a single line, since a newline would be counted as a '?'. Advances adding up to 300 at a
// baked height of 48 give 150 at font size 24.
float Font::LineWidth(std::string_view utf8, float fontSize) const {
    if (glyphs_.empty() || bakedHeight_ <= 0.0f) return 0.0f;
    float w = 0.0f;
    for (std::size_t i = 0; i < utf8.size();) w += GlyphFor(NextCodepoint(utf8, i)).advance;
    return w * fontSize / bakedHeight_;
}

Vec2 Font::Measure(std::string_view utf8, float fontSize) const {
    if (bakedHeight_ <= 0.0f) return Vec2(0.0f);
    float widest = 0.0f;
    int lines = 1;
    std::size_t start = 0;
    // Runs one step past the last byte to close the final line. An empty text therefore counts as
    // one line, and "ab\n" as two. Searching bytes for '\n' cannot hit the middle of a character,
    // because UTF-8 continuation bytes are 0x80 or above.
    for (std::size_t i = 0; i <= utf8.size(); ++i) {
        if (i == utf8.size() || utf8[i] == '\n') {
            const float w = LineWidth(utf8.substr(start, i - start), fontSize);
            widest = w > widest ? w : widest;
            if (i < utf8.size()) ++lines;
            start = i + 1;
        }
    }
    return {widest, static_cast<float>(lines) * lineHeight_ * fontSize / bakedHeight_};
}

} // namespace engine
