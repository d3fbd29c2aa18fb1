/*
 * Runs the server binary as a child process and reads its output through a pipe. The constructor
 * waits for the line that announces the port, and Stop ends the child and collects its exit
 * status. RunToEnd instead lets a run finish by itself and gathers everything it printed.
 */
#include "server/testkit/ServerProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testkit {

namespace {

std::vector<char*> Argv(std::vector<std::string>& args) {
    std::vector<char*> p;
    for (std::string& a : args) p.push_back(a.data());
    p.push_back(nullptr);
    return p;
}

// Forks and execs the server with stdout (and, when both, stderr) into a new pipe; returns the read end.
pid_t Spawn(const std::vector<std::string>& options, bool stderrToo, int& readEnd) {
    std::vector<std::string> args;
    args.reserve(options.size() + 1);
    args.emplace_back(VOLTRUN_SERVER_BINARY);
    args.insert(args.end(), options.begin(), options.end());
    // The pointers refer into the strings of args, so args must be complete by now and outlive the
    // exec.
    std::vector<char*> p = Argv(args);
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no signal would come; a changed parent id
        // reveals that case.
        if (getppid() != parent) _exit(1);
        // The duplicate does not inherit close-on-exec, so it survives execv while both original
        // pipe ends close.
        dup2(fds[1], 1);
        if (stderrToo) dup2(fds[1], 2);
        execv(p[0], p.data());
        _exit(127);
    }
    // Without this the parent would hold a write end itself and never read end-of-file after the
    // child exits.
    close(fds[1]);
    readEnd = fds[0];
    return pid;
}

int Wait(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // An exit code is returned as it is, a death by signal as 128 plus its number: SIGKILL (9)
    // gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

} // namespace

ServerProcess::ServerProcess(const std::string& url, const std::vector<std::string>& extra) {
    // Port 0 lets the system pick a free port, so the real one has to be read from the output.
    std::vector<std::string> args = {"--database-url", url, "--listen", "127.0.0.1:0"};
    args.insert(args.end(), extra.begin(), extra.end());
    int out = -1;
    pid_ = Spawn(args, false, out);
    // The server prints "voltrun-server: listening on HOST:PORT" once it accepts connections.
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (port_ == 0 && std::chrono::steady_clock::now() < deadline) {
        pollfd p{out, POLLIN, 0};
        // The short wait brings the loop back to its deadline check even when the server prints
        // nothing.
        if (poll(&p, 1, 200) <= 0) continue;
        char buf[512];
        const ssize_t n = read(out, buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
        const auto at = text.find("listening on ");
        const auto end = at == std::string::npos ? at : text.find('\n', at);
        if (end != std::string::npos) {
            const auto colon = text.rfind(':', end);
            port_ = static_cast<std::uint16_t>(std::stoi(text.substr(colon + 1, end - colon - 1)));
        }
    }
    close(out);
    if (port_ == 0) {
        // A constructor that throws gets no destructor call, so the child must be ended here.
        Stop();
        throw std::runtime_error("voltrun-server did not start: " + text);
    }
}

ServerProcess::~ServerProcess() { Stop(); }

int ServerProcess::Stop() {
    if (pid_ <= 0) return 0;
    kill(pid_, SIGTERM);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    pid_t done = 0;
    while ((done = waitpid(pid_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Still running after ten seconds of SIGTERM: kill it, then wait without a limit so that no
    // zombie remains.
    if (done == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
    }
    // Makes a further Stop, such as the destructor's, return 0 at once.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

int ServerProcess::RunToEnd(const std::vector<std::string>& args, std::string& output) {
    int out = -1;
    const pid_t pid = Spawn(args, true, out);
    char buf[4096];
    ssize_t n;
    // Drains the pipe before waiting: a child blocked on a full pipe would never exit. Text is
    // appended to what output already holds.
    while ((n = read(out, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) output.append(buf, static_cast<std::size_t>(n));
    close(out);
    return Wait(pid);
}

} // namespace testkit
