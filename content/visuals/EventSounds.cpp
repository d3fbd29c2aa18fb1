/*
 * Finds an event sound's shared source by object name on each call, and returns null if the group
 * or the child with that name is missing.
 */
#include "content/visuals/EventSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace content {

engine::AudioSource* EventSound(const engine::Engine& world, std::string_view sound) {
    engine::GameObject* group = world.Find(EVENT_SOUNDS);
    if (!group) return nullptr;
    engine::Transform* source = group->transform().Find(sound);
    return source ? source->gameObject().GetComponent<engine::AudioSource>() : nullptr;
}

} // namespace content
