/*
 * Accepts TCP connections on one io_context, deals them out in turn to all the contexts, and runs
 * each connection as a chain of callbacks: Read, OnRead, Answer, OnWrite, then Read again or a
 * closing Drain. Each context is run by one thread, so a connection's own state needs no lock,
 * while the Api object is shared by all of them. Stop ends every context's loop, which lets Run
 * join its threads and return.
 */
#include "server/HttpServer.h"

#include <utility> // before Asio 1.74, whose coroutine header misses it
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <array>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "server/Api.h"
#include "server/ServerConfig.h"

namespace server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// A connection that sends nothing for this long is closed.
constexpr auto IDLE_TIMEOUT = std::chrono::seconds(60);
// After a refused request, how long and how much of the rest of it is read and dropped before closing.
constexpr auto DRAIN_TIMEOUT = std::chrono::seconds(5);
// 64 MiB, sixteen times the largest body accepted.
constexpr std::size_t DRAIN_LIMIT = 64u << 20;

// One client connection, kept alive only by the shared pointer bound into its pending callback.
// When a step starts no further operation, the last reference goes and the socket closes with the
// object.
class Connection : public std::enable_shared_from_this<Connection> {
  public:
    Connection(tcp::socket&& socket, Api& api) : stream_(std::move(socket)), api_(api) {}

    void Start() {
        // The accept callback runs on the first context; this moves the work to the connection's
        // own context, where all later steps stay.
        asio::dispatch(stream_.get_executor(), beast::bind_front_handler(&Connection::Read, shared_from_this()));
    }

  private:
    void Read() {
        // A parser serves a single message, so each request gets a new one. The buffer is kept,
        // because it may already hold the first bytes of the next request.
        parser_.emplace();
        parser_->body_limit(ServerConfig::BODY_LIMIT);
        stream_.expires_after(IDLE_TIMEOUT);
        http::async_read(stream_, buffer_, *parser_, beast::bind_front_handler(&Connection::OnRead, shared_from_this()));
    }

    void OnRead(beast::error_code ec, std::size_t) {
        // The client has gone, fallen silent or been cut off, so there is nobody to answer.
        if (ec == http::error::end_of_stream || ec == beast::error::timeout || ec == asio::error::connection_reset ||
            ec == asio::error::operation_aborted)
            return Close();
        // No request was parsed to take a version from, so 11 (HTTP/1.1) is used. The unread rest
        // of the body would be mistaken for a new request, so the connection cannot be kept.
        if (ec == http::error::body_limit)
            return Answer(Api::Error(413, "too_large", "the body is larger than 4 MiB"), 11, false);
        if (ec) return Answer(Api::Error(400, "bad_request", "the request is not well-formed HTTP"), 11, false);

        http::request<http::string_body> req = parser_->release();
        ApiRequest in;
        in.method = std::string(req.method_string());
        in.target = std::string(req.target());
        in.authorization = std::string(req[http::field::authorization]);
        in.body = std::move(req.body());
        // Handle runs to its end on this thread, so the other connections of the same context wait
        // meanwhile.
        Answer(api_.Handle(in), req.version(), req.keep_alive());
    }

    // Builds the answer in response_ rather than in a local, because the asynchronous write goes
    // on reading it after this method has returned.
    void Answer(ApiResponse&& out, unsigned version, bool keepAlive) {
        response_.emplace(static_cast<http::status>(out.status), version);
        response_->set(http::field::server, "voltrun-server");
        response_->set(http::field::content_type, "application/json");
        for (auto& [name, value] : out.headers) response_->set(name, value);
        response_->keep_alive(keepAlive);
        response_->body() = std::move(out.body);
        // Sets Content-Length from the body, so it must come after the body is in place.
        response_->prepare_payload();
        stream_.expires_after(IDLE_TIMEOUT);
        http::async_write(stream_, *response_,
                          beast::bind_front_handler(&Connection::OnWrite, shared_from_this(), keepAlive));
    }

    void OnWrite(bool keepAlive, beast::error_code ec, std::size_t) {
        if (ec) return Close();
        if (!keepAlive) {
            // The client may still be sending the body we refused: read it away for a while before closing, so
            // that closing does not reset the connection under our answer before the client has read it.
            stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
            // Set once and not renewed by Drain, so the five seconds cover the whole draining, not
            // each read.
            stream_.expires_after(DRAIN_TIMEOUT);
            return Drain();
        }
        response_.reset();
        Read();
    }

    // Reads and discards until the client closes, the time runs out or the limit is reached. Then
    // no new read is started, self is released and the connection ends.
    void Drain() {
        stream_.async_read_some(asio::buffer(drain_), [self = shared_from_this()](beast::error_code ec, std::size_t n) {
            self->drained_ += n;
            if (!ec && self->drained_ < DRAIN_LIMIT) self->Drain();
        });
    }

    // Shuts down only the sending side; the socket itself closes when the callback that called
    // this lets go of the object.
    void Close() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    }

    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::optional<http::response<http::string_body>> response_;
    Api& api_;
    std::array<char, 16384> drain_;
    std::size_t drained_ = 0;
};

} // namespace

// One io_context per thread, each connection served by one of them for its whole life: a thread reads, answers
// and writes its own connections without handing work to another thread.
struct HttpServer::Impl {
    // The acceptor and the signal set need a context while members are still being initialised, so
    // AcceptContext creates the first one on demand. The loop adds the rest: with 4 threads it
    // makes 3 more.
    Impl(const ServerConfig& config, Api& a) : acceptor(AcceptContext()), signals(AcceptContext(), SIGINT, SIGTERM), api(a) {
        const tcp::endpoint at(asio::ip::make_address(config.listenHost), config.listenPort);
        acceptor.open(at.protocol());
        acceptor.set_option(asio::socket_base::reuse_address(true));
        acceptor.bind(at);
        acceptor.listen(asio::socket_base::max_listen_connections);
        for (int i = 1; i < config.threads; ++i) contexts.push_back(std::make_unique<asio::io_context>(1));
    }

    asio::io_context& AcceptContext() {
        if (contexts.empty()) contexts.push_back(std::make_unique<asio::io_context>(1));
        return *contexts.front();
    }

    void Accept() {
        // Round robin: with 3 contexts, connections go to 0, 1, 2, 0 and so on.
        asio::io_context& next = *contexts[nextContext++ % contexts.size()];
        acceptor.async_accept(next, [this](beast::error_code ec, tcp::socket socket) {
            if (!ec) {
                socket.set_option(tcp::no_delay(true), ec);
                std::make_shared<Connection>(std::move(socket), api)->Start();
            }
            // A failed accept does not end the loop; only closing the acceptor does.
            if (acceptor.is_open()) Accept();
        });
    }

    // Declared before the acceptor and the signals, so it is built before them and destroyed after
    // them.
    std::vector<std::unique_ptr<asio::io_context>> contexts;
    std::size_t nextContext = 0;
    tcp::acceptor acceptor;
    asio::signal_set signals;
    Api& api;
};

HttpServer::HttpServer(const ServerConfig& config, Api& api) : impl_(std::make_unique<Impl>(config, api)) {}

HttpServer::~HttpServer() = default;

std::uint16_t HttpServer::Port() const { return impl_->acceptor.local_endpoint().port(); }

void HttpServer::Run() {
    impl_->signals.async_wait([this](beast::error_code ec, int) {
        if (!ec) Stop();
    });
    impl_->Accept();
    // Contexts without connections yet must keep running until Stop.
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> keep;
    for (auto& c : impl_->contexts) keep.push_back(asio::make_work_guard(*c));
    std::vector<std::thread> pool;
    // Context 0 has no thread here: the caller of Run serves it below.
    for (std::size_t i = 1; i < impl_->contexts.size(); ++i) pool.emplace_back([this, i] { impl_->contexts[i]->run(); });
    impl_->contexts[0]->run();
    for (std::thread& t : pool) t.join();
}

void HttpServer::Stop() {
    // Posted because the acceptor and signals belong to context 0's thread and must not be touched
    // from another. Stopping the contexts drops callbacks still queued, so unfinished answers are
    // not waited for.
    asio::post(*impl_->contexts[0], [this] {
        beast::error_code ignored;
        impl_->acceptor.close(ignored);
        impl_->signals.cancel(ignored);
        for (auto& c : impl_->contexts) c->stop();
    });
}

} // namespace server
