/*
 * Sends blocking HTTP/1.1 requests to a server on the loopback address and turns each response
 * into an HttpAnswer. The connection is opened on first use and kept between calls; a call that
 * fails on a kept connection drops it and tries once more on a new one. Raw input bypasses the
 * request builder and gets a connection of its own.
 */
#include "server/testkit/HttpClient.h"

#include <utility> // before Asio 1.74, whose coroutine header misses it
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <optional>
#include <stdexcept>

namespace testkit {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

struct HttpClient::Impl {
    explicit Impl(std::uint16_t p) : port(p) {}

    void Connect() {
        if (connected) return;
        stream.emplace(ioc);
        stream->connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
        stream->socket().set_option(tcp::no_delay(true));
        connected = true;
    }

    HttpAnswer Read() {
        http::response_parser<http::string_body> parser;
        parser.body_limit(64u << 20);
        http::read(*stream, buffer, parser);
        http::response<http::string_body> res = parser.release();
        HttpAnswer a;
        a.status = static_cast<int>(res.result_int());
        a.body = res.body();
        // Parsing without exceptions yields a discarded value for a body that is not JSON, such as
        // an empty one; it becomes null here, while the text stays in body.
        a.json = nlohmann::json::parse(a.body, nullptr, false);
        if (a.json.is_discarded()) a.json = nullptr;
        for (const auto& f : res) a.headers[std::string(f.name_string())] = std::string(f.value());
        // When the response ends the connection, dropping it now makes the next call connect
        // afresh instead of failing first.
        if (!res.keep_alive()) Disconnect();
        return a;
    }

    void Disconnect() {
        if (stream) {
            beast::error_code ignored;
            stream->socket().shutdown(tcp::socket::shutdown_both, ignored);
            stream->close();
            stream.reset();
        }
        // Bytes read ahead from the old connection must not be parsed as the start of an answer on
        // the next one.
        buffer.clear();
        connected = false;
    }

    std::uint16_t port;
    // Declared before stream, so it is destroyed after the socket that uses it.
    asio::io_context ioc;
    std::optional<beast::tcp_stream> stream;
    beast::flat_buffer buffer;
    bool connected = false;
};

HttpClient::HttpClient(std::uint16_t port) : impl_(std::make_unique<Impl>(port)) {}

// Defaulted here because unique_ptr needs the complete Impl to delete it.
HttpClient::~HttpClient() = default;

HttpAnswer HttpClient::Call(const std::string& method, const std::string& target, const std::string& body,
                            const std::string& token) {
    http::request<http::string_body> req(http::string_to_verb(method), target, 11);
    req.set(http::field::host, "127.0.0.1");
    if (!token.empty()) req.set(http::field::authorization, "Bearer " + token);
    if (!body.empty() || method == "POST" || method == "PUT") {
        req.set(http::field::content_type, "application/json");
        req.body() = body;
    }
    req.keep_alive(true);
    req.prepare_payload();
    // A kept-alive connection the server has closed in the meantime fails at once: only then is the request sent
    // again, on a new connection.
    for (;;) {
        // Must be read before Connect sets the flag. After a failure Disconnect clears it, so the
        // second round sees false and throws: two attempts at most.
        const bool reused = impl_->connected;
        try {
            impl_->Connect();
            http::write(*impl_->stream, req);
            return impl_->Read();
        } catch (const std::exception& e) {
            impl_->Disconnect();
            if (!reused) throw std::runtime_error(std::string("HTTP call failed: ") + e.what());
        }
    }
}

HttpAnswer HttpClient::Call(const std::string& method, const std::string& target, const nlohmann::json& body,
                            const std::string& token) {
    return Call(method, target, body.dump(), token);
}

HttpAnswer HttpClient::Raw(const std::string& bytes) {
    // Starts and ends without a kept connection, so odd bytes neither follow an earlier request
    // nor leave anything behind for a later one.
    impl_->Disconnect();
    impl_->Connect();
    asio::write(*impl_->stream, asio::buffer(bytes));
    HttpAnswer a = impl_->Read();
    impl_->Disconnect();
    return a;
}

} // namespace testkit
