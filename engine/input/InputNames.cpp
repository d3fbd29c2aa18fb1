/*
 * Converts between input names and enum values through two constant tables, using each
 * enumerator's value as its index.
 */
#include "engine/input/InputNames.h"

namespace engine {
namespace {
// Entries must keep the order of NamedAxis: index 2 is LookHorizontal, so reordering one side
// alone mismatches names silently.
constexpr std::string_view AXIS_NAMES[NAMED_AXIS_COUNT] = {"Horizontal", "Vertical", "Look Horizontal",
                                                           "Look Vertical"};
constexpr std::string_view NAMED_BUTTON_NAMES[NAMED_BUTTON_COUNT] = {"Toggle Ball Mode", "Jump"};
} // namespace

NamedAxis InputNames::FindAxis(std::string_view name) {
    for (int i = 0; i < NAMED_AXIS_COUNT; ++i)
        if (AXIS_NAMES[i] == name) return static_cast<NamedAxis>(i);
    return NamedAxis::Count;
}

NamedButton InputNames::FindButton(std::string_view name) {
    // The match is exact, case included: "jump" falls through to Count.
    for (int i = 0; i < NAMED_BUTTON_COUNT; ++i)
        if (NAMED_BUTTON_NAMES[i] == name) return static_cast<NamedButton>(i);
    return NamedButton::Count;
}

std::string_view InputNames::Name(NamedAxis axis) {
    const int i = static_cast<int>(axis);
    return i >= 0 && i < NAMED_AXIS_COUNT ? AXIS_NAMES[i] : std::string_view{};
}

std::string_view InputNames::Name(NamedButton button) {
    const int i = static_cast<int>(button);
    // Count itself (2) fails this check, giving an empty view rather than a read past the table.
    return i >= 0 && i < NAMED_BUTTON_COUNT ? NAMED_BUTTON_NAMES[i] : std::string_view{};
}

} // namespace engine
