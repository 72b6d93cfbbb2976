#pragma once
#include <sys/resource.h>

namespace test {

// While it lives, no file of this process may grow past `bytes`: a write beyond is cut short
// as on a full disk, through the real write path, without a file system of its own.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    void (*signal_)(int) = nullptr;
};

}  // namespace test
