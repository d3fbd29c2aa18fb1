/*
 * Builds, compares and blends rotations and vectors on top of glm, taking and returning angles in
 * degrees and converting to radians only around the trigonometric calls. The functions keep no
 * state. Many lean on Normalized, whose exact zero result for very short input is what the
 * rotation builders test before falling back to identity. Cosines are clamped before acos or asin,
 * because rounding slightly past 1 would give NaN.
 */
#include "engine/core/MathUtil.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

Quat Math::Euler(const Vec3& d) {
    // Z first, then X, then Y: q = qy * qx * qz.
    const Quat qx = glm::angleAxis(d.x * DEG2RAD, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(d.y * DEG2RAD, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(d.z * DEG2RAD, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 Math::EulerAngles(const Quat& qIn) {
    const Quat q = glm::normalize(qIn);
    // Inverse of R = Ry * Rx * Rz.
    const Mat4 m = glm::mat4_cast(q);
    // m[col][row]; element (row r, col c) = m[c][r].
    const float r12 = m[2][1]; // row 1, col 2
    // In Ry * Rx * Rz this element is -sin(x), so x comes out between -90 and 90 before wrapping.
    float x = std::asin(Clamp(-r12, -1.0f, 1.0f));
    float y, z;
    // Away from the poles, cos(x) scales both arguments of each atan2 and cancels out.
    if (std::fabs(r12) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = 90 or -90, Y and Z turn about the same axis and cannot be told apart, so Z is
        // set to 0 and Y takes the whole turn: Euler(90, 30, 10) comes back as about (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float deg) {
        float r = std::fmod(deg, 360.0f);
        if (r < 0) r += 360.0f;
        // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
        if (r >= 360.0f) r -= 360.0f;
        return r;
    };
    return Vec3(wrap(x * RAD2DEG), wrap(y * RAD2DEG), wrap(z * RAD2DEG));
}

Quat Math::AngleAxis(float degrees, const Vec3& axis) {
    const Vec3 n = Normalized(axis);
    if (n == Vec3(0.0f)) return Quat(1, 0, 0, 0);
    return glm::angleAxis(degrees * DEG2RAD, n);
}

Quat Math::LookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 f = Normalized(forward);
    if (f == Vec3(0.0f)) return Quat(1, 0, 0, 0);
    Vec3 r = glm::cross(Normalized(up), f);
    // A zero up vector also ends here, since its cross product is zero.
    if (glm::dot(r, r) < 1e-10f) {
        // Forward parallel to up: pick any perpendicular right.
        r = glm::cross(std::fabs(f.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    // The cross product order matters: up x forward gives right and forward x right gives up.
    // Reversing one would make the matrix a reflection, which no quaternion can represent.
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

Quat Math::FromToRotation(const Vec3& from, const Vec3& to) {
    const Vec3 a = Normalized(from), b = Normalized(to);
    if (a == Vec3(0.0f) || b == Vec3(0.0f)) return Quat(1, 0, 0, 0);
    // glm::rotation expects unit vectors, hence the normalizing above.
    return glm::rotation(a, b);
}

Quat Math::Slerp(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, Clamp01(t))); }

float Math::Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    // acos is imprecise near 1, so rotations less than about 0.16 degrees apart count as equal.
    // RotateTowards relies on this exact 0 to snap to its target and avoid dividing by zero.
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(Clamp(d, 0.0f, 1.0f)) * RAD2DEG;
}

Quat Math::RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3; a negative limit leaves the rotation at
    // from.
    return Slerp(from, to, Clamp01(maxDegrees / angle));
}

float Math::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 Math::Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }

float Math::InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Math::MoveTowards(float current, float target, float maxDelta) {
    // Landing exactly on the target prevents overshoot: from 9 towards 10 with a step of 3 gives
    // 10. A negative maxDelta moves away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + static_cast<float>(Sign(target - current)) * maxDelta;
}

Vec3 Math::MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const Vec3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

// floor rather than truncation makes negatives wrap upwards: -30 with length 360 gives 330. The
// clamp absorbs rounding error; length must not be zero.
float Math::Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
float Math::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With length 3, t = 4 gives 3 - |4 - 3| = 2, on the way back down.
    return length - std::fabs(t - length);
}
float Math::DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20.
    if (d > 180.0f) d -= 360.0f;
    return d;
}
bool Math::Approximately(float a, float b) {
    // The EPSILON term keeps the tolerance above zero, so that 0 and 0 pass the strict comparison.
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), EPSILON * 8.0f);
}

int Math::CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
int Math::FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
int Math::TruncToInt(float v) { return static_cast<int>(v); }
// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int Math::RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

Vec3 Math::Normalized(const Vec3& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vec3(0.0f);
}
Vec2 Math::Normalized(const Vec2& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vec2(0.0f);
}
bool Math::Equal(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}
float Math::Angle(const Vec3& a, const Vec3& b) {
    const float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denom < 1e-15f) return 0.0f;
    return std::acos(Clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)) * RAD2DEG;
}
float Math::SignedAngle(const Vec3& a, const Vec3& b, const Vec3& axis) {
    const float angle = Angle(a, b);
    const float s = glm::dot(axis, glm::cross(a, b));
    // A zero s, as for parallel vectors, keeps the angle positive.
    return s < 0.0f ? -angle : angle;
}
Vec3 Math::ClampMagnitude(const Vec3& v, float maxLength) {
    const float sq = glm::dot(v, v);
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}
Vec3 Math::ProjectOnPlane(const Vec3& v, const Vec3& normal) {
    const float sq = glm::dot(normal, normal);
    if (sq < EPSILON) return v;
    // Dividing by the squared length lets normal have any length: (1, 2, 3) with normal (0, 2, 0)
    // gives (1, 0, 3).
    return v - normal * (glm::dot(v, normal) / sq);
}
Mat4 Math::TRS(const Vec3& t, const Quat& r, const Vec3& s) {
    Mat4 m = glm::mat4_cast(r);
    // Scaling the rotation's columns equals T * R * S, so points are scaled first, then rotated,
    // then moved.
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vec4(t, 1.0f);
    return m;
}

} // namespace engine
