#pragma once
#include <string_view>

namespace content {

/// What code needs an element of a layout to be.
enum class UiNeed {
    /// Any element (an object to show, hide or parent things under).
    Object,
    /// An element drawn with an image (images, icons, bars' fills, cards, panels).
    Image,
    /// A text.
    Text,
    /// A button.
    Button,
    Slider,
    Toggle,
    /// A paged, horizontally scrolled view.
    Pager,
};

/// One element a screen's code binds to: the layout file, the template it is in (empty for the layout's own
/// elements), its name or a path of names ending in it ("Google Card/Title"), and what it must be.
/// Each screen lists its bindings; every list is checked against the layouts at start-up.
struct UiBinding {
    std::string_view layout;
    std::string_view templ;
    std::string_view path;
    UiNeed need = UiNeed::Object;
};

} // namespace content
