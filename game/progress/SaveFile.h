#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

/// File operations for the local save: whole-file reads, atomic replacement, and keeping a bad file aside.
/// Every operation throws std::runtime_error (or std::filesystem::filesystem_error) with a message that names
/// the file and the cause.
class SaveFile {
public:
    /// Largest file Read accepts; a save record is a few kilobytes. [bytes]
    static constexpr std::uintmax_t MAX_FILE_BYTES = 16u << 20;

    /// The whole contents of the file at path.
    static std::vector<std::uint8_t> Read(const std::filesystem::path& path);
    /// Replaces the file at path with bytes so that a reader sees either the old or the new contents, never a
    /// mix: the bytes go to a temporary file in the same folder, are flushed to disk, and the temporary file
    /// is renamed over path. A missing folder is created. On failure the old file is left as it was.
    static void WriteAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    /// Renames the file at path to "<path>.corrupt-<UTC time as YYYYMMDD-HHMMSS>" (with "-2", "-3"... when
    /// that name is taken) and returns the new path.
    static std::filesystem::path KeepAside(const std::filesystem::path& path);
    /// Copies the file at path to "<path>.<tag>-<UTC time>" (numbered like KeepAside when taken), written as
    /// WriteAtomically writes, and returns the copy's path. The file itself is left as it is.
    static std::filesystem::path KeepCopy(const std::filesystem::path& path, const std::string& tag);
    /// The current UTC time as "YYYYMMDD-HHMMSS", the stamp of kept-aside files.
    static std::string UtcStamp();
};
