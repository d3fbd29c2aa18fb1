#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// Math helpers with the engine's conventions: Y up, +Z forward, +X right (left-handed); Euler angles in
/// degrees applied Z, then X, then Y; interpolation factors clamped to [0, 1].
class Math {
public:
    static constexpr float PI = 3.14159265358979f;
    static constexpr float DEG2RAD = PI / 180.0f;
    static constexpr float RAD2DEG = 180.0f / PI;
    static constexpr float EPSILON = 1.17549435e-38f;

    /// Rotation from Euler angles in degrees (Z first, then X, then Y).
    static Quat Euler(const Vec3& degrees);
    static Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
    /// Euler angles in degrees, each in [0, 360).
    static Vec3 EulerAngles(const Quat& q);
    /// Rotation of angle degrees about axis.
    static Quat AngleAxis(float degrees, const Vec3& axis);
    /// Rotation whose forward is forward and whose up is as close to up as possible; identity for a zero forward.
    static Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
    /// Shortest rotation taking from onto to.
    static Quat FromToRotation(const Vec3& from, const Vec3& to);
    /// Spherical interpolation with t clamped to [0, 1].
    static Quat Slerp(const Quat& a, const Quat& b, float t);
    /// Rotates from towards to by at most maxDegrees.
    static Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
    /// Angle in degrees between two rotations.
    static float Angle(const Quat& a, const Quat& b);

    /// Linear interpolation with t clamped to [0, 1].
    static float Lerp(float a, float b, float t);
    static Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
    /// Linear interpolation without clamping.
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Where value lies between a and b, clamped to [0, 1].
    static float InverseLerp(float a, float b, float value);
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    /// Moves current towards target by at most maxDelta.
    static float MoveTowards(float current, float target, float maxDelta);
    static Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
    /// Smallest difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    /// Wraps t into [0, length).
    static float Repeat(float t, float length);
    /// Bounces t between 0 and length.
    static float PingPong(float t, float length);
    /// True when a and b differ by less than a small tolerance relative to their size.
    static bool Approximately(float a, float b);
    static int Sign(float v) { return v >= 0.0f ? 1 : -1; }

    /// Ceiling, floor and truncation toward zero as integers.
    static int CeilToInt(float v);
    static int FloorToInt(float v);
    static int TruncToInt(float v);
    static int RoundToInt(float v);

    /// Unit vector, or zero for a vector shorter than 1e-5.
    static Vec3 Normalized(const Vec3& v);
    static Vec2 Normalized(const Vec2& v);
    /// Vector equality: squared length of the difference below 1e-10.
    static bool Equal(const Vec3& a, const Vec3& b);
    static float Magnitude(const Vec3& v) { return glm::length(v); }
    static float SqrMagnitude(const Vec3& v) { return glm::dot(v, v); }
    static float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
    /// Angle in degrees between two vectors.
    static float Angle(const Vec3& a, const Vec3& b);
    /// Signed angle in degrees from a to b about axis.
    static float SignedAngle(const Vec3& a, const Vec3& b, const Vec3& axis);
    /// Cross product in the left-handed convention (x cross y = z, as for right-handed vectors).
    static Vec3 Cross(const Vec3& a, const Vec3& b) { return glm::cross(a, b); }
    /// v with its length limited to maxLength.
    static Vec3 ClampMagnitude(const Vec3& v, float maxLength);
    /// v without its component along the plane normal.
    static Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal);
    /// Translation, rotation and scale in one matrix.
    static Mat4 TRS(const Vec3& t, const Quat& r, const Vec3& s);
};

} // namespace engine
