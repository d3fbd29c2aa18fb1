/*
 * Holds compile-time strings that callers pass to Analytics as event names and as parameter names.
 * Each view refers to a string literal, which lives for the whole program, so a copy of the view
 * stays valid. The members are static constexpr and so implicitly inline, which lets many sources
 * include this header without duplicate definitions.
 */
#pragma once
#include <string_view>

namespace sdk {

/// Standard names of the analytics SDK's predefined events and parameters. Reports built on these names are
/// recognised by the analytics console; the game's own events use names of its own.
struct AnalyticsNames {
    // ---- events ----
    static constexpr std::string_view EVENT_SELECT_CONTENT = "select_content";
    static constexpr std::string_view EVENT_EARN_VIRTUAL_CURRENCY = "earn_virtual_currency";
    // At 22 characters this is the longest name here, well inside the 40 of
    // Analytics::MAX_NAME_LENGTH.
    static constexpr std::string_view EVENT_SPEND_VIRTUAL_CURRENCY = "spend_virtual_currency";
    static constexpr std::string_view EVENT_LEVEL_UP = "level_up";
    static constexpr std::string_view EVENT_LEVEL_START = "level_start";
    static constexpr std::string_view EVENT_LEVEL_END = "level_end";
    static constexpr std::string_view EVENT_POST_SCORE = "post_score";
    static constexpr std::string_view EVENT_UNLOCK_ACHIEVEMENT = "unlock_achievement";
    static constexpr std::string_view EVENT_LOGIN = "login";
    static constexpr std::string_view EVENT_SHARE = "share";
    static constexpr std::string_view EVENT_APP_OPEN = "app_open";
    static constexpr std::string_view EVENT_TUTORIAL_BEGIN = "tutorial_begin";
    static constexpr std::string_view EVENT_TUTORIAL_COMPLETE = "tutorial_complete";

    // ---- parameters ----
    static constexpr std::string_view PARAMETER_VALUE = "value";
    static constexpr std::string_view PARAMETER_VIRTUAL_CURRENCY_NAME = "virtual_currency_name";
    static constexpr std::string_view PARAMETER_ITEM_NAME = "item_name";
    static constexpr std::string_view PARAMETER_ITEM_ID = "item_id";
    static constexpr std::string_view PARAMETER_CONTENT_TYPE = "content_type";
    static constexpr std::string_view PARAMETER_CHARACTER = "character";
    static constexpr std::string_view PARAMETER_LEVEL = "level";
    static constexpr std::string_view PARAMETER_LEVEL_NAME = "level_name";
    static constexpr std::string_view PARAMETER_SCORE = "score";
    // Analytics::LogEvent bars bool from its integer overload, so a bool given with this name
    // converts to double: true is stored as 1.0. Pass an int to store a 64-bit integer.
    static constexpr std::string_view PARAMETER_SUCCESS = "success";
    static constexpr std::string_view PARAMETER_ACHIEVEMENT_ID = "achievement_id";
    static constexpr std::string_view PARAMETER_METHOD = "method";
};

} // namespace sdk
