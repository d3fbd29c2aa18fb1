#pragma once
#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>

/// The wall clock as the services' records write it.
namespace sdk::wall_clock {

/// Milliseconds since the Unix epoch.
inline std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// The time in UTC to the second, as in a file name: "20270102T083000Z".
inline std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return std::string(text, n);
}

} // namespace sdk::wall_clock
