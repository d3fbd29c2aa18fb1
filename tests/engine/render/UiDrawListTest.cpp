/*
 * Checks how a UI draw list merges rectangles into commands, orders their corners and reuses its
 * storage after Clear.
 */
#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"

using namespace engine;

TEST(UiDrawList, RectsMergeWhileTextureAndClipStayTheSame) {
    Texture atlas(4, 4);
    UiDrawList list;
    list.AddRect(Vec2(0), Vec2(10), Vec4(1));
    list.AddRect(Vec2(20), Vec2(30), Vec4(1));
    list.AddRect(Vec2(0), Vec2(5), Vec4(1), &atlas);
    list.AddRect(Vec2(0), Vec2(5), Vec4(1), &atlas, UiClipRect{0, 0, 2, 2});
    ASSERT_EQ(list.commands.size(), 3u);
    // A rectangle takes four vertices and six indices. The first two merge into 12 indices, so the
    // next command starts at index 12, and four rectangles make 16 vertices.
    EXPECT_EQ(list.commands[0].indexCount, 12);
    EXPECT_EQ(list.commands[1].firstIndex, 12);
    EXPECT_EQ(list.commands[1].texture, &atlas);
    EXPECT_EQ(list.commands[2].clip.width, 2.0f);
    EXPECT_EQ(list.vertices.size(), 16u);
    // Lower-left corner first, counter-clockwise on screen, with uv0 at the lower left.
    EXPECT_EQ(list.vertices[4].pos, Vec2(20));
    EXPECT_EQ(list.vertices[6].pos, Vec2(30));
    EXPECT_EQ(list.vertices[6].uv, Vec2(1));

    const auto* storage = list.vertices.data();
    list.Clear();
    EXPECT_TRUE(list.commands.empty());
    list.AddRect(Vec2(0), Vec2(1), Vec4(1));
    EXPECT_EQ(list.vertices.data(), storage) << "storage is kept";
}
