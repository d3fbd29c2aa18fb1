#pragma once
#include <string>

namespace engine {
class Engine;
}

namespace app {

/// The one JSON line printed at the end of a run: scene, frames and the run's game time ("time"), plus every
/// value the game reported through engine::RunInfo (level, mode, result, levelTime, scrapped, wave, xp, score,
/// shots, alive...). Counts are written as integers, measures as numbers, flags as true or false.
std::string RunSummaryLine(const engine::Engine& world);

} // namespace app
