#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

/// Writes RGBA8 images as PNG files (screenshots).
class PngWriter {
public:
    /// Writes width × height pixels, rows from the top, to path (through a temporary file, so an existing
    /// file is only replaced by a complete one). Creates the folder. False, with a logged error, on failure.
    static bool Write(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgba);
};

} // namespace engine
