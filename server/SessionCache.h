#pragma once
#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

/// Sessions this process has checked lately, by token hash, so that a player's run of calls costs the database
/// one token lookup every RECHECK_MS rather than one per call. Only sessions found valid are kept, never past their
/// expiry; a session removed from the database stops working here within RECHECK_MS.
class SessionCache {
  public:
    /// How long a check is trusted. [ms]
    static constexpr std::int64_t RECHECK_MS = 30000;

    /// The player of tokenHash when it was checked less than RECHECK_MS ago and has not expired, else 0.
    std::int64_t Find(const std::string& tokenHash, std::int64_t nowMs);
    /// Remembers a session found valid at nowMs.
    void Remember(const std::string& tokenHash, std::int64_t player, std::int64_t expiresMs, std::int64_t nowMs);

  private:
    struct Entry {
        std::int64_t player;
        std::int64_t expiresMs;
        std::int64_t checkedMs;
    };
    struct Shard {
        std::mutex mutex;
        std::unordered_map<std::string, Entry> entries;
    };
    static constexpr std::size_t SHARDS = 64;
    static constexpr std::size_t SHARD_CAPACITY = 4096;

    std::array<Shard, SHARDS> shards_;
};

} // namespace server
