#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

/// Whole-file replacement and keeping a file aside, for the files a player would lose progress or choices
/// with (the save, the settings). Both throw std::runtime_error (or std::filesystem::filesystem_error) with a
/// message that names the file and the cause.
class AtomicFile {
  public:
    /// Replaces the file at path with bytes so that a reader sees either the old or the new contents, never a
    /// mix, also after a power cut: the bytes go to "<path>.tmp" in the same folder, are flushed to disk, the
    /// temporary file is renamed over path and the folder is flushed. A missing folder is created. The file is
    /// readable and writable by its owner only (0600), and a link planted at the temporary name is never
    /// written through. On failure the old file is left as it was.
    static void Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    /// Renames the file at path to "<path>.<tag>-<UTC time as YYYYMMDD-HHMMSS>" (with "-2", "-3"... when that
    /// name is taken) and returns the new path.
    static std::filesystem::path KeepAside(const std::filesystem::path& path, const std::string& tag);
    /// The current UTC time as "YYYYMMDD-HHMMSS", the stamp of kept-aside files.
    static std::string UtcStamp();
    /// "<base>", or "<base>-2", "<base>-3"... : the first of these names that no file has.
    static std::filesystem::path FreeName(const std::string& base);
};

} // namespace engine
