#pragma once
#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace engine {
class AssetStore;
class Material;
class Model;
} // namespace engine

namespace content {

/// A model read from its file and the materials its objects draw with (engine::Model::Instantiate takes both): the
/// file's own, or with one slot drawn with a material of the game's instead (the robot's skinned material on the
/// weapons' chamber housings).
struct ModelLooks {
    /// The model, in the store it was read into (not owned).
    const engine::Model* model = nullptr;
    /// One material per slot of the model.
    std::vector<engine::Material*> materials;

    /// Reads file into assets (ModelLoader::Load) and refuses it unless it has every node path of nodes
    /// (ModelLoader::Require); the slot named slot draws with replacement when the model has it and replacement is
    /// not null.
    static ModelLooks Load(engine::AssetStore& assets, const std::filesystem::path& file,
                           std::initializer_list<std::string_view> nodes = {}, std::string_view slot = {},
                           engine::Material* replacement = nullptr);
};

} // namespace content
