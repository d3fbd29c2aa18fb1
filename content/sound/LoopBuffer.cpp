/*
 * Mixes a sound into a circular buffer, first in straight runs, then sample by sample through its
 * fade, wrapping at the loop's end.
 */
#include "content/sound/LoopBuffer.h"

#include <algorithm>

#include "content/sound/Samples.h"

namespace content {

void LoopBuffer::Add(const std::vector<float>& src, long start, float gain, std::size_t maxLength,
                     std::size_t fadeLength) {
    const long n = static_cast<long>(samples_.size());
    if (n == 0 || src.empty()) return;
    std::size_t count = src.size();
    if (maxLength > 0) count = std::min(count, maxLength);
    // Keeps the unsigned subtraction for fadeFrom from going below zero.
    fadeLength = std::min(fadeLength, count);
    const std::size_t size = samples_.size();
    // The remainder takes the sign of start, hence the added n: -30 in a loop of 100 gives 70.
    std::size_t at = static_cast<std::size_t>(((start % n) + n) % n);
    const std::size_t fadeFrom = count - fadeLength;
    // Straight runs up to the loop's end and on from its start, so the adds stay a plain loop.
    std::size_t done = 0;
    while (done < fadeFrom) {
        const std::size_t run = std::min(fadeFrom - done, size - at);
        Samples::AddScaled(samples_.data() + at, src.data() + done, run, gain);
        done += run;
        at = (at + run) % size;
    }
    // A fadeLength of 4 scales by 1, 3/4, 1/2, 1/4; at 0 the loop is skipped, so nothing divides
    // by zero.
    for (std::size_t i = fadeFrom; i < count; ++i) {
        samples_[at] += src[i] * gain * static_cast<float>(count - i) / static_cast<float>(fadeLength);
        if (++at == size) at = 0;
    }
}

void LoopBuffer::Clear() { std::fill(samples_.begin(), samples_.end(), 0.0f); }

} // namespace content
