/*
 * Checks the quad that an Image puts into the UI draw list. Each test creates one element through
 * the fixture, changes the image, has the list built and then reads its vertices, indices or
 * commands. The fill tests call BuildDrawList directly, while the colour and texture test steps
 * the world and relies on the frame to build it. The canvas has scale 1, so element coordinates
 * can be compared with vertex positions as they stand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

struct FillCase {
    Image::FillOrigin origin;
    float fill;
    float xMin, xMax; // screen x of the drawn quad
    float uMin, uMax; // texture u of its edges
};

class ImageTest : public uitest::UiTest {};

} // namespace

TEST_F(ImageTest, AHorizontalFillDrawsThatShareOfTheWidthFromItsOrigin) {
    // Bar from x 100 to 500, y 50 to 70.
    Image& bar = *Element("Bar", Vec2(300, 60), Vec2(400, 20)).GetComponent<Image>();
    bar.SetType(Image::Type::Filled);
    // The fill must cut position and texture by the same share, or the picture would be squeezed
    // instead of cropped. From the right at 0.25, 400 * 0.25 = 100 units remain, so x runs 400 to
    // 500 and u runs 0.75 to 1.
    const FillCase cases[] = {
        {Image::FillOrigin::Left, 1.0f, 100, 500, 0.0f, 1.0f},
        {Image::FillOrigin::Left, 0.5f, 100, 300, 0.0f, 0.5f},
        {Image::FillOrigin::Left, 0.25f, 100, 200, 0.0f, 0.25f},
        {Image::FillOrigin::Right, 0.25f, 400, 500, 0.75f, 1.0f},
        {Image::FillOrigin::Left, 7.0f, 100, 500, 0.0f, 1.0f}, // clamped to 1
    };
    for (const FillCase& c : cases) {
        bar.SetFillOrigin(c.origin);
        bar.SetFillAmount(c.fill);
        ui.BuildDrawList();
        const UiDrawList& dl = ui.drawList();
        ASSERT_EQ(dl.vertices.size(), 4u) << c.fill;
        ASSERT_EQ(dl.indices.size(), 6u);
        float lo = 1e9f, hi = -1e9f, ulo = 1e9f, uhi = -1e9f;
        for (const UiVertex& v : dl.vertices) {
            lo = std::min(lo, v.pos.x);
            hi = std::max(hi, v.pos.x);
            ulo = std::min(ulo, v.uv.x);
            uhi = std::max(uhi, v.uv.x);
            EXPECT_TRUE(v.pos.y == 50.0f || v.pos.y == 70.0f);
        }
        EXPECT_FLOAT_EQ(lo, c.xMin) << c.fill;
        EXPECT_FLOAT_EQ(hi, c.xMax) << c.fill;
        EXPECT_FLOAT_EQ(ulo, c.uMin) << c.fill;
        EXPECT_FLOAT_EQ(uhi, c.uMax) << c.fill;
    }
}

TEST_F(ImageTest, AnEmptyOrUndefinedFillDrawsNothing) {
    Image& bar = *Element("Bar", Vec2(300, 60), Vec2(400, 20)).GetComponent<Image>();
    bar.SetType(Image::Type::Filled);
    for (float fill : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        // Refilling first makes each value prove itself: after the first pass the amount is
        // already 0, so a setter that ignored NaN would otherwise still pass.
        bar.SetFillAmount(1.0f);
        bar.SetFillAmount(fill);
        EXPECT_FLOAT_EQ(bar.fillAmount(), 0.0f);
        ui.BuildDrawList();
        EXPECT_TRUE(ui.drawList().indices.empty());
    }
}

TEST_F(ImageTest, ColourAndTextureReachTheDrawList) {
    Image& img = *Element("Icon", Vec2(300, 60), Vec2(40, 40)).GetComponent<Image>();
    Texture tex(4, 4);
    img.SetColor(Vec4(1.0f, 0.5f, 0.0f, 1.0f));
    img.SetTexture(&tex);
    tw.Step(); // the frame's render hook builds the list
    const UiDrawList& dl = ui.drawList();
    ASSERT_EQ(dl.commands.size(), 1u);
    EXPECT_EQ(dl.commands[0].texture, &tex);
    EXPECT_EQ(dl.vertices[0].color, Vec4(1.0f, 0.5f, 0.0f, 1.0f));
}
