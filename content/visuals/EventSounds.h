#pragma once
#include <string_view>

namespace engine {
class AudioSource;
class Engine;
} // namespace engine

namespace content {

/// The object under the audio manager that holds the sounds of game events no sound type names (turret shots,
/// the robot's landing and destruction, a summoner's call), one source each, named after its sound in the audio
/// table. A source is shared by everything that makes that sound, so that a crowd making it at once restarts one
/// voice instead of stacking a voice each.
inline constexpr std::string_view EVENT_SOUNDS = "Event Sounds";
inline constexpr std::string_view SHOOTER_SHOT_SOUND = "Enemy_Shot";
inline constexpr std::string_view MISSILER_SHOT_SOUND = "Missile_Launch";
inline constexpr std::string_view LANDING_SOUND = "Landing";
inline constexpr std::string_view ROBOT_DEATH_SOUND = "Robot_Death";
inline constexpr std::string_view SUMMON_SOUND = "Summon";
/// Every event sound the start-up makes a source for.
inline constexpr std::string_view EVENT_SOUND_NAMES[] = {SHOOTER_SHOT_SOUND, MISSILER_SHOT_SOUND, LANDING_SOUND,
                                                         ROBOT_DEATH_SOUND, SUMMON_SOUND};

/// The shared source of an event sound, or null when the start-up made none (a world without audio).
engine::AudioSource* EventSound(const engine::Engine& world, std::string_view sound);

} // namespace content
