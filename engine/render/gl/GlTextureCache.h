#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture;

/// GPU copies of textures, keyed by resource id and refreshed when a texture's version moves; a null texture
/// reads as plain white. Needs a current OpenGL context.
class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    /// The OpenGL texture name for texture (uploaded or refreshed as needed).
    std::uint32_t Get(const Texture* texture);
    /// Frees the copy of a resource id (nothing when there is none).
    void Release(std::uint64_t id);
    int size() const { return static_cast<int>(entries_.size()); }

    /// The next smaller mip level of width × height RGBA8 texels (each dimension halved, at least 1), each texel the
    /// mean of the 2 × 2 it covers, rounded as OpenGL's software renderers round it: across a row first, then down.
    static void HalveLevel(const std::vector<std::uint8_t>& from, int width, int height, std::vector<std::uint8_t>& to);

private:
    struct Entry {
        std::uint32_t name = 0;
        std::uint64_t version = 0;
    };
    void UploadMipLevels(const Texture& texture);

    std::unordered_map<std::uint64_t, Entry> entries_;
    std::vector<std::uint8_t> level_;
    std::vector<std::uint8_t> nextLevel_;
    std::uint32_t white_ = 0;
};

} // namespace engine
