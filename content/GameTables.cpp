/*
 * Loads seven data tables from one folder and accepts them only if they agree with one another.
 * All files are read first, then sizes and indices are compared, because position i must mean the
 * same level or skin in each table that is indexed that way. The first mismatch throws, so the
 * caller gets a complete, matching set or an exception.
 */
#include "content/GameTables.h"

#include <stdexcept>
#include <string>

namespace content {
namespace {
void Require(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error("data tables disagree: " + what);
}
} // namespace

GameTables GameTables::Load(const std::filesystem::path& dataDir) {
    GameTables t;
    t.game = GameSettings::FromFile(dataDir / "game.json");
    t.startup = StartupSettings::FromFile(dataDir / "startup.json");
    t.audio = AudioTable::FromFile(dataDir / "audio.json");
    t.progress = PlayerDataConfig::Load(dataDir / "progress.json");
    t.levels = LevelTables::FromFile(dataDir / "levels.json");
    t.skins = SkinTable::FromFile(dataDir / "skins.json");
    t.services = ServicesConfig::FromFile(dataDir / "services.json");

    const std::size_t levels = t.game.levelData.size();
    Require(static_cast<int>(levels) == t.progress.numClassicLevels, "game.json needs one row per classic level");
    // A row counts as having a survival scene when its index lies below NO_SCENE_INDEX. Three rows
    // of which one holds that marker give 2, and numSurvivalLevels must then be 2.
    int survivalScenes = 0;
    for (const GameManager::LevelData& row : t.game.levelData)
        survivalScenes += row.survivalLevelSceneIndex < GameManager::NO_SCENE_INDEX ? 1 : 0;
    Require(survivalScenes == t.progress.numSurvivalLevels, "game.json needs one survival scene per survival level");
    // This has to come before the loop below, which reads music[i] for every level row.
    Require(t.audio.music.size() == levels, "audio.json needs one music entry per level of game.json");
    for (std::size_t i = 0; i < levels; ++i) {
        const GameManager::LevelData& row = t.game.levelData[i];
        // A level without a survival scene passes whether or not its music entry has a survival
        // tune.
        if (row.survivalLevelSceneIndex < GameManager::NO_SCENE_INDEX)
            Require(t.audio.music[i].hasSurvival,
                    "level " + std::to_string(i) + " has a survival scene but no survival music");
    }
    // Both files carry the main menu's build index, so changing one means changing the other.
    Require(t.startup.mainMenuIndex == t.game.mainMenuSceneIndex,
            "startup.json and game.json name different main menus");
    Require(static_cast<int>(t.game.levelData.size()) == t.progress.numClassicLevels,
            "game.json needs one level per classic level of progress.json");
    int survivalLevels = 0;
    for (const GameManager::LevelData& row : t.game.levelData)
        survivalLevels += row.survivalLevelSceneIndex < GameManager::NO_SCENE_INDEX ? 1 : 0;
    Require(survivalLevels == t.progress.numSurvivalLevels,
            "game.json needs a survival scene for every survival level of progress.json");
    // SkinTable::FromJson accepts exactly seven skins, so the prices and the unlock flags must
    // each have seven entries too.
    Require(t.progress.skinUnlockPrices.size() == t.skins.skins.size(), "progress.json needs one price per skin");
    Require(t.progress.skinsUnlocked.size() == t.skins.skins.size(), "progress.json needs one unlock flag per skin");
    // Leaderboards are counted against survival levels, not against all rows of game.json.
    Require(static_cast<int>(t.services.leaderBoardIds.size()) == t.progress.numSurvivalLevels,
            "services.json needs one leaderboard per survival level");
    return t;
}

} // namespace content
