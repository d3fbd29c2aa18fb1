/*
 * Keeps samples given at construction, or runs a maker for them on first demand. For a deferred
 * clip, Prepare runs the maker under a once flag, stores the result and then sets done, which
 * prepared, madeElsewhere and Hurry test without waiting. A length given ahead lets frames answer
 * without reaching Prepare.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace engine {

struct AudioClip::Deferred {
    Maker make;
    std::function<void()> hurry;
    std::once_flag once;
    std::atomic<bool> done{false};
};

namespace {

// A stereo clip with an odd sample count would read past its end on the last frame.
void EvenOut(std::vector<float>& samples, int channels) {
    if (samples.size() % static_cast<std::size_t>(channels) != 0) samples.pop_back();
}

} // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels == 2 ? 2 : 1),
      sampleRate_(sampleRate > 0 ? sampleRate : 44100) {
    // Uses channels_, already forced to 1 or 2, so the modulo never divides by zero.
    EvenOut(samples_, channels_);
}

AudioClip::AudioClip(std::string name, Maker make, int channels, int sampleRate, int knownFrames)
    : name_(std::move(name)), channels_(channels == 2 ? 2 : 1), sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      knownFrames_(knownFrames >= 0 ? knownFrames : -1), deferred_(std::make_unique<Deferred>()) {
    deferred_->make = std::move(make);
}

// Defaulted here because unique_ptr needs the complete Deferred type to delete it.
AudioClip::~AudioClip() = default;
AudioClip::AudioClip(AudioClip&&) noexcept = default;
AudioClip& AudioClip::operator=(AudioClip&&) noexcept = default;

void AudioClip::Prepare() const {
    if (!deferred_ || deferred_->done.load(std::memory_order_acquire)) return;
    // Threads arriving together block here until the maker returns. If it throws, the flag stays
    // unset and the next call tries again.
    std::call_once(deferred_->once, [this] {
        std::vector<float> made = deferred_->make ? deferred_->make() : std::vector<float>();
        EvenOut(made, channels_);
        // The length was promised ahead: starts and ends already counted on it.
        if (knownFrames_ >= 0)
            made.resize(static_cast<std::size_t>(knownFrames_) * static_cast<std::size_t>(channels_));
        samples_ = std::move(made);
        deferred_->make = nullptr;
        // The release store comes after samples_ is filled, so a thread that sees done through an
        // acquire load also sees the samples.
        deferred_->done.store(true, std::memory_order_release);
    });
}

bool AudioClip::prepared() const { return !deferred_ || deferred_->done.load(std::memory_order_acquire); }

void AudioClip::MakeElsewhere(std::function<void()> hurry) const {
    if (deferred_) deferred_->hurry = std::move(hurry);
}

bool AudioClip::madeElsewhere() const { return deferred_ && deferred_->hurry && !prepared(); }

void AudioClip::Hurry() const {
    if (deferred_ && deferred_->hurry && !prepared()) deferred_->hurry();
}

const std::vector<float>& AudioClip::samples() const {
    Prepare();
    return samples_;
}

int AudioClip::frames() const {
    if (knownFrames_ >= 0) return knownFrames_;
    Prepare();
    // Counts frames, not values: 9 stereo samples are trimmed to 8, giving 4.
    return channels_ > 0 ? static_cast<int>(samples_.size()) / channels_ : 0;
}

} // namespace engine
