/*
 * Computes the skin textures from each skin's two colours and pattern name, with no image files.
 * Build makes one texture per fixed slot and leaves with it a paint job holding a copy of the
 * skin's look; when that job runs, Draw visits every texel and asks Shade for its colour. Shade
 * builds the irregular patterns from layered lattice noise. Colours depend only on position, skin
 * and fixed seeds, so repainting gives the same picture.
 */
#include "content/robot/RobotSkins.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/AssetStore.h"
#include "engine/render/Texture.h"

namespace content {
namespace {

using engine::Vec3;

// Unsigned arithmetic lets the products wrap without undefined behaviour. The low 24 bits are kept
// because a float holds them exactly, giving 0 to 1 with both ends possible.
float Hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

// Smooth value noise on a grid of `period` cells that wraps around, so the texture tiles.
float Noise(float u, float v, int period, int seed) {
    const float x = u * static_cast<float>(period);
    const float y = v * static_cast<float>(period);
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    // The second modulo handles negatives: with period 4, -1 becomes 3. At the right edge cell 3
    // blends towards cell 4, which wraps to 0, and that is what makes the texture tile.
    const auto wrap = [period](int i) { return ((i % period) + period) % period; };
    // Eases the blend so its slope is zero at cell borders, which hides the grid: 0.25 becomes
    // 0.156, 0.5 stays 0.5.
    const float sx = fx * fx * (3.0f - 2.0f * fx);
    const float sy = fy * fy * (3.0f - 2.0f * fy);
    const float a = Hash(wrap(x0), wrap(y0), seed);
    const float b = Hash(wrap(x0 + 1), wrap(y0), seed);
    const float c = Hash(wrap(x0), wrap(y0 + 1), seed);
    const float d = Hash(wrap(x0 + 1), wrap(y0 + 1), seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float Fractal(float u, float v, int period, int seed, int octaves) {
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        // Doubling the period keeps it whole, so each octave still tiles. Three octaves from
        // period 4 use 4, 8 and 16 cells with weights 0.5, 0.25 and 0.125.
        sum += Noise(u, v, period << o, seed + o) * weight;
        total += weight;
        weight *= 0.5f;
    }
    // Dividing by the summed weights, 0.875 for three octaves, brings the result back to 0 to 1;
    // octaves must be at least 1.
    return sum / total;
}

Vec3 Mix(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// Panel seams: thin dark lines on a grid, so even a plain skin reads as plated metal.
float Seam(float u, float v) {
    // Exceeds 0.47 only within 0.03 of a cell border. At 128 texels that marks two columns per
    // inner seam, such as 31 and 32.
    const float gu = std::fabs(std::fmod(u * 4.0f, 1.0f) - 0.5f);
    const float gv = std::fabs(std::fmod(v * 4.0f, 1.0f) - 0.5f);
    return (gu > 0.47f || gv > 0.47f) ? 1.0f : 0.0f;
}

Vec3 Shade(const SkinTable::Skin& skin, float u, float v) {
    const Vec3& base = skin.base;
    const Vec3& accent = skin.accent;
    if (skin.pattern == "stripes") {
        // Six whole periods fit across each axis, so the diagonal stripes meet at the edges.
        const float s = std::fmod((u + v) * 6.0f, 1.0f);
        return s < 0.5f ? base : accent;
    }
    if (skin.pattern == "blotches") {
        const float n = Fractal(u, v, 4, 11, 3);
        const Vec3 dark = accent * 0.7f;
        // The noise is continuous, so a band of plain accent lies between the dark patches and the
        // base.
        if (n < 0.42f) return dark;
        if (n < 0.58f) return accent;
        return base;
    }
    if (skin.pattern == "noise") {
        const float n = Fractal(u, v, 8, 23, 4);
        // Stretches the contrast: noise below about 0.14 gives pure base and above about 0.86 pure
        // accent, as Mix clamps the overshoot.
        Vec3 c = Mix(base, accent, n * 1.4f - 0.2f);
        // White specks on roughly 1.5% of a 128 grid, one texel each at SIZE.
        if (Hash(static_cast<int>(u * 128.0f), static_cast<int>(v * 128.0f), 5) > 0.985f) c = Vec3(1.0f);
        return c;
    }
    if (skin.pattern == "veins") {
        const float n = Fractal(u, v, 4, 37, 4);
        // Peaks where the noise crosses 0.5, which traces thin lines; the sixth power narrows
        // them. Noise 0.4 gives ridge 0.8, then glow 0.26.
        const float ridge = 1.0f - std::fabs(n * 2.0f - 1.0f);
        const float glow = std::pow(std::clamp(ridge, 0.0f, 1.0f), 6.0f);
        return Mix(base, accent, glow * 1.3f);
    }
    // Plain: the base colour with darker panel seams and a lighter band along the middle.
    Vec3 c = base;
    if (std::fabs(v - 0.5f) < 0.06f) c = Mix(base, accent, 0.6f);
    // Any unrecognised pattern name ends here too. Seams are mixed in last so they cut across the
    // band.
    return Mix(c, accent * 0.4f, Seam(u, v) * 0.8f);
}

} // namespace

void RobotSkins::Draw(engine::Texture& texture, const SkinTable::Skin& skin) {
    const int w = texture.width();
    const int h = texture.height();
    std::vector<std::uint8_t>& px = texture.pixels();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Samples texel centres, so u runs from 0.0039 to 0.9961 at width 128 and never
            // repeats the edge as both 0 and 1.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
            const Vec3 c = Shade(skin, u, v);
            const std::size_t i =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
            // Clamping first keeps the value within a byte; 0.5 is stored as 128.
            for (int k = 0; k < 3; ++k)
                px[i + static_cast<std::size_t>(k)] =
                    static_cast<std::uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
            px[i + 3] = 255;
        }
    }
    texture.MarkChanged();
}

std::vector<const engine::Texture*> RobotSkins::Build(engine::AssetStore& assets, const SkinTable& skins) {
    static const char* const NAMES[COUNT] = {"Yellow", "Blue", "Green", "Abstract", "Camo", "Frosty", "MoltenCore"};
    std::vector<const engine::Texture*> textures;
    textures.reserve(COUNT);
    for (int i = 0; i < COUNT; ++i) {
        SkinTable::Skin skin;
        // Extra table entries are ignored and missing ones filled in, so the result has COUNT
        // textures.
        if (static_cast<std::size_t>(i) < skins.skins.size())
            skin = skins.skins[static_cast<std::size_t>(i)];
        else {
            skin.textureId = NAMES[i];
            skin.pattern = "plain";
            skin.base = Vec3(0.6f);
            skin.accent = Vec3(0.2f);
        }
        engine::Texture& texture = assets.CreateTexture(std::string("Robot Skin ") + NAMES[i], SIZE, SIZE);
        // Painted when first drawn or read: most starts show one skin, a headless run none.
        texture.PaintLater([skin](engine::Texture& t) { Draw(t, skin); });
        textures.push_back(&texture);
    }
    return textures;
}

} // namespace content
