#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <pqxx/connection>
#include <pqxx/except>

namespace server {

/// A fixed number of connections to one database node, each with every statement prepared. Connections are made
/// when first needed and made again after one breaks, so a node that comes back is used again.
class DbPool {
  public:
    /// A connection held by one caller until the lease ends.
    class Lease {
      public:
        Lease(DbPool& pool, std::size_t slot) : pool_(&pool), slot_(slot) {}
        Lease(Lease&& other) noexcept : pool_(other.pool_), slot_(other.slot_), broken_(other.broken_) {
            other.pool_ = nullptr;
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease();
        /// The connection.
        pqxx::connection& operator*() const;
        pqxx::connection* operator->() const { return &**this; }
        /// The connection failed: it is closed when the lease ends and made again by the next caller.
        void Broken() { broken_ = true; }

      private:
        DbPool* pool_;
        std::size_t slot_;
        bool broken_ = false;
    };

    /// A pool of size connections to url. [size >= 1]
    DbPool(std::string url, int size);
    ~DbPool();

    /// Waits for a free connection and connects it if needed; throws pqxx::broken_connection when the node cannot
    /// be reached.
    Lease Acquire();

    /// Runs work(connection) on a leased connection; a connection that breaks under it is made again later.
    template <class Work>
    decltype(auto) Run(Work&& work) {
        Lease lease = Acquire();
        try {
            return work(*lease);
        } catch (const pqxx::broken_connection&) {
            lease.Broken();
            throw;
        }
    }

  private:
    Lease Connect(std::size_t slot);
    void Release(std::size_t slot, bool broken);

    std::string url_;
    std::vector<std::unique_ptr<pqxx::connection>> connections_;
    std::vector<std::size_t> free_;
    std::mutex mutex_;
    std::condition_variable freed_;
};

} // namespace server
