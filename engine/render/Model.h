#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathUtil.h"

namespace engine {

class GameObject;
class Material;
class Mesh;

/// A model read from a file: a tree of named nodes, each placed by a local position, rotation and scale and
/// drawing any number of meshes, each with one of the model's material slots.
///
/// Meshes and materials live in the AssetStore that owns the model, so every object made from it shares them.
/// A slot keeps the material's name, by which content may put a material of its own in its place (the robot's
/// skinned surface) when it builds the objects.
class Model {
public:
    /// One mesh drawn by a node.
    struct Draw {
        Mesh* mesh = nullptr;
        int material = 0; ///< index into materials()
    };
    /// One node of the tree.
    struct Node {
        std::string name;
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 scale{1.0f};
        std::vector<Draw> draws;
        std::vector<int> children; ///< indices into nodes(), in order
    };
    /// A material slot: the name the file gives it and the material made from the file.
    struct Slot {
        std::string name;
        Material* material = nullptr;
    };

    explicit Model(std::string name) : name_(std::move(name)) {}

    /// The model's name (its file's name).
    const std::string& name() const { return name_; }

    std::vector<Node>& nodes() { return nodes_; }
    const std::vector<Node>& nodes() const { return nodes_; }
    /// The top nodes, in order.
    std::vector<int>& roots() { return roots_; }
    const std::vector<int>& roots() const { return roots_; }
    std::vector<Slot>& materials() { return materials_; }
    const std::vector<Slot>& materials() const { return materials_; }

    /// The node at a path of names from the top ("Ball/Armature/B_Root"), or null.
    const Node* Find(std::string_view path) const;
    /// The slot named name, or -1.
    int FindMaterial(std::string_view name) const;

    /// The slots' materials, with the one named name replaced by replacement (when the model has it).
    std::vector<Material*> MaterialsWith(std::string_view name, Material* replacement) const;
    /// The slots' materials as made from the file.
    std::vector<Material*> Materials() const;

    /// Builds the top nodes and everything below them as children of parent, in order, with a MeshRenderer per
    /// draw; materials (one per slot, as Materials() gives) choose what each slot draws with. Returns the first
    /// top node's object, or null when the model has none.
    GameObject* Instantiate(GameObject& parent, const std::vector<Material*>& materials) const;
    /// Builds the single top node onto target itself: its draws become target's renderers and its children
    /// target's children; target keeps its own name and placement. A model with more top nodes builds the others
    /// as target's children.
    void InstantiateOnto(GameObject& target, const std::vector<Material*>& materials) const;

private:
    void Build(const Node& node, GameObject& object, const std::vector<Material*>& materials) const;
    // A new object for node under parent, placed as the node is, with everything below it built.
    GameObject& BuildChild(const Node& node, GameObject& parent, const std::vector<Material*>& materials) const;

    std::string name_;
    std::vector<Node> nodes_;
    std::vector<int> roots_;
    std::vector<Slot> materials_;
};

} // namespace engine
