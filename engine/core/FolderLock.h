#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// Claims a folder for this process for as long as it lives: an exclusive lock on the file
// "lock" inside it. Two copies of the game on one data folder would each keep the player's
// progress in memory and overwrite each other's writes, so the second one must not start.
class FolderLock {
public:
    // nullptr with the reason when another process holds the folder. Where no lock can be
    // taken at all (no rights to make the file, a file system without locks) the folder is
    // given without one, with a warning in the log.
    static std::unique_ptr<FolderLock> Acquire(const std::filesystem::path& folder, std::string& error);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    static constexpr const char* kFileName = "lock";

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
