#pragma once
#include <unistd.h>

namespace engine {

/// An open file descriptor, closed on every path out of the scope that holds it.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    /// The descriptor; negative when the open failed.
    int get() const { return fd_; }
    /// Closes now, reporting the result (a failed close can mean lost data on some file systems).
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

  private:
    int fd_;
};

} // namespace engine
