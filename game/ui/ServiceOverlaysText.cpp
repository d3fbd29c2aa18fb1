/*
 * Turns raw numbers into the overlays' short labels, bringing values out of range to something
 * that can be shown.
 */
#include "game/ui/ServiceOverlaysText.h"

#include <cmath>
#include <cstdio>
#include <ctime>

std::string ServiceOverlaysText::LocalDateTime(std::int64_t ms) {
    if (ms <= 0) return {};
    // Whole division drops the milliseconds: 1999 becomes second 1.
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return {};
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return std::string(text, n);
}

std::string ServiceOverlaysText::Percent(double percent) {
    // NaN and both infinities give 0%, while finite values are clamped: 99.9 shows 99%, 140 shows
    // 100% and -3 shows 0%.
    const double p = std::isfinite(percent) ? std::fmin(100.0, std::fmax(0.0, percent)) : 0.0;
    return std::to_string(static_cast<int>(std::floor(p))) + "%";
}

std::size_t ServiceOverlaysText::Countdown(int seconds, std::span<char> out) {
    if (out.empty()) return 0;
    const int n = std::snprintf(out.data(), out.size(), "Reward in %d", seconds < 0 ? 0 : seconds);
    if (n < 0) return 0;
    // snprintf returns the length the full text needs, even when it was cut. "Reward in 5" needs
    // 11 characters, so a 10-character buffer holds 9 plus the terminator, and 9 is returned.
    return static_cast<std::size_t>(n) < out.size() ? static_cast<std::size_t>(n) : out.size() - 1;
}
