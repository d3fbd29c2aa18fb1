#pragma once
#include <cstddef>

namespace content {

/// Loops over sample buffers written so that the compiler makes vector code of them: fixed-length runs over
/// buffers that do not overlap.
class Samples {
  public:
    /// dst[i] += src[i] × gain for count samples. [dst and src do not overlap]
    static void AddScaled(float* __restrict dst, const float* __restrict src, std::size_t count, float gain) {
        std::size_t i = 0;
        for (; i + RUN <= count; i += RUN)
            for (std::size_t k = 0; k < RUN; ++k) dst[i + k] += src[i + k] * gain;
        for (; i < count; ++i) dst[i] += src[i] * gain;
    }
    /// Sum of the squares of count samples.
    static double SumSquares(const float* __restrict x, std::size_t count) {
        double total = 0.0;
        std::size_t i = 0;
        // Partial sums in float lanes over short runs, gathered in double so long buffers lose no precision.
        for (; i + 256 <= count; i += 256) {
            float lanes[RUN] = {};
            for (std::size_t j = 0; j < 256; j += RUN)
                for (std::size_t k = 0; k < RUN; ++k) lanes[k] += x[i + j + k] * x[i + j + k];
            float run = 0.0f;
            for (std::size_t k = 0; k < RUN; ++k) run += lanes[k];
            total += run;
        }
        for (; i < count; ++i) total += static_cast<double>(x[i]) * x[i];
        return total;
    }

  private:
    static constexpr std::size_t RUN = 8;
};

} // namespace content
