#pragma once
#include <vector>

#include "content/sound/EffectRecipe.h"

namespace content {

/// Synthesises sound effects from their recipes.
class EffectSynth {
  public:
    /// Peak level of every finished effect.
    static constexpr float PEAK = 0.9f;

    /// Mono samples of the effect at sampleRate: layers mixed, filtered and echoed, cleared of offset,
    /// normalised to PEAK, with the silent end trimmed and the last samples faded to zero.
    static std::vector<float> Render(const EffectRecipe& recipe, int sampleRate);
    /// Mono samples of one layer, without its offset.
    static std::vector<float> RenderLayer(const EffectLayer& layer, int sampleRate, unsigned seed);
};

} // namespace content
