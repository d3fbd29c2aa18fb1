/*
 * Checks that the buffer matches the given dimensions, encodes it into a sibling temporary file,
 * then renames that over the target; failures after the check also try to remove the temporary
 * file.
 */
#include "engine/render/PngWriter.h"

#include <system_error>

#include <stb_image_write.h>

#include "engine/core/Log.h"

namespace engine {

bool PngWriter::Write(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
        LogError("Screenshot has no pixels: " + path.string());
        return false;
    }
    std::error_code ec;
    // The error is not checked here, since a missing folder makes the write below fail.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temp = path;
    temp += ".tmp";
    if (!stbi_write_png(temp.c_str(), width, height, 4, rgba.data(), width * 4)) {
        std::filesystem::remove(temp, ec);
        LogError("Could not write screenshot: " + path.string());
        return false;
    }
    // Staying in the same folder lets the rename replace the target without copying data.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        LogError("Could not write screenshot: " + path.string());
        return false;
    }
    return true;
}

} // namespace engine
