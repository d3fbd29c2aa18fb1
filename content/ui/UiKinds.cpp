/*
 * Answers from constant tables what an element kind implies: whether it exists, its default widget
 * style, the keys that style must give and whether it starts active. The kinds listed here are the
 * ones UiKit::Builder::Element has a branch for, so a new kind needs an entry in both places. The
 * returned spans and views point at constants and stay valid for the whole run.
 */
#include "content/ui/UiKinds.h"

#include <array>

namespace content {
namespace {

using Keys = std::span<const std::string_view>;

constexpr std::array<std::string_view, 18> KINDS = {"rect",     "image",  "icon",   "text", "button", "bar",
                                                    "slider",   "toggle", "pager",  "page", "card",   "shade",
                                                    "backdrop", "box",    "header", "lock", "star",   "notice"};

// The builder also reads depth and baseShade, but just for a button with a base, so they are not
// listed; labelMax and the tints have fallbacks.
constexpr std::array<std::string_view, 2> BUTTON_KEYS = {"labelShare", "labelColour"};
constexpr std::array<std::string_view, 4> CARD_KEYS = {"shadowColour", "shadowOffset", "stripeHeight", "bodyColour"};
constexpr std::array<std::string_view, 14> HEADER_KEYS = {
    "height",    "barColour", "accentHeight", "titleSize",  "titleColour", "titleBox",     "titleAt",
    "backLabel", "backSize",  "backAt",       "backBaseAt", "backColour",  "backFontSize", "backStyle"};
constexpr std::array<std::string_view, 1> SHADE_KEYS = {"fillColour"};
constexpr std::array<std::string_view, 8> LOCK_KEYS = {"fillColour",    "iconColour", "lift",         "captionShare",
                                                       "captionHeight", "captionMin", "captionWidth", "captionDrop"};
constexpr std::array<std::string_view, 3> NOTICE_KEYS = {"textColour", "textShare", "textMax"};
constexpr std::array<std::string_view, 3> BOX_KEYS = {"edgeColour", "edgeWidth", "fillColour"};
constexpr std::array<std::string_view, 3> SLIDER_KEYS = {"trackShare", "handleShare", "keyStep"};
constexpr std::array<std::string_view, 7> TOGGLE_KEYS = {"box",       "gap",         "rowPad",    "checkShare",
                                                         "labelSize", "labelColour", "labelWidth"};

} // namespace

bool UiKinds::Known(std::string_view kind) {
    for (std::string_view k : KINDS)
        if (k == kind) return true;
    return false;
}

std::span<const std::string_view> UiKinds::All() { return KINDS; }

// A button is the one kind whose default style has a different name; the kinds in the loop use
// their own, and the rest, such as "bar", get an empty view.
std::string_view UiKinds::DefaultStyle(std::string_view kind) {
    if (kind == "button") return "menu-button";
    for (std::string_view k : {"card", "header", "shade", "lock", "notice", "box", "slider", "toggle"})
        if (k == kind) return k;
    return {};
}

// Kinds without required keys get an empty span; a bar's startFill, for one, is optional.
std::span<const std::string_view> UiKinds::StyleKeys(std::string_view kind) {
    if (kind == "button") return BUTTON_KEYS;
    if (kind == "card") return CARD_KEYS;
    if (kind == "header") return HEADER_KEYS;
    if (kind == "shade") return SHADE_KEYS;
    if (kind == "lock") return LOCK_KEYS;
    if (kind == "notice") return NOTICE_KEYS;
    if (kind == "box") return BOX_KEYS;
    if (kind == "slider") return SLIDER_KEYS;
    if (kind == "toggle") return TOGGLE_KEYS;
    return {};
}

bool UiKinds::ActiveByDefault(std::string_view kind) { return kind != "star" && kind != "lock" && kind != "notice"; }

} // namespace content
