#pragma once
#include <cstddef>
#include <vector>

namespace content {

/// A bus of a music loop: samples of a fixed length that wrap around, so that a note still ringing at the
/// loop's end sounds on at its start, as it does when the loop repeats.
class LoopBuffer {
  public:
    /// A silent loop of length samples. [length > 0]
    explicit LoopBuffer(std::size_t length) : samples_(length, 0.0f) {}

    /// Samples in one pass.
    std::size_t size() const { return samples_.size(); }
    /// The samples of one pass.
    std::vector<float>& samples() { return samples_; }
    const std::vector<float>& samples() const { return samples_; }

    /// Adds src × gain starting at sample start (any value: it is taken modulo the length). When maxLength
    /// is given, only that many samples are added, the last fadeLength of them faded out (a choked cymbal).
    void Add(const std::vector<float>& src, long start, float gain, std::size_t maxLength = 0,
             std::size_t fadeLength = 0);
    /// Back to silence, keeping the length.
    void Clear();

  private:
    std::vector<float> samples_;
};

} // namespace content
