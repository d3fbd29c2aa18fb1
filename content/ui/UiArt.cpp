#include "content/ui/UiArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/render/AssetStore.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Texture.h"

namespace content {
namespace {

constexpr int SIZE = 128;
constexpr float PI = 3.14159265f;

// Coverage of a shape given as a signed distance in texels (negative inside), with a one-texel soft edge.
float Cover(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// A white texture whose alpha is shape(x, y) for texel centres in [-1, 1]² (y up), 2×2 supersampled, painted when
// first drawn: a run that draws nothing never paints it.
engine::Texture& Draw(engine::AssetStore& assets, const std::string& name, float (*shape)(float, float)) {
    if (engine::Texture* existing = assets.FindTexture(name)) return *existing;
    engine::Texture& t = assets.CreateTexture(name, SIZE, SIZE, engine::Vec4(1.0f, 1.0f, 1.0f, 0.0f));
    t.SetWrap(engine::Texture::Wrap::Clamp);
    t.PaintLater([shape](engine::Texture& picture) {
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x) {
                float a = 0.0f;
                for (int s = 0; s < 4; ++s) {
                    const float u =
                        (static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s % 2)) / SIZE * 2.0f - 1.0f;
                    const float v =
                        (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(s / 2)) / SIZE * 2.0f - 1.0f;
                    a += shape(u, v);
                }
                picture.SetPixel(x, y, engine::Vec4(1.0f, 1.0f, 1.0f, a * 0.25f));
            }
    });
    return t;
}

// Distance from p to the segment ab.
float Segment(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

float Texel() { return 2.0f / SIZE; }

float Star(float x, float y) {
    // Inside test against the ten-sided outline, then the edge softened by the distance to it.
    float inside = 0.0f;
    float nearest = 10.0f;
    const float outer = 0.95f, inner = 0.42f;
    float px[10], py[10];
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = PI / 2.0f + static_cast<float>(i) * PI / 5.0f;
        px[i] = r * std::cos(a);
        py[i] = r * std::sin(a) - 0.05f;
    }
    bool in = false;
    for (int i = 0, j = 9; i < 10; j = i++) {
        if (((py[i] > y) != (py[j] > y)) && (x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i])) in = !in;
        nearest = std::min(nearest, Segment(x, y, px[i], py[i], px[j], py[j]));
    }
    inside = in ? -nearest : nearest;
    return Cover(inside / Texel());
}

float Disc(float x, float y) { return Cover((std::hypot(x, y) - 0.96f) / Texel()); }

float Ring(float x, float y) { return Cover((std::fabs(std::hypot(x, y) - 0.8f) - 0.14f) / Texel()); }

float Padlock(float x, float y) {
    // A rounded body and a shackle arch above it, with a keyhole cut out.
    const float bx = std::max(std::fabs(x) - 0.62f, 0.0f), by = std::max(std::fabs(y + 0.32f) - 0.5f, 0.0f);
    const float body = std::hypot(bx, by) - 0.1f;
    float shackle = 10.0f;
    if (y > 0.1f)
        shackle = std::fabs(std::hypot(x, y - 0.3f) - 0.42f) - 0.11f;
    else if (y > -0.1f)
        shackle = std::min(std::fabs(x - 0.42f), std::fabs(x + 0.42f)) - 0.11f;
    const float hole =
        std::min(std::hypot(x, y + 0.22f) - 0.14f, std::max(std::fabs(x) - 0.06f, std::fabs(y + 0.45f) - 0.2f));
    const float shape = std::max(std::min(body, shackle), -hole);
    return Cover(shape / Texel());
}

float Chevron(float x, float y) {
    const float d = std::min(Segment(x, y, -0.3f, 0.7f, 0.35f, 0.0f), Segment(x, y, 0.35f, 0.0f, -0.3f, -0.7f));
    return Cover((d - 0.16f) / Texel());
}

float Gear(float x, float y) {
    const float r = std::hypot(x, y);
    const float a = std::atan2(y, x);
    const float teeth = 0.74f + 0.16f * (std::cos(8.0f * a) > 0.2f ? 1.0f : 0.0f);
    const float outer = r - teeth;
    const float hole = 0.3f - r;
    return Cover(std::max(outer, hole) / Texel());
}

// The on-screen controls' disc: opaque inside, fading over the outer quarter of its radius to transparent at
// its edge, so that the sticks and round buttons drawn large stay round and soft.
engine::Texture& SoftDisc(engine::AssetStore& assets) {
    const std::string name = "Control Disc";
    if (engine::Texture* existing = assets.FindTexture(name)) return *existing;
    constexpr int n = 64;
    engine::Texture& t = assets.CreateTexture(name, n, n);
    t.PaintLater([](engine::Texture& picture) {
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(n) * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(n) * 2.0f - 1.0f;
                const float r = std::sqrt(dx * dx + dy * dy);
                picture.SetPixel(x, y, engine::Vec4(1.0f, 1.0f, 1.0f, std::clamp((1.0f - r) * n * 0.25f, 0.0f, 1.0f)));
            }
    });
    return t;
}

} // namespace

UiArt UiArt::Of(engine::Engine& world) {
    UiArt art;
    engine::RenderModule* render = world.GetModule<engine::RenderModule>();
    if (!render) return art;
    engine::AssetStore& assets = render->assets();
    art.star = &Draw(assets, "Menu Star", Star);
    art.padlock = &Draw(assets, "Menu Padlock", Padlock);
    art.disc = &Draw(assets, "Menu Disc", Disc);
    art.ring = &Draw(assets, "Menu Ring", Ring);
    art.chevron = &Draw(assets, "Menu Chevron", Chevron);
    art.gear = &Draw(assets, "Menu Gear", Gear);
    art.softDisc = &SoftDisc(assets);
    return art;
}

} // namespace content

namespace content {

namespace {

// Each picture by the name layouts give it.
constexpr std::pair<std::string_view, engine::Texture* UiArt::*> PICTURES[] = {
    {"star", &UiArt::star}, {"padlock", &UiArt::padlock}, {"disc", &UiArt::disc},
    {"ring", &UiArt::ring}, {"chevron", &UiArt::chevron}, {"gear", &UiArt::gear},
    {"soft-disc", &UiArt::softDisc},
};

} // namespace

bool UiArt::Known(std::string_view name) {
    return std::any_of(std::begin(PICTURES), std::end(PICTURES), [&](const auto& p) { return p.first == name; });
}

engine::Texture* UiArt::Find(std::string_view name) const {
    for (const auto& [known, picture] : PICTURES)
        if (known == name) return this->*picture;
    return nullptr;
}

} // namespace content
