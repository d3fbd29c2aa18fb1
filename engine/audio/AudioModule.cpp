/*
 * Keeps the list of sounding voices on the game's thread and hands copies of it to a device thread
 * when one runs. Starts, stops and queries from sources work on that list; PollInput moves its
 * positions by real time, and EndOfFrame publishes it with gain and step worked out. Live voices
 * fill the first count_ slots of a fixed array in no lasting order, so they are found by source,
 * not by index. Without a running output the same bookkeeping goes on and only the publishing is
 * left out.
 */
#include "engine/audio/AudioModule.h"

#include <cmath>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

AudioModule::AudioModule() {
    clips_.reserve(64);
    mixers_.reserve(4);
}

AudioModule::~AudioModule() {
    // The device thread reads clips; it must stop before they go.
    if (output_) output_->Stop();
}

void AudioModule::SetOutput(std::unique_ptr<AudioOutput> output) {
    if (output_) output_->Stop();
    // Cleared first so that a null or failed output leaves the module silent: Waits, StartVoice
    // and EndOfFrame all go by this flag.
    outputRunning_ = false;
    output_ = std::move(output);
    if (!output_) return;
    // Voices may have started while silent, when StartVoice skips Prepare, so their samples are
    // made before the device thread can read them.
    for (int i = 0; i < count_; ++i) voices_[static_cast<std::size_t>(i)].v.clip->Prepare();
    outputRunning_ = output_->Start(renderer_);
}

const AudioClip& AudioModule::AddClip(std::unique_ptr<AudioClip> clip) {
    clips_.push_back(std::move(clip));
    return *clips_.back();
}

const AudioClip* AudioModule::FindClip(const std::string& name) const {
    for (const auto& c : clips_)
        if (c->name() == name) return c.get();
    return nullptr;
}

AudioMixer& AudioModule::CreateMixer(std::string name) {
    mixers_.push_back(std::make_unique<AudioMixer>(std::move(name)));
    return *mixers_.back();
}

AudioMixer* AudioModule::FindMixer(const std::string& name) const {
    for (const auto& m : mixers_)
        if (m->name() == name) return m.get();
    return nullptr;
}

void AudioModule::Remove(int index) {
    // The last voice fills the gap: with 5 voices, removing index 2 moves voice 4 into slot 2 and
    // leaves 4. Loops that remove while scanning run backwards, so the moved voice is one they
    // have already visited.
    voices_[static_cast<std::size_t>(index)] = voices_[static_cast<std::size_t>(count_ - 1)];
    voices_[static_cast<std::size_t>(count_ - 1)] = Voice{};
    --count_;
}

bool AudioModule::Waits(const AudioClip& clip) const {
    // Without a running output a known length is enough, since positions can advance and end
    // without samples.
    return !clip.prepared() && (outputRunning_ || !clip.lengthKnown());
}

void AudioModule::StartVoice(AudioSource& source, const AudioClip& clip, bool oneShot, float volumeScale) {
    if (clip.madeElsewhere() && Waits(clip)) {
        // Its samples (or its length) are on their way from another thread: the voice starts as soon as they are
        // there, from its beginning, rather than making them here in the middle of the frame. Heard a moment late,
        // never missed.
        clip.Hurry();
    } else {
        if (clip.frames() <= 0) return;
        // The device thread must find the samples made: a deferred clip is made here, on the game's thread.
        if (outputRunning_) clip.Prepare();
    }
    // Comes after the empty-clip return, so that case leaves the source's current clip playing. It
    // also frees a slot before the limit is checked.
    if (!oneShot) StopVoices(source, true);
    if (count_ == MAX_VOICES) {
        // Full: the oldest one-shot gives way; music and other clip voices are never cut.
        int oldest = -1;
        for (int i = 0; i < count_; ++i) {
            const Voice& v = voices_[static_cast<std::size_t>(i)];
            // Ids only grow, so the smallest is the oldest start; slot order can't tell, because
            // Remove shuffles it. One-shots with ids 7, 3 and 9 in slots 0 to 2 give index 1.
            if (v.oneShot && (oldest < 0 || v.v.id < voices_[static_cast<std::size_t>(oldest)].v.id)) oldest = i;
        }
        if (oldest < 0) return;
        Remove(oldest);
    }
    Voice& v = voices_[static_cast<std::size_t>(count_++)];
    v = Voice{};
    v.v.id = nextVoiceId_++;
    v.v.clip = &clip;
    v.v.loop = !oneShot && source.loop();
    // Kept as a bare pointer that Advance and Publish follow, so the source's voices must be
    // stopped before it is destroyed.
    v.source = &source;
    v.volumeScale = volumeScale;
    v.oneShot = oneShot;
}

void AudioModule::StopVoices(AudioSource& source, bool clipOnly) {
    for (int i = count_ - 1; i >= 0; --i) {
        const Voice& v = voices_[static_cast<std::size_t>(i)];
        if (v.source == &source && (!clipOnly || !v.oneShot)) Remove(i);
    }
}

void AudioModule::SetPaused(AudioSource& source, bool paused) {
    for (int i = 0; i < count_; ++i) {
        Voice& v = voices_[static_cast<std::size_t>(i)];
        if (v.source == &source && !v.oneShot) v.v.paused = paused;
    }
}

bool AudioModule::IsPlaying(const AudioSource& source) const {
    for (int i = 0; i < count_; ++i) {
        const Voice& v = voices_[static_cast<std::size_t>(i)];
        if (v.source == &source && (v.oneShot || !v.v.paused)) return true;
    }
    return false;
}

bool AudioModule::IsPaused(const AudioSource& source) const {
    for (int i = 0; i < count_; ++i) {
        const Voice& v = voices_[static_cast<std::size_t>(i)];
        if (v.source == &source && !v.oneShot) return v.v.paused;
    }
    return false;
}

float AudioModule::ClipTime(const AudioSource& source) const {
    for (int i = 0; i < count_; ++i) {
        const Voice& v = voices_[static_cast<std::size_t>(i)];
        if (v.source == &source && !v.oneShot) return static_cast<float>(v.v.position / v.v.clip->frequency());
    }
    return 0.0f;
}

int AudioModule::OneShotCount(const AudioSource& source) const {
    int n = 0;
    for (int i = 0; i < count_; ++i) {
        const Voice& v = voices_[static_cast<std::size_t>(i)];
        n += v.source == &source && v.oneShot ? 1 : 0;
    }
    return n;
}

void AudioModule::Advance(float seconds) {
    if (!(seconds > 0.0f)) return;
    for (int i = count_ - 1; i >= 0; --i) {
        Voice& v = voices_[static_cast<std::size_t>(i)];
        // Read again on each advance, so a loop change on the source reaches a clip voice already
        // playing.
        if (!v.oneShot) v.v.loop = v.source->loop();
        if (v.v.paused || Waits(*v.v.clip)) continue;
        const double length = static_cast<double>(v.v.clip->frames());
        if (!(length > 0.0)) {
            // Made empty: nothing to play.
            Remove(i);
            continue;
        }
        // Position counts clip frames: 0.5 s of a 44100 Hz clip at pitch 2 moves it 44100 frames.
        v.v.position += static_cast<double>(seconds) * v.v.clip->frequency() * v.source->pitch();
        if (v.v.position < length) continue;
        // fmod keeps the overshoot, even past several lengths: position 100000 in a 44100-frame
        // clip becomes 11800.
        if (v.v.loop)
            v.v.position = std::fmod(v.v.position, length);
        else
            Remove(i);
    }
}

float AudioModule::GainOf(const Voice& voice) const {
    const AudioSource& s = *voice.source;
    if (s.mute()) return 0.0f;
    const AudioMixerGroup* g = s.outputAudioMixerGroup();
    return s.volume() * voice.volumeScale * (g ? g->EffectiveGain() : 1.0f);
}

void AudioModule::Publish() {
    AudioRenderer::Snapshot& snap = renderer_.BeginPublish();
    const double outRate = static_cast<double>(renderer_.sampleRate());
    int published = 0;
    for (int i = 0; i < count_; ++i) {
        const Voice& v = voices_[static_cast<std::size_t>(i)];
        // A voice waiting for its samples reaches the device once they are made, as a new voice from its start.
        if (Waits(*v.v.clip)) continue;
        // Paused voices are sent too, since the renderer stops a voice that is missing from the
        // snapshot.
        AudioVoice out = v.v;
        // A 44100 Hz clip on a 48000 Hz output at pitch 1 steps 0.91875 clip frames per output
        // frame.
        out.step = v.v.clip->frequency() / outRate * v.source->pitch();
        out.gain = GainOf(v);
        snap.voices[static_cast<std::size_t>(published++)] = out;
    }
    snap.count = published;
    renderer_.EndPublish();
}

void AudioModule::PollInput(Engine& world) { Advance(world.unscaledDeltaTime()); }

void AudioModule::EndOfFrame(Engine& world) {
    (void)world;
    if (outputRunning_) Publish();
}

} // namespace engine
