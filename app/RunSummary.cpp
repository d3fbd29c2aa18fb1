#include "app/RunSummary.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/RunInfo.h"

namespace app {

std::string RunSummaryLine(const engine::Engine& world) {
    nlohmann::ordered_json j;
    j["scene"] = world.activeSceneName();
    j["sceneIndex"] = world.activeSceneIndex();
    j["frames"] = world.frameCount();
    // The run's own game time; a level reports its play time apart ("levelTime").
    j["time"] = world.time();
    for (const auto& [k, v] : engine::RunInfo::numbers()) j[k] = v;
    for (const auto& [k, v] : engine::RunInfo::counts()) j[k] = v;
    for (const auto& [k, v] : engine::RunInfo::flags()) j[k] = v;
    for (const auto& [k, v] : engine::RunInfo::texts()) j[k] = v;
    return j.dump();
}

} // namespace app
