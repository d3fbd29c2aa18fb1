#pragma once
#include <vector>

namespace content {

/// Effects for music loops. Each treats the buffer as a circle: filters and echoes are run round once to
/// settle, then again to write, so the end of the loop flows into its start without a seam.
class LoopEffects {
  public:
    /// The repeats of a feedback echo (the dry signal is not included): delay in samples, feedback [0, 0.9],
    /// repeats low-passed at dampingHz.
    static std::vector<float> Echo(const std::vector<float>& loop, int delaySamples, float feedback, float dampingHz,
                                   int sampleRate);
    /// A resonant low-pass whose cutoff moves from fromHz to toHz and back cycles times per loop (closed at
    /// the loop's start), in place. [cycles >= 1]
    static void Sweep(std::vector<float>& loop, float fromHz, float toHz, int cycles, float resonance, int sampleRate);
    /// The gains of a ducking that follows triggers (sample positions) round a loop of length samples: down
    /// by depth [0, 0.9] at each trigger, back to 1 over recoverySamples.
    static std::vector<float> Ducking(std::size_t length, const std::vector<long>& triggers, float depth,
                                      int recoverySamples);
};

} // namespace content
