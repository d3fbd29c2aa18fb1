#pragma once
#include <filesystem>

#include "content/AudioTable.h"
#include "content/GameSettings.h"
#include "content/LevelTables.h"
#include "content/SkinTable.h"
#include "content/StartupSettings.h"
#include "game/progress/PlayerDataConfig.h"
#include "game/services/ServicesConfig.h"

namespace content {

/// Every data table the scenes are built from, read once when the scenes are registered.
struct GameTables {
    /// data/game.json: the game manager's scene table and control defaults.
    GameSettings game;
    /// data/startup.json: the loading screen's main-menu index and reporting sources.
    StartupSettings startup;
    /// data/audio.json: music per level and type, player and enemy sounds.
    AudioTable audio;
    /// data/progress.json: the progress model's tuning.
    PlayerDataConfig progress;
    /// data/levels.json: level manager tuning, classic variants and survival layouts.
    LevelTables levels;
    /// data/skins.json: the seven skins' looks.
    SkinTable skins;
    /// data/services.json: the online services' identifiers, permissions and links.
    ServicesConfig services;

    /// Reads every table from dataDir and checks that they agree with one another (one music entry per
    /// level, a survival tune for every level with a survival scene, one classic level and one skin price per
    /// row of the progress tables...). Throws std::runtime_error naming the first problem.
    static GameTables Load(const std::filesystem::path& dataDir);
};

} // namespace content
