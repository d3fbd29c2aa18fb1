#pragma once
#include "engine/core/MathUtil.h"

namespace content {

/// The menus' palette and measures, in canvas units of the 1920 × 1080 reference. Everything a player must
/// reach stays inside the central 1800 × 940 units, which every screen from 4:3 to a 20:9 phone shows whole.
struct MenuStyle {
    // ---- colours (RGBA in [0, 1]) ----
    static constexpr engine::Vec4 INK{0.04f, 0.06f, 0.12f, 1.0f};
    static constexpr engine::Vec4 SHADE{0.02f, 0.03f, 0.07f, 0.55f};
    static constexpr engine::Vec4 PANEL{0.09f, 0.13f, 0.24f, 0.94f};
    static constexpr engine::Vec4 PANEL_LIGHT{0.15f, 0.21f, 0.36f, 0.96f};
    static constexpr engine::Vec4 TRACK{0.05f, 0.08f, 0.15f, 1.0f};
    static constexpr engine::Vec4 TEXT{0.93f, 0.96f, 1.0f, 1.0f};
    static constexpr engine::Vec4 TEXT_DIM{0.62f, 0.70f, 0.84f, 1.0f};
    static constexpr engine::Vec4 CYAN{0.12f, 0.82f, 0.96f, 1.0f};
    static constexpr engine::Vec4 YELLOW{1.0f, 0.80f, 0.12f, 1.0f};
    static constexpr engine::Vec4 ORANGE{1.0f, 0.45f, 0.12f, 1.0f};
    static constexpr engine::Vec4 PINK{0.95f, 0.26f, 0.55f, 1.0f};
    static constexpr engine::Vec4 GREEN{0.22f, 0.82f, 0.38f, 1.0f};
    static constexpr engine::Vec4 PURPLE{0.55f, 0.36f, 0.95f, 1.0f};
    static constexpr engine::Vec4 BLUE{0.18f, 0.48f, 0.98f, 1.0f};
    static constexpr engine::Vec4 RED{0.92f, 0.22f, 0.18f, 1.0f};
    static constexpr engine::Vec4 GREY{0.30f, 0.34f, 0.42f, 1.0f};
    static constexpr engine::Vec4 GOLD{1.0f, 0.78f, 0.10f, 1.0f};
    static constexpr engine::Vec4 SILVER{0.80f, 0.85f, 0.92f, 1.0f};
    static constexpr engine::Vec4 BRONZE{0.86f, 0.50f, 0.24f, 1.0f};
    static constexpr engine::Vec4 LOCK{0.03f, 0.04f, 0.08f, 0.82f};
    static constexpr engine::Vec4 GOOGLE{0.16f, 0.66f, 0.33f, 1.0f};
    static constexpr engine::Vec4 FACEBOOK{0.23f, 0.35f, 0.60f, 1.0f};
    static constexpr engine::Vec4 CLEAR{1.0f, 1.0f, 1.0f, 0.0f};

    // ---- type sizes ----
    static constexpr float TITLE_SIZE = 150.0f;
    static constexpr float HEADER_SIZE = 72.0f;
    static constexpr float BODY_SIZE = 36.0f;
    static constexpr float SMALL_SIZE = 28.0f;

    /// Colour c with its alpha replaced.
    static constexpr engine::Vec4 Alpha(const engine::Vec4& c, float a) { return {c.r, c.g, c.b, a}; }
    /// Colour c darkened (f < 1) or lightened (f > 1), alpha kept.
    static constexpr engine::Vec4 Shade(const engine::Vec4& c, float f) {
        auto k = [f](float v) { return v * f > 1.0f ? 1.0f : v * f; };
        return {k(c.r), k(c.g), k(c.b), c.a};
    }
};

} // namespace content
