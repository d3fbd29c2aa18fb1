#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace sdk {

/// The analytics SDK's rules for what an event may carry, shared by every analytics backend.
class AnalyticsRules {
  public:
    /// An event or parameter name: a letter, then letters, digits or '_', at most Analytics::MAX_NAME_LENGTH, and
    /// none of the reserved prefixes "firebase_", "google_", "ga_".
    static bool ValidName(std::string_view name);
    /// s cut to at most maxBytes at a character boundary, so that a multi-byte character is never split.
    static std::string CutUtf8(const std::string& s, std::size_t maxBytes);
    /// A link as received from outside: not empty, at most maxBytes, no spaces or control characters.
    static bool PlainUrl(std::string_view url, std::size_t maxBytes);
};

} // namespace sdk
