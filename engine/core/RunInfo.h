#pragma once
#include <map>
#include <string>
#include <string_view>

namespace engine {

/// Facts about the current run shared between the program and the game: the options it was started with
/// (by name, e.g. "level", "bot", "link") and the values the game reports for the end-of-run summary
/// (e.g. "result", "scrapped"). Plain texts, numbers, whole numbers and flags; a key holds one value of one kind
/// (reporting it again, of any kind, replaces it). Cleared with the statics.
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
    /// Reports a summary value as a number (a measure such as a time, written with its fraction).
    static void Report(std::string_view key, double value);
    /// Reports a summary value as a whole number (a count, an index), written as an integer.
    static void ReportCount(std::string_view key, long long value);
    /// Adds delta to a whole-number summary value (starting from 0 when it was not reported yet).
    static void AddCount(std::string_view key, long long delta);
    /// Reports a summary value as true or false.
    static void ReportFlag(std::string_view key, bool value);
    /// Text values reported so far.
    static const std::map<std::string, std::string, std::less<>>& texts();
    /// Number values reported so far.
    static const std::map<std::string, double, std::less<>>& numbers();
    /// Whole-number values reported so far.
    static const std::map<std::string, long long, std::less<>>& counts();
    /// True-or-false values reported so far.
    static const std::map<std::string, bool, std::less<>>& flags();
    /// Forgets every option and value.
    static void Clear();
};

} // namespace engine
