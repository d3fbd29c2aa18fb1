#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathUtil.h"

namespace content {

/// Tuning of the player's robot (data/robot.json): its body, its two forms and its jump, the damage enemies
/// deal it, the hit flash, the health bar's colours and the follow camera.
struct RobotTuning {
    /// One key of the health bar's colour by health fraction.
    struct GradientKey {
        /// Health fraction. [0, 1]
        float time = 0.0f;
        /// RGB in [0, 1].
        engine::Vec3 colour{1.0f};
    };

    /// Mass of the robot's body. [kg, > 0]
    float mass = 1.0f;
    /// Linear and angular drag of the body. [>= 0]
    float drag = 0.0f;
    float angularDrag = 0.5f;
    /// Fastest spin of the rolling ball. [radians per second, > 0]
    float maxAngularVelocity = 40.0f;
    /// Friction of the ball against the floor; it is what makes the ball roll. [>= 0]
    float friction = 0.8f;
    /// Battle-form walking speed. [units per second, > 0]
    float normalMoveSpeed = 6.0f;
    /// Ball-form rolling speed. [units per second, > 0]
    float ballMoveSpeed = 10.0f;
    /// Upward impulse of a jump. [newton seconds, > 0]
    float jumpForce = 9.0f;
    /// Extra downward acceleration of the ball and the jump, on top of the world's gravity.
    /// [units per second squared, >= 0]
    float gravity = 15.0f;
    /// Distance of the aiming reticle ahead of the robot. [units, > 0]
    float reticleDistance = 4.0f;

    /// Health points one hit of each kind removes. [>= 0]
    int zombieMelee = 10;
    int zombieBullet = 8;
    int zombieMissile = 25;

    /// The robot material's float property that glows on a hit, its normal and its flash value, and how long a
    /// flash lasts. [seconds, >= 0]
    std::string emissionPropertyName = "_FlashEmission";
    float defaultEmission = 0.0f;
    float flashEmission = 1.5f;
    float flashTime = 0.12f;

    /// Colour of the health bar by health fraction.
    std::vector<GradientKey> healthGradient{
        {0.0f, {0.9f, 0.15f, 0.1f}}, {0.5f, {0.95f, 0.8f, 0.1f}}, {1.0f, {0.2f, 0.85f, 0.3f}}};

    /// Where the follow camera sits relative to the robot: screen-up must point along world -X for the sticks'
    /// world mapping to feel right, so the camera sits on the +X side looking down. [units]
    engine::Vec3 cameraOffset{7.0f, 11.0f, 0.0f};
    /// Smoothing of the camera's position and rotation. [seconds, >= 0]
    float cameraPositionDamping = 0.15f;
    float cameraRotationDamping = 0.1f;
    /// Vertical field of view. [degrees, 10 to 120]
    float cameraFieldOfView = 55.0f;

    /// Reads JSON text; missing keys keep the defaults above. Throws std::runtime_error naming the key when a
    /// value has the wrong type or lies outside its range.
    static RobotTuning FromJson(std::string_view text);
    /// Reads a file; throws std::runtime_error when it cannot be read or parsed.
    static RobotTuning FromFile(const std::filesystem::path& file);
};

} // namespace content
