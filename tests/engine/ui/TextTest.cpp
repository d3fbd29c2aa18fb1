/*
 * Checks the default fonts and the glyph quads that a Text component draws. Font tests call the
 * measuring functions directly; the others create a label, build the draw list and look at its
 * vertices. Measurements are compared with each other instead of with fixed pixel widths, so the
 * tests do not depend on exact glyph sizes. The last test covers the dirty flag that tells whether
 * a label's vertices need rebuilding.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class TextTest : public uitest::UiTest {
  protected:
    // Builds the object by hand instead of through Element, which would add an Image whose quad
    // would mix with the glyphs in the draw list. The rectangle is centred on (960, 540).
    Text& Label(const char* s, TextAnchor anchor, Vec2 size = Vec2(600, 100)) {
        GameObject& o = tw->CreateObject("Label", &canvasObject->transform());
        o.AddComponent<RectTransform>().Set(Vec2(0.0f), Vec2(0.0f), Vec2(0.5f), size, Vec2(960, 540));
        Text& t = o.AddComponent<Text>();
        t.SetText(s);
        t.SetAlignment(anchor);
        return t;
    }
    /// Horizontal extent of the drawn glyphs.
    void Extent(float& lo, float& hi) {
        // Rebuilds the list first, so a change of alignment made just before the call is included.
        // If nothing is drawn, lo stays above hi.
        ui.BuildDrawList();
        lo = 1e9f;
        hi = -1e9f;
        for (const UiVertex& v : ui.drawList().vertices) {
            lo = std::min(lo, v.pos.x);
            hi = std::max(hi, v.pos.x);
        }
    }
};

} // namespace

TEST_F(TextTest, BothFacesLoadIntoAnAtlasTexture) {
    for (Font::Style style : {Font::Style::Regular, Font::Style::Bold}) {
        Font* f = Font::Default(style);
        ASSERT_NE(f, nullptr);
        ASSERT_NE(f->atlasTexture(), nullptr);
        // A wide and a narrow letter must differ in advance, which a fixed-width or placeholder
        // face would fail.
        EXPECT_GT(f->GlyphFor('W').advance, f->GlyphFor('i').advance);
    }
    EXPECT_GT(Font::Default(Font::Style::Bold)->LineWidth("Wave - 12", 32.0f),
              Font::Default(Font::Style::Regular)->LineWidth("Wave - 12", 32.0f));
}

TEST_F(TextTest, MeasureScalesWithSizeAndCountsLines) {
    const Font& f = *Font::Default(Font::Style::Regular);
    const Vec2 one = f.Measure("120 | 400", 20.0f);
    const Vec2 two = f.Measure("120 | 400", 40.0f);
    EXPECT_GT(one.x, 0.0f);
    EXPECT_NEAR(two.x, one.x * 2.0f, 1e-3f);
    // Each newline adds one full line height, and the width is that of the longest line, not the
    // sum.
    EXPECT_NEAR(f.Measure("a\nb", 20.0f).y, one.y * 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(f.Measure("wide line\nx", 20.0f).x, f.LineWidth("wide line", 20.0f));
}

TEST_F(TextTest, OneQuadPerVisibleGlyphWithTheAtlasTexture) {
    Text& t = Label("3 | 12", TextAnchor::MiddleCenter);
    t.SetColor(Vec4(1, 0, 0, 1));
    ui.BuildDrawList();
    const UiDrawList& dl = ui.drawList();
    EXPECT_EQ(dl.vertices.size(), 4u * 4u); // '3', '|', '1', '2'; spaces draw nothing
    // All glyphs share the atlas texture, so one draw command is enough for the label.
    ASSERT_EQ(dl.commands.size(), 1u);
    EXPECT_EQ(dl.commands[0].texture, Font::Default(Font::Style::Regular)->atlasTexture());
    EXPECT_EQ(dl.vertices[0].color, Vec4(1, 0, 0, 1));
}

TEST_F(TextTest, AlignmentPlacesTheLineInsideTheRectangle) {
    // The rectangle spans x 660..1260.
    Text& t = Label("16%", TextAnchor::MiddleLeft);
    float lo, hi;
    Extent(lo, hi);
    // The 4-unit tolerance allows for the gap between a glyph's drawn edge and the edge of the
    // line.
    EXPECT_NEAR(lo, 660.0f, 4.0f);
    const float width = hi - lo;
    t.SetAlignment(TextAnchor::MiddleRight);
    Extent(lo, hi);
    EXPECT_NEAR(hi, 1260.0f, 4.0f);
    t.SetAlignment(TextAnchor::MiddleCenter);
    Extent(lo, hi);
    EXPECT_NEAR((lo + hi) * 0.5f, 960.0f, 4.0f);
    // Alignment may only shift the line, so its width must match the one measured when it was
    // left-aligned.
    EXPECT_NEAR(hi - lo, width, 1e-3f);
}

TEST_F(TextTest, WrappingBreaksAtWordGapsWithinTheWidth) {
    Text& t = Label("UPGRADE NOT AVAILABLE", TextAnchor::UpperLeft, Vec2(200, 400));
    t.SetFontSize(40.0f);
    t.SetWrap(true);
    ui.BuildDrawList();
    // Screen y points up, so the top is the largest y and the bottom the smallest.
    float top = -1e9f, bottom = 1e9f, right = -1e9f;
    for (const UiVertex& v : ui.drawList().vertices) {
        top = std::max(top, v.pos.y);
        bottom = std::min(bottom, v.pos.y);
        right = std::max(right, v.pos.x);
    }
    EXPECT_LE(right, 960.0f + 100.0f);
    // Line height is stored at the baked size and scaled by 40 / bakedHeight. Two lines of glyphs
    // would fit within two line heights, so exceeding that needs a third line.
    EXPECT_GT(top - bottom, 2.0f * t.font()->lineHeight() * 40.0f / t.font()->bakedHeight()); // three lines
}

TEST_F(TextTest, UnchangedTextDoesNotRebuild) {
    Text& t = Label("00:42", TextAnchor::MiddleCenter);
    ui.BuildDrawList();
    // Building the list clears the flag. Setting the same string must leave it clear, and only
    // different text sets it again.
    EXPECT_FALSE(t.verticesDirty());
    t.SetText("00:42");
    EXPECT_FALSE(t.verticesDirty());
    t.SetText("00:43");
    EXPECT_TRUE(t.verticesDirty());
}
