/*
 * Remembers which player a token hash belongs to, in shards with a lock each. Find returns 0 for
 * an entry that is unknown, expired or due for a recheck, and only a new Remember makes it usable
 * again.
 */
#include "server/SessionCache.h"

#include <functional>

namespace server {

std::int64_t SessionCache::Find(const std::string& tokenHash, std::int64_t nowMs) {
    Shard& s = shards_[std::hash<std::string>{}(tokenHash) % SHARDS];
    std::lock_guard lock(s.mutex);
    const auto it = s.entries.find(tokenHash);
    if (it == s.entries.end()) return 0;
    // Finding an entry does not renew checkedMs, so even a busy session falls out after
    // RECHECK_MS.
    if (nowMs >= it->second.expiresMs || nowMs - it->second.checkedMs >= RECHECK_MS) {
        s.entries.erase(it);
        return 0;
    }
    return it->second.player;
}

void SessionCache::Remember(const std::string& tokenHash, std::int64_t player, std::int64_t expiresMs,
                            std::int64_t nowMs) {
    Shard& s = shards_[std::hash<std::string>{}(tokenHash) % SHARDS];
    std::lock_guard lock(s.mutex);
    if (s.entries.size() >= SHARD_CAPACITY) {
        // Stale entries that nobody asks for again are removed only here, once the shard is full.
        std::erase_if(s.entries, [&](const auto& kv) {
            return nowMs >= kv.second.expiresMs || nowMs - kv.second.checkedMs >= RECHECK_MS;
        });
        // Still full of live sessions: start this shard afresh rather than grow without bound.
        if (s.entries.size() >= SHARD_CAPACITY) s.entries.clear();
    }
    s.entries[tokenHash] = Entry{player, expiresMs, nowMs};
}

} // namespace server
