#pragma once
#include "engine/core/MathUtil.h"

namespace engine {

/// One pointer (the mouse or a finger) as the interface sees it. Positions are screen pixels with the
/// origin at the lower-left corner, y up.
struct PointerEventData {
    /// Mouse pointers use MOUSE_ID; touches use their finger index from 0.
    static constexpr int MOUSE_ID = -1;

    int pointerId = MOUSE_ID;
    /// Where the pointer is now.
    Vec2 position{0.0f};
    /// Movement since the last event of this pointer.
    Vec2 delta{0.0f};
    /// Where it went down.
    Vec2 pressPosition{0.0f};
    /// True once the pointer moved far enough from the press to count as a drag.
    bool dragging = false;
};

} // namespace engine
