#include "game/progress/SaveFile.h"

#include "engine/core/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
    throw std::runtime_error(what + " " + path.string() + ": " + std::strerror(error));
}

// Closes a descriptor on every path out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

std::vector<std::uint8_t> SaveFile::Read(const std::filesystem::path& path) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) Fail("Cannot open", path, errno);
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[8192];
    for (;;) {
        const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            Fail("Cannot read", path, errno);
        }
        if (count == 0) break;
        if (bytes.size() + static_cast<std::size_t>(count) > MAX_FILE_BYTES) {
            throw std::runtime_error("Save file " + path.string() + " is larger than " +
                                     std::to_string(MAX_FILE_BYTES) + " bytes");
        }
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    return bytes;
}

void SaveFile::WriteAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    engine::AtomicFile::Write(path, bytes);
}

std::filesystem::path SaveFile::KeepAside(const std::filesystem::path& path) {
    return engine::AtomicFile::KeepAside(path, "corrupt");
}

std::filesystem::path SaveFile::KeepCopy(const std::filesystem::path& path, const std::string& tag) {
    const std::vector<std::uint8_t> bytes = Read(path);
    const std::filesystem::path target = engine::AtomicFile::FreeName(path.string() + "." + tag + "-" + UtcStamp());
    WriteAtomically(target, bytes);
    return target;
}

std::string SaveFile::UtcStamp() { return engine::AtomicFile::UtcStamp(); }
