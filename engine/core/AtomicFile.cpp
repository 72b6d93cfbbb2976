#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "engine/platform/FileMove.h"

namespace engine {
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

// Closes the descriptor however the write ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // close() can report the last write's failure (on network file systems): it counts.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        bytes = bytes.subspan(static_cast<size_t>(n));
    }
    return true;
}

bool WriteAndCheck(const std::filesystem::path& temporary, std::span<const std::uint8_t> bytes,
                   std::error_code& error) {
    Descriptor out(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (out.get() < 0 || !WriteAll(out.get(), bytes) || ::fsync(out.get()) != 0) {
        error = LastError();
        return false;
    }
    // A file system that took the bytes but kept fewer of them is caught here, not when the
    // player opens an empty picture.
    struct stat written {};
    if (::fstat(out.get(), &written) != 0) {
        error = LastError();
        return false;
    }
    if (static_cast<std::uintmax_t>(written.st_size) != bytes.size()) {
        error = std::make_error_code(std::errc::no_space_on_device);
        return false;
    }
    if (!out.Close()) {
        error = LastError();
        return false;
    }
    return true;
}

// The new name is itself a change to the folder: without this a power cut could forget it.
void SyncFolder(const std::filesystem::path& folder) {
    Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());  // not every file system can: the file is there all the same
}

}  // namespace

std::filesystem::path AtomicFile::TemporaryFor(const std::filesystem::path& file) {
    return std::filesystem::path(file.string() + kTemporarySuffix);
}

bool AtomicFile::Write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::error_code& error) {
    error.clear();
    const std::filesystem::path temporary = TemporaryFor(file);
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);  // what a killed write left
    std::string why;
    if (WriteAndCheck(temporary, bytes, error) && FileMove::WithoutReplacing(temporary, file, why)) {
        SyncFolder(file.parent_path());
        return true;
    }
    if (!error) error = LastError();  // the move failed
    std::filesystem::remove(temporary, ignored);
    return false;
}

}  // namespace engine
