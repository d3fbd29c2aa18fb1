/*
 * Uploads texture pixels to OpenGL on demand and hands out the resulting names. Get looks up the
 * resource id, compares versions and uploads again into the same name when they differ, so a name
 * stays valid until Release or destruction. An upload leaves the texture bound to the active unit,
 * while a cache hit binds nothing, so callers have to bind the name themselves.
 */
#include "engine/render/gl/GlTextureCache.h"

#include <epoxy/gl.h>

#include "engine/render/Texture.h"

namespace engine {

GlTextureCache::~GlTextureCache() {
    for (auto& [id, e] : entries_) glDeleteTextures(1, &e.name);
    if (white_) glDeleteTextures(1, &white_);
}

std::uint32_t GlTextureCache::Get(const Texture* texture) {
    if (!texture) {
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
    // A new entry starts with name 0, which means nothing has been uploaded for this id yet.
    Entry& e = entries_[texture->resourceId()];
    if (e.name && e.version == texture->version()) return e.name;
    if (!e.name) glGenTextures(1, &e.name);
    e.version = texture->version();
    glBindTexture(GL_TEXTURE_2D, e.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->pixels().data());
    const bool point = texture->filter() == Texture::Filter::Point;
    if (!point) glGenerateMipmap(GL_TEXTURE_2D);
    // Point textures get no mipmaps, so their filter must not ask for them: the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = texture->wrap() == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return e.name;
}

void GlTextureCache::Release(std::uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    glDeleteTextures(1, &it->second.name);
    entries_.erase(it);
}

} // namespace engine
