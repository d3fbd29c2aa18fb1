#pragma once
#include <cstdint>
#include <span>
#include <string>

/// How the service overlays write numbers and times.
struct ServiceOverlaysText {
    /// The local date and time of a moment given in milliseconds since 1970-01-01 UTC, as "2026-12-22 21:40";
    /// empty for 0 (never) or a moment the clock cannot show.
    static std::string LocalDateTime(std::int64_t ms);
    /// A share in whole percent ("40%"), rounded down so that nothing shows 100% before it is done. [0, 100]
    static std::string Percent(double percent);
    /// Writes the advert's count-down label for whole seconds left into out ("Reward in 5"), without
    /// allocating; returns the text's length. [out.size() >= 24]
    static std::size_t Countdown(int seconds, std::span<char> out);
};
