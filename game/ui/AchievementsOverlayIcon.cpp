/*
 * Builds the badge's mesh from a few primitives: filled fans, straight strokes, and arcs made of
 * strokes. SetState marks the mesh dirty and OnPopulateMesh redraws the whole picture for the
 * current state. Shapes are added back to front, with positions and widths given as shares of the
 * medal's radius, so the badge scales with its rectangle.
 */
#include "game/ui/AchievementsOverlayIcon.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace {

using engine::Vec2;
using engine::Vec4;

constexpr int CIRCLE_SEGMENTS = 40;
constexpr float PI = 3.14159265f;

void Fan(engine::VertexHelper& vh, Vec2 centre, float radius, float from, float to, int segments, const Vec4& c) {
    // Indices are relative to the vertices already in the mesh, which lets several shapes share
    // it.
    const int base = vh.currentVertCount();
    vh.AddVert({centre, Vec2(0.5f), c});
    // One more rim point than segments: 40 segments need 41 points, the last closing a full circle
    // on top of the first, so the triangles never have to wrap round.
    for (int i = 0; i <= segments; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
        vh.AddVert({centre + radius * Vec2(std::cos(a), std::sin(a)), Vec2(0.5f), c});
    }
    for (int i = 0; i < segments; ++i) vh.AddTriangle(base, base + 1 + i, base + 2 + i);
}

// A straight stroke of the given width from a to b.
void Stroke(engine::VertexHelper& vh, Vec2 a, Vec2 b, float width, const Vec4& c) {
    const Vec2 d = b - a;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Coincident ends have no direction, and the division by len below would fail.
    if (len <= 0.0f) return;
    // The normal scaled to half the width: for d = (3, 4) and width 2 it is (-0.8, 0.6), of length
    // 1, so the quad reaches 1 to each side.
    const Vec2 n = Vec2(-d.y, d.x) * (0.5f * width / len);
    const engine::UiMeshVertex quad[4] = {
        {a - n, Vec2(0.0f), c}, {b - n, Vec2(0.0f), c}, {b + n, Vec2(0.0f), c}, {a + n, Vec2(0.0f), c}};
    vh.AddQuad(quad);
}

// A ring segment (the padlock's shackle) as strokes along the arc.
void Arc(engine::VertexHelper& vh, Vec2 centre, float radius, float from, float to, float width, const Vec4& c) {
    constexpr int STEPS = 12;
    Vec2 prev = centre + radius * Vec2(std::cos(from), std::sin(from));
    for (int i = 1; i <= STEPS; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(STEPS);
        const Vec2 next = centre + radius * Vec2(std::cos(a), std::sin(a));
        // A little longer than the chord, so the strokes overlap and the arc shows no seams.
        const Vec2 d = (next - prev) * 0.08f;
        Stroke(vh, prev - d, next + d, width, c);
        // Steps on from the true arc point, not the lengthened end, so the overlap does not build
        // up.
        prev = next;
    }
}

} // namespace

void AchievementsOverlayIcon::SetState(State s) {
    if (s == state_) return;
    state_ = s;
    SetVerticesDirty();
}

void AchievementsOverlayIcon::OnPopulateMesh(engine::VertexHelper& vh) {
    const engine::RectTransform* rt = rectTransform();
    if (!rt) return;
    const engine::UiRect r = rt->rect();
    const Vec2 c = r.center();
    // Half the shorter side: a 200 by 100 rectangle gives a radius of 50.
    const float R = 0.5f * std::fmin(r.width, r.height);
    if (R <= 0.0f) return;
    const Vec4 tint = color();
    auto mix = [&tint](const Vec4& v) { return v * tint; };

    if (state_ == State::Unlocked) {
        Fan(vh, c, R, 0.0f, 2.0f * PI, CIRCLE_SEGMENTS, mix(unlockedColour));
        // The darker inner disc leaves the outer 18 percent of the radius as a bright rim.
        Fan(vh, c, R * 0.82f, 0.0f, 2.0f * PI, CIRCLE_SEGMENTS, mix(unlockedColour * Vec4(0.85f, 0.85f, 0.85f, 1.0f)));
        const float w = R * 0.2f;
        const Vec2 knee = c + R * Vec2(-0.12f, -0.30f);
        Stroke(vh, c + R * Vec2(-0.45f, 0.02f), knee, w, mix(markColour));
        // Starts a little before the knee, so the two strokes overlap there and leave no notch.
        Stroke(vh, knee - Vec2(w * 0.3f, w * 0.3f), c + R * Vec2(0.48f, 0.38f), w, mix(markColour));
        return;
    }
    // Hidden darkens medal and padlock alike and leaves alpha alone: a channel of 0.80 becomes
    // 0.44.
    const float dim = state_ == State::Hidden ? 0.55f : 1.0f;
    const Vec4 medal = lockedColour * Vec4(dim, dim, dim, 1.0f);
    const Vec4 lock = padlockColour * Vec4(dim, dim, dim, 1.0f);
    Fan(vh, c, R, 0.0f, 2.0f * PI, CIRCLE_SEGMENTS, mix(medal));
    // Body, shackle and keyhole.
    const Vec2 bodyMin = c + R * Vec2(-0.38f, -0.48f);
    const Vec2 bodyMax = c + R * Vec2(0.38f, 0.05f);
    vh.AddRect(bodyMin, bodyMax, mix(lock));
    const float shackle = R * 0.12f;
    const Vec2 top = c + R * Vec2(0.0f, 0.22f);
    Arc(vh, top, R * 0.24f, 0.0f, PI, shackle, mix(lock));
    // The legs run from 0.22 R down to 0.02 R, just below the body's upper edge at 0.05 R, so no
    // gap shows.
    Stroke(vh, top + R * Vec2(-0.24f, 0.0f), top + R * Vec2(-0.24f, -0.2f), shackle, mix(lock));
    Stroke(vh, top + R * Vec2(0.24f, 0.0f), top + R * Vec2(0.24f, -0.2f), shackle, mix(lock));
    // The keyhole is painted in the medal's colour over the body, so it looks cut through and has
    // to come after it.
    Fan(vh, c + R * Vec2(0.0f, -0.16f), R * 0.08f, 0.0f, 2.0f * PI, 16, mix(medal));
    vh.AddRect(c + R * Vec2(-0.035f, -0.36f), c + R * Vec2(0.035f, -0.16f), mix(medal));
}
