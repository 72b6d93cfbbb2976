/*
 * Opens a file without blocking, checks its type on the descriptor itself, and only then wraps it
 * in a stdio stream that the returned object owns. Each refusal fills reason and returns null.
 */
#include "engine/core/ReadableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

}  // namespace

std::unique_ptr<ReadableFile> ReadableFile::Open(const std::filesystem::path& file, std::string& reason) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        reason = std::string("cannot read the file: ") + std::strerror(errno);
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // The second fstat tells the two failures apart: if it succeeds, the type was wrong and
        // KindOf names it; otherwise errno holds the cause.
        reason = ::fstat(fd, &info) == 0 ? KindOf(info.st_mode) + ", not a picture file" : std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    // A regular file never waits; reads go on as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* stream = ::fdopen(fd, "rb");
    if (!stream) {
        // errno is read before close can change it. The descriptor must be closed here, as only a
        // successful fdopen hands it to the stream.
        reason = std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<ReadableFile>(new ReadableFile(stream, static_cast<long long>(info.st_size)));
}

ReadableFile::~ReadableFile() { std::fclose(stream_); }

}  // namespace engine
