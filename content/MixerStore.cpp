#include "content/MixerStore.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"

namespace content {

engine::AudioMixer& MixerStore::Mixer(const std::string& name, const std::string& exposedParameter) {
    engine::AudioMixer* mixer = nullptr;
    if (engine::AudioModule* module = engine().GetModule<engine::AudioModule>()) {
        // A module outlives the worlds that use it; a later start-up finds the mixer made by an earlier one.
        mixer = module->FindMixer(name);
        if (mixer) return *mixer;
        mixer = &module->CreateMixer(name);
    } else {
        for (const auto& kept : mixers_)
            if (kept->name() == name) return *kept;
        mixers_.push_back(std::make_unique<engine::AudioMixer>(name));
        mixer = mixers_.back().get();
    }
    mixer->ExposeVolume(exposedParameter, mixer->master());
    return *mixer;
}

} // namespace content
