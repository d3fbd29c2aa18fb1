#pragma once
#include "engine/core/MathUtil.h"

/// One remembered point of a sabre trail: where the trail's object was, which way the ribbon's edge pointed,
/// and when.
struct TronTrailSection {
    /// World position of the trail's object when the section was taken.
    engine::Vec3 point{0.0f};
    /// World direction of the ribbon's edge at that moment (unit length).
    engine::Vec3 upDir{0.0f, 1.0f, 0.0f};
    /// Game time when the section was taken. [seconds]
    float time = 0.0f;

    /// An empty section at the origin, taken at time 0.
    TronTrailSection() = default;
    /// A section at p taken at time t (edge pointing up).
    TronTrailSection(const engine::Vec3& p, float t) : point(p), time(t) {}
};
