#include "app/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

#include "engine/core/Log.h"

namespace app {
namespace {

std::string Reason(int err) { return std::strerror(err); }

// The process id the lock file names, or an empty text.
std::string HolderOf(int fd) {
    char buffer[32] = {};
    const ssize_t n = pread(fd, buffer, sizeof buffer - 1, 0);
    if (n <= 0) return {};
    std::string text(buffer, static_cast<std::size_t>(n));
    const std::size_t end = text.find_first_not_of("0123456789");
    return text.substr(0, end);
}

// Creating a file is what the save and the stores do: a folder that refuses it cannot keep progress.
bool CanCreateFiles(const std::filesystem::path& folder, std::string& error) {
    const std::filesystem::path probe = folder / (".voltrun-write-check-" + std::to_string(getpid()));
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot write in the data folder " + folder.string() + ": " + Reason(errno);
        return false;
    }
    close(fd);
    unlink(probe.c_str());
    return true;
}

} // namespace

DataFolderLock::~DataFolderLock() {
    if (fd_ < 0) return;
    // The file stays: removing it could race with a program that is about to lock it.
    [[maybe_unused]] const int emptied = ftruncate(fd_, 0);
    close(fd_);
}

bool DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
    if (fd_ >= 0) return true;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        error = "cannot create the data folder " + folder.string() + ": " +
                (ec ? ec.message() : std::string("a file of that name is in the way"));
        return false;
    }
    if (!CanCreateFiles(folder, error)) return false;
    file_ = folder / FILE_NAME;
    // Close-on-exec: a browser started for a link must not keep the folder locked after the game ends.
    const int fd = open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write in the data folder " + folder.string() + ": " + Reason(errno);
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        const std::string holder = HolderOf(fd);
        close(fd);
        if (err == EWOULDBLOCK) {
            error = "another Voltrun" + (holder.empty() ? std::string() : " (process " + holder + ")") +
                    " is using the data folder " + folder.string() +
                    "; close it first, or start this one with another --data-dir";
        } else {
            error = "cannot lock the data folder " + folder.string() + ": " + Reason(err);
        }
        return false;
    }
    const std::string previous = HolderOf(fd);
    if (!previous.empty() && previous != std::to_string(getpid()))
        engine::Log("Data folder lock left by process " + previous + " taken over");
    // The process id only tells a second game who holds the folder; the lock itself is the flock. On a full
    // disk it cannot be written, and the game still starts so that its stores are read and compared.
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
        engine::LogWarning("Data folder lock: cannot note this process in " + file_.string() + ": " + Reason(errno));
    fd_ = fd;
    return true;
}

} // namespace app
