#pragma once
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {
class AssetStore;
class Model;
} // namespace engine

namespace content {

/// Reads glTF 2.0 models (.gltf text with its buffers embedded or in plain files beside it) into an asset
/// store: one engine::Model per file, made once per store; its meshes and materials are shared by every object
/// built from it, and meshes or materials equal to those of a model read before are shared with it too.
///
/// Model files are data a designer edits, so nothing in them is trusted: the file is refused, with a
/// std::runtime_error whose message names the file and what is wrong, when it is missing, too large, not
/// glTF, or when an index, count, offset or number in it is out of range; a buffer may only name a file in the
/// model's own folder. What the game reads: the default scene's node tree (names, translation, rotation,
/// scale), triangle meshes (POSITION, NORMAL, TEXCOORD_0, COLOR_0 and indices), and per material its name,
/// base colour, emissive colour, alpha mode, double-sidedness, KHR_materials_unlit, and under extras
/// "blend": "additive" and "renderQueue". Images and textures are not read.
class ModelLoader {
  public:
    /// Largest model file (and largest buffer file) read. [bytes]
    static constexpr std::size_t MAX_FILE_BYTES = 32u << 20;
    /// Most nodes, meshes, materials, accessors or buffer views in one file.
    static constexpr std::size_t MAX_ITEMS = 4096;
    /// Most vertices of one mesh, and most indices (three per triangle).
    static constexpr std::size_t MAX_VERTICES = 1u << 20;
    static constexpr std::size_t MAX_INDICES = 3u << 20;
    /// Deepest node tree.
    static constexpr int MAX_DEPTH = 64;

    /// The model of file in assets, read and checked on its first use in that store.
    static const engine::Model& Load(engine::AssetStore& assets, const std::filesystem::path& file);
    /// Reads a model from text; name is its name in the store and in messages, folder where its buffer files are.
    static const engine::Model& FromText(engine::AssetStore& assets, std::string_view text, const std::string& name,
                                         const std::filesystem::path& folder);
    /// Refuses the model unless every node path ("Ball/Armature/B_Root") exists in it: throws
    /// std::runtime_error "<file>: node \"<path>\" is missing" naming the first one that does not.
    static void Require(const engine::Model& model, std::initializer_list<std::string_view> paths);
    /// Refuses the model unless it has a material named name.
    static void RequireMaterial(const engine::Model& model, std::string_view name);
};

} // namespace content
