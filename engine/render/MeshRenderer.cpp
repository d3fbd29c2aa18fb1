#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

MeshRenderer::~MeshRenderer() = default;

Material* MeshRenderer::InstanceMaterial() {
    if (instance_ && material_ == instance_.get()) return material_;
    const Material source = material_ ? *material_ : Material("Default");
    // The copy keeps its address when the renderer is given another material and copied again, so callers
    // that kept the earlier copy never hold a dangling pointer.
    if (instance_) *instance_ = source;
    else instance_ = std::make_unique<Material>(source);
    instance_->SetName(source.name() + " (Instance)");
    material_ = instance_.get();
    return material_;
}

} // namespace engine
