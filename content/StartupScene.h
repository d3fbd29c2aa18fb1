#pragma once
#include <span>

#include "content/ui/UiBinding.h"

namespace engine {
class Engine;
}

namespace content {

struct GameTables;
struct UiContent;

/// Build index 0: the loading screen (its layout, loading.json) and the game-wide managers.
///
/// The managers' objects are created in the order their initialisation must run (they subscribe to the
/// loading screen's onInitialize on creation, and it calls them in subscription order): GameManager,
/// AudioManager, GooglePlayManager, PlayerData (which reads GooglePlayManager's UseGoogle), FirebaseManager,
/// FacebookManager and AdsManager.
class StartupScene {
  public:
    /// Build index of the start-up scene.
    static constexpr int BUILD_INDEX = 0;

    /// Creates the scene's objects in the world (called by the scene registry inside a scene build), the
    /// loading screen and the services' overlays from the layouts of ui.
    static void Build(engine::Engine& world, const GameTables& tables, const UiContent& ui);
    /// The elements of loading.json the code binds to.
    static std::span<const UiBinding> Bindings();
};

} // namespace content
