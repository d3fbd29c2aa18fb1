#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioMixer;
class Engine;
} // namespace engine

namespace content {

/// Keeps the audio mixers of a world that has no audio module (the module keeps them otherwise), on the object
/// that uses them, so that they live as long as the sources routed to them.
class MixerStore : public engine::Component {
  public:
    /// The world's mixer with this name: the audio module's when there is one (made on first use, with its
    /// master volume exposed as exposedParameter), else one kept by this store.
    engine::AudioMixer& Mixer(const std::string& name, const std::string& exposedParameter);

  private:
    std::vector<std::unique_ptr<engine::AudioMixer>> mixers_;
};

} // namespace content
