/*
 * Keeps a mutex-guarded list of the live StaticReset objects, which add and remove themselves, and
 * runs their callbacks on request.
 */
#include "engine/core/StaticReset.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<StaticReset*> items;
};

// First used inside a StaticReset constructor, so the registry outlives the static registrations
// that use it.
Registry& ResetRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

StaticReset::StaticReset(std::function<void()> fn) : fn_(std::move(fn)) {
    Registry& r = ResetRegistry();
    std::lock_guard lock(r.mutex);
    r.items.push_back(this);
}

StaticReset::~StaticReset() {
    Registry& r = ResetRegistry();
    std::lock_guard lock(r.mutex);
    r.items.erase(std::remove(r.items.begin(), r.items.end(), this), r.items.end());
}

void StaticReset::ResetAll() {
    Registry& r = ResetRegistry();
    std::vector<StaticReset*> items;
    {
        std::lock_guard lock(r.mutex);
        // Callbacks run on a copy, without the lock, so one may construct a StaticReset without
        // deadlock; that one waits for the next ResetAll.
        items = r.items;
    }
    for (StaticReset* item : items) item->fn_();
}

} // namespace engine
