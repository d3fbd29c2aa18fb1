/*
 * Carries game-services traffic on one worker thread. The main thread only appends jobs under
 * mutex_; Loop takes them in order, and between jobs it sleeps until queued writes fall due.
 * Requests pass through Call, which adds the session token and signs in when needed, then
 * Exchange, which sorts each result into a Reply kind. Flush and SendEvents use that kind to
 * remove a write, keep it for later or give it up. NoteOffline and NoteOnline set the pause
 * between attempts, and results return to the main thread through scheduler_.
 */
#include "sdk/ServerConnection.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include <sodium.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/LogText.h"

namespace sdk {
namespace {

// A queued write that the server keeps failing with errors of its own is given up after this many tries.
constexpr int MAX_SERVER_ERRORS = 5;
constexpr std::size_t MAX_NAME_BYTES = 32;

// The server's display-name rule: 1..32 bytes, cut at a character boundary.
std::string DisplayName(std::string name) {
    if (name.size() > MAX_NAME_BYTES) {
        // Steps back while the first byte to be cut is a UTF-8 continuation byte. For a 33-byte
        // name ending in a two-byte character, name[32] is a continuation byte, so n becomes 31
        // and the whole character goes.
        std::size_t n = MAX_NAME_BYTES;
        while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
        name.resize(n);
    }
    return name.empty() ? std::string("Player") : name;
}

// Uses sodium_memzero because the compiler may remove a plain overwrite of memory that is not read
// again. The text is left empty and can be reused.
std::string Wiped(std::string& text) {
    if (!text.empty()) sodium_memzero(text.data(), text.size());
    text.clear();
    return {};
}

// The error code and message of an error answer, made safe for the log.
std::string ErrorReason(long status, const std::string& body) {
    std::string reason = "HTTP " + std::to_string(status);
    // With exceptions turned off, a body that is not JSON gives a discarded value, which is not an
    // object, so the reason is then just the HTTP status.
    const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
    if (doc.is_object()) {
        auto code = doc.find("error");
        auto message = doc.find("message");
        if (code != doc.end() && code->is_string()) reason += " " + LogText(code->get<std::string>(), 40);
        if (message != doc.end() && message->is_string()) reason += ": " + LogText(message->get<std::string>(), 200);
    }
    return reason;
}

} // namespace

ServerConnection::ServerConnection(engine::Engine& world, Options options)
    : world_(world), options_(std::move(options)), scheduler_(world),
      http_(options_.baseUrl, options_.timeouts, &stopping_), outbox_(options_.outboxFile) {
    options_.playerName = DisplayName(options_.playerName);
    options_.maxEventsPerBatch = std::clamp<std::size_t>(options_.maxEventsPerBatch, 1, 500);
    options_.retryMinSeconds = std::max(0.01, options_.retryMinSeconds);
    options_.retryMaxSeconds = std::max(options_.retryMinSeconds, options_.retryMaxSeconds);
    // Started last, because the worker reads options_ without a lock and must see the adjusted
    // values.
    worker_ = std::thread([this] { Loop(); });
}

// Closes in two steps. closing_ lets the worker finish, and the wait releases mutex_ so that it
// can. When finished_ is set or closeSeconds have passed, stopping_ makes Exchange refuse new
// requests; http_ holds a pointer to the same flag. The token is wiped only after the join, since
// the worker uses it until then.
ServerConnection::~ServerConnection() {
    {
        std::unique_lock lock(mutex_);
        closing_ = true;
        wake_.notify_all();
        wake_.wait_for(lock, std::chrono::duration<double>(options_.closeSeconds), [this] { return finished_; });
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    Wiped(token_);
}

// ---------------------------------------------------------------- main thread

bool ServerConnection::WaitForJobs(double seconds) {
    std::unique_lock lock(mutex_);
    // running_ covers the job that has left jobs_ but is still executing; an empty deque alone
    // would report success too early. A negative time counts as zero and just checks the current
    // state.
    return wake_.wait_for(lock, std::chrono::duration<double>(std::max(0.0, seconds)),
                          [this] { return finished_ || (jobs_.empty() && !running_); });
}

void ServerConnection::Submit(Job job) {
    // Loop tells a job from a wake-up without one by testing the function itself, so an empty job
    // in the deque would send it to the branch that ends the worker.
    if (!job) return;
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
}

void ServerConnection::Queue(std::string method, std::string path, std::string body, QueueAnswer answer) {
    Submit([method = std::move(method), path = std::move(path), body = std::move(body),
            answer = std::move(answer)](ServerConnection& c) mutable {
        Reply failure;
        // A queued item must carry the device id it was made under, so without an account nothing
        // is queued and the answer is false at once.
        if (!c.EnsureAccount(&failure)) {
            if (answer) c.scheduler_.Post([answer = std::move(answer)] { answer(false); });
            return;
        }
        ServiceOutbox::Item item;
        item.kind = ServiceOutbox::Kind::Request;
        item.deviceId = c.account_->deviceId();
        item.method = std::move(method);
        item.path = std::move(path);
        item.body = std::move(body);
        std::size_t dropped = 0;
        const std::uint64_t seq = c.outbox_.Add(std::move(item), &dropped);
        if (dropped > 0) c.Log("Game services: the queue of writes is full; " + std::to_string(dropped) +
                               " of the oldest were dropped");
        // Stored before Flush, which looks answers up by seq as soon as the server has decided.
        if (answer) c.answers_[seq] = std::move(answer);
        // While the server is known to be away, the write waits for the next attempt instead of each one trying.
        if (Clock::now() >= c.nextAttempt_) c.Flush(false);
        // Still queued means that Flush was skipped or stopped early. The caller hears false now,
        // and because Answer forgets the callback, a later success is not reported to it.
        if (c.outbox_.Contains(seq)) c.Answer(seq, false);
    });
}

void ServerConnection::QueueEvent(std::string event) {
    Submit([event = std::move(event)](ServerConnection& c) mutable {
        Reply failure;
        if (!c.EnsureAccount(&failure)) return;
        ServiceOutbox::Item item;
        item.kind = ServiceOutbox::Kind::Event;
        item.deviceId = c.account_->deviceId();
        item.body = std::move(event);
        std::size_t dropped = 0;
        c.outbox_.Add(std::move(item), &dropped);
        if (dropped > 0) c.Log("Game services: the queue of writes is full; " + std::to_string(dropped) +
                               " of the oldest were dropped");
        // Only the first event of a batch sets the time; later ones do not push it back. With the
        // default 0.5 seconds, an event at 0.0 and one at 0.4 are both due at 0.5.
        if (!c.eventsDue_)
            c.eventsDue_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(c.options_.eventBatchSeconds));
    });
}

// ---------------------------------------------------------------- worker thread

void ServerConnection::Log(std::string text, bool warning) {
    scheduler_.Post([text = std::move(text), warning] {
        if (warning)
            engine::LogWarning(text);
        else
            engine::Log(text);
    });
}

void ServerConnection::Loop() {
    {
        const std::string warning = outbox_.Load();
        outboxLoaded_ = true;
        if (!warning.empty()) Log(warning);
        // The count is stored before queueRead_ is set, so queuedWrites cannot return the initial
        // zero as if it were the real count.
        queued_ = outbox_.items().size();
        queueRead_ = true;
    }
    for (;;) {
        Job job;
        bool flush = false;
        {
            std::unique_lock lock(mutex_);
            for (;;) {
                // Jobs are checked before stopping_ and closing_, so a waiting job is still taken
                // during shutdown. Once stopping_ is set, its calls end as Aborted without using
                // the network.
                if (!jobs_.empty()) {
                    job = std::move(jobs_.front());
                    jobs_.pop_front();
                    // Set under the same lock as the pop, so WaitForJobs never sees an empty deque
                    // while this job goes unnoticed.
                    running_ = true;
                    break;
                }
                if (stopping_) break;
                if (closing_) {
                    // A last attempt at the queue, unless the server is known to be away.
                    flush = !outbox_.empty() && failedAttempts_ == 0;
                    break;
                }
                std::optional<Clock::time_point> due;
                if (!outbox_.empty()) {
                    const bool requests = std::any_of(outbox_.items().begin(), outbox_.items().end(),
                                                      [](const auto& i) { return i.kind == ServiceOutbox::Kind::Request; });
                    // nextAttempt_ starts at the clock's epoch, so requests are due immediately
                    // unless a pause was set. Events alone wait for the later of the pause and
                    // their batch time; events left by an earlier run have no batch time and go at
                    // once.
                    due = nextAttempt_;
                    if (!requests && eventsDue_) due = std::max(*due, *eventsDue_);
                }
                if (due && *due <= Clock::now()) {
                    flush = true;
                    break;
                }
                if (due)
                    wake_.wait_until(lock, *due);
                else
                    wake_.wait(lock);
            }
        }
        if (job) {
            // An exception leaving the thread function would end the whole process; a
            // std::exception caught here costs only this job.
            try {
                job(*this);
            } catch (const std::exception& e) {
                Log(std::string("Game services: a request failed: ") + e.what());
            }
        } else if (flush) {
            Flush(true);
            if (closing_) break;
        } else {
            break; // closing or stopping, and every job handed over has run
        }
        bool idle;
        {
            std::lock_guard lock(mutex_);
            running_ = false;
            idle = jobs_.empty();
        }
        if (idle) wake_.notify_all();
        // Writes made by a burst of jobs are saved once the burst is over.
        if (idle) SaveOutbox();
        queued_ = outbox_.items().size();
    }
    // Saved before finished_ is set, so the destructor's wait also covers this last write of the
    // queue.
    SaveOutbox();
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
    }
    wake_.notify_all();
}

// Loads the account on first use and keeps it. After a failure each later call tries again, while
// accountFailed_ holds the log to one line until an attempt succeeds.
bool ServerConnection::EnsureAccount(Reply* failure) {
    if (account_) return true;
    std::string error;
    bool created = false;
    account_ = DeviceAccount::LoadOrCreate(options_.accountFile, &error, &created);
    if (!account_) {
        if (!accountFailed_) Log("Game services: no device account can be kept: " + error);
        accountFailed_ = true;
        if (failure) {
            failure->kind = Reply::Kind::Unauthorized;
            failure->reason = "no device account";
        }
        return false;
    }
    accountFailed_ = false;
    if (created) Log("Game services: a new device account was made for this data folder", false);
    return true;
}

// Makes a single attempt and never retries; signing in again is left to Call, and later attempts
// to Flush and Loop.
ServerConnection::Reply ServerConnection::Exchange(std::string_view method, std::string_view path,
                                                   std::string_view body, std::string_view bearer) {
    Reply r;
    if (stopping_) {
        r.kind = Reply::Kind::Aborted;
        r.reason = "the game is closing";
        return r;
    }
    HttpClient::Response h = http_.Send(method, path, body, bearer);
    switch (h.failure) {
    case HttpClient::Failure::None:
        break;
    case HttpClient::Failure::Timeout:
        r.kind = Reply::Kind::Timeout;
        r.reason = h.error;
        return r;
    case HttpClient::Failure::Aborted:
        r.kind = Reply::Kind::Aborted;
        r.reason = h.error;
        return r;
    case HttpClient::Failure::Unreachable:
    case HttpClient::Failure::Other:
        r.kind = Reply::Kind::Unreachable;
        r.reason = h.error;
        return r;
    }
    r.status = h.status;
    r.retryAfterSeconds = h.retryAfterSeconds;
    r.body = std::move(h.body);
    if (r.status >= 200 && r.status < 300) {
        r.kind = Reply::Kind::Ok;
        return r;
    }
    r.reason = ErrorReason(r.status, r.body);
    // Single codes are tested before the ranges that contain them. So 404 becomes Rejected and 500
    // ServerError, while 503 becomes Unreachable: offline() is then true, and a queued write waits
    // without using up one of its tries.
    if (r.status == 401)
        r.kind = Reply::Kind::Unauthorized;
    else if (r.status == 409)
        r.kind = Reply::Kind::Conflict;
    else if (r.status == 429)
        r.kind = Reply::Kind::RateLimited;
    else if (r.status >= 400 && r.status < 500)
        r.kind = Reply::Kind::Rejected;
    else if (r.status == 502 || r.status == 503 || r.status == 504)
        r.kind = Reply::Kind::Unreachable; // the server is there but cannot serve (its database is away)
    else
        r.kind = Reply::Kind::ServerError;
    return r;
}

ServerConnection::Reply ServerConnection::SignIn(Identity* identity) {
    Reply failure;
    if (!EnsureAccount(&failure)) return failure;
    // Both values are hex, so the bodies are built by hand: no copy of the secret is left in a JSON value.
    std::string credentials =
        "\"deviceId\":\"" + account_->deviceId() + "\",\"secret\":\"" + account_->secret() + "\"";
    std::string session = "{" + credentials + "}";
    Reply r = Exchange("POST", "/v1/sessions", session, {});
    if (r.kind == Reply::Kind::Unauthorized) {
        // Unknown here: make the account (an account already there answers 409), then sign in once more.
        std::string create = "{" + credentials + ",\"name\":" + nlohmann::json(options_.playerName).dump() + "}";
        Reply made = Exchange("POST", "/v1/accounts", create, {});
        Wiped(create);
        // After a 409 the account exists, so the second sign-in decides the result. If creation is
        // Rejected, r keeps the first 401; another failure, such as a timeout, replaces it so that
        // the caller sees why no sign-in was possible.
        if (made.ok() || made.kind == Reply::Kind::Conflict)
            r = Exchange("POST", "/v1/sessions", session, {});
        else if (made.kind != Reply::Kind::Rejected)
            r = std::move(made);
    }
    // Kept until here because the second sign-in sends the same body again.
    Wiped(session);
    Wiped(credentials);
    if (r.ok()) {
        nlohmann::json doc = nlohmann::json::parse(r.body, nullptr, false);
        auto text = [&doc](const char* key) {
            auto it = doc.is_object() ? doc.find(key) : doc.end();
            return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        std::string token = text("token");
        const std::string playerId = text("playerId");
        // A 2xx answer without a usable token must not count as signed in. It becomes ServerError,
        // and token_ and identity_ stay as they were.
        if (token.empty() || playerId.empty() || token.size() > 1024) {
            r.kind = Reply::Kind::ServerError;
            r.reason = "the sign-in answer has no token or player";
        } else {
            Wiped(token_);
            token_ = std::move(token);
            identity_.playerId = playerId;
            identity_.name = text("name");
            if (identity) *identity = identity_;
        }
        if (doc.is_object() && doc.contains("token")) Wiped(doc["token"].get_ref<std::string&>());
        Wiped(r.body);
    }
    if (r.offline())
        NoteOffline(r);
    else
        NoteOnline();
    return r;
}

// Repeats the request at most once, after a 401. A second 401 is returned as Unauthorized, and a
// failed sign-in is returned in place of the call's own reply.
ServerConnection::Reply ServerConnection::Call(std::string_view method, std::string_view path, std::string_view body) {
    if (token_.empty()) {
        Reply s = SignIn();
        if (!s.ok()) return s;
    }
    Reply r = Exchange(method, path, body, token_);
    if (r.kind == Reply::Kind::Unauthorized) {
        // Tokens expire: sign in again once and repeat the call.
        Wiped(token_);
        Reply s = SignIn();
        if (!s.ok()) return s;
        r = Exchange(method, path, body, token_);
    }
    // Any answer from the server counts as online here, even a refusal; only replies for which
    // offline() holds start a pause.
    if (r.offline())
        NoteOffline(r);
    else
        NoteOnline();
    return r;
}

void ServerConnection::NoteOffline(const Reply& reply) {
    // An aborted call comes from our own shutdown and says nothing about the server.
    if (reply.kind == Reply::Kind::Aborted) return;
    if (failedAttempts_ == 0)
        Log("Game services: the server at " + LogText(options_.baseUrl) + " cannot be reached (" +
            LogText(reply.reason) + "); the game goes on and sends its writes when it is back");
    // With the defaults, failures in a row give pauses of 1, 2, 4, 8, 15 and 15 seconds. Capping
    // the shift at 16 keeps it within int however long the server is away.
    const double pause = std::min(options_.retryMaxSeconds, options_.retryMinSeconds * double(1 << std::min(failedAttempts_, 16)));
    ++failedAttempts_;
    nextAttempt_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(pause));
}

void ServerConnection::NoteOnline() {
    if (failedAttempts_ > 0) {
        Log("Game services: the server at " + LogText(options_.baseUrl) + " answers again", false);
        // Whatever waited is sent straight away.
        nextAttempt_ = Clock::time_point{};
        if (eventsDue_) eventsDue_ = Clock::now();
    }
    failedAttempts_ = 0;
}

// Taking the entry out of the map first means each callback runs at most once. Writes loaded from
// an earlier run have no entry and are passed over.
void ServerConnection::Answer(std::uint64_t seq, bool accepted) {
    auto it = answers_.find(seq);
    if (it == answers_.end()) return;
    QueueAnswer answer = std::move(it->second);
    answers_.erase(it);
    if (answer) scheduler_.Post([answer = std::move(answer), accepted] { answer(accepted); });
}

void ServerConnection::SaveOutbox() {
    std::string error;
    if (outbox_.Save(&error)) {
        saveFailed_ = false;
        return;
    }
    if (!saveFailed_) Log("Game services: the queue of writes cannot be saved: " + error);
    saveFailed_ = true;
}

void ServerConnection::Flush(bool eventsNow) {
    if (outbox_.empty()) return;
    Reply failure;
    if (!EnsureAccount(&failure)) {
        // Treated like an unreachable server so that nextAttempt_ moves ahead; otherwise the queue
        // would stay due and Loop would come straight back here.
        NoteOffline(Reply{Reply::Kind::Unreachable, 0, {}, "no device account", 0});
        return;
    }
    const std::string& me = account_->deviceId();
    // Copied, because the loop below removes items from outbox_ as it goes.
    std::vector<ServiceOutbox::Item> requests;
    for (const ServiceOutbox::Item& i : outbox_.items())
        if (i.kind == ServiceOutbox::Kind::Request) requests.push_back(i);

    for (const ServiceOutbox::Item& item : requests) {
        if (item.deviceId != me) {
            // Made under another account (the account file was replaced): not ours to send.
            outbox_.Remove(item.seq);
            Answer(item.seq, false);
            continue;
        }
        Reply r = Call(item.method, item.path, item.body);
        if (r.ok()) {
            outbox_.Remove(item.seq);
            Answer(item.seq, true);
            continue;
        }
        // Returning keeps this write and those after it queued in their order. Call has already
        // noted an offline reply, and noting it twice would lengthen the pause; Unauthorized is
        // not offline, so its pause is set here.
        if (r.offline() || r.kind == Reply::Kind::Unauthorized) {
            if (!r.offline()) NoteOffline(r);
            return;
        }
        if (r.kind == Reply::Kind::RateLimited) {
            // A missing or zero delay becomes 1 second, and 3600 becomes 300.
            nextAttempt_ = Clock::now() + std::chrono::seconds(std::clamp<long>(r.retryAfterSeconds, 1, 300));
            return;
        }
        // Only ServerError replies reach CountAttempt. Once the count is 5, the write falls
        // through and is dropped, so it cannot block those behind it for ever.
        if (r.kind == Reply::Kind::ServerError && outbox_.CountAttempt(item.seq) < MAX_SERVER_ERRORS) {
            NoteOffline(r);
            return;
        }
        Log("Game services: the server refused a queued write to " + LogText(item.path) + " (" + r.reason +
            "); it is dropped");
        outbox_.Remove(item.seq);
        Answer(item.seq, false);
    }
    // Reached only when no request stopped the loop, so events never overtake a request that must
    // wait.
    const bool eventsDue = eventsNow || (eventsDue_ && *eventsDue_ <= Clock::now());
    if (eventsDue) SendEvents();
}

// Sends batch after batch until none of this account's events are left. An early return leaves
// eventsDue_ set, so Loop tries again as soon as nextAttempt_ allows.
void ServerConnection::SendEvents() {
    const std::string& me = account_->deviceId();
    // The server refuses a whole batch for one bad event; after such a refusal they go one by one, so that only
    // the bad one is dropped.
    std::size_t perBatch = options_.maxEventsPerBatch;
    for (;;) {
        std::vector<std::uint64_t> batch;
        std::string body = "{\"events\":[";
        for (const ServiceOutbox::Item& i : outbox_.items()) {
            if (i.kind != ServiceOutbox::Kind::Event) continue;
            if (i.deviceId != me) continue;
            if (!batch.empty()) body += ',';
            body += i.body;
            batch.push_back(i.seq);
            if (batch.size() == perBatch) break;
        }
        body += "]}";
        // Events of another account are dropped, as requests are.
        std::vector<std::uint64_t> foreign;
        for (const ServiceOutbox::Item& i : outbox_.items())
            if (i.kind == ServiceOutbox::Kind::Event && i.deviceId != me) foreign.push_back(i.seq);
        for (std::uint64_t seq : foreign) outbox_.Remove(seq);
        if (batch.empty()) {
            eventsDue_.reset();
            return;
        }
        Reply r = Call("POST", "/v1/analytics/events", body);
        if (r.offline() || r.kind == Reply::Kind::Unauthorized) {
            if (!r.offline()) NoteOffline(r);
            return;
        }
        if (r.kind == Reply::Kind::RateLimited) {
            nextAttempt_ = Clock::now() + std::chrono::seconds(std::clamp<long>(r.retryAfterSeconds, 1, 300));
            return;
        }
        // The first event's count stands for the whole batch.
        if (r.kind == Reply::Kind::ServerError && outbox_.CountAttempt(batch.front()) < MAX_SERVER_ERRORS) {
            NoteOffline(r);
            return;
        }
        // Nothing is removed yet. If the second of three events is bad, the batch of three is
        // refused; then the first is sent alone, the second is refused and dropped, and the third
        // is sent.
        if (!r.ok() && batch.size() > 1) {
            perBatch = 1;
            continue;
        }
        if (!r.ok())
            Log("Game services: the server refused an analytics event (" + r.reason + "); it is dropped");
        // Reached after success or for a single refused event, so each pass that gets here
        // shortens the queue and the loop ends.
        for (std::uint64_t seq : batch) outbox_.Remove(seq);
    }
}

} // namespace sdk
