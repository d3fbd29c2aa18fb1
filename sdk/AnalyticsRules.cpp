/*
 * Works byte by byte on fixed ASCII ranges and keeps no state, so results don't depend on the
 * locale.
 */
#include "sdk/AnalyticsRules.h"

#include "sdk/Analytics.h"

namespace sdk {
namespace {

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

bool AnalyticsRules::ValidName(std::string_view name) {
    if (name.empty() || name.size() > Analytics::MAX_NAME_LENGTH || !IsAlpha(name.front())) return false;
    for (char c : name)
        if (!IsAlpha(c) && !IsDigit(c) && c != '_') return false;
    for (std::string_view reserved : {"firebase_", "google_", "ga_"})
        if (name.substr(0, reserved.size()) == reserved) return false;
    return true;
}

std::string AnalyticsRules::CutUtf8(const std::string& s, std::size_t maxBytes) {
    if (s.size() <= maxBytes) return s;
    // s[n] is the first byte dropped; while it is a continuation byte the cut moves back. "aé" (3
    // bytes) cut to 2 gives n = 1, so "a".
    std::size_t n = maxBytes;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return s.substr(0, n);
}

bool AnalyticsRules::PlainUrl(std::string_view url, std::size_t maxBytes) {
    if (url.empty() || url.size() > maxBytes) return false;
    for (char c : url) {
        // Unsigned, so bytes from 0x80 up pass instead of comparing as negative where char is
        // signed.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

} // namespace sdk
