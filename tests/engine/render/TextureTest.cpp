#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/Texture.h"

using namespace engine;

namespace {

// A 4 × 4 texture left to a painter that makes every texel red, counting how often it runs.
struct PaintedLater {
    Texture texture{4, 4, Vec4(0.0f, 0.0f, 0.0f, 1.0f), "later"};
    int painted = 0;
    PaintedLater() {
        texture.PaintLater([this](Texture& t) {
            ++painted;
            t.Fill(Vec4(1.0f, 0.0f, 0.0f, 1.0f));
            t.SetPixel(0, 0, Vec4(1.0f, 0.0f, 0.0f, 1.0f));
        });
    }
};

} // namespace

// A picture left to paint is painted once, by whatever first needs its texels; until then it costs nothing.
TEST(TexturePaintedLater, IsPaintedOnceByTheFirstReadOrWriteOfItsTexels) {
    struct Case {
        const char* name;
        std::function<void(Texture&)> use;
        Vec4 corner; // texel (3, 3) afterwards
    };
    const Vec4 red(1.0f, 0.0f, 0.0f, 1.0f);
    const Vec4 blue(0.0f, 0.0f, 1.0f, 1.0f);
    const Case cases[] = {
        {"reading a texel", [](Texture& t) { (void)t.GetPixel(1, 1); }, red},
        {"reading the texels", [](Texture& t) { (void)static_cast<const Texture&>(t).pixels(); }, red},
        {"writing the texels directly", [](Texture& t) { t.pixels()[0] = 0; }, red},
        {"setting one texel", [&blue](Texture& t) { t.SetPixel(3, 3, blue); }, blue},
    };
    for (const Case& c : cases) {
        PaintedLater later;
        EXPECT_EQ(later.painted, 0) << c.name;
        EXPECT_TRUE(later.texture.waitsToBePainted()) << c.name;
        c.use(later.texture);
        EXPECT_EQ(later.painted, 1) << c.name;
        EXPECT_EQ(later.texture.GetPixel(3, 3), c.corner) << c.name;
        EXPECT_EQ(later.texture.GetPixel(2, 3), red) << c.name;
        (void)later.texture.pixels();
        EXPECT_EQ(later.painted, 1) << c.name;
        EXPECT_FALSE(later.texture.waitsToBePainted()) << c.name;
    }
}

TEST(TexturePaintedLater, ReplacingEveryTexelDropsThePainter) {
    const Vec4 green(0.0f, 1.0f, 0.0f, 1.0f);
    const std::vector<std::function<void(Texture&)>> replacements = {
        [&green](Texture& t) { t.Fill(green); },
        [](Texture& t) { ASSERT_TRUE(t.SetPixels(std::vector<std::uint8_t>(4 * 4 * 4, 0))); },
    };
    for (const auto& replace : replacements) {
        PaintedLater later;
        replace(later.texture);
        (void)later.texture.pixels();
        EXPECT_EQ(later.painted, 0);
    }
}

// A renderer keeps a copy by version: painting is the first contents, not a change that would send it twice.
TEST(TexturePaintedLater, LeavingItToPaintIsAChangeButThePaintingIsNot) {
    Texture texture(4, 4);
    const std::uint64_t made = texture.version();
    texture.PaintLater([](Texture& t) { t.SetPixel(1, 1, Vec4(0.0f)); });
    const std::uint64_t left = texture.version();
    EXPECT_NE(left, made);
    (void)texture.pixels();
    EXPECT_EQ(texture.version(), left);
    EXPECT_EQ(texture.GetPixel(1, 1), Vec4(0.0f));
    texture.SetPixel(2, 2, Vec4(0.0f));
    EXPECT_NE(texture.version(), left);
}
