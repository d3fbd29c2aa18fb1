#pragma once
#include <string_view>

namespace engine {
class AudioSource;
class Engine;
} // namespace engine

namespace content {

/// The object under the audio manager that holds the enemies' gun sounds, and the names of those sounds (one
/// source each, named after its sound in the audio table).
inline constexpr std::string_view ENEMY_GUN_SOUNDS = "Enemy Gun Sounds";
inline constexpr std::string_view SHOOTER_SHOT_SOUND = "Enemy_Shot";
inline constexpr std::string_view MISSILER_SHOT_SOUND = "Missile_Launch";

/// The shared source of an enemy gun sound, or null when the start-up made none (a world without audio).
engine::AudioSource* EnemyGunSound(const engine::Engine& world, std::string_view sound);

} // namespace content
