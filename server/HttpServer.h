#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace server {

class Api;
struct ServerConfig;

/// HTTP/1.1 with keep-alive on Boost.Beast: the configured number of threads, each running its own io_context and
/// serving the connections handed to it in turn. A request is answered by Api on the thread that read it; bodies over the limit
/// are refused with 413 before they are read in full.
class HttpServer {
  public:
    /// Binds the listening socket (throws when it cannot).
    HttpServer(const ServerConfig& config, Api& api);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    /// The port bound (the chosen one when the configuration asked for 0).
    std::uint16_t Port() const;
    /// Serves until SIGINT or SIGTERM, or Stop.
    void Run();
    /// Makes Run return; safe from any thread.
    void Stop();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace server
