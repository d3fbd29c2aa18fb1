#pragma once
#include <span>
#include <string_view>

namespace content {

/// The element kinds of the layout format and what each needs from the theme.
struct UiKinds {
    /// True for a kind the kit builds.
    static bool Known(std::string_view kind);
    /// Every kind, in the order the documentation lists them.
    static std::span<const std::string_view> All();
    /// The widget style an element of kind takes when it names none; empty for kinds built without one.
    static std::string_view DefaultStyle(std::string_view kind);
    /// The keys a widget style for kind must give.
    static std::span<const std::string_view> StyleKeys(std::string_view kind);
    /// Whether an element of kind is built active when its layout does not say (stars, locks and notices are
    /// shown by the code when they apply).
    static bool ActiveByDefault(std::string_view kind);
};

} // namespace content
