#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace content {

/// Synthesised samples kept on disk between runs, one file per clip in a folder of the player's data, so a
/// start-up loads what an earlier run made instead of making it again.
///
/// A file is named by its key, which covers everything the samples depend on: the synthesiser's version, the
/// sample rate and the clip's whole recipe. The file repeats the key and carries a checksum of its samples, so
/// a file that is short, foreign, damaged or from another version is never used: Load says there is nothing,
/// and the clip is made again and stored over it. Files are written under a temporary name and renamed into
/// place, so a run stopped halfway or two runs at once never leave half a file under a real name.
class SoundCache {
  public:
    /// The key of a clip's samples. kind tells apart recipes of different sorts with equal text.
    static std::uint64_t Key(std::string_view kind, std::string_view recipe, int sampleRate, int generatorVersion);
    /// The file the samples of key live in, inside folder.
    static std::filesystem::path FileOf(const std::filesystem::path& folder, std::uint64_t key);

    /// The samples stored under key, or nothing when there is no sound file for it or the file is not sound.
    static std::optional<std::vector<float>> Load(const std::filesystem::path& folder, std::uint64_t key);
    /// The number of samples stored under key, read from the file's header alone, or nothing when there is no file
    /// for it or its header and size do not agree. Load may still refuse a file whose samples were damaged.
    static std::optional<std::uint64_t> StoredLength(const std::filesystem::path& folder, std::uint64_t key);
    /// Stores samples under key, making folder when needed; false (with the reason logged) when it cannot.
    static bool Store(const std::filesystem::path& folder, std::uint64_t key, const std::vector<float>& samples);
};

} // namespace content
