/*
 * Checks external links and hands accepted ones to xdg-open. Sanitize is the gate: it returns the
 * link to open, with market links rewritten to the store's web page, or an empty string for a
 * refusal, and Open uses only that result. Open then starts the program through two forks and an
 * exec without a shell, so the link arrives as one plain argument. Its true result means the
 * program was started, not that a page was shown.
 */
#include "engine/platform/ExternalLink.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::size_t MAX_URL = 2048;
constexpr std::string_view MARKET = "market://details?id=";
constexpr std::string_view STORE_PAGE = "https://play.google.com/store/apps/details?id=";

// Only s is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

bool PackageChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
}

// The opener's full path from PATH, resolved before forking so the child only has to exec.
std::string FindOpener() {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!dirs.empty()) {
        const std::size_t colon = dirs.find(':');
        const std::string_view dir = dirs.substr(0, colon);
        // By convention an empty PATH entry means the current directory; it is skipped here.
        if (!dir.empty()) {
            std::string candidate = std::string(dir) + "/xdg-open";
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        // Must come before the next line: npos + 1 wraps to 0, which would remove nothing and
        // repeat the last entry forever.
        if (colon == std::string_view::npos) break;
        dirs.remove_prefix(colon + 1);
    }
    return {};
}

} // namespace

std::string ExternalLink::Sanitize(std::string_view url) {
    if (url.empty() || url.size() > MAX_URL) return {};
    for (char c : url) {
        // Spaces, control characters and DEL are refused. The cast keeps bytes from 0x80 up out of
        // the first range where char is signed.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return {};
    }
    if (StartsWithNoCase(url, MARKET)) {
        const std::string_view package = url.substr(MARKET.size());
        if (package.empty()) return {};
        // Characters such as '&' and '#' are refused, so "a.b&x=1" cannot add parameters to the
        // store address.
        for (char c : package)
            if (!PackageChar(c)) return {};
        return std::string(STORE_PAGE) + std::string(package);
    }
    std::size_t rest = 0;
    if (StartsWithNoCase(url, "https://")) rest = 8;
    else if (StartsWithNoCase(url, "http://")) rest = 7;
    else return {};
    // A host must follow the scheme.
    const std::string_view after = url.substr(rest);
    const std::size_t end = after.find_first_of("/?#");
    const std::string_view host = after.substr(0, end);
    if (host.empty() || host.front() == '@' || host.front() == ':') return {};
    return std::string(url);
}

bool ExternalLink::Open(std::string_view url) {
    const std::string link = Sanitize(url);
    if (link.empty()) {
        LogWarning("Refused to open link: " + std::string(url.substr(0, 200)));
        return false;
    }
    const std::string opener = FindOpener();
    if (opener.empty()) {
        LogWarning("No xdg-open to open link: " + link);
        return false;
    }
    // The grandchild execs the opener and is adopted by init, so no zombie is left behind; a close-on-exec pipe
    // tells whether the exec itself succeeded.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        LogWarning("Could not open link: " + link);
        return false;
    }
    // Built before forking, so the children need no memory allocation, which is unsafe after a
    // fork in a threaded process.
    char* const argv[] = {const_cast<char*>(opener.c_str()), const_cast<char*>(link.c_str()), nullptr};
    const pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        LogWarning("Could not open link: " + link);
        return false;
    }
    if (child == 0) {
        close(report[0]);
        // A new session detaches the opener from the game's terminal, so a Ctrl-C there does not
        // reach it.
        setsid();
        const pid_t grandchild = fork();
        // _exit skips the exit handlers and stdio buffers inherited from the parent. Status 1
        // tells the parent that the second fork failed.
        if (grandchild != 0) _exit(grandchild < 0 ? 1 : 0);
        execv(argv[0], argv);
        const int err = errno;
        ssize_t ignored = write(report[1], &err, sizeof err);
        (void)ignored;
        _exit(127);
    }
    // The parent's own write end has to go first, or the read below would never see end of file.
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int execError = 0;
    ssize_t got;
    do {
        got = read(report[0], &execError, sizeof execError);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    // A successful exec closes the pipe and read returns 0; a failed one sends errno, making got
    // positive.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || got > 0) {
        LogWarning("Could not open link: " + link);
        return false;
    }
    return true;
}

} // namespace engine
