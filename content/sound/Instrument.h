#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "content/sound/InstrumentPatch.h"

namespace content {

/// Plays notes of an InstrumentPatch at a sample rate.
///
/// A tune repeats the same notes many times, so each (pitch, length) is rendered once and kept: a loop of a
/// few hundred notes costs the synthesis of its few dozen distinct ones.
class Instrument {
  public:
    Instrument(InstrumentPatch patch, int sampleRate, std::uint32_t seed);

    /// The samples of a note (MIDI number, held for heldSamples), including its release.
    const std::vector<float>& Note(int midi, int heldSamples);

  private:
    std::vector<float> Render(int midi, int heldSamples) const;

    InstrumentPatch patch_;
    int sampleRate_;
    std::uint32_t seed_;
    std::map<std::pair<int, int>, std::vector<float>> notes_;
};

} // namespace content
