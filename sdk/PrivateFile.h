#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

/// Small files of the services kept in the data folder that only the player's own user may read (mode 0600):
/// the device account and the queue of writes waiting for the server.
///
/// A write replaces the file atomically (a temporary file in the same folder, flushed, renamed over the old
/// one, and the folder flushed), so a crash leaves either the old or the new contents, never a torn file.
class PrivateFile {
  public:
    /// Writes text to path as described above. False when any step failed (the old file is then unchanged);
    /// error receives the reason.
    static bool Write(const std::filesystem::path& path, std::string_view text, std::string* error = nullptr);
    /// The file's contents; nullopt when it does not exist. A file that cannot be read or is larger than
    /// maxBytes gives nullopt with error set.
    static std::optional<std::string> Read(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string* error = nullptr);
    /// True when the file exists and is readable or writable by no one but its owner.
    static bool IsOwnerOnly(const std::filesystem::path& path);
};

} // namespace sdk
