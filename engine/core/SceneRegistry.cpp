/*
 * Stores scene names and builders in an ordered map keyed by build index, where registering an
 * index again replaces its entry.
 */
#include "engine/core/SceneRegistry.h"

namespace engine {

void SceneRegistry::Register(int buildIndex, std::string name, Builder builder) {
    scenes_[buildIndex] = Entry{std::move(name), std::move(builder)};
}

std::string SceneRegistry::Name(int buildIndex) const {
    auto it = scenes_.find(buildIndex);
    return it == scenes_.end() ? std::string() : it->second.name;
}

const SceneRegistry::Builder* SceneRegistry::Find(int buildIndex) const {
    auto it = scenes_.find(buildIndex);
    // Points into the map, so registering this index again changes the builder behind it.
    return it == scenes_.end() ? nullptr : &it->second.builder;
}

} // namespace engine
