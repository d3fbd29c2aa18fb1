/*
 * Keeps one OpenGL texture per resource id and sends pixels only when they are missing or out of
 * date. Get compares the stored version with the texture's and, on a mismatch, uploads the pixels,
 * mip levels and sampling state again under the same name. UploadMipLevels works on the texture
 * Get has just bound, and calls HalveLevel repeatedly to build the smaller levels on the CPU.
 */
#include "engine/render/gl/GlTextureCache.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "engine/render/Texture.h"

namespace engine {

GlTextureCache::~GlTextureCache() {
    for (auto& [id, e] : entries_) glDeleteTextures(1, &e.name);
    if (white_) glDeleteTextures(1, &white_);
}

std::uint32_t GlTextureCache::Get(const Texture* texture) {
    if (!texture) {
        // The white texel is kept outside entries_, so Release cannot free it and size() does not
        // count it.
        if (!white_) {
            const std::uint8_t px[4] = {255, 255, 255, 255};
            glGenTextures(1, &white_);
            glBindTexture(GL_TEXTURE_2D, white_);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
        return white_;
    }
    // A first request inserts an entry with name 0, which forces the upload even when the
    // texture's version is 0 too.
    Entry& e = entries_[texture->resourceId()];
    if (e.name && e.version == texture->version()) return e.name;
    if (!e.name) glGenTextures(1, &e.name);
    e.version = texture->version();
    glBindTexture(GL_TEXTURE_2D, e.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->pixels().data());
    const bool point = texture->filter() == Texture::Filter::Point;
    // The mipmapped filter set below needs the whole chain of levels, or the texture counts as
    // incomplete; point sampling reads level 0 alone.
    if (!point) UploadMipLevels(*texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = texture->wrap() == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return e.name;
}

// from and to must be different vectors, because to is resized before from is read.
void GlTextureCache::HalveLevel(const std::vector<std::uint8_t>& from, int width, int height,
                                std::vector<std::uint8_t>& to) {
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    to.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u);
    const auto at = [&](int x, int y, int c) {
        return static_cast<int>(from[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4u + c]);
    };
    for (int y = 0; y < h; ++y) {
        // The clamp matters once a side is down to 1: both rows are then row 0, which is averaged
        // with itself.
        const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            for (int c = 0; c < 4; ++c) {
                // Each halving rounds up, so texels 0, 1 over 0, 0 give top 1, bottom 0 and a
                // result of 1, where a single rounded mean would give 0.
                const int top = (at(x0, y0, c) + at(x1, y0, c) + 1) >> 1;
                const int bottom = (at(x0, y1, c) + at(x1, y1, c) + 1) >> 1;
                to[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x) * 4u + c] =
                    static_cast<std::uint8_t>((top + bottom + 1) >> 1);
            }
        }
    }
}

void GlTextureCache::UploadMipLevels(const Texture& texture) {
    // A software renderer makes mip levels with draws of its own, and the first of them compiles shaders for it: a
    // sixth of a second at start-up. Power-of-two levels are made here instead, rounded as it rounds them, so they are
    // the same; other sizes, where renderers differ, are left to the driver.
    int w = texture.width(), h = texture.height();
    const auto powerOfTwo = [](int n) { return (n & (n - 1)) == 0; };
    if (!powerOfTwo(w) || !powerOfTwo(h)) {
        glGenerateMipmap(GL_TEXTURE_2D);
        return;
    }
    const std::vector<std::uint8_t>* from = &texture.pixels();
    // An 8 × 2 texture gets levels 4 × 1, 2 × 1 and 1 × 1. HalveLevel takes the size of the level
    // it reads, so w and h shrink only after it.
    for (int level = 1; w > 1 || h > 1; ++level) {
        HalveLevel(*from, w, h, nextLevel_);
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nextLevel_.data());
        // The level just made becomes the next source, and the older buffer is free to be
        // overwritten.
        level_.swap(nextLevel_);
        from = &level_;
    }
}

void GlTextureCache::Release(std::uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    glDeleteTextures(1, &it->second.name);
    entries_.erase(it);
}

} // namespace engine
