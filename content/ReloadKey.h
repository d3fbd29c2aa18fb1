#pragma once
#include <filesystem>

#include "content/Content.h"
#include "engine/core/EngineModule.h"

namespace engine {
class InputModule;
}

namespace content {

/// The designer's reload key (the --reload-key launch option): F5 rereads the game's data folder (the tuning
/// tables, the levels, the interface's theme and layouts) into the running game and builds the current scene
/// again from it, so that an edit shows without a restart. A file that is refused leaves the running data as it
/// was and the refusal in the log; the game goes on. The start-up scene is not built again (it starts the
/// game-wide managers once); the data read applies from the next scene it loads.
class ReloadKey final : public engine::EngineModule {
  public:
    /// A key over dataDir; running is the hold of the scenes registered now.
    ReloadKey(engine::InputModule& input, std::filesystem::path dataDir, ContentHold running);

    /// Reads the data folder again and, when every file is accepted, registers the scenes from it and reloads
    /// the current scene. Returns false (and logs why) when a file is refused or a scene is still loading.
    bool Reload(engine::Engine& world);

    /// Reloads when F5 went down this frame.
    void AfterRoutines(engine::Engine& world, float dt) override;

  private:
    engine::InputModule& input_;
    std::filesystem::path dataDir_;
    ContentHold running_;
    // The data before the last reload: the scene built from it may still be running until the reload's scene
    // switch at the end of the frame.
    ContentHold retired_;
};

} // namespace content
