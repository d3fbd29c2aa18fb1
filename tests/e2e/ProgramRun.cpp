/*
 * Starts the program under test as a child process and collects its exit code, its output and the
 * last JSON line it printed. There are three ways to run it: wait for the end, kill it when a
 * given error line appears, or keep it running as a LiveRun that the caller watches and stops.
 * They share Exec for the child's side and ReadSummary for the result. Where error output comes
 * through a pipe, the parent must close its own write end and drain the pipe before it waits for
 * the child.
 */
#include "tests/e2e/ProgramRun.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace voltrun::e2e {
namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs in the forked child and does not return. The arguments are copied because execv wants
// writable char pointers, and the copies must outlive the call. The silent audio driver is set
// before the caller's changes, so a caller can override it. If execv fails, _exit ends the child
// with 127 without flushing buffers or running exit handlers inherited from the test process.
[[noreturn]] void Exec(const std::vector<std::string>& args, const EnvChanges& env) {
    std::vector<char*> argv;
    std::string bin = VOLTRUN_BIN;
    argv.push_back(bin.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const auto& [name, value] : env) {
        if (value) setenv(name.c_str(), value->c_str(), 1);
        else unsetenv(name.c_str());
    }
    execv(bin.c_str(), argv.data());
    _exit(127);
}

// Log lines may surround the summary, so lines not starting with "{" are passed over, and text
// that fails to parse is dropped without an exception. The last valid one wins; with none, the
// summary stays null.
void ReadSummary(RunResult& r) {
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.front() != '{') continue;
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded()) r.summary = j;
    }
}

} // namespace

RunResult RunProgramUntilLine(const std::vector<std::string>& args, const std::string& linePrefix, void (*before)()) {
    TempDir io;
    const auto outPath = io.path() / "out.txt";
    int err[2];
    if (pipe(err) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::close(err[0]);
        if (!std::freopen(outPath.c_str(), "w", stdout) || dup2(err[1], STDERR_FILENO) < 0) _exit(127);
        if (before) before();
        Exec(args, {});
    }
    ::close(err[1]);
    RunResult r;
    std::string pending;
    bool killed = false;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(err[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // After the kill, what is still in the pipe is read and thrown away until its end, so the
        // collected text stops at the matching line.
        if (killed) continue;
        pending.append(buffer, static_cast<std::size_t>(n));
        // A read can end in the middle of a line: from "ab\ncd" the line "ab" is taken and "cd"
        // waits for the next read.
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            r.err += line + "\n";
            if (!linePrefix.empty() && line.rfind(linePrefix, 0) == 0) {
                ::kill(pid, SIGKILL);
                killed = true;
                break;
            }
        }
    }
    ::close(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal is reported as 128 plus its number, as shells do: SIGKILL is 9, so
    // 137.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = ReadAll(outPath);
    ReadSummary(r);
    return r;
}

RunResult RunProgram(const std::vector<std::string>& args, const EnvChanges& env) {
    return RunProgramWith(args, nullptr, env);
}

// Both outputs go to files, so the child cannot block on a full pipe while the parent waits. The
// hook runs before the environment changes are applied, so those win if both set the same
// variable.
RunResult RunProgramWith(const std::vector<std::string>& args, void (*before)(), const EnvChanges& env) {
    TempDir io;
    const auto outPath = io.path() / "out.txt";
    const auto errPath = io.path() / "err.txt";
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        if (!std::freopen(outPath.c_str(), "w", stdout) || !std::freopen(errPath.c_str(), "w", stderr)) _exit(127);
        if (before) before();
        Exec(args, env);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    RunResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = ReadAll(outPath);
    r.err = ReadAll(errPath);
    ReadSummary(r);
    return r;
}

// mkdtemp replaces the six X's in place, so it needs a writable string, which then holds the real
// path.
TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "voltrun-e2e-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

LiveRun::LiveRun(const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    outFile_ = out_.path() / "out.txt";
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        ::close(fds[0]);
        if (!std::freopen(outFile_.c_str(), "w", stdout) || ::dup2(fds[1], STDERR_FILENO) < 0) _exit(127);
        ::close(fds[1]);
        Exec(args, {});
    }
    ::close(fds[1]);
    err_ = fds[0];
}

// Finish sets the process number to -1 after collecting the child. The check matters: kill with -1
// would signal every process the user may reach.
LiveRun::~LiveRun() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (err_ >= 0) ::close(err_);
}

// Searches the whole log so far, so text that has already arrived is found at once. It gives up
// when the time is over or the child's error output ends; time is checked between waits of up to
// 100 ms.
bool LiveRun::WaitFor(const std::string& text, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (log_.find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > end || !ReadSome(100)) return false;
    }
    return true;
}

RunResult LiveRun::Stop(int signal) {
    if (pid_ > 0) ::kill(pid_, signal);
    return Finish();
}

// Reads until the error output ends and only then waits: a child blocked on a full pipe would not
// exit.
RunResult LiveRun::Finish() {
    while (ReadSome(1000)) {
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    RunResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.err = log_;
    r.out = ReadAll(outFile_);
    ReadSummary(r);
    return r;
}

// False means the output has ended or cannot be read. A wait that brings nothing returns true, so
// callers keep trying.
bool LiveRun::ReadSome(int waitMs) {
    pollfd p{err_, POLLIN, 0};
    if (::poll(&p, 1, waitMs) <= 0) return true;
    char buffer[4096];
    const ssize_t n = ::read(err_, buffer, sizeof buffer);
    if (n <= 0) return false;
    log_.append(buffer, static_cast<std::size_t>(n));
    return true;
}

} // namespace voltrun::e2e
