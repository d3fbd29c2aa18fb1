#include "sdk/PrivateFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sdk {
namespace {

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int Close() {
        const int r = ::close(fd_);
        fd_ = -1;
        return r;
    }

  private:
    int fd_;
};

bool Fail(std::string* error, std::string_view what, const std::filesystem::path& path, int code) {
    if (error) *error = std::string(what) + " " + path.string() + ": " + std::strerror(code);
    return false;
}

} // namespace

bool PrivateFile::Write(const std::filesystem::path& path, std::string_view text, std::string* error) {
    const std::filesystem::path folder = path.parent_path();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        // O_EXCL after an unlink: a temporary left by a crash, or planted as a link, is never written through.
        ::unlink(temporary.c_str());
        Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (fd.get() < 0) return Fail(error, "Cannot create", temporary, errno);
        // The mode given to open is reduced by the umask; make sure nobody else may read it either way.
        ::fchmod(fd.get(), 0600);
        std::size_t written = 0;
        while (written < text.size()) {
            const ssize_t n = ::write(fd.get(), text.data() + written, text.size() - written);
            if (n < 0) {
                if (errno == EINTR) continue;
                const int code = errno;
                ::unlink(temporary.c_str());
                return Fail(error, "Cannot write", temporary, code);
            }
            written += static_cast<std::size_t>(n);
        }
        if (::fsync(fd.get()) != 0 || fd.Close() != 0) {
            const int code = errno;
            ::unlink(temporary.c_str());
            return Fail(error, "Cannot flush", temporary, code);
        }
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        return Fail(error, "Cannot replace", path, code);
    }
    Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return true;
}

std::optional<std::string> PrivateFile::Read(const std::filesystem::path& path, std::size_t maxBytes,
                                             std::string* error) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (fd.get() < 0) {
        if (errno != ENOENT) Fail(error, "Cannot open", path, errno);
        return std::nullopt;
    }
    std::string text;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(error, "Cannot read", path, errno);
            return std::nullopt;
        }
        if (n == 0) break;
        if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
            if (error) *error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

bool PrivateFile::IsOwnerOnly(const std::filesystem::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return false;
    return S_ISREG(st.st_mode) && (st.st_mode & 077) == 0;
}

} // namespace sdk
