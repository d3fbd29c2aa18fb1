#pragma once
#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

/// A token bucket per caller key (a player, or a device signing in): rate calls per second on average, burst at
/// once. Buckets live in this process; idle ones are dropped as the table grows.
class RateLimiter {
  public:
    /// [rate > 0] [burst >= 1]
    RateLimiter(double rate, double burst) : rate_(rate), burst_(burst) {}
    /// Takes one call from key's bucket at time nowMs. Returns 0 when allowed, else the seconds to wait (>= 1).
    int Take(const std::string& key, std::int64_t nowMs);

  private:
    struct Bucket {
        double tokens;
        std::int64_t lastMs;
    };
    struct Shard {
        std::mutex mutex;
        std::unordered_map<std::string, Bucket> buckets;
    };
    static constexpr std::size_t SHARDS = 64;
    static constexpr std::size_t SWEEP_AT = 100000;

    double rate_;
    double burst_;
    std::array<Shard, SHARDS> shards_;
};

} // namespace server
