#pragma once
#include <cstdint>

namespace engine {

/// Keyboard keys the game and its menus read. The platform layer maps its own key codes onto these; the
/// Android back key arrives as Escape.
// clang-format off
enum class KeyCode : std::uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Space, LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Escape, Enter, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    Minus, Equals, Comma, Period, Slash,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count ///< Number of key codes; not a key.
};
// clang-format on

/// Number of key codes, for tables indexed by KeyCode.
inline constexpr int KEY_CODE_COUNT = static_cast<int>(KeyCode::Count);

} // namespace engine
