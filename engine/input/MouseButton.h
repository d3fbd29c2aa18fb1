#pragma once

namespace engine {

/// Mouse buttons by index, as menus query them (0 left, 1 right, 2 middle).
enum class MouseButton { Left, Right, Middle, Count };

inline constexpr int MOUSE_BUTTON_COUNT = static_cast<int>(MouseButton::Count);

} // namespace engine
