#pragma once
#include <vector>

#include "content/sound/Song.h"

namespace content {

class Instrument;
class LoopBuffer;

/// Renders a Song into one pass of a seamless mono loop.
///
/// Each part is played into its own bus with its instrument; drums come from the song's DrumKit. The buses
/// are levelled against each other by their measured loudness (so a mix sounds balanced whatever the
/// instruments), pumped by the kick, swept and echoed, then summed, cleaned of rumble and mastered to the
/// song's loudness under a soft limiter. Notes and effect tails that run past the end come round to the
/// start, so the last sample flows into the first.
class SongRenderer {
  public:
    SongRenderer(const Song& song, int sampleRate);

    /// Samples in one pass of the loop at sampleRate: four beats per bar, each sixteenth a whole number of
    /// samples (the tempo rounded by less than a sample per step), so every bar and every pass of the loop
    /// lasts exactly as long as the others.
    static std::size_t LoopSamples(const Song& song, int sampleRate);
    /// Samples in one pass.
    std::size_t loopSamples() const { return loopSamples_; }
    /// The mastered loop.
    std::vector<float> Render() const;

  private:
    enum class Role { Lead, Bass, Pad, Arp };

    long StepStart(int step) const;
    int ScaleNote(int degree) const;
    std::vector<int> Voicing(int bar) const;
    std::vector<SongStep> Flatten(const Song::Part& part) const;
    std::vector<SongStep> MelodySteps() const;
    char SectionOf(int bar) const;
    int ChordOf(int bar) const;
    int RunStart(int bar) const;
    void Play(Role role, const Song::Part& part, LoopBuffer& bus) const;
    void PlayDrums(LoopBuffer& bus, std::vector<long>& kicks) const;

    const Song& song_;
    int sampleRate_;
    int bars_;
    long stepSamples_;
    double stepSeconds_;
    std::size_t loopSamples_;
};

} // namespace content
