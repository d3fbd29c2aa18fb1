#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

/// A scene object: name, tag, layer, active flag, a transform and components.
///
/// Objects are owned by the world; create them with Engine::CreateObject or Engine::Instantiate and remove
/// them with Engine::Destroy (effective at the end of the frame).
class GameObject {
public:
    GameObject(Engine& world, std::string name, std::uint64_t id);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// Physics layer, 0 to 31.
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    /// Unique for the life of the world; never reused.
    std::uint64_t instanceId() const { return id_; }

    /// The object's own active flag.
    bool activeSelf() const { return activeSelf_; }
    /// Active and every parent active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates; runs the enable or disable steps of the components below that change.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return *world_; }

    /// Adds a component. On a live object its creation and enable steps run before this returns; inside a
    /// template or scene build they run when the build ends.
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    /// The first component of type T (or derived), or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    /// Every component of type T on this object, appended to out.
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    }
    /// The first component of type T on this object or below it (depth first).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    /// Every component of type T on this object and below it.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents<T>(out);
        for (Transform* child : transform_.children())
            child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    /// The first component of type T on this object or above it.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    /// All components in the order they were added.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Sends a named event to every live component of the object until one handles it.
    bool SendNamedEvent(std::string_view name);

    /// True once Destroy was called on this object or a parent.
    bool isDestroyed() const { return destroyRequested_; }
    /// True once the object has been torn down (it is freed at the end of the frame).
    bool destroyed() const { return freed_; }
    /// True when the object (its root) survives scene loads.
    bool survivesSceneLoad() const;

private:
    friend class Engine;
    friend class Transform;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy();

    Engine* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    std::uint64_t id_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool dontDestroyOnLoad_ = false;
    bool pendingCreate_ = false;
    bool freed_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

} // namespace engine
