#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace content {

/// The loading screen's scene data (data/startup.json).
struct StartupSettings {
    /// Build index of the main-menu scene the loading screen loads.
    int mainMenuIndex = 1;
    /// The sources that report to the loading screen at start-up, one report each; their number is the
    /// loading screen's numLoadingComponents. A service that reports must be listed here.
    std::vector<std::string> loadingSources;

    /// Reads JSON text; throws std::runtime_error naming the problem (also for an empty source list).
    static StartupSettings FromJson(std::string_view text);
    /// Reads a file; throws std::runtime_error when it cannot be read or parsed.
    static StartupSettings FromFile(const std::filesystem::path& file);
};

} // namespace content
