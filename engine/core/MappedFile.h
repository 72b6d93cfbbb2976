#pragma once
#include <cstddef>
#include <filesystem>

namespace engine {

// A file's bytes mapped read-only into memory: only the pages read are ever loaded, and
// readers seek by pointer instead of by system call. Empty when the file cannot be mapped;
// the caller then reads it its own way.
class MappedFile {
public:
    // --- opening
    explicit MappedFile(const std::filesystem::path& file);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // --- the bytes
    const void* data() const { return data_; }
    size_t size() const { return size_; }
    bool empty() const { return data_ == nullptr; }

private:
    void* data_ = nullptr;
    size_t size_ = 0;
};

}  // namespace engine
