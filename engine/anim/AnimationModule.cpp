#include "engine/anim/AnimationModule.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Guard.h"

namespace engine {

AnimationModule::AnimationModule(int capacity) { animators_.reserve(static_cast<std::size_t>(std::max(capacity, 1))); }

AnimationModule::~AnimationModule() {
    for (Animator* a : animators_)
        if (a) a->module_ = nullptr;
}

void AnimationModule::Add(Animator& animator) {
    if (animator.module_ == this) return;
    if (animator.module_) animator.module_->Remove(animator);
    animator.module_ = this;
    animators_.push_back(&animator);
}

void AnimationModule::Remove(Animator& animator) {
    if (animator.module_ != this) return;
    animator.module_ = nullptr;
    auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end()) return;
    if (updating_) {
        // Keep indices stable while the update walks the list; the hole is closed afterwards.
        *it = nullptr;
        holes_ = true;
    } else {
        animators_.erase(it);
    }
}

int AnimationModule::count() const {
    return static_cast<int>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimationModule::AfterRoutines(Engine& world, float dt) {
    (void)world;
    if (!(dt > 0.0f)) return;
    updating_ = true;
    // Animators enabled by an event handler during the walk are appended and updated in this frame too.
    for (std::size_t i = 0; i < animators_.size(); ++i)
        if (Animator* a = animators_[i]) Guarded([&] { a->Update(dt); });
    updating_ = false;
    if (holes_) {
        animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
        holes_ = false;
    }
}

} // namespace engine
