#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

/// Whole-file reads with an upper bound on the size, for every file the game reads in one piece: the data tables,
/// the save, the settings, the services' own files and the sound cache. A file past the bound is refused before
/// it is read when its size is known, and as soon as the bound is passed otherwise, so a huge or growing file
/// never fills the memory. Nothing is thrown; the caller decides what a failed read means.
class WholeFile {
  public:
    /// How a read ended.
    enum class Status {
        /// The whole file is in bytes.
        Read,
        /// There is no file at the path.
        Missing,
        /// The file exists but could not be opened (rights, a refused link, ...).
        CannotOpen,
        /// Opening worked, reading failed (a folder, an I/O error).
        CannotRead,
        /// The file holds more than the bound.
        TooLarge,
    };
    /// Whether a symbolic link at the path itself is followed (links further up the path always are).
    enum class Links { Follow, Refuse };

    /// What a read found.
    struct Result {
        Status status = Status::Read;
        /// The file's contents when status is Read; empty otherwise.
        std::string bytes;
        /// The errno of a failed open or read; 0 otherwise.
        int error = 0;
        /// "Cannot open <path>: <cause>", "Cannot read <path>: <cause>" or "<path> is larger than <bound> bytes";
        /// empty when read.
        std::string message;

        bool ok() const { return status == Status::Read; }
    };

    /// Reads the whole file at path if it holds at most maxBytes bytes.
    static Result Read(const std::filesystem::path& path, std::size_t maxBytes, Links links = Links::Follow);
};

} // namespace engine
