/*
 * Keeps token buckets in shards with a mutex each, and refills a bucket from the time passed when
 * its key calls, with no timer.
 */
#include "server/RateLimiter.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace server {

int RateLimiter::Take(const std::string& key, std::int64_t nowMs) {
    Shard& shard = shards_[std::hash<std::string>{}(key) % SHARDS];
    std::lock_guard lock(shard.mutex);
    // 100000 / 64 gives 1562 buckets per shard before a sweep.
    if (shard.buckets.size() >= SWEEP_AT / SHARDS) {
        // A bucket that has refilled completely says nothing a fresh one would not.
        const double fullAfterMs = burst_ / rate_ * 1000.0;
        std::erase_if(shard.buckets, [&](const auto& kv) { return nowMs - kv.second.lastMs > fullAfterMs; });
    }
    auto [it, added] = shard.buckets.try_emplace(key, Bucket{burst_, nowMs});
    Bucket& b = it->second;
    if (!added) {
        // A time earlier than the last one adds no tokens.
        const double elapsed = static_cast<double>(std::max<std::int64_t>(0, nowMs - b.lastMs)) / 1000.0;
        b.tokens = std::min(burst_, b.tokens + elapsed * rate_);
        b.lastMs = std::max(b.lastMs, nowMs);
    }
    if (b.tokens >= 1.0) {
        b.tokens -= 1.0;
        return 0;
    }
    // With 0.5 tokens and a rate of 0.1, (1 - 0.5) / 0.1 makes 5 seconds.
    return std::max(1, static_cast<int>(std::ceil((1.0 - b.tokens) / rate_)));
}

} // namespace server
