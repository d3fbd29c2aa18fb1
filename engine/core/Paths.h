#pragma once
#include <filesystem>

namespace engine {

/// Where the game keeps its files.
class Paths {
public:
    /// The private writable data folder: `$XDG_DATA_HOME/voltrun/` (or ~/.local/share/voltrun), unless overridden.
    static std::filesystem::path DefaultDataDir();
    /// The config folder holding settings.json: `$XDG_CONFIG_HOME/voltrun/` (or ~/.config/voltrun).
    static std::filesystem::path DefaultConfigDir();
    /// The folder of the game's data tables (data/): $VOLTRUN_DATA, else the source tree's data folder.
    static std::filesystem::path GameDataDir();
};

} // namespace engine
