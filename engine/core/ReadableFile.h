#pragma once
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// A picture or photo file opened for reading only when it is a regular file (a link is
// followed). A FIFO, a socket or a device named as a picture would hold the main thread in
// open() or read() for as long as nobody writes to it, so those are refused before they can:
// the file is opened without waiting and checked on the open descriptor, so nothing can be
// swapped in between a check and the open.
class ReadableFile {
public:
    // --- opening
    // Null, with the reason in `reason`, when the file is missing, unreadable or not regular.
    static std::unique_ptr<ReadableFile> Open(const std::filesystem::path& file, std::string& reason);
    ~ReadableFile();
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    // --- reading
    std::FILE* stream() const { return stream_; }
    long long size() const { return size_; }  // in bytes, when it was opened

private:
    ReadableFile(std::FILE* stream, long long size) : stream_(stream), size_(size) {}
    std::FILE* stream_;
    long long size_;
};

}  // namespace engine
