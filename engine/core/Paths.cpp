/*
 * Works out folder paths from environment variables on each call, with fallbacks when they are
 * unset or empty; it creates no folder.
 */
#include "engine/core/Paths.h"

#include <cstdlib>

namespace engine {
namespace {

std::filesystem::path Home() {
    const char* home = std::getenv("HOME");
    // Without a HOME, the fallback folders land under the system's temporary directory.
    return home && *home ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
}

std::filesystem::path Xdg(const char* var, const char* fallback) {
    const char* v = std::getenv(var);
    // Relative XDG paths are invalid by the base-directory rules and are ignored.
    if (v && *v == '/') return std::filesystem::path(v) / "voltrun";
    return Home() / fallback / "voltrun";
}

} // namespace

std::filesystem::path Paths::DefaultDataDir() { return Xdg("XDG_DATA_HOME", ".local/share"); }
std::filesystem::path Paths::DefaultConfigDir() { return Xdg("XDG_CONFIG_HOME", ".config"); }

std::filesystem::path Paths::GameDataDir() {
    // Taken as given, so a relative value depends on the working directory, as "data" below does.
    if (const char* v = std::getenv("VOLTRUN_DATA"); v && *v) return v;
#ifdef VOLTRUN_DATA_SOURCE_DIR
    return VOLTRUN_DATA_SOURCE_DIR;
#else
    return "data";
#endif
}

} // namespace engine
