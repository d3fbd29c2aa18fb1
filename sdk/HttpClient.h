#pragma once
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

/// One HTTP/1.1 connection to a game-services server, made with libcurl: requests with JSON bodies, kept alive
/// between requests, each bounded by a connect and a total time-out.
///
/// Blocking: use it on a worker thread only, never on the main thread. One client serves one thread at a time.
class HttpClient {
  public:
    /// How a request ended before any HTTP status came back.
    enum class Failure {
        /// An HTTP answer arrived (look at status).
        None,
        /// The server could not be reached (refused, no route, name not found).
        Unreachable,
        /// Connecting or the whole exchange took longer than allowed.
        Timeout,
        /// The request was cut short because the client is shutting down.
        Aborted,
        /// Anything else (bad answer, out of memory).
        Other,
    };

    /// The outcome of one request.
    struct Response {
        Failure failure = Failure::Other;
        /// HTTP status (0 unless failure is None).
        long status = 0;
        /// The answer's body.
        std::string body;
        /// Seconds asked for by a Retry-After header (0 when none).
        long retryAfterSeconds = 0;
        /// libcurl's description of a failure, for the log (never holds request headers or bodies).
        std::string error;
    };

    /// Time-outs of each request. [seconds > 0]
    struct Timeouts {
        double connectSeconds = 3.0;
        double totalSeconds = 10.0;
    };

    /// Largest answer body kept; a longer answer fails with Failure::Other. [bytes]
    static constexpr std::size_t MAX_RESPONSE_BYTES = 8u << 20;

    /// A client for the server at baseUrl (scheme, host, optional port and path prefix, e.g.
    /// "http://127.0.0.1:8780"). abort, when given, cuts every transfer short once it becomes true.
    HttpClient(std::string baseUrl, Timeouts timeouts, const std::atomic<bool>* abort = nullptr);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Sends method (GET, POST, PUT) to baseUrl + path with a JSON body (none when empty) and, when bearer is not
    /// empty, an "Authorization: Bearer" header.
    Response Send(std::string_view method, std::string_view path, std::string_view body, std::string_view bearer);

    /// True when url is an absolute http or https URL with a host and no query, fragment or user part, which is
    /// what a services address must be. reason receives why not.
    static bool ValidBaseUrl(std::string_view url, std::string* reason = nullptr);
    /// One path segment with every byte outside [A-Za-z0-9-._~] percent-encoded, so that an id can never change
    /// which route a request goes to.
    static std::string Segment(std::string_view text);

  private:
    static int Progress(void* self, long long, long long, long long, long long);
    static std::size_t Collect(char* data, std::size_t size, std::size_t count, void* response);

    std::string baseUrl_;
    Timeouts timeouts_;
    const std::atomic<bool>* abort_;
    void* curl_ = nullptr;
};

} // namespace sdk
