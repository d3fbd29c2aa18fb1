#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/RegisteredComponent.h"

namespace engine {

class Mesh;

/// Draws a mesh with a material at its object's transform while enabled and active.
///
/// Mesh and material are not owned (they live in an AssetStore), except the renderer's own material copy made
/// by InstanceMaterial, which lives as long as the renderer.
class MeshRenderer : public Component, public RegisteredComponent<MeshRenderer> {
public:
    MeshRenderer() = default;
    MeshRenderer(Mesh* mesh, Material* material) : mesh_(mesh), material_(material) {}
    ~MeshRenderer() override;

    Mesh* mesh() const { return mesh_; }
    void SetMesh(Mesh* mesh) { mesh_ = mesh; }
    /// The material drawn with (shared, or the own copy after InstanceMaterial).
    Material* material() const { return material_; }
    /// Draws with another material; an own copy made earlier is kept but no longer used.
    void SetMaterial(Material* material) { material_ = material; }
    /// This renderer's own copy of its material, made on the first call, so property changes affect only it.
    /// After SetMaterial the next call copies the new material into the same copy (same address).
    Material* InstanceMaterial();
    /// Whether it throws a shadow (kept for content; the renderer draws blob shadows as decals).
    bool castShadows() const { return castShadows_; }
    void SetCastShadows(bool v) { castShadows_ = v; }
    /// Colour multiplied into the material's for this renderer only (decal fades, hit tints).
    const Vec4& tint() const { return tint_; }
    void SetTint(const Vec4& t) { tint_ = t; }

    void OnEnable() override { Register(this); }
    void OnDisable() override { Unregister(); }

private:
    Mesh* mesh_ = nullptr;
    Material* material_ = nullptr;
    std::unique_ptr<Material> instance_;
    Vec4 tint_{1.0f};
    bool castShadows_ = true;
};

} // namespace engine
