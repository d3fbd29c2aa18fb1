#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/ui/Theme.h"
#include "engine/core/MathUtil.h"

namespace content {

/// One element of a layout file, as read and checked: what to build, its name, where and how it looks.
/// Placement is in canvas units of the 1920 × 1080 reference.
struct LayoutElement {
    /// One of the kit's kinds (see UiKinds).
    std::string kind;
    /// The object's name, which code binds to (templates may hold "{key}" placeholders).
    std::string name;
    /// The point of the parent the element hangs from: (0, 0) lower-left to (1, 1) upper-right.
    engine::Vec2 anchor{0.5f};
    /// Separate anchor corners, when the element spans part of its parent (a bar across the top).
    std::optional<engine::Vec2> anchorMin, anchorMax;
    /// The point of the element that "at" places. [0, 1]
    engine::Vec2 pivot{0.5f};
    /// The pivot's offset from the anchor.
    engine::Vec2 at{0.0f};
    /// Width and height (added to the anchors' span when they differ).
    engine::Vec2 size{0.0f};
    /// Covers the parent, less insets (left, bottom, right, top).
    bool stretch = false;
    engine::Vec4 insets{0.0f};
    /// The main colour (fill, accent or box), when given.
    std::optional<ColourRef> colour;
    /// Further colours by key ("textColour", "trackColour", "handleColour", "checkColour", "bodyColour").
    std::map<std::string, ColourRef, std::less<>> colours;
    /// The text (a label, a button's label, a title, a caption), when given.
    std::optional<std::string> text;
    /// A type role of the theme; a size of 0 takes the role's (or the kind's) size.
    std::string textStyle;
    float fontSize = 0.0f;
    std::optional<bool> bold;
    /// Texts break at word gaps to fit their width.
    bool wrap = false;
    /// "upper-left" ... "lower-right"; "middle-center" when not given.
    std::string align = "middle-center";
    /// A button's label box and offset, when they differ from the button's own.
    std::optional<engine::Vec2> textSize, textAt;
    /// A picture of the kit's art (UiArt), for icons and stars.
    std::string icon;
    /// A widget style of the theme; empty takes the kind's default.
    std::string style;
    /// Built active (the kind's default when not given).
    std::optional<bool> active;
    /// Takes the pointer (the kind's default when not given).
    std::optional<bool> raycast;
    /// A button's darker base: on by the style's measure, off with false.
    std::optional<bool> base;
    /// Slider range.
    float min = 0.0f, max = 1.0f;
    /// A lock's padlock size, a toggle's label width.
    float iconSize = 0.0f, labelWidth = 0.0f;
    /// For templates made several times: where the i-th copy sits, or the step between copies of a centred row.
    std::vector<engine::Vec2> places;
    std::optional<engine::Vec2> spacing;
    std::vector<LayoutElement> children;
};

/// A layout file: the elements built in order under the parent the code gives, and named templates the code
/// makes copies of.
struct Layout {
    /// The file's name ("home.json"), which messages give.
    std::string file;
    std::vector<LayoutElement> elements;
    std::map<std::string, LayoutElement, std::less<>> templates;
};

} // namespace content
