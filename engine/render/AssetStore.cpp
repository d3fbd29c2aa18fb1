/*
 * Builds assets into one list per type, finds them again by name, and spreads deferred texture
 * painting over many calls. The lists hold owning pointers, so a growing vector moves only those
 * pointers and references handed out earlier stay valid. Painting goes through this store's
 * textures first, then recurses into linked stores, which are held weakly and dropped once gone.
 */
#include "engine/render/AssetStore.h"

#include <cstddef>

namespace engine {

namespace {
template <class T>
T* FindByName(const std::vector<std::unique_ptr<T>>& list, std::string_view name) {
    for (const auto& a : list)
        if (a->name() == name) return a.get();
    return nullptr;
}
} // namespace

Mesh& AssetStore::CreateMesh(std::string name) {
    meshes_.push_back(std::make_unique<Mesh>(std::move(name)));
    return *meshes_.back();
}

Texture& AssetStore::CreateTexture(std::string name, int width, int height, const Vec4& fill) {
    textures_.push_back(std::make_unique<Texture>(width, height, fill, std::move(name)));
    return *textures_.back();
}

bool AssetStore::PaintOneWaiting() {
    // The cursor persists between calls and never goes back. With textures plain, waiting,
    // waiting, the first call paints index 1 and leaves the cursor at 2, and the second paints
    // index 2.
    while (paintCursor_ < textures_.size()) {
        const Texture& texture = *textures_[paintCursor_++];
        if (texture.waitsToBePainted()) {
            (void)texture.pixels();
            return true;
        }
    }
    for (std::size_t i = 0; i < paintAlso_.size();) {
        // The lock keeps the other store alive while its textures are painted.
        const std::shared_ptr<AssetStore> other = paintAlso_[i].lock();
        if (!other) {
            // No increment here: erasing slides the next entry into position i.
            paintAlso_.erase(paintAlso_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Stopping at the first success keeps the limit of one texture per call across all linked
        // stores.
        if (other->PaintOneWaiting()) return true;
        ++i;
    }
    return false;
}

void AssetStore::PaintAlso(std::weak_ptr<AssetStore> other) {
    // Stores gone are let go here too, for a world that never draws (and so never paints).
    std::erase_if(paintAlso_, [](const std::weak_ptr<AssetStore>& s) { return s.expired(); });
    paintAlso_.push_back(std::move(other));
}

Material& AssetStore::CreateMaterial(std::string name, Material::Shader shader, Material::Blend blend) {
    materials_.push_back(std::make_unique<Material>(std::move(name), shader, blend));
    return *materials_.back();
}

Material& AssetStore::CloneMaterial(const Material& source) {
    auto copy = std::make_unique<Material>(source);
    // Cloning "Red" twice gives two materials named "Red (Instance)", and FindMaterial reaches
    // only the first, so keep the returned reference.
    copy->SetName(source.name() + " (Instance)");
    materials_.push_back(std::move(copy));
    return *materials_.back();
}

Model& AssetStore::CreateModel(std::string name) {
    models_.push_back(std::make_unique<Model>(std::move(name)));
    return *models_.back();
}

Mesh* AssetStore::FindMesh(std::string_view name) const { return FindByName(meshes_, name); }
Texture* AssetStore::FindTexture(std::string_view name) const { return FindByName(textures_, name); }
Material* AssetStore::FindMaterial(std::string_view name) const { return FindByName(materials_, name); }
Model* AssetStore::FindModel(std::string_view name) const { return FindByName(models_, name); }

} // namespace engine
