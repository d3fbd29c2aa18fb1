#pragma once

namespace content {

/// Soft saturation used for drive, punch and limiting.
class Shaper {
  public:
    /// A smooth tanh-like curve: odd, slope 1 at 0, limited to ±1.
    static float SoftClip(float x) {
        if (x > 3.0f) return 1.0f;
        if (x < -3.0f) return -1.0f;
        const float x2 = x * x;
        return x * (27.0f + x2) / (27.0f + 9.0f * x2);
    }
    /// Drives x into SoftClip: amount 0 leaves it clean, 1 saturates hard; the level of small signals is kept.
    /// [amount >= 0]
    static float Drive(float x, float amount) {
        if (amount <= 0.0f) return x;
        const float g = 1.0f + 4.0f * amount;
        return SoftClip(x * g) / g * (1.0f + amount);
    }
};

} // namespace content
