/*
 * Draws ints and floats from one shared generator, so every draw shifts the results that follow.
 */
#include "engine/core/Random.h"

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without drawing, leaving the sequence where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(gen_);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    const double u = static_cast<double>(gen_() >> 11) * (1.0 / 9007199254740991.0); // [0, 1]
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * u);
}

} // namespace engine
