#pragma once
#include "engine/core/MathUtil.h"

namespace content {

/// The service overlays' palette and type sizes, in canvas units of the 1920 × 1080 reference. The panels
/// stay inside the central 1800 × 940 units that every screen from 4:3 to 20:9 shows whole.
struct OverlayStyle {
    // ---- colours (RGBA in [0, 1]) ----
    static constexpr engine::Vec4 BACKDROP{0.01f, 0.02f, 0.05f, 0.86f};
    static constexpr engine::Vec4 ADVERT_BACKDROP{0.01f, 0.01f, 0.03f, 1.0f};
    static constexpr engine::Vec4 PANEL{0.07f, 0.10f, 0.19f, 0.98f};
    static constexpr engine::Vec4 EDGE{0.12f, 0.82f, 0.96f, 1.0f};
    static constexpr engine::Vec4 ROW{0.12f, 0.17f, 0.30f, 1.0f};
    static constexpr engine::Vec4 ROW_LOCKED{0.09f, 0.12f, 0.22f, 1.0f};
    static constexpr engine::Vec4 ROW_UNLOCKED{0.16f, 0.23f, 0.40f, 1.0f};
    static constexpr engine::Vec4 BUTTON{0.18f, 0.48f, 0.98f, 1.0f};
    static constexpr engine::Vec4 ENTRY{0.15f, 0.21f, 0.36f, 1.0f};
    static constexpr engine::Vec4 TRACK{0.04f, 0.06f, 0.12f, 1.0f};
    static constexpr engine::Vec4 TEXT{0.93f, 0.96f, 1.0f, 1.0f};
    static constexpr engine::Vec4 TEXT_DIM{0.62f, 0.70f, 0.84f, 1.0f};
    static constexpr engine::Vec4 INK{0.04f, 0.06f, 0.12f, 1.0f};
    static constexpr engine::Vec4 HIGHLIGHT{0.12f, 0.82f, 0.96f, 1.0f};
    static constexpr engine::Vec4 GOLD{1.0f, 0.78f, 0.10f, 1.0f};
    static constexpr engine::Vec4 GREEN{0.22f, 0.82f, 0.38f, 1.0f};
    static constexpr engine::Vec4 SKIP{0.95f, 0.26f, 0.55f, 1.0f};
    static constexpr engine::Vec4 CLEAR{1.0f, 1.0f, 1.0f, 0.0f};

    // ---- type sizes ----
    static constexpr float TITLE_SIZE = 64.0f;
    static constexpr float BODY_SIZE = 36.0f;
    static constexpr float SMALL_SIZE = 28.0f;

    // ---- measures ----
    /// The leaderboard and achievements panels.
    static constexpr engine::Vec2 PANEL_SIZE{1500.0f, 960.0f};
    /// Buttons in a panel's top corners.
    static constexpr engine::Vec2 CORNER_BUTTON{240.0f, 76.0f};
};

} // namespace content
