#pragma once
#include <filesystem>

namespace content {

/// Where the game's models live: glTF files in the data folder's "models" folder, one per model.
struct ModelFiles {
    static constexpr const char* FOLDER = "models";

    static constexpr const char* ROBOT = "robot.gltf";
    static constexpr const char* RETICLE = "reticle.gltf";
    static constexpr const char* BLASTER_BOLT = "blaster-bolt.gltf";
    static constexpr const char* ENEMY_BOLT = "enemy-bolt.gltf";
    static constexpr const char* GRENADE = "grenade.gltf";
    static constexpr const char* SABRE_BLADE = "sabre-blade.gltf";

    static constexpr const char* CREEPER = "creeper.gltf";
    static constexpr const char* CHASER = "chaser.gltf";
    static constexpr const char* CREEPER_SUMMONER = "creeper-summoner.gltf";
    static constexpr const char* CHASER_SUMMONER = "chaser-summoner.gltf";
    static constexpr const char* SHOOTER = "shooter.gltf";
    static constexpr const char* MISSILER = "missiler.gltf";
    static constexpr const char* MISSILE = "missile.gltf";

    static constexpr const char* FLOOR = "floor.gltf";
    static constexpr const char* WALL = "wall.gltf";
    static constexpr const char* CRATE = "crate.gltf";
    static constexpr const char* FLOOR_PLATES = "floor-plates.gltf";

    /// A weapon chamber by weapon (0 blaster, 1 grenade launcher, 2 lit sabre) and side.
    static const char* Chamber(int weapon, bool left) {
        static const char* const names[3][2] = {{"blaster-chamber-left.gltf", "blaster-chamber-right.gltf"},
                                                {"grenade-launcher-chamber-left.gltf", "grenade-launcher-chamber-right.gltf"},
                                                {"lit-sabre-chamber-left.gltf", "lit-sabre-chamber-right.gltf"}};
        if (weapon < 0 || weapon > 2) weapon = 0;
        return names[weapon][left ? 0 : 1];
    }

    /// The models folder of a data folder.
    static std::filesystem::path Folder(const std::filesystem::path& dataDir) { return dataDir / FOLDER; }
};

} // namespace content
