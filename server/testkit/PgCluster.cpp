#include "server/testkit/PgCluster.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace testkit {

namespace {

const std::string BIN = VOLTRUN_PG_BINDIR;

bool IsRoot() { return geteuid() == 0; }

struct Nobody {
    uid_t uid = 65534;
    gid_t gid = 65534;
};

Nobody FindNobody() {
    Nobody n;
    if (const passwd* p = getpwnam("nobody")) {
        n.uid = p->pw_uid;
        n.gid = p->pw_gid;
    }
    return n;
}

// In a child just forked: become "nobody" when root. Only async-signal-safe calls.
void DropRoot(const Nobody& n) {
    if (getuid() != 0 && geteuid() != 0) return;
    if (setgroups(0, nullptr) != 0 || setresgid(n.gid, n.gid, n.gid) != 0 || setresuid(n.uid, n.uid, n.uid) != 0)
        _exit(126);
}

std::vector<char*> Pointers(std::vector<std::string>& args) {
    std::vector<char*> p;
    for (std::string& a : args) p.push_back(a.data());
    p.push_back(nullptr);
    return p;
}

void Chown(const std::string& path) {
    if (!IsRoot()) return;
    const Nobody n = FindNobody();
    if (chown(path.c_str(), n.uid, n.gid) != 0) throw std::runtime_error("cannot hand " + path + " to nobody");
}

std::string MakeFolder() {
    // The server's Unix socket lives in the folder and its path must stay short (about 100 bytes at most); as root,
    // "nobody" must also be able to reach it. /tmp serves both when TMPDIR does not.
    std::error_code error;
    std::string base = std::filesystem::temp_directory_path(error).string();
    if (error || IsRoot() || base.size() > 60) base = "/tmp";
    std::string pattern = base + "/voltrun-pg-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error(std::string("mkdtemp: ") + std::strerror(errno));
    Chown(pattern);
    return pattern;
}

} // namespace

int RunProgram(const std::vector<std::string>& argv, bool asNobody, const std::string& logFile) {
    std::vector<std::string> args = argv;
    std::vector<char*> p = Pointers(args);
    const Nobody n = FindNobody();
    const int log = logFile.empty() ? -1 : open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        if (log >= 0) {
            dup2(log, 1);
            dup2(log, 2);
        }
        if (asNobody) DropRoot(n);
        execv(p[0], p.data());
        _exit(127);
    }
    if (log >= 0) close(log);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

PgCluster::PgCluster(std::string folder, bool durable) : folder_(std::move(folder)), durable_(durable) {
    StartWatchdog();
}

PgCluster::~PgCluster() {
    // The watchdog does the clean-up: it stops the cluster and removes the folder once the pipe closes.
    if (watchdogPipe_ >= 0) close(watchdogPipe_);
    if (watchdog_ > 0)
        while (waitpid(watchdog_, nullptr, 0) < 0 && errno == EINTR) {
        }
}

void PgCluster::StartWatchdog() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    // Everything the watchdog needs is prepared before the fork: after it, only exec-safe calls are made.
    std::vector<std::string> stop = {BIN + "/pg_ctl", "-D", folder_ + "/data", "-m", "immediate", "-s", "stop"};
    std::vector<std::string> remove = {"/bin/rm", "-rf", folder_};
    std::vector<char*> stopArgs = Pointers(stop);
    std::vector<char*> removeArgs = Pointers(remove);
    const Nobody n = FindNobody();
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // Keep nothing of the parent's open but our end of the pipe: a copy of another watchdog's pipe would keep
        // that one waiting.
        for (int fd = 3; fd < 4096; ++fd)
            if (fd != fds[0]) close(fd);
        // Leave the test's process group so that a terminal's Ctrl-C reaches the tests first, not us.
        setpgid(0, 0);
        char byte;
        while (read(fds[0], &byte, 1) != 0 && errno == EINTR) {
        }
        const pid_t s = fork();
        if (s == 0) {
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            DropRoot(n);
            execv(stopArgs[0], stopArgs.data());
            _exit(127);
        }
        if (s > 0) waitpid(s, nullptr, 0);
        const pid_t r = fork();
        if (r == 0) {
            execv(removeArgs[0], removeArgs.data());
            _exit(127);
        }
        if (r > 0) waitpid(r, nullptr, 0);
        _exit(0);
    }
    close(fds[0]);
    watchdogPipe_ = fds[1];
    watchdog_ = pid;
}

std::unique_ptr<PgCluster> PgCluster::Start(const Options& options) {
    std::unique_ptr<PgCluster> c(new PgCluster(MakeFolder(), options.durable));
    const std::string log = c->folder_ + "/setup.log";
    if (RunProgram({BIN + "/initdb", "-D", c->folder_ + "/data", "-U", "voltrun", "-A", "trust", "--no-sync", "-E",
                    "UTF8", "--locale=C", "--no-instructions"},
                   true, log) != 0)
        throw std::runtime_error("initdb failed; see " + log);
    c->StartServer();
    if (RunProgram({BIN + "/createdb", "-h", c->folder_, "-U", "voltrun", "voltrun"}, true, log) != 0)
        throw std::runtime_error("createdb failed; see " + log);
    return c;
}

std::unique_ptr<PgCluster> PgCluster::StartStandby() const {
    std::unique_ptr<PgCluster> s(new PgCluster(MakeFolder(), durable_));
    const std::string log = s->folder_ + "/setup.log";
    // -R writes the standby's settings (primary_conninfo through our socket, standby.signal).
    if (RunProgram({BIN + "/pg_basebackup", "-h", folder_, "-U", "voltrun", "-D", s->folder_ + "/data", "-R", "-X",
                    "stream", "--no-sync", "-c", "fast"},
                   true, log) != 0)
        throw std::runtime_error("pg_basebackup failed; see " + log);
    s->StartServer();
    return s;
}

void PgCluster::StartServer() {
    // Unix socket only, in our own folder; no TCP port at all.
    std::string settings = "-c listen_addresses='' -c unix_socket_directories='" + folder_ +
                           "' -c max_connections=300 -c shared_buffers=64MB -c hot_standby=on";
    if (!durable_) settings += " -c fsync=off -c synchronous_commit=off -c full_page_writes=off";
    if (RunProgram({BIN + "/pg_ctl", "-D", folder_ + "/data", "-l", folder_ + "/postgres.log", "-o", settings, "-w",
                    "-t", "60", "-s", "start"},
                   true) != 0)
        throw std::runtime_error("pg_ctl start failed; see " + folder_ + "/postgres.log");
    running_ = true;
}

void PgCluster::Stop() {
    if (!running_) return;
    RunProgram({BIN + "/pg_ctl", "-D", folder_ + "/data", "-m", "fast", "-w", "-s", "stop"}, true);
    running_ = false;
}

void PgCluster::Restart() {
    if (!running_) StartServer();
}

std::string PgCluster::Url() const { return "host=" + folder_ + " port=5432 user=voltrun dbname=voltrun"; }

} // namespace testkit
