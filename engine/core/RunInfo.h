#pragma once
#include <map>
#include <string>
#include <string_view>

namespace engine {

/// Facts about the current run shared between the program and the game: the options it was started with
/// (by name, e.g. "level", "bot", "link") and the values the game reports for the end-of-run summary
/// (e.g. "result", "scrapped"). Plain strings and numbers; cleared with the statics.
class RunInfo {
public:
    /// Sets a launch option.
    static void SetOption(std::string_view name, std::string_view value);
    /// True when the option was given.
    static bool HasOption(std::string_view name);
    /// The option's value, or fallback.
    static std::string Option(std::string_view name, std::string_view fallback = {});

    /// Reports a summary value as text (written as a JSON string).
    static void Report(std::string_view key, std::string_view value);
    /// Reports a summary value as a number.
    static void Report(std::string_view key, double value);
    /// Text values reported so far.
    static const std::map<std::string, std::string, std::less<>>& texts();
    /// Number values reported so far.
    static const std::map<std::string, double, std::less<>>& numbers();
    /// Forgets every option and value.
    static void Clear();
};

} // namespace engine
