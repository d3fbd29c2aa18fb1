#pragma once

namespace engine {
class AudioSource;
class Engine;
} // namespace engine

namespace content {

struct AudioTable;

/// The main menu's music.
class MenuMusic {
  public:
    /// Adds the menu's music to a scene being built: a looping source on the music mixer (so the music volume
    /// setting governs it) that starts with the scene and stops when the scene goes. Returns null when the
    /// table has no menu music.
    static engine::AudioSource* Add(engine::Engine& world, const AudioTable& audio);
};

} // namespace content
