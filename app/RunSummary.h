#pragma once
#include <string>

namespace engine {
class Engine;
}

namespace app {

/// The one JSON line printed at the end of a headless run: scene, frames and game time, plus every value the
/// game reported through engine::RunInfo (level, mode, result, scrapped, wave, XP, score...).
std::string RunSummaryLine(const engine::Engine& world);

} // namespace app
