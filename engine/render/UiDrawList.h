#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/MathUtil.h"

namespace engine {

class Texture;

/// One corner of a screen-space UI triangle: position in screen units (origin at the lower-left corner, y up,
/// like the interface's canvas and viewport coordinates), texture coordinate (v = 0 at the texture's first
/// row), colour (multiplies the texture; straight alpha).
struct UiVertex {
    Vec2 pos;
    Vec2 uv;
    Vec4 color;
};

/// A scissor rectangle in the same screen units as the vertices: lower-left corner and size.
struct UiClipRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

/// A run of indices drawn with one texture (null: plain white) inside one clip rectangle.
struct UiDrawCommand {
    const Texture* texture = nullptr;
    int firstIndex = 0;
    int indexCount = 0;
    /// Anything outside this rectangle is not drawn; a zero-sized rectangle means "no clipping".
    UiClipRect clip;
};

/// The screen-space geometry the UI produces each frame and the renderer draws over the scene, in command order.
/// Vectors keep their capacity across Clear() so a steady UI does not allocate per frame.
struct UiDrawList {
    /// Vertices referenced by the indices.
    std::vector<UiVertex> vertices;
    /// Triangle list indices into vertices.
    std::vector<std::uint32_t> indices;
    /// Draw commands in painter's order.
    std::vector<UiDrawCommand> commands;
    /// Size of the screen the positions are expressed in (for example the canvas's reference resolution);
    /// it is stretched over the whole viewport. Zero means "viewport pixels".
    Vec2 screenSize{0.0f, 0.0f};

    /// Empties the list, keeping the storage.
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }

    /// Appends the axis-aligned rectangle from min (lower left) to max (upper right), uv0 at its lower-left and
    /// uv1 at its upper-right corner; merged into the last command when the texture and clip match.
    void AddRect(const Vec2& min, const Vec2& max, const Vec4& color, const Texture* texture = nullptr,
                 const UiClipRect& clip = {}, const Vec2& uv0 = Vec2(0.0f, 0.0f), const Vec2& uv1 = Vec2(1.0f, 1.0f)) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back({Vec2(min.x, min.y), uv0, color});
        vertices.push_back({Vec2(max.x, min.y), Vec2(uv1.x, uv0.y), color});
        vertices.push_back({Vec2(max.x, max.y), uv1, color});
        vertices.push_back({Vec2(min.x, max.y), Vec2(uv0.x, uv1.y), color});
        const int first = static_cast<int>(indices.size());
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
        if (!commands.empty()) {
            UiDrawCommand& last = commands.back();
            const bool sameClip = last.clip.x == clip.x && last.clip.y == clip.y && last.clip.width == clip.width &&
                                  last.clip.height == clip.height;
            if (last.texture == texture && sameClip && last.firstIndex + last.indexCount == first) {
                last.indexCount += 6;
                return;
            }
        }
        commands.push_back({texture, first, 6, clip});
    }
};

}  // namespace engine
