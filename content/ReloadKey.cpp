/*
 * Turns a press of F5 into a new RegisterAll over the data folder, followed by a reload of the
 * active scene. The new hold stays in a local until registration succeeds, so an exception leaves
 * the running hold in place.
 */
#include "content/ReloadKey.h"

#include <exception>
#include <string>

#include "content/StartupScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputModule.h"
#include "engine/input/KeyCode.h"

namespace content {

ReloadKey::ReloadKey(engine::InputModule& input, std::filesystem::path dataDir, ContentHold running)
    : input_(input), dataDir_(std::move(dataDir)), running_(std::move(running)) {}

bool ReloadKey::Reload(engine::Engine& world) {
    if (world.loadingScene()) {
        engine::LogWarning("Reload skipped: a scene is loading");
        return false;
    }
    ContentHold fresh;
    try {
        fresh = RegisterAll(world, dataDir_);
    } catch (const std::exception& e) {
        engine::LogError(std::string("Reload refused, the running data stays: ") + e.what());
        return false;
    }
    // The running hold must move out before the fresh one takes its place. This assignment also
    // lets go of the hold retired by the previous reload.
    retired_ = std::move(running_);
    running_ = std::move(fresh);
    const int scene = world.activeSceneIndex();
    if (scene == StartupScene::BUILD_INDEX) {
        engine::Log("Reloaded the game data from " + dataDir_.string());
        return true;
    }
    engine::Log("Reloaded the game data from " + dataDir_.string() + ": building " + world.scenes().Name(scene) +
                " again");
    world.LoadScene(scene);
    return true;
}

void ReloadKey::AfterRoutines(engine::Engine& world, float) {
    if (input_.GetKeyDown(engine::KeyCode::F5)) Reload(world);
}

} // namespace content
