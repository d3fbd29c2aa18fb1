/*
 * Lends out a fixed set of database connections by slot number. Acquire takes a slot off the free
 * list, Connect makes sure it holds an open, prepared connection, and the end of the lease returns
 * it through Release. A slot off the list belongs to its lease alone, so connecting needs no lock.
 */
#include "server/DbPool.h"

#include <pqxx/pqxx>

#include "server/Statements.h"

namespace server {

DbPool::Lease::~Lease() {
    if (pool_) pool_->Release(slot_, broken_);
}

pqxx::connection& DbPool::Lease::operator*() const { return *pool_->connections_[slot_]; }

DbPool::DbPool(std::string url, int size) : url_(std::move(url)), connections_(static_cast<std::size_t>(size)) {
    for (std::size_t i = connections_.size(); i-- > 0;) free_.push_back(i);
}

DbPool::~DbPool() = default;

DbPool::Lease DbPool::Acquire() {
    std::size_t slot;
    {
        std::unique_lock lock(mutex_);
        freed_.wait(lock, [this] { return !free_.empty(); });
        slot = free_.back();
        free_.pop_back();
    }
    return Connect(slot);
}

DbPool::Lease DbPool::Connect(std::size_t slot) {
    // The lease exists before anything can throw, so a failed connect still gives the slot back.
    Lease lease(*this, slot);
    std::unique_ptr<pqxx::connection>& c = connections_[slot];
    if (c && !c->is_open()) c.reset();
    if (!c) {
        try {
            auto fresh = std::make_unique<pqxx::connection>(url_);
            Statements::PrepareAll(*fresh);
            c = std::move(fresh);
        } catch (const pqxx::broken_connection&) {
            throw;
        } catch (const std::exception& e) {
            // A node that answers but cannot take our statements is as good as unreachable for this caller.
            throw pqxx::broken_connection(e.what());
        }
    }
    return lease;
}

void DbPool::Release(std::size_t slot, bool broken) {
    // Outlives the lock below, so closing a broken connection does not hold up other callers.
    std::unique_ptr<pqxx::connection> closing;
    {
        std::lock_guard lock(mutex_);
        if (broken) closing = std::move(connections_[slot]);
        free_.push_back(slot);
    }
    freed_.notify_one();
}

} // namespace server
