/*
 * Adds voices into an output buffer by stepping a fractional read position through each clip and
 * blending the two nearest frames. The position is kept in the voice between calls, so consecutive
 * blocks join without a gap. Mix only sums, so the result can go beyond [-1, 1] until Clamp is run
 * on it.
 */
#include "engine/audio/VoiceMixer.h"

#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

void VoiceMixer::Mix(float* out, int frames, int outChannels, AudioVoice* voices, int voiceCount) {
    if (!out || frames <= 0 || (outChannels != 1 && outChannels != 2)) return;
    for (int vi = 0; vi < voiceCount; ++vi) {
        AudioVoice& v = voices[vi];
        if (v.finished || v.paused || !v.clip) continue;
        const int clipFrames = v.clip->frames();
        const int ch = v.clip->channels();
        // Written as a negation so that a NaN step also ends the voice.
        if (clipFrames <= 0 || !(v.step > 0.0)) {
            v.finished = true;
            continue;
        }
        const float* data = v.clip->samples().data();
        const double length = static_cast<double>(clipFrames);
        double pos = v.position;
        for (int i = 0; i < frames; ++i) {
            if (pos >= length) {
                if (!v.loop) {
                    v.finished = true;
                    break;
                }
                // Keeps the overshoot, so the loop stays in time: position 100.25 in a clip of 100
                // frames goes on at 0.25.
                pos = std::fmod(pos, length);
            }
            const int i0 = static_cast<int>(pos);
            const float frac = static_cast<float>(pos - i0);
            // The sample after the last one is the first again when looping, else the last one held.
            const int i1 = i0 + 1 < clipFrames ? i0 + 1 : (v.loop ? 0 : i0);
            const std::size_t a = static_cast<std::size_t>(i0) * static_cast<std::size_t>(ch);
            const std::size_t b = static_cast<std::size_t>(i1) * static_cast<std::size_t>(ch);
            const float l0 = data[a], l1 = data[b];
            // At position 3.25 this is 75% of frame 3 and 25% of frame 4, times the gain.
            const float left = (l0 + (l1 - l0) * frac) * v.gain;
            float right = left;
            if (ch == 2) {
                const float r0 = data[a + 1], r1 = data[b + 1];
                right = (r0 + (r1 - r0) * frac) * v.gain;
            }
            if (outChannels == 2) {
                out[static_cast<std::size_t>(i) * 2] += left;
                out[static_cast<std::size_t>(i) * 2 + 1] += right;
            } else {
                out[i] += ch == 2 ? (left + right) * 0.5f : left;
            }
            pos += v.step;
        }
        // A voice whose last frame fell on the end of this block is marked now, not at the start
        // of the next call.
        if (!v.finished && pos >= length && !v.loop) v.finished = true;
        v.position = pos;
    }
}

void VoiceMixer::Clamp(float* out, int samples) {
    for (int i = 0; i < samples; ++i) out[i] = out[i] > 1.0f ? 1.0f : (out[i] < -1.0f ? -1.0f : out[i]);
}

} // namespace engine
