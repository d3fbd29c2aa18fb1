/*
 * Builds one moment of a neon arena scene as a single mesh from the graphic's rectangle and one
 * stored time. SetTime stores the moment and marks the vertices dirty, and OnPopulateMesh then
 * emits the shapes from back to front: sky, stars, sun, floor, shadow, sparks and ball. Sizes
 * follow the rectangle, mostly its height, and repeating motions use the fractional part of time
 * multiplied by a rate. Nothing but the time is carried from one frame to the next.
 */
#include "game/ui/AdvertOverlayVideo.h"

#include <cmath>
#include <numbers>

#include "engine/ui/RectTransform.h"

namespace {

using engine::Vec2;
using engine::Vec4;

constexpr int STARS = 36;
constexpr int SUN_BANDS = 16;
constexpr int FLOOR_LINES = 14;
constexpr int FLOOR_RAYS = 19;
constexpr int SPARKS = 28;
constexpr int BALL_SEGMENTS = 36;
// Room for every quad and fan of a frame, so that no frame grows the mesh.
constexpr int MESH_QUADS = 256;

// Rounding down keeps negative input in [0, 1) too: -0.25 gives 0.75. Hash needs this because its
// sine can be negative.
float Fract(float v) { return v - std::floor(v); }
// A fixed pseudo-random value in [0, 1) for an index, so that stars and sparks keep their places.
float Hash(int i, float salt) {
    // The salt gives one index several unrelated values, so a star's place, speed and size do not
    // move together.
    return Fract(std::sin(static_cast<float>(i) * 12.9898f + salt * 78.233f) * 43758.547f);
}
Vec4 Lerp(const Vec4& a, const Vec4& b, float t) { return a + (b - a) * t; }

// Corners run round the outline, each with its own colour, so a gradient comes from giving two
// neighbouring corners the same colour.
void Quad(engine::VertexHelper& vh, Vec2 a, Vec2 b, Vec2 c, Vec2 d, const Vec4& ca, const Vec4& cb, const Vec4& cc,
          const Vec4& cd) {
    const engine::UiMeshVertex q[4] = {
        {a, Vec2(0.0f), ca}, {b, Vec2(0.0f), cb}, {c, Vec2(0.0f), cc}, {d, Vec2(0.0f), cd}};
    vh.AddQuad(q);
}

void StraightStroke(engine::VertexHelper& vh, Vec2 a, Vec2 b, float width, const Vec4& c) {
    const Vec2 d = b - a;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len <= 0.0f) return;
    // This is the perpendicular, scaled to half the width: from (0, 0) to (10, 0) with width 4 it
    // is (0, 2), so the stroke covers y from -2 to 2. The length is a divisor, hence the return
    // above.
    const Vec2 n = Vec2(-d.y, d.x) * (0.5f * width / len);
    Quad(vh, a - n, b - n, b + n, a + n, c, c, c, c);
}

void Ellipse(engine::VertexHelper& vh, Vec2 centre, Vec2 radii, int segments, const Vec4& inner, const Vec4& outer) {
    // Indices count from the vertices already in the mesh, so the fan must start at the current
    // count. The rim's first point is added again at the end, which lets the last triangle use
    // base + 2 + i without wrapping: 36 segments make 38 vertices and 36 triangles.
    const int base = vh.currentVertCount();
    vh.AddVert({centre, Vec2(0.5f), inner});
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        vh.AddVert({centre + Vec2(std::cos(a) * radii.x, std::sin(a) * radii.y), Vec2(0.5f), outer});
    }
    for (int i = 0; i < segments; ++i) vh.AddTriangle(base, base + 1 + i, base + 2 + i);
}

} // namespace

void AdvertOverlayVideo::SetTime(float seconds) {
    // Negative, infinite and NaN times all become 0. NaN would also defeat the comparison below,
    // since it never equals itself.
    const float t = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    if (t == time_) return;
    time_ = t;
    SetVerticesDirty();
}

void AdvertOverlayVideo::OnPopulateMesh(engine::VertexHelper& vh) {
    const engine::RectTransform* rt = rectTransform();
    if (!rt) return;
    const engine::UiRect r = rt->rect();
    // The sun's and ball's radii come from the height and are divisors further down, so an empty
    // rectangle must stop here.
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    // A frame needs at most 116 quads plus three fans with 72 triangles together. Raise MESH_QUADS
    // when adding shapes beyond that room.
    vh.ReserveQuads(MESH_QUADS);
    const Vec4 tint = color();
    auto c = [&tint](float red, float green, float blue, float alpha = 1.0f) {
        return Vec4(red, green, blue, alpha) * tint;
    };
    const float t = time_;
    const float w = r.width;
    const float h = r.height;
    const float horizon = r.y + h * 0.42f;
    const float cx = r.x + w * 0.5f;

    // Sky, dark at the top and glowing at the horizon.
    const Vec4 skyTop = c(0.10f, 0.03f, 0.22f);
    const Vec4 skyLow = c(0.78f, 0.16f, 0.52f);
    Quad(vh, {r.x, horizon}, {r.xMax(), horizon}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}, skyLow, skyLow, skyTop,
         skyTop);

    for (int i = 0; i < STARS; ++i) {
        const Vec2 p(r.x + Hash(i, 1.0f) * w, horizon + (0.25f + 0.75f * Hash(i, 2.0f)) * (r.yMax() - horizon));
        // Brightness stays between 0.35 and 1, with a speed and phase of each star's own.
        const float twinkle =
            0.35f + 0.65f * (0.5f + 0.5f * std::sin(t * (2.0f + 3.0f * Hash(i, 3.0f)) + 6.0f * Hash(i, 4.0f)));
        const float s = h * (0.003f + 0.004f * Hash(i, 5.0f));
        vh.AddRect(p - Vec2(s), p + Vec2(s), c(1.0f, 0.95f, 0.85f, twinkle));
    }

    // The banded sun; its gaps drift upwards and widen towards the horizon.
    const float sunR = h * 0.16f * (1.0f + 0.02f * std::sin(t * 2.0f));
    const Vec2 sun(cx, horizon + h * 0.1f);
    const float band = 2.0f * sunR / static_cast<float>(SUN_BANDS);
    const float drift = Fract(t * 0.5f);
    for (int i = 0; i < SUN_BANDS; ++i) {
        const float y0 = sun.y - sunR + band * static_cast<float>(i);
        const float y1 = y0 + band;
        // Falls from 1 at the lowest band to 1/16 at the top one. Squared below, it makes the gap
        // at drift 0 a quarter of the band for i = 0 but only a sixteenth for i = 8.
        const float below = 1.0f - static_cast<float>(i) / static_cast<float>(SUN_BANDS);
        const float gap = band * below * below * (0.25f + 0.5f * drift);
        const float lo = std::fmax(y0 + gap, horizon);
        const float hi = y1;
        // Bands that end at or under the horizon are dropped. With sunR at 0.16 h a band is 0.02 h
        // high and the sun starts 0.06 h below the horizon, so this concerns about the lowest
        // three.
        if (hi <= lo) continue;
        auto half = [&](float y) {
            const float dy = (y - sun.y) / sunR;
            // At the rim rounding can push the square past 1, and the root of a negative number
            // would put NaN into the mesh.
            return dy * dy >= 1.0f ? 0.0f : sunR * std::sqrt(1.0f - dy * dy);
        };
        const float k0 = (lo - (sun.y - sunR)) / (2.0f * sunR);
        const float k1 = (hi - (sun.y - sunR)) / (2.0f * sunR);
        const Vec4 c0 = Lerp(c(1.0f, 0.30f, 0.45f), c(1.0f, 0.92f, 0.30f), k0);
        const Vec4 c1 = Lerp(c(1.0f, 0.30f, 0.45f), c(1.0f, 0.92f, 0.30f), k1);
        Quad(vh, {sun.x - half(lo), lo}, {sun.x + half(lo), lo}, {sun.x + half(hi), hi}, {sun.x - half(hi), hi}, c0, c0,
             c1, c1);
    }

    // The arena floor and its grid rushing towards the viewer.
    const Vec4 floorFar = c(0.12f, 0.02f, 0.20f);
    const Vec4 floorNear = c(0.02f, 0.01f, 0.06f);
    Quad(vh, {r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), horizon}, {r.x, horizon}, floorNear, floorNear, floorFar,
         floorFar);
    const float floorH = horizon - r.y;
    const float rush = Fract(t * 1.2f);
    for (int i = 0; i < FLOOR_LINES; ++i) {
        // Runs from 0 at the horizon to 1 at the viewer, and squaring it spreads the near lines: d
        // = 0.5 lies only a quarter of the way down. When rush wraps from 1 to 0, each line has
        // reached the place where the next one starts, so no jump shows.
        const float d = (static_cast<float>(i) + rush) / static_cast<float>(FLOOR_LINES);
        const float y = horizon - floorH * d * d;
        const float thick = h * (0.002f + 0.006f * d);
        vh.AddRect({r.x, y - thick}, {r.xMax(), y + thick}, c(0.15f, 0.95f, 1.0f, 0.25f + 0.75f * d));
    }
    for (int j = 0; j < FLOOR_RAYS; ++j) {
        // Runs from -0.5 to 0.5. The odd ray count puts ray 9 at exactly 0, a vertical line in the
        // middle.
        const float k = static_cast<float>(j) / static_cast<float>(FLOOR_RAYS - 1) - 0.5f;
        StraightStroke(vh, {cx + k * w * 0.25f, horizon}, {cx + k * w * 2.4f, r.y}, h * 0.006f,
                       c(0.15f, 0.95f, 1.0f, 0.7f));
    }

    // The robot ball rolls from left to right, bouncing, and wraps around.
    const float ballR = h * 0.1f;
    const float lap = Fract(t * 0.16f);
    // A lap takes 6.25 seconds and starts and ends one radius outside the rectangle, so the ball
    // wraps while it is out of view.
    const float x = r.x - ballR + lap * (w + 2.0f * ballR);
    const float ground = r.y + floorH * 0.35f;
    const float bounce = std::fabs(std::sin(t * 4.5f)) * h * 0.09f;
    const Vec2 ball(x, ground + ballR + bounce);
    // Is 1 on the ground and about 0.5 at the top of a bounce. It only narrows the shadow, from
    // 1.1 to about 0.95 radii; the ball itself stays round.
    const float squash = 1.0f - 0.5f * bounce / (h * 0.09f + 1e-3f);
    Ellipse(vh, {x, ground}, {ballR * (1.1f - 0.3f * (1.0f - squash)), ballR * 0.22f}, 24, c(0.0f, 0.0f, 0.0f, 0.55f),
            c(0.0f, 0.0f, 0.0f, 0.0f));

    // Sparks thrown up behind the ball.
    for (int i = 0; i < SPARKS; ++i) {
        const float life = Fract(t * 1.4f + Hash(i, 6.0f));
        const Vec2 dir(-0.4f - 0.8f * Hash(i, 7.0f), 0.6f + 0.9f * Hash(i, 8.0f));
        // The linear term throws the spark up and back, and the squared one pulls it down like
        // gravity. The start point moves with the ball.
        const Vec2 p = Vec2(x - ballR * 0.6f, ground + ballR * 0.3f) + dir * (life * h * 0.3f) -
                       Vec2(0.0f, life * life * h * 0.18f);
        const float s = h * 0.008f * (1.0f - life) + 1.0f;
        vh.AddRect(p - Vec2(s), p + Vec2(s), c(1.0f, 0.55f + 0.4f * Hash(i, 9.0f), 0.15f, 1.0f - life));
    }

    Ellipse(vh, ball, {ballR, ballR}, BALL_SEGMENTS, c(1.0f, 0.92f, 0.35f), c(0.95f, 0.68f, 0.08f));
    // A band round the ball turns with the distance rolled.
    const float angle = -(x - r.x) / ballR;
    const Vec2 axis(std::cos(angle), std::sin(angle));
    StraightStroke(vh, ball - axis * (ballR * 0.92f), ball + axis * (ballR * 0.92f), ballR * 0.28f,
                   c(0.10f, 0.12f, 0.20f));
    Ellipse(vh, ball + Vec2(-0.35f, 0.4f) * ballR, {ballR * 0.22f, ballR * 0.14f}, 12, c(1.0f, 1.0f, 1.0f, 0.8f),
            c(1.0f, 1.0f, 1.0f, 0.0f));
}
