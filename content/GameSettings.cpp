/*
 * Turns JSON text into the game manager's scene table and control defaults, and later copies them
 * onto a manager. FromFile reads the text and passes it to FromJson, which starts from the
 * struct's own defaults and overwrites what the JSON supplies. ApplyTo then hands the values over
 * unchanged.
 */
#include "content/GameSettings.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "content/TextFile.h"

namespace content {

void GameSettings::ApplyTo(GameManager& gameManager) const {
    gameManager.mainMenuSceneIndex = mainMenuSceneIndex;
    gameManager.levelData = levelData;
    gameManager.controlScale = controlScale;
    gameManager.joystickHeight = joystickHeight;
    gameManager.joystickWidth = joystickWidth;
    gameManager.buttonDistance = buttonDistance;
    gameManager.controlLabels = controlLabels;
}

GameSettings GameSettings::FromJson(std::string_view text) {
    GameSettings s;
    try {
        const nlohmann::json j = nlohmann::json::parse(text);
        // A missing key keeps the struct's default, while a value of the wrong type throws and
        // ends in the handler below.
        s.mainMenuSceneIndex = j.value("mainMenuSceneIndex", s.mainMenuSceneIndex);
        // Without levelData the loop runs over an empty array, so the table stays empty and no
        // error is raised here.
        for (const nlohmann::json& row : j.value("levelData", nlohmann::json::array())) {
            GameManager::LevelData level;
            // Only levelIndex is required in a row; a missing scene index becomes NO_SCENE_INDEX,
            // which marks the mode as having no scene.
            level.levelIndex = row.at("levelIndex").get<int>();
            level.classicLevelSceneIndex = row.value("classicLevelSceneIndex", GameManager::NO_SCENE_INDEX);
            level.survivalLevelSceneIndex = row.value("survivalLevelSceneIndex", GameManager::NO_SCENE_INDEX);
            // Lookups go by position, so a row out of place would send a button to another level's scene.
            if (level.levelIndex != static_cast<int>(s.levelData.size()))
                throw std::runtime_error("levelData row " + std::to_string(s.levelData.size()) + " has levelIndex " +
                                         std::to_string(level.levelIndex));
            s.levelData.push_back(level);
        }
        s.controlScale = j.value("controlScale", s.controlScale);
        s.joystickHeight = j.value("joystickHeight", s.joystickHeight);
        s.joystickWidth = j.value("joystickWidth", s.joystickWidth);
        s.buttonDistance = j.value("buttonDistance", s.buttonDistance);
        s.controlLabels = j.value("controlLabels", s.controlLabels);
    } catch (const nlohmann::json::exception& e) {
        // The JSON library's exceptions do not derive from std::runtime_error, so they are
        // converted here for FromFile to catch and prefix with the file name.
        throw std::runtime_error(std::string("game settings: ") + e.what());
    }
    return s;
}

GameSettings GameSettings::FromFile(const std::filesystem::path& file) {
    try {
        return FromJson(TextFile::Read(file));
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(file.filename().string() + ": " + e.what());
    }
}

} // namespace content
