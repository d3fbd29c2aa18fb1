#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Model.h"
#include "engine/render/Texture.h"

namespace engine {

/// Owns the meshes, textures and materials that content builds; components hold plain pointers to them.
///
/// Assets live until the store is destroyed (content makes them once at start-up); their addresses never
/// change. Names need not be unique; Find returns the first made.
class AssetStore {
public:
    AssetStore() = default;
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    /// A new empty mesh.
    Mesh& CreateMesh(std::string name);
    /// A new texture filled with one colour.
    Texture& CreateTexture(std::string name, int width, int height, const Vec4& fill = Vec4(1.0f));
    /// A new material.
    Material& CreateMaterial(std::string name, Material::Shader shader = Material::Shader::Lit,
                             Material::Blend blend = Material::Blend::Opaque);
    /// A new material copied from source (named source's name + " (Instance)").
    Material& CloneMaterial(const Material& source);
    /// A new empty model (content fills it from a model file).
    Model& CreateModel(std::string name);

    /// The first asset of that name, or null.
    Mesh* FindMesh(std::string_view name) const;
    Texture* FindTexture(std::string_view name) const;
    Material* FindMaterial(std::string_view name) const;
    Model* FindModel(std::string_view name) const;
    /// The models made so far, in order (for sharing equal meshes and materials between them).
    const Model& model(int index) const { return *models_.at(static_cast<std::size_t>(index)); }

    /// Paints the next texture left to paint (Texture::PaintLater), if any, and says whether it did: a drawing world
    /// calls it once a frame, so that pictures are ready before they are first shown without one frame painting
    /// them all.
    bool PaintOneWaiting();
    /// Paints the textures of other as well, after this store's own, for as long as other lives (a store that loaded
    /// content keeps of its own).
    void PaintAlso(std::weak_ptr<AssetStore> other);

    int meshCount() const { return static_cast<int>(meshes_.size()); }
    int textureCount() const { return static_cast<int>(textures_.size()); }
    int materialCount() const { return static_cast<int>(materials_.size()); }
    int modelCount() const { return static_cast<int>(models_.size()); }

private:
    std::vector<std::unique_ptr<Mesh>> meshes_;
    std::vector<std::unique_ptr<Texture>> textures_;
    std::vector<std::unique_ptr<Material>> materials_;
    std::vector<std::unique_ptr<Model>> models_;
    // Textures before this one have been looked at by PaintOneWaiting.
    std::size_t paintCursor_ = 0;
    std::vector<std::weak_ptr<AssetStore>> paintAlso_;
};

} // namespace engine
