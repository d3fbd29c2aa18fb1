#pragma once
#include <filesystem>
#include <string>

namespace app {

/// Holds the data folder for one running game: the saves and local stores in it are written by one program at
/// a time. The lock is an flock on "voltrun.lock" in the folder, which also records the holder's process id;
/// the system drops it when the holder ends, however it ends, so a lock file left by a crash is simply taken
/// over.
class DataFolderLock {
  public:
    /// The name of the lock file in the data folder.
    static constexpr const char* FILE_NAME = "voltrun.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    /// Creates the folder when missing, checks that files can be written in it and takes the lock. False, with
    /// a message for the player in error, when the folder cannot be created or written or another program holds
    /// it.
    bool Acquire(const std::filesystem::path& folder, std::string& error);
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
    std::filesystem::path file_;
};

} // namespace app
