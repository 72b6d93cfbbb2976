#include "engine/core/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<FolderLock> FolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
    const std::filesystem::path file = folder / kFileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);  // a lock needs no write access
    if (fd < 0) {
        Log::Warning("cannot make the lock file " + file.string() + ": " + std::strerror(errno));
        return std::unique_ptr<FolderLock>(new FolderLock(-1));
    }
    // Released by the system when the process ends, however it ends.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return std::unique_ptr<FolderLock>(new FolderLock(fd));
    const int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK) {
        error = "another copy of the game is already using the data folder " + folder.string();
        return nullptr;
    }
    // A file system without locks must not keep the game from starting.
    Log::Warning("cannot lock the data folder " + folder.string() + ": " + std::strerror(why));
    return std::unique_ptr<FolderLock>(new FolderLock(-1));
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
