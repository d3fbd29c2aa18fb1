#pragma once
#include <cmath>

namespace content {

/// A fast sine for oscillators: a table read with linear interpolation (error below −90 dB).
class SineTable {
  public:
    /// Entries per cycle; the table holds one more, equal to the first, so reads never wrap.
    static constexpr int SIZE = 4096;

    /// The table: sin(2π · i / SIZE) for i in [0, SIZE].
    static const float* Data();
    /// sin(2π · phase) read from table, phase in cycles within [0, 1).
    static float Read(const float* table, double phase) {
        const double x = phase * SIZE;
        int i = static_cast<int>(x);
        // Rounding can land a phase just below 1 on the table's end.
        if (i >= SIZE) i = SIZE - 1;
        const float frac = static_cast<float>(x - i);
        const float a = table[i];
        return a + (table[i + 1] - a) * frac;
    }
    /// sin(2π · phase), phase in cycles (any value; only the fraction counts).
    static float At(double phase) { return Read(Data(), phase - std::floor(phase)); }
};

} // namespace content
