/*
 * Builds the table on the first call, in a static that later calls share, and hands out a pointer
 * that stays valid.
 */
#include "content/sound/SineTable.h"

#include <array>
#include <cmath>

namespace content {

const float* SineTable::Data() {
    static const std::array<float, SIZE + 1> table = [] {
        std::array<float, SIZE + 1> t{};
        for (int i = 0; i <= SIZE; ++i)
            t[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(6.283185307179586 * i / SIZE));
        // The computed sine of a full turn is tiny but not exactly 0; the copy makes both ends
        // equal.
        t[SIZE] = t[0];
        return t;
    }();
    return table.data();
}

} // namespace content
