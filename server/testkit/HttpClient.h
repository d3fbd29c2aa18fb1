#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace testkit {

/// An answer of the server.
struct HttpAnswer {
    int status = 0;
    /// The body parsed as JSON (null when it is not JSON).
    nlohmann::json json;
    std::string body;
    std::map<std::string, std::string> headers;
};

/// A plain HTTP/1.1 client with one keep-alive connection to 127.0.0.1:port, reconnecting when the server closes
/// it. One thread at a time.
class HttpClient {
  public:
    explicit HttpClient(std::uint16_t port);
    ~HttpClient();

    /// Sends one request; token (when not empty) goes in "Authorization: Bearer". Throws std::runtime_error when
    /// the server cannot be reached.
    HttpAnswer Call(const std::string& method, const std::string& target, const std::string& body = {},
                    const std::string& token = {});
    /// Call with a JSON body.
    HttpAnswer Call(const std::string& method, const std::string& target, const nlohmann::json& body,
                    const std::string& token = {});
    /// Sends raw bytes as they are and reads one answer (for requests no well-behaved client sends).
    HttpAnswer Raw(const std::string& bytes);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace testkit
