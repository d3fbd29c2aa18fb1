#pragma once
#include <string>

namespace engine {

/// A moment of a clip that calls a named handler on the animated object's components (GameObject::SendNamedEvent).
struct AnimationEvent {
    /// Seconds from the start of the clip. [0, clip length]
    float time = 0.0f;
    /// Handler name passed to Component::OnNamedEvent ("DealMeleeDamage").
    std::string functionName;
};

} // namespace engine
