#pragma once
#include <cstdint>
#include <random>

namespace engine {

/// Seeded random numbers; the world's generator makes a headless run repeatable for a given seed.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
    /// Starts the sequence again from seed.
    void Seed(std::uint64_t seed) { gen_.seed(seed); }
    /// An int in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// A float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    /// A float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 gen_;
};

} // namespace engine
