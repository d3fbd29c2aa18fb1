#pragma once
#include "engine/core/MathUtil.h"

namespace engine {

/// Where a finger is in its contact with the screen during the current frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen, as seen in the current frame.
struct Touch {
    /// Identifies the finger for as long as it touches.
    int fingerId = -1;
    /// Screen position in pixels, origin at the bottom-left, y up.
    Vec2 position{0.0f};
    /// Movement since the previous frame, in pixels.
    Vec2 deltaPosition{0.0f};
    /// Phase in this frame.
    TouchPhase phase = TouchPhase::Began;
};

} // namespace engine
