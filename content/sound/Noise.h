#pragma once
#include <cstdint>

namespace content {

/// Deterministic white noise (xorshift32): the same seed always gives the same sequence, so every start-up
/// synthesises the same sounds.
class Noise {
  public:
    explicit Noise(std::uint32_t seed = 1) : state_(seed ? seed : 0x9E3779B9u) {}

    /// The next value, uniform in [−1, 1).
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) * (2.0f / 4294967296.0f) - 1.0f;
    }

  private:
    std::uint32_t state_;
};

} // namespace content
