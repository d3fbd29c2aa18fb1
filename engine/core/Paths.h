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
    /// The folder of the game's data tables, levels and font: $VOLTRUN_DATA, else share/voltrun beside the
    /// program's own folder (<prefix>/bin/../share/voltrun; in the build tree a link to the source's data/).
    static std::filesystem::path GameDataDir();
    /// The folder of the running program (empty when the system cannot tell).
    static std::filesystem::path ExecutableDir();
};

} // namespace engine
