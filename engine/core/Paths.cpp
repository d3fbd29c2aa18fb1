#include "engine/core/Paths.h"

#include <cstdlib>
#include <system_error>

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

std::filesystem::path Paths::ExecutableDir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path Paths::GameDataDir() {
    if (const char* v = std::getenv("VOLTRUN_DATA"); v && *v) return v;
    // Installed: <prefix>/bin/voltrun and <prefix>/share/voltrun. The build tree has the same shape, its
    // share/voltrun pointing at the source tree's data folder.
    const std::filesystem::path exeDir = ExecutableDir();
    if (exeDir.empty()) return "data";
    return (exeDir / ".." / "share" / "voltrun").lexically_normal();
}

} // namespace engine
