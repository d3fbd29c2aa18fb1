#pragma once
#include <filesystem>
#include <string_view>
#include <vector>

#include "game/shell/GameManager.h"

namespace content {

/// The game manager's scene data (data/game.json): the scene table and the control defaults.
struct GameSettings {
    /// Build index of the main-menu scene.
    int mainMenuSceneIndex = 1;
    /// One row per level index.
    std::vector<GameManager::LevelData> levelData;
    /// Control defaults used while the settings store holds nothing.
    float controlScale = 1.0f;
    float joystickHeight = 0.25f;
    float joystickWidth = 0.12f;
    float buttonDistance = 0.22f;
    bool controlLabels = true;

    /// Copies the values onto a game manager.
    void ApplyTo(GameManager& gameManager) const;

    /// Reads JSON text; throws std::runtime_error naming the problem (malformed text, a value of the wrong
    /// type, a level row out of order).
    static GameSettings FromJson(std::string_view text);
    /// Reads a file; throws std::runtime_error when it cannot be read or parsed.
    static GameSettings FromFile(const std::filesystem::path& file);
};

} // namespace content
