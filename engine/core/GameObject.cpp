/*
 * Keeps an object's effective active state, tag and components in step with the world that owns
 * it. Activity flows down the transform tree, each object combining its own flag with its parent's
 * result. Changes to tags, components and activity are passed on to the world, which keeps the
 * matching records.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"

namespace engine {

GameObject::GameObject(Engine& world, std::string name, std::uint64_t id)
    : world_(&world), name_(std::move(name)), id_(id), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    world_->IndexTag(*this, old);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy();
}

void GameObject::UpdateActiveInHierarchy() {
    const Transform* p = transform_.parent();
    const bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    // An unchanged result ends the walk here, as nothing below depends on anything else that
    // changed: switching on a child of an inactive parent stays false and touches no component.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Parents first: this object's components, then each child in order.
    for (std::size_t i = 0; i < components_.size(); ++i) world_->RefreshLive(*components_[i]);
    for (std::size_t i = 0; i < transform_.children_.size(); ++i) transform_.children_[i]->owner_->UpdateActiveInHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // Stays valid after the move below, since only the pointer changes hands.
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    world_->RegisterComponent(c);
    // During a build, creation is left for later; otherwise OnCreate runs before the component can
    // go live.
    if (!pendingCreate_) {
        c.created_ = true;
        Guarded([&] { c.OnCreate(); });
        world_->RefreshLive(c);
    }
}

bool GameObject::SendNamedEvent(std::string_view name) {
    bool handled = false;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!c.live_) continue;
        // The call stands left of ||, so later live components still get the event after one has
        // handled it.
        Guarded([&] { handled = c.OnNamedEvent(name) || handled; });
    }
    return handled;
}

bool GameObject::survivesSceneLoad() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    // Only the root's flag counts; one set on a child alone has no effect here.
    return t->gameObject().dontDestroyOnLoad_;
}

} // namespace engine
