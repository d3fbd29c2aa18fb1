/*
 * Passes snapshots between two threads through three buffers: writer and reader each own one and
 * trade it for the middle one by atomic exchange, so neither touches a buffer the other is using.
 * Render merges a fresh snapshot into its playing list, or carries on with the list it has, then
 * mixes and clamps.
 */
#include "engine/audio/AudioRenderer.h"

#include <cstring>

#include "engine/audio/VoiceMixer.h"

namespace engine {

namespace {
constexpr std::uint8_t FRESH_BIT = 0x4;
constexpr std::uint8_t INDEX_MASK = 0x3;
} // namespace

AudioRenderer::AudioRenderer() = default;

void AudioRenderer::SetOutputFormat(int sampleRate, int channels) {
    sampleRate_ = sampleRate > 0 ? sampleRate : 48000;
    channels_ = channels == 1 ? 1 : 2;
}

void AudioRenderer::EndPublish() {
    // The release half makes the filled voices visible before their index. The buffer taken back
    // may hold a snapshot the reader never saw; it is simply overwritten.
    const std::uint8_t previous =
        middle_.exchange(static_cast<std::uint8_t>(writeIndex_ | FRESH_BIT), std::memory_order_acq_rel);
    writeIndex_ = previous & INDEX_MASK;
}

void AudioRenderer::Adopt(const Snapshot& s) {
    int n = 0;
    for (int i = 0; i < s.count && i < MAX_VOICES; ++i) {
        AudioVoice next = s.voices[static_cast<std::size_t>(i)];
        for (int k = 0; k < playingCount_; ++k) {
            const AudioVoice& known = playing_[static_cast<std::size_t>(k)];
            if (known.id == next.id) {
                // The audio thread's own position is the truth for a voice it already plays.
                next.position = known.position;
                next.finished = known.finished;
                break;
            }
        }
        // Collected in scratch_ because the search above still needs the old playing_ list.
        scratch_[static_cast<std::size_t>(n++)] = next;
    }
    playing_ = scratch_;
    playingCount_ = n;
}

void AudioRenderer::Render(float* out, int frames) {
    if (middle_.load(std::memory_order_acquire) & FRESH_BIT) {
        // Storing the index without FRESH_BIT marks the middle buffer as seen.
        const std::uint8_t previous =
            middle_.exchange(static_cast<std::uint8_t>(readIndex_), std::memory_order_acq_rel);
        readIndex_ = previous & INDEX_MASK;
        Adopt(buffers_[static_cast<std::size_t>(readIndex_)]);
    }
    std::memset(out, 0, sizeof(float) * static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels_));
    VoiceMixer::Mix(out, frames, channels_, playing_.data(), playingCount_);
    VoiceMixer::Clamp(out, frames * channels_);
}

} // namespace engine
