/*
 * Looks up nodes and material slots by name and turns the node tree into game objects. Both
 * instantiating methods start at the roots; Build() adds a node's renderers and hands each child
 * to BuildChild(), which creates and places an object and calls Build() again. The recursion has
 * no guard of its own, so child indices must be in range and must not form a cycle.
 */
#include "engine/render/Model.h"

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

// Takes one name per level: "Ball/Armature" matches "Ball" among the roots, then "Armature" among
// its children. The first sibling of a name wins, with no return to a later one if the rest fails.
// An empty path gives null. The result points into nodes_, so adding nodes may invalidate it.
const Model::Node* Model::Find(std::string_view path) const {
    const std::vector<int>* level = &roots_;
    const Node* found = nullptr;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        found = nullptr;
        for (int i : *level)
            if (nodes_[static_cast<std::size_t>(i)].name == name) {
                found = &nodes_[static_cast<std::size_t>(i)];
                break;
            }
        if (!found) return nullptr;
        level = &found->children;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return found;
}

int Model::FindMaterial(std::string_view name) const {
    for (std::size_t i = 0; i < materials_.size(); ++i)
        if (materials_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::vector<Material*> Model::Materials() const {
    std::vector<Material*> list;
    list.reserve(materials_.size());
    for (const Slot& s : materials_) list.push_back(s.material);
    return list;
}

std::vector<Material*> Model::MaterialsWith(std::string_view name, Material* replacement) const {
    std::vector<Material*> list = Materials();
    const int slot = FindMaterial(name);
    // An unknown name or a null replacement leaves the list as Materials() gave it.
    if (slot >= 0 && replacement) list[static_cast<std::size_t>(slot)] = replacement;
    return list;
}

void Model::Build(const Node& node, GameObject& object, const std::vector<Material*>& materials) const {
    for (const Draw& d : node.draws) {
        // A slot index outside the list still gets a renderer, with a null material.
        Material* material = d.material >= 0 && static_cast<std::size_t>(d.material) < materials.size()
                                 ? materials[static_cast<std::size_t>(d.material)]
                                 : nullptr;
        object.AddComponent<MeshRenderer>(d.mesh, material);
    }
    for (int c : node.children) BuildChild(nodes_[static_cast<std::size_t>(c)], object, materials);
}

GameObject& Model::BuildChild(const Node& node, GameObject& parent, const std::vector<Material*>& materials) const {
    GameObject& made = parent.engine().CreateObject(node.name, &parent.transform());
    made.transform().SetLocalPosition(node.position);
    made.transform().SetLocalRotation(node.rotation);
    made.transform().SetLocalScale(node.scale);
    Build(node, made, materials);
    return made;
}

GameObject* Model::Instantiate(GameObject& parent, const std::vector<Material*>& materials) const {
    GameObject* first = nullptr;
    for (int r : roots_) {
        const Node& root = nodes_[static_cast<std::size_t>(r)];
        GameObject& made = BuildChild(root, parent, materials);
        if (!first) first = &made;
    }
    return first;
}

void Model::InstantiateOnto(GameObject& target, const std::vector<Material*>& materials) const {
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        const Node& root = nodes_[static_cast<std::size_t>(roots_[i])];
        // Calling Build() directly skips the creation and placement in BuildChild(), so the first
        // root's own name, position, rotation and scale go unused.
        if (i == 0) {
            Build(root, target, materials);
            continue;
        }
        BuildChild(root, target, materials);
    }
}

} // namespace engine
