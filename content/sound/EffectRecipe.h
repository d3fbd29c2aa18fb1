#pragma once
#include <string>
#include <vector>

#include "content/sound/EffectLayer.h"

namespace content {

/// A short sound effect: layers mixed at their offsets, then filtered and echoed as a whole.
struct EffectRecipe {
    /// The sound's name ("Blaster_Shot", "Death", ...).
    std::string name;
    /// Loudness of the source that plays it. [0, 1]
    float volume = 1.0f;
    /// Seconds of game time during which an enemy sound is not repeated. [>= 0]
    float interval = 0.0f;
    /// The layers, mixed at their offsets. [at least one]
    std::vector<EffectLayer> notes;
    /// Cut-off of a low-pass and a high-pass over the whole sound in Hz (0: none).
    float lowPass = 0.0f;
    float highPass = 0.0f;
    /// Echo delay in seconds (0: none), feedback [0, 1) and number of repeats.
    float echoDelay = 0.0f;
    float echoFeedback = 0.0f;
    int echoRepeats = 0;
    /// The sound's settings as text; two sounds with the same key synthesise to the same clip.
    std::string key;
};

} // namespace content
