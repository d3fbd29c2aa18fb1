/*
 * Replaces whole files by writing a sibling temporary, flushing it and renaming it over the
 * target, and moves files aside under stamped names. The order inside Write matters: the old file
 * stays at its path until the rename. KeepAside builds its target from UtcStamp and FreeName, then
 * renames. No state is kept between calls.
 */
#include "engine/core/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/FileDescriptor.h"

namespace engine {
namespace {

// Takes the error as a number because clean-up calls such as unlink may overwrite errno before the
// message is built.
[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
    throw std::runtime_error(what + " " + path.string() + ": " + std::strerror(error));
}

} // namespace

void AtomicFile::Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path folder = path.parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder);
    std::filesystem::path temporary = path;
    // Appended to the full name, so "a.dat" gives "a.dat.tmp"; staying in the same folder lets
    // rename swap the files in one step.
    temporary += ".tmp";

    {
        // O_EXCL after an unlink: a temporary left by a crash, or planted as a link, is never written through.
        ::unlink(temporary.c_str());
        FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (fd.get() < 0) Fail("Cannot create", temporary, errno);
        // The mode given to open is reduced by the umask; these files are the player's alone either way.
        ::fchmod(fd.get(), 0600);
        std::size_t written = 0;
        // write may take only part of the data: if 4096 of 10000 bytes go first, the next call
        // starts at byte 4096 with 5904 left.
        while (written < bytes.size()) {
            const ssize_t count = ::write(fd.get(), bytes.data() + written, bytes.size() - written);
            if (count < 0) {
                if (errno == EINTR) continue;
                const int error = errno;
                ::unlink(temporary.c_str());
                Fail("Cannot write", temporary, error);
            }
            written += static_cast<std::size_t>(count);
        }
        // The data must reach the disk before the rename, or a power cut could leave the new name
        // on incomplete contents. Close is checked as well, since it can report a late write
        // error.
        if (::fsync(fd.get()) != 0 || fd.Close() != 0) {
            const int error = errno;
            ::unlink(temporary.c_str());
            Fail("Cannot flush", temporary, error);
        }
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Fail("Cannot replace", path, error);
    }
    // Make the rename itself durable; a failure here leaves a complete file either way.
    FileDescriptor directory(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0) ::fsync(directory.get());
}

std::string AtomicFile::UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

std::filesystem::path AtomicFile::FreeName(const std::string& base) {
    std::filesystem::path target = base;
    // Counting starts at 2 because the bare base is the first candidate: with "x" and "x-2" taken,
    // the result is "x-3".
    for (int n = 2; std::filesystem::exists(target); ++n) target = base + "-" + std::to_string(n);
    return target;
}

std::filesystem::path AtomicFile::KeepAside(const std::filesystem::path& path, const std::string& tag) {
    const std::filesystem::path target = FreeName(path.string() + "." + tag + "-" + UtcStamp());
    std::filesystem::rename(path, target);
    return target;
}

} // namespace engine
