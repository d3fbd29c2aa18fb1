#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sdk {

/// Writes for the game-services server that have not been accepted yet: leaderboard scores, achievement
/// changes and analytics events. Kept in a file in the data folder so that a run that ends while the server
/// cannot be reached sends them in a later run; the file is replaced atomically at every change.
///
/// File: {"version": 1, "items": [{"seq", "kind", "deviceId", "method", "path", "body", "attempts"}...]}, items in
/// the order they were made. Used by one thread only (the services' worker).
class ServiceOutbox {
  public:
    /// What an item is: a request sent on its own, or one analytics event sent in a batch with others.
    enum class Kind { Request, Event };

    /// One pending write.
    struct Item {
        /// Order of creation, unique within the file. [> 0]
        std::uint64_t seq = 0;
        Kind kind = Kind::Request;
        /// The device account the write belongs to; another account's items are never sent.
        std::string deviceId;
        /// HTTP method and path of a request (unused for events).
        std::string method;
        std::string path;
        /// The request's JSON body, or the event's JSON object.
        std::string body;
        /// Attempts that the server answered with an error of its own. [>= 0]
        int attempts = 0;
    };

    /// Most items kept; past it the oldest events go first, then the oldest items.
    static constexpr std::size_t MAX_ITEMS = 10000;
    /// Largest file read back. [bytes]
    static constexpr std::size_t MAX_FILE_BYTES = 32u << 20;

    explicit ServiceOutbox(std::filesystem::path file);

    /// Reads the file (a missing file is an empty outbox). A file that cannot be understood is kept aside as
    /// "<file>.corrupt-<time>" and the outbox starts empty; items that are not well formed are left out. Returns
    /// a warning for the log, empty when none.
    std::string Load();
    /// Writes the file when something changed since the last save. False (error set) when it failed; the items
    /// stay in memory and the next save tries again.
    bool Save(std::string* error = nullptr);

    /// Adds item at the end with the next seq (returned). When full, drops the oldest event, else the oldest
    /// item; dropped tells how many went.
    std::uint64_t Add(Item item, std::size_t* dropped = nullptr);
    /// Removes the item with seq (nothing when absent).
    void Remove(std::uint64_t seq);
    /// Counts an attempt answered with a server error; returns the new count.
    int CountAttempt(std::uint64_t seq);
    /// True when an item with seq is waiting.
    bool Contains(std::uint64_t seq) const;

    /// The waiting items, oldest first.
    const std::vector<Item>& items() const { return items_; }
    bool empty() const { return items_.empty(); }
    const std::filesystem::path& file() const { return file_; }

    /// The file's text for items (what Save writes).
    static std::string Serialize(const std::vector<Item>& items);
    /// Items from the file's text (skipped counts entries left out); false when the text is not an outbox at all.
    static bool Parse(const std::string& text, std::vector<Item>& items, std::size_t& skipped);

  private:
    std::filesystem::path file_;
    std::vector<Item> items_;
    std::uint64_t nextSeq_ = 1;
    bool dirty_ = false;
};

} // namespace sdk
