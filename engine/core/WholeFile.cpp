#include "engine/core/WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/FileDescriptor.h"

namespace engine {
namespace {

WholeFile::Result Failed(WholeFile::Status status, const char* what, const std::filesystem::path& path, int error) {
    WholeFile::Result result;
    result.status = status;
    result.error = error;
    result.message = std::string(what) + " " + path.string() + ": " + std::strerror(error);
    return result;
}

WholeFile::Result TooLarge(const std::filesystem::path& path, std::size_t maxBytes) {
    WholeFile::Result result;
    result.status = WholeFile::Status::TooLarge;
    result.message = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
    return result;
}

// Reads grow the buffer by at least this much when the file's size was not known or was passed. [bytes]
constexpr std::size_t BLOCK = 64 * 1024;

} // namespace

WholeFile::Result WholeFile::Read(const std::filesystem::path& path, std::size_t maxBytes, Links links) {
    const int flags = O_RDONLY | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    FileDescriptor fd(::open(path.c_str(), flags));
    if (fd.get() < 0) {
        const int error = errno;
        return Failed(error == ENOENT ? Status::Missing : Status::CannotOpen, "Cannot open", path, error);
    }
    // A regular file's size sizes the buffer at once (one read for the whole file) and refuses a large one
    // unread. The read still stops at the bound: the file may grow while it is read.
    std::size_t expected = 0;
    struct stat st {};
    if (::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode)) {
        const auto size = static_cast<std::uintmax_t>(st.st_size);
        if (size > maxBytes) return TooLarge(path, maxBytes);
        expected = static_cast<std::size_t>(size);
    }
    // Room for one byte more than expected shows the end of the file without a second, empty read growing
    // the buffer; a read that fills the buffer past the bound means the file is too large.
    const std::size_t limit = maxBytes < SIZE_MAX ? maxBytes + 1 : maxBytes;
    Result result;
    std::string& bytes = result.bytes;
    bytes.resize(std::min(limit, expected + 1));
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used >= limit) return TooLarge(path, maxBytes);
            bytes.resize(std::min(limit, used + std::max(BLOCK, used / 2)));
        }
        const ssize_t count = ::read(fd.get(), bytes.data() + used, bytes.size() - used);
        if (count < 0) {
            if (errno == EINTR) continue;
            return Failed(Status::CannotRead, "Cannot read", path, errno);
        }
        if (count == 0) break;
        used += static_cast<std::size_t>(count);
    }
    if (used > maxBytes) return TooLarge(path, maxBytes);
    bytes.resize(used);
    return result;
}

} // namespace engine
