/*
 * One background thread carries bytes between each accepted client and a connection of its own to
 * the target, using blocking sends and a poll over all sockets. The constructor has the listener,
 * port and wake pipe ready before it starts that thread, and the destructor ends it through the
 * pipe. Only the thread touches the pairs while it runs; the target is atomic and the prefixes are
 * guarded by the mutex, so a test may change them meanwhile.
 */
#include "tests/support/LoopbackRelay.h"

#include <arpa/inet.h>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>

namespace voltrun {
namespace {

sockaddr_in Loopback(std::uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// Writes all of n bytes; false when the other side is gone.
bool WriteAll(int fd, const char* data, ssize_t n) {
    while (n > 0) {
        // A send may take only part: of 1000 bytes with 600 taken, the next turn sends 400.
        // Without MSG_NOSIGNAL a vanished peer would raise SIGPIPE and end the test program.
        const ssize_t w = ::send(fd, data, static_cast<std::size_t>(n), MSG_NOSIGNAL);
        if (w <= 0) return false;
        data += w;
        n -= w;
    }
    return true;
}

} // namespace

LoopbackRelay::LoopbackRelay(std::uint16_t target) : target_(target) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // Port 0 lets the kernel pick a free port, which getsockname reads back below.
    sockaddr_in a = Loopback(0);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listener_, 64) != 0)
        throw std::runtime_error("the relay cannot listen");
    socklen_t n = sizeof a;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &n);
    port_ = ntohs(a.sin_port);
    if (::pipe2(wake_, O_CLOEXEC) != 0) throw std::runtime_error("the relay cannot make its pipe");
    thread_ = std::thread([this] { Loop(); });
}

LoopbackRelay::~LoopbackRelay() {
    const char x = 0;
    (void)!::write(wake_[1], &x, 1);
    // The descriptors are closed only after the join, since the loop may still be using them.
    if (thread_.joinable()) thread_.join();
    for (const Pair& p : pairs_) {
        ::close(p.client);
        ::close(p.upstream);
    }
    ::close(listener_);
    ::close(wake_[0]);
    ::close(wake_[1]);
}

void LoopbackRelay::Loop() {
    std::vector<pollfd> fds;
    char buffer[65536];
    for (;;) {
        fds.clear();
        fds.push_back({wake_[0], POLLIN, 0});
        fds.push_back({listener_, POLLIN, 0});
        for (const Pair& p : pairs_) {
            fds.push_back({p.client, POLLIN, 0});
            fds.push_back({p.upstream, POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), -1) < 0) continue;
        if (fds[0].revents) return;
        std::vector<bool> closed(pairs_.size(), false);
        for (std::size_t i = 0; i < pairs_.size(); ++i) {
            for (int side = 0; side < 2; ++side) {
                // Entries 0 and 1 are the pipe and the listener, so pair 1's upstream is entry 2 +
                // 2 + 1 = 5.
                const pollfd& f = fds[2 + 2 * i + static_cast<std::size_t>(side)];
                if (closed[i] || !(f.revents & (POLLIN | POLLHUP | POLLERR))) continue;
                const int from = side == 0 ? pairs_[i].client : pairs_[i].upstream;
                const int to = side == 0 ? pairs_[i].upstream : pairs_[i].client;
                const ssize_t r = ::recv(from, buffer, sizeof buffer, 0);
                if (r > 0 && side == 0) {
                    const std::string_view request(buffer, static_cast<std::size_t>(r));
                    double hold = 0.0;
                    {
                        // The lock ends before the sleep, so setting a prefix never waits out a
                        // delay.
                        std::lock_guard lock(mutex_);
                        if (!swallow_.empty() && request.starts_with(swallow_)) continue;
                        if (!delayed_.empty() && request.starts_with(delayed_)) hold = delaySeconds_;
                    }
                    if (hold > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(hold));
                }
                if (r <= 0 || !WriteAll(to, buffer, r)) closed[i] = true;
            }
        }
        // Going backwards keeps the lower indices matched to closed while pairs are erased.
        for (std::size_t i = pairs_.size(); i-- > 0;)
            if (closed[i]) {
                ::close(pairs_[i].client);
                ::close(pairs_[i].upstream);
                pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(i));
            }
        // New pairs join only after the walk above, because they have no entry in fds until the
        // next round.
        if (fds[1].revents & POLLIN) {
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            const int upstream = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            // The target is read once per connection, so existing pairs keep their old upstream.
            sockaddr_in a = Loopback(target_.load());
            if (::connect(upstream, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
                ::close(upstream);
                ::close(client);
                continue;
            }
            pairs_.push_back({client, upstream});
        }
    }
}

} // namespace voltrun
