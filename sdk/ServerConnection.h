#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "sdk/CallbackScheduler.h"
#include "sdk/DeviceAccount.h"
#include "sdk/HttpClient.h"
#include "sdk/ServiceOutbox.h"

namespace engine {
class Engine;
}

namespace sdk {

/// The game's link to one game-services server: a worker thread that owns the HTTP connection, the device
/// account, the session token and the queue of writes waiting for the server. The networked backends hand it
/// jobs; nothing here ever blocks the main thread, and every answer reaches the game through the main-thread
/// task queue.
///
/// Sessions: the worker signs in with the device account when it first needs a token (making the account on
/// the server the first time), and when a call is refused with 401 it signs in again once and repeats the
/// call. Queued writes are sent in order as soon as they are made; while the server cannot be reached they
/// wait in the data folder and are tried again with a growing pause, and at once after any call gets through.
class ServerConnection {
  public:
    /// Where the server is and how the link behaves.
    struct Options {
        /// The server's address, e.g. "http://127.0.0.1:8780" (see HttpClient::ValidBaseUrl).
        std::string baseUrl;
        /// The device account's file (normally DeviceAccount::FILE_NAME in the data folder).
        std::filesystem::path accountFile;
        /// The queue's file (normally "services-queue.json" in the data folder).
        std::filesystem::path outboxFile;
        /// Display name given when the account is made on the server. [1..32 characters]
        std::string playerName = "Player";
        HttpClient::Timeouts timeouts;
        /// Pause before the first new attempt at queued writes after the server could not be reached, doubled
        /// after each failed attempt up to retryMaxSeconds. [seconds > 0]
        double retryMinSeconds = 1.0;
        double retryMaxSeconds = 15.0;
        /// Events wait this long for others to go in the same batch. [seconds >= 0]
        double eventBatchSeconds = 0.5;
        /// Most events in one batch (the server's limit). [1..500]
        std::size_t maxEventsPerBatch = 500;
        /// When the game closes, how long the requests already handed over and the queue may still take before
        /// they are cut short (what is left stays queued for the next run). [seconds >= 0]
        double closeSeconds = 2.0;
    };

    /// How a call ended, as the backends map it to their answers.
    struct Reply {
        enum class Kind {
            /// A 2xx answer.
            Ok,
            /// The server could not be reached, or did not answer in time.
            Unreachable,
            Timeout,
            /// Refused for the account (401, also after signing in again), or no account could be made.
            Unauthorized,
            /// 409 (the body says what the server holds).
            Conflict,
            /// Any other 4xx: the request itself is wrong and repeating it will not help.
            Rejected,
            /// 429: try again later.
            RateLimited,
            /// 5xx, or an answer that is not what the contract promises.
            ServerError,
            /// The link is shutting down.
            Aborted,
        };
        Kind kind = Kind::ServerError;
        long status = 0;
        std::string body;
        /// For the log: the server's error code and message, or the transport's reason. Never a secret.
        std::string reason;
        long retryAfterSeconds = 0;

        bool ok() const { return kind == Kind::Ok; }
        /// True when the server was not reached at all (the call may be repeated later).
        bool offline() const { return kind == Kind::Unreachable || kind == Kind::Timeout || kind == Kind::Aborted; }
    };

    /// Who the session belongs to.
    struct Identity {
        std::string playerId;
        std::string name;
    };

    /// Answer to a queued write: true once the server accepted it; false when it was refused for good, or
    /// when its first attempt could not reach the server (it then stays queued and is sent later).
    using QueueAnswer = std::function<void(bool accepted)>;
    /// A job run on the worker thread.
    using Job = std::function<void(ServerConnection&)>;

    /// Starts the worker. Answers go through world's main-thread queue; world must outlive the connection.
    ServerConnection(engine::Engine& world, Options options);
    /// Stops the worker: the jobs handed over and the queue get up to Options::closeSeconds to finish (unless
    /// the server is known to be away), then a call under way is cut short; queued writes stay in their file.
    ~ServerConnection();
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    // ---- main thread ----
    /// Runs job on the worker thread, after the jobs handed over before it.
    void Submit(Job job);
    /// Queues a request (POST or PUT to path with a JSON body) to be sent until the server accepts or refuses it.
    /// answer (may be null) runs on the main thread.
    void Queue(std::string method, std::string path, std::string body, QueueAnswer answer);
    /// Queues one analytics event (a JSON object) for the next batch.
    void QueueEvent(std::string event);
    /// Waits up to seconds of real time for the jobs handed over to have run (their answers are then on the main
    /// thread's queue); true when they have. Main thread, at quit.
    bool WaitForJobs(double seconds);
    /// Delivers answers to the main thread.
    CallbackScheduler& scheduler() { return scheduler_; }
    const Options& options() const { return options_; }

    // ---- worker thread (inside a job) ----
    /// Signs in with the device account (making it first when needed); identity receives who signed in.
    Reply SignIn(Identity* identity = nullptr);
    /// Sends a request with the session token, signing in first when there is none and once more after a 401.
    Reply Call(std::string_view method, std::string_view path, std::string_view body = {});
    /// Writes a line to the game's log, on the main thread.
    void Log(std::string text, bool warning = true);
    /// The signed-in player (empty before a sign-in).
    const Identity& identity() const { return identity_; }

    /// Number of writes still queued, as the worker last saw it (any thread); empty until the worker has read the
    /// queue an earlier run left, so that a queue not yet read never passes for one already sent.
    std::optional<std::size_t> queuedWrites() const {
        if (!queueRead_.load()) return std::nullopt;
        return queued_.load();
    }

  private:
    using Clock = std::chrono::steady_clock;

    void Loop();
    bool EnsureAccount(Reply* failure);
    Reply Exchange(std::string_view method, std::string_view path, std::string_view body, std::string_view bearer);
    void Flush(bool eventsNow);
    void SendEvents();
    void NoteOffline(const Reply& reply);
    void NoteOnline();
    void Answer(std::uint64_t seq, bool accepted);
    void SaveOutbox();

    engine::Engine& world_;
    Options options_;
    CallbackScheduler scheduler_;
    // Closing: finish what was handed over, then stop. Stopping: cut everything short.
    std::atomic<bool> closing_{false};
    bool finished_ = false;
    // A job taken from jobs_ is running (guarded by mutex_).
    bool running_ = false;
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> queued_{0};
    std::atomic<bool> queueRead_{false};

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;

    // Worker-thread state.
    HttpClient http_;
    std::optional<DeviceAccount> account_;
    bool accountFailed_ = false;
    std::string token_;
    Identity identity_;
    ServiceOutbox outbox_;
    bool outboxLoaded_ = false;
    std::map<std::uint64_t, QueueAnswer> answers_;
    int failedAttempts_ = 0;
    Clock::time_point nextAttempt_{};
    std::optional<Clock::time_point> eventsDue_;
    bool saveFailed_ = false;

    std::thread worker_;
};

} // namespace sdk
