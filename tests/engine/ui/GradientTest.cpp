/*
 * Checks how a gradient turns a position into a colour, in blending and fixed mode and without
 * keys. Colour and alpha have separate key lists.
 */
#include <gtest/gtest.h>

#include "engine/ui/Gradient.h"

using namespace engine;

namespace {

struct EvalCase {
    float t;
    Vec4 expected;
};

void ExpectNear(const Vec4& a, const Vec4& b, float t) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], b[i], 1e-5f) << "t=" << t << " component " << i;
}

} // namespace

TEST(Gradient, BlendsBetweenKeysAndHoldsTheEnds) {
    // Red when empty, yellow half way, green when full; fading in over the first quarter.
    const Gradient g({{{0, 1, 0}, 1.0f}, {{1, 0, 0}, 0.0f}, {{1, 1, 0}, 0.5f}}, // given out of order
                     {{0.0f, 0.0f}, {1.0f, 0.25f}});
    // At 0.125 the blend is a quarter of the way from red to yellow, so green is 0.25, while alpha
    // is half way to its key at 0.25. Positions outside 0 to 1 take the nearest end.
    const EvalCase cases[] = {
        {0.0f, {1, 0, 0, 0}},     {0.125f, {1, 0.25f, 0, 0.5f}}, {0.25f, {1, 0.5f, 0, 1}}, {0.5f, {1, 1, 0, 1}},
        {0.75f, {0.5f, 1, 0, 1}}, {1.0f, {0, 1, 0, 1}},          {-3.0f, {1, 0, 0, 0}},    {9.0f, {0, 1, 0, 1}},
    };
    for (const EvalCase& c : cases) ExpectNear(g.Evaluate(c.t), c.expected, c.t);
}

TEST(Gradient, FixedModeStepsToTheNextKey) {
    Gradient g({{{1, 0, 0}, 0.3f}, {{0, 0, 1}, 0.6f}}, {});
    g.SetMode(Gradient::Mode::Fixed);
    ExpectNear(g.Evaluate(0.1f), {1, 0, 0, 1}, 0.1f);
    // 0.4 lies past the key at 0.3, so the next one, at 0.6, supplies the colour unblended.
    // Without alpha keys the result is opaque.
    ExpectNear(g.Evaluate(0.4f), {0, 0, 1, 1}, 0.4f);
    ExpectNear(g.Evaluate(0.9f), {0, 0, 1, 1}, 0.9f);
}

TEST(Gradient, WithoutKeysIsOpaqueWhite) { ExpectNear(Gradient().Evaluate(0.3f), {1, 1, 1, 1}, 0.3f); }
