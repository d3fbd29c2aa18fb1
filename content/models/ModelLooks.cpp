/*
 * Turns a model file into a drawable pair, the model and its material list, checking the required
 * nodes first so that a refused model throws before materials are picked.
 */
#include "content/models/ModelLooks.h"

#include "content/models/ModelLoader.h"
#include "engine/render/Model.h"

namespace content {

ModelLooks ModelLooks::Load(engine::AssetStore& assets, const std::filesystem::path& file,
                            std::initializer_list<std::string_view> nodes, std::string_view slot,
                            engine::Material* replacement) {
    const engine::Model& model = ModelLoader::Load(assets, file);
    ModelLoader::Require(model, nodes);
    return {&model, model.MaterialsWith(slot, replacement)};
}

} // namespace content
