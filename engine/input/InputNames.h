#pragma once
#include <string_view>

namespace engine {

/// The named axes the game reads, each in [-1, 1].
enum class NamedAxis { Horizontal, Vertical, LookHorizontal, LookVertical, Count };
/// The named buttons the game reads.
enum class NamedButton { ToggleBallMode, Jump, Count };

inline constexpr int NAMED_AXIS_COUNT = static_cast<int>(NamedAxis::Count);
inline constexpr int NAMED_BUTTON_COUNT = static_cast<int>(NamedButton::Count);

/// Maps the input names used by game code ("Horizontal", "Jump"...) to the tables of the input layer.
class InputNames {
  public:
    /// The axis called name, or Count when there is none.
    static NamedAxis FindAxis(std::string_view name);
    /// The button called name, or Count when there is none.
    static NamedButton FindButton(std::string_view name);
    /// The name of an axis ("Look Horizontal").
    static std::string_view Name(NamedAxis axis);
    /// The name of a button ("Toggle Ball Mode").
    static std::string_view Name(NamedButton button);
};

} // namespace engine
